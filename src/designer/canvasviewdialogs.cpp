#include "canvasviewdialogs.h"

#include "descriptiontextdialog.h"
#include "formlistdialog.h"
#include "propertyeditorqtseams.h"

#include "uikit/scenepopups.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

class CanvasViewDialogs : public ViewDialogs {
public:
    explicit CanvasViewDialogs(DesignerStore& store) : m_store(store) {}

    std::optional<QString> pickRoute(QWidget* opener) override
    {
        QWidget* parent = ScenePopups::hostWindow(opener);
        FormListDialog dialog(FormListMode::route, false, {}, designerFormListHost(m_store, parent), parent);
        dialog.exec();
        const FormListResult result = dialog.result();
        if (auto name = std::get_if<QString>(&result))
            return *name;
        return std::nullopt;
    }

    std::optional<QString> pickImageFile(const QStringList& extensions, QWidget* opener) override
    {
        QStringList patterns;
        for (const QString& e : extensions)
            patterns << QStringLiteral("*.") + e;
        const QString path = QFileDialog::getOpenFileName(
            ScenePopups::hostWindow(opener), QStringLiteral("Open image"), QString(),
            QStringLiteral("Images (%1)").arg(patterns.join(QLatin1Char(' '))), nullptr,
            QFileDialog::DontUseNativeDialog);
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }

    std::optional<QString> inputDescription(const QString& current, QWidget* opener) override
    {
        return DescriptionTextDialog::ask(current, ScenePopups::hostWindow(opener));
    }

    bool confirmDelete(QWidget* opener) override
    {
        QMessageBox box(ScenePopups::hostWindow(opener));
        const QString question = QStringLiteral("Confirm delete?");
        box.setWindowTitle(question);
        box.setAccessibleName(question);
        box.setText(question);
        auto* no = box.addButton(QStringLiteral("No"), QMessageBox::RejectRole);
        auto* yes = box.addButton(QStringLiteral("Yes"), QMessageBox::AcceptRole);
        no->setAccessibleName(no->text());
        yes->setAccessibleName(yes->text());
        box.setDefaultButton(no);
        box.exec();
        return box.clickedButton() == yes;
    }

private:
    DesignerStore& m_store;
};

} // namespace

std::shared_ptr<ViewDialogs> makeCanvasViewDialogs(DesignerStore& store)
{
    return std::make_shared<CanvasViewDialogs>(store);
}
