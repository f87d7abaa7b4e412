/*
 * Implements the ViewDialogs hooks with modal dialogs. Each method finds a parent for the asking
 * widget through dialogParent, runs its dialog and maps the result to an optional or a bool. The
 * form list, the description entry and the delete question run as scene overlays; images use the
 * non-native file dialog. makeCanvasViewDialogs is the only way to get an instance; it passes in
 * the store, used for the form list host, and the message callback.
 */
#include "canvasviewdialogs.h"

#include "descriptiontextdialog.h"
#include "formlistdialog.h"
#include "imagefilecheck.h"
#include "propertyeditorqtseams.h"

#include "uikit/dialogparent.h"
#include "uikit/scenepopups.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

class CanvasViewDialogs : public ViewDialogs {
public:
    CanvasViewDialogs(DesignerStore& store, std::function<void(const QString&)> showMessage)
        : m_store(store), m_showMessage(std::move(showMessage))
    {
    }

    std::optional<QString> pickRoute(QWidget* from) override
    {
        QWidget* parent = dialogParent(from);
        // The form list runs in route mode with a host built from the store. The picked name is
        // read back from the dialog's result code.
        FormListDialog dialog(FormListMode::route, false, {}, designerFormListHost(m_store, parent), parent);
        ScenePopups::execOverlay(dialog, from);
        return FormListDialog::pickedName(dialog.result());
    }

    std::optional<QString> pickImageFile(const QStringList& extensions, QWidget* from) override
    {
        QWidget* parent = dialogParent(from);
        QStringList patterns;
        for (const QString& e : extensions)
            patterns << QStringLiteral("*.") + e;
        // The filter lists every extension; for example {"png", "jpg"} gives "Images (*.png
        // *.jpg)".
        const QString path =
            QFileDialog::getOpenFileName(parent, QStringLiteral("Open image"), QString(),
                                         QStringLiteral("Images (%1)").arg(patterns.join(QLatin1Char(' '))),
                                         nullptr, QFileDialog::DontUseNativeDialog);
        if (path.isEmpty())
            return std::nullopt;
        // The dialog takes any name typed into it, whatever its filter.
        if (!isImageFileOf(path, extensions)) {
            // Without a message callback the refusal is silent, and the result is still none.
            if (m_showMessage)
                m_showMessage(imageFileRefusal(path, extensions));
            return std::nullopt;
        }
        return path;
    }

    std::optional<QString> inputDescription(const QString& current, QWidget* from) override
    {
        DescriptionTextDialog dialog(current, dialogParent(from));
        ScenePopups::execOverlay(dialog, from);
        return dialog.submitted();
    }

    bool confirmDelete(QWidget* from) override
    {
        QMessageBox box(dialogParent(from));
        const QString question = QStringLiteral("Confirm delete?");
        box.setWindowTitle(question);
        box.setAccessibleName(question);
        box.setText(question);
        auto* no = box.addButton(QStringLiteral("No"), QMessageBox::RejectRole);
        auto* yes = box.addButton(QStringLiteral("Yes"), QMessageBox::AcceptRole);
        no->setAccessibleName(no->text());
        yes->setAccessibleName(yes->text());
        // No is the default, so Enter does not delete. Only a click on Yes returns true; closing
        // the box any other way returns false.
        box.setDefaultButton(no);
        ScenePopups::execOverlay(box, from);
        return box.clickedButton() == yes;
    }

private:
    // Held by reference: the store must outlive this object.
    DesignerStore& m_store;
    std::function<void(const QString&)> m_showMessage;
};

} // namespace

std::shared_ptr<ViewDialogs> makeCanvasViewDialogs(DesignerStore& store,
                                                   std::function<void(const QString&)> showMessage)
{
    return std::make_shared<CanvasViewDialogs>(store, std::move(showMessage));
}
