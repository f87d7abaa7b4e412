/*
 * Qt implementations of the property editor seams: image files come from QFileDialog, colours from
 * ColorPickerDialog, and QtPropertyDialogs runs each picker or list editor modally over the parent
 * through DialogOverlay and returns what was picked. makeQtPropertyEditorSeams bundles the three
 * implementations. designerFormListHost builds a project form list host whose delete question is
 * asked over a guarded parent.
 */
#include "propertyeditorqtseams.h"

#include "aliasedchannelpicker.h"
#include "availablechannelseditor.h"
#include "channelbindingdialog.h"
#include "colorpickerdialog.h"
#include "designerstore.h"
#include "dynamicimageseditor.h"
#include "imagefilecheck.h"
#include "model/messagesink.h"
#include "pageslisteditor.h"
#include "popupcontainerpicker.h"
#include "rangedialog.h"
#include "textlisteditor.h"

#include "uikit/dialogoverlay.h"

#include <QFileDialog>
#include <QPointer>

namespace {

class QtImageFilePicker : public ImageFilePicker {
public:
    std::optional<QString> pickImageFile(const QStringList& extensions, QWidget* parent) override
    {
        // Each extension that imageFileExtensions yields becomes a "*." pattern, and all are
        // joined by spaces into one "Images (...)" filter.
        QStringList patterns;
        for (const auto& e : imageFileExtensions(extensions))
            patterns << QStringLiteral("*.") + e;
        const QString filter = QStringLiteral("Images (%1)").arg(patterns.join(QLatin1Char(' ')));
        const QString path =
            QFileDialog::getOpenFileName(parent, QStringLiteral("Open image"), QString(), filter);
        // A cancelled dialog gives an empty path, which becomes nullopt, so callers never receive
        // an empty path.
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
    QtPropertyDialogs(DesignerStore& store, ChannelPickerHost channels, QString assetsDir)
        : m_store(store), m_channels(channels), m_assetsDir(std::move(assetsDir))
    {
    }

    std::optional<int> pickPopUpContainer(const FormRecordPtr& form, QWidget* parent) override
    {
        // The picker is local. execDialog blocks until it closes, by a choice or by a tap outside,
        // and the result is read afterwards while the picker still exists.
        PopUpContainerPicker picker(form, parent);
        DialogOverlay::execDialog(picker, parent, DialogOverlay::Outside::dismisses);
        return picker.pickedId();
    }

    FormPick pickForms(const QString& callType, const QStringList& preChecked, QWidget* parent) override
    {
        // Only "cell" and "popUp" are told apart; any other call type, the empty one included,
        // opens the route list.
        const FormListMode mode = callType == QLatin1String("cell")    ? FormListMode::cell
                                  : callType == QLatin1String("popUp") ? FormListMode::popUp
                                                                       : FormListMode::route;
        FormListDialog dialog(mode, false, preChecked, designerFormListHost(m_store, parent), parent);
        return dialog.run();
    }

    void editPagesList(const WidgetAddress& target, const SharedList& list, QWidget* parent) override
    {
        DesignerStore* store = &m_store;
        // Each time the pages editor asks for a page, this opens a fresh pop-up-mode form list
        // over the given widget and reduces its result to a picked name.
        auto pickPage = [store](QWidget* over) -> std::optional<QString> {
            FormListDialog dialog(FormListMode::popUp, true, {}, designerFormListHost(*store, over), over);
            return FormListDialog::pickedName(dialog.run());
        };
        PagesListEditor editor(target, list, m_store, pickPage, parent);
        // A tap outside keeps the list as it was left and sends nothing.
        DialogOverlay::execDialog(editor, parent, DialogOverlay::Outside::dismisses);
    }

    std::optional<QString> pickChannelBinding(const WidgetRecordPtr& widget, QWidget* parent) override
    {
        // The dialog is given the channel picker scroll offset kept in the store's context.
        ChannelBindingDialog dialog(m_channels, widget, m_store.context().channelPickerScrollOffset, parent);
        DialogOverlay::execDialog(dialog, parent, DialogOverlay::Outside::dismisses);
        return dialog.binding();
    }

    std::optional<QString> pickAliasedChannel(const WidgetRecordPtr& widget, QWidget* parent) override
    {
        const auto session = m_store.context().projectSession;
        AliasedChannelPicker picker(session, widget, parent);
        // When the picker closes at once, no dialog runs: the channel check findings are reported
        // instead and nothing is picked.
        if (picker.closedAtOnce()) {
            tellCheckErrors(session);
            return std::nullopt;
        }
        DialogOverlay::execDialog(picker, parent, DialogOverlay::Outside::dismisses);
        return picker.picked();
    }

    void editList(const ListDialogAsk& ask, QWidget* parent) override
    {
        std::unique_ptr<QDialog> dialog = makeListDialog(ask, parent);
        if (!dialog)
            return;
        // The text list editor ignores taps outside; every other list dialog is dismissed by them.
        const auto outside = ask.editor == Chooser::dynamicTextDialog ? DialogOverlay::Outside::isIgnored
                                                                      : DialogOverlay::Outside::dismisses;
        DialogOverlay::execDialog(*dialog, parent, outside);
    }

private:
    // The aliased channels are offered only while the tree passes its check;
    // the user is told what the check found.
    void tellCheckErrors(const std::shared_ptr<ProjectSession>& session)
    {
        // Without a session, a channel tree root or a message sink, nothing is reported.
        if (!session || !session->channelTreeRoot || !m_channels.messages)
            return;
        const ChannelCheckReport report = checkChannelTree(*session->channelTreeRoot).report;
        if (report.hasErrors())
            m_channels.messages->showMessage(channelCheckMessage(report));
    }

    std::unique_ptr<QDialog> makeListDialog(const ListDialogAsk& ask, QWidget* parent)
    {
        // Only these four choosers make a dialog. For any other, null is returned and editList
        // shows nothing.
        switch (ask.editor) {
        case Chooser::dynamicImagesDialog: {
            auto editor = std::make_unique<DynamicImagesEditor>(
                ask.target, ask.list, m_store, std::make_shared<QtImageFilePicker>(), m_assetsDir, parent);
            // The images editor is also given the message sink to report through.
            editor->setMessages(m_channels.messages);
            return editor;
        }
        case Chooser::dynamicTextDialog:
            return std::make_unique<TextListEditor>(ask.target, ask.propertyName, ask.list, m_store, parent);
        case Chooser::rangeDialog:
            return std::make_unique<RangeDialog>(ask.target, ask.propertyName, ask.list, m_store, parent);
        case Chooser::journalChannelsSelectingDialog: {
            WidgetRecordPtr widget = ask.widget;
            // The journal channel editor picks each binding through pickChannelBinding on this
            // object, so this object must outlive that editor.
            auto pick = [this, widget](QWidget* over) { return pickChannelBinding(widget, over); };
            return std::make_unique<AvailableChannelsEditor>(ask.target, ask.list, m_store, pick, parent);
        }
        default:
            return nullptr;
        }
    }

    DesignerStore& m_store;
    ChannelPickerHost m_channels;
    QString m_assetsDir;
};

} // namespace

PropertyEditorSeams makeQtPropertyEditorSeams(DesignerStore& store, ChannelPickerHost channels,
                                              QString assetsDir)
{
    // Each call creates new picker and dialog objects. The dialogs hold a reference to the store,
    // so the store must outlive them.
    return {std::make_shared<QtImageFilePicker>(), std::make_shared<QtColorPicker>(),
            std::make_shared<QtPropertyDialogs>(store, channels, std::move(assetsDir))};
}

FormListHost designerFormListHost(DesignerStore& store, QWidget* questionParent)
{
    // QPointer becomes null if the question's parent is deleted before a delete question is asked,
    // so askDeleteForm never gets a dangling parent.
    QPointer<QWidget> parent(questionParent);
    return projectFormListHost(store, [parent](const QString& name, const QStringList& forms) {
        return askDeleteForm(parent, name, forms);
    });
}
