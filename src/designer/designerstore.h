#pragma once

#include "designercontext.h"
#include "designerevents.h"
#include "designerstates.h"

#include "store/store.h"

// The one store of the form designer: every change to the open project's
// forms goes through it. Handlers edit the context's data in place and emit
// at most one state each.
class DesignerStore : public Store<DesignerEvent, DesignerState> {
public:
    explicit DesignerStore(DesignerContext& context, QObject* parent = nullptr);

    DesignerContext& context() { return m_context; }

protected:
    void dispatch(DesignerEvent& event) override;

private:
    void handle(const AddFormEvent& event);
    void handle(const OpenFormEvent& event);
    void handle(const CloseFormTabEvent& event);
    void handle(const AddWidgetEvent& event);
    void handle(const AddStatefulWidgetEvent& event);
    void handle(const SelectedTabChangedEvent&);
    void handle(const ShowWidgetPropertiesEvent& event);
    void handle(const ShowFormPropertiesEvent& event);
    void handle(const SetWidgetPropertyEvent& event);
    void handle(const SelectionChangedEvent& event);
    void handle(const ArrangeWidgetsEvent& event);
    void handle(const MultiSelectionEvent& event);
    void handle(const ClipboardEvent& event);
    void handle(const SwitchEditorEvent& event);

    template <class S> void emitDesignerState(S state) { emitNew<DesignerState>(std::move(state)); }
    void addWidgetToSelectedForm(const WidgetRecordPtr& record, bool stateful);
    // Selects the tab and, when that changes the form in front, clears the
    // selection flags.
    // An open tab comes to the front as a click on it would bring it.
    void bringToFront(std::optional<int> index);
    void switchToTab(std::optional<int> index);
    void giveTabContent(FormTab& tab, const FormRecordPtr& form);
    // Copy and delete act on a selection; a paste needs only a full clipboard.
    bool clipboardCommandApplies(KeybShortcat command) const;
    // False when the command found no project or no current form.
    bool applyClipboard(KeybShortcat command);

    DesignerContext& m_context;
};
