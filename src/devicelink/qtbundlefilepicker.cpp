#include "qtbundlefilepicker.h"

#include <QFileDialog>

// The filter names the extension, so "zip" gives "zip (*.zip)".
std::optional<QString> QtBundleFilePicker::pickFile(QWidget* parent, const QString& extension)
{
    const QString filter = QStringLiteral("%1 (*.%1)").arg(extension);
    const QString path = QFileDialog::getOpenFileName(parent, QString(), QString(), filter, nullptr,
                                                      QFileDialog::DontUseNativeDialog);
    // An empty path is how the dialog reports a cancel.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}
