#include "propertyeditorqtseams.h"

#include "colorpickerdialog.h"
#include "designerstore.h"
#include "pageslisteditor.h"
#include "popupcontainerpicker.h"

#include <QFileDialog>
#include <QPointer>

namespace {

class QtImageFilePicker : public ImageFilePicker {
public:
    std::optional<QString> pickImageFile(const QStringList& extensions, QWidget* parent) override
    {
        QStringList patterns;
        for (const auto& e : extensions)
            patterns << QStringLiteral("*.") + e;
        const QString filter = QStringLiteral("Images (%1)").arg(patterns.join(QLatin1Char(' ')));
        const QString path =
            QFileDialog::getOpenFileName(parent, QStringLiteral("Open image"), QString(), filter);
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }
};

class QtColorPicker : public ColorPicker {
public:
    std::optional<QColor> pickColor(const QColor& start, QWidget* parent) override
    {
        return ColorPickerDialog::pick(start, parent);
    }
};

class QtPropertyDialogs : public PropertyDialogs {
public:
    explicit QtPropertyDialogs(DesignerStore& store) : m_store(store) {}

    std::optional<int> pickPopUpContainer(const FormRecordPtr& form, QWidget* parent) override
    {
        PopUpContainerPicker picker(form, parent);
        picker.exec();
        return picker.pickedId();
    }

    FormPick pickForms(const QString& callType, const QStringList& preChecked, QWidget* parent) override
    {
        const FormListMode mode = callType == QLatin1String("cell")    ? FormListMode::cell
                                  : callType == QLatin1String("popUp") ? FormListMode::popUp
                                                                       : FormListMode::route;
        FormListDialog dialog(mode, false, preChecked, designerFormListHost(m_store, parent), parent);
        dialog.exec();
        return dialog.result();
    }

    void editPagesList(int widgetId, const SharedList& list, QWidget* parent) override
    {
        DesignerStore* store = &m_store;
        auto pickPage = [store](QWidget* over) -> std::optional<QString> {
            FormListDialog dialog(FormListMode::popUp, true, {}, designerFormListHost(*store, over), over);
            dialog.exec();
            const FormListResult result = dialog.result();
            if (auto name = std::get_if<QString>(&result))
                return *name;
            return std::nullopt;
        };
        PagesListEditor editor(widgetId, list, m_store, pickPage, parent);
        editor.exec();
    }

private:
    DesignerStore& m_store;
};

} // namespace

PropertyEditorSeams makeQtPropertyEditorSeams(DesignerStore& store)
{
    return {std::make_shared<QtImageFilePicker>(), std::make_shared<QtColorPicker>(),
            std::make_shared<QtPropertyDialogs>(store)};
}

FormListHost designerFormListHost(DesignerStore& store, QWidget* questionParent)
{
    QPointer<QWidget> parent(questionParent);
    return projectFormListHost(store, [parent](const QString& name) { return askDeleteForm(parent, name); });
}
