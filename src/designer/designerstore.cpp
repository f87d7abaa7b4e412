/*
 * Routes each designer event to the handle overload for its type, edits the shared DesignerContext
 * in place, and emits a state naming what changed. Form and tab handlers go through switchToTab,
 * which clears the selection flags when the front tab changes and then calls selectTab. Property
 * edits, widget placement, alignment and clipboard work are done by helper functions. Most
 * handlers that find no project or no target form return without emitting.
 */
#include "designerstore.h"

#include "formsizing.h"
#include "widgetalign.h"
#include "widgetclipboard.h"
#include "widgetplacement.h"
#include "widgetpropertyedit.h"

#include "model/consolelog.h"

DesignerStore::DesignerStore(DesignerContext& context, QObject* parent)
    : Store(std::make_shared<const DesignerState>(DesignerInitialState{}), parent), m_context(context)
{
}

void DesignerStore::dispatch(DesignerEvent& event)
{
    // std::visit picks the handle overload by the alternative's type. Any event type added to the
    // variant needs a matching overload, or this line will not compile.
    std::visit([this](const auto& e) { handle(e); }, event);
}

void DesignerStore::handle(const AddFormEvent& event)
{
    auto* project = m_context.project();
    if (!project || !event.tab)
        return;
    const QString name = event.tab->title;
    // The check comes first: a refused name changes nothing but the tab
    // shown, and the panels follow that tab.
    if (m_context.form(name)) {
        consoleLog(QStringLiteral("form ") + name + QStringLiteral(" allredy exists"));
        // A name that is already taken only brings its tab forward when that form is open;
        // otherwise the log line is the only effect.
        if (auto open = m_context.openFormTabs->indexOfTitle(name))
            bringToFront(open);
        return;
    }
    auto form = std::make_shared<FormRecord>(name);
    form->setFormType(event.formType);
    // The size comes from the project's ratio and the form type, and is stored as the formWidth
    // and formHeight properties.
    const QSizeF size = newFormSize(project->projectRatio, event.formType);
    form->properties().set(QStringLiteral("formWidth"), size.width());
    form->properties().set(QStringLiteral("formHeight"), size.height());
    // The canvas is made before the form joins the project. The new tab is appended last, so size
    // minus one selects it.
    giveTabContent(*event.tab, form);
    project->forms.insert(name, form);
    m_context.openFormTabs->append(event.tab);
    switchToTab(m_context.openFormTabs->size() - 1);
    // The state carries the shared tab list itself, so views see later changes to it too.
    emitDesignerState(TabsChangedState{m_context.openFormTabs});
}

void DesignerStore::handle(const OpenFormEvent& event)
{
    if (!m_context.project())
        return;
    // A form that already has a tab comes to the front instead of getting a second tab.
    if (auto open = m_context.openFormTabs->indexOfTitle(event.formName)) {
        bringToFront(open);
        return;
    }
    auto form = m_context.form(event.formName);
    if (!form)
        return;
    auto tab = initFormTab(event.formName);
    giveTabContent(*tab, form);
    m_context.openFormTabs->append(tab);
    switchToTab(m_context.openFormTabs->size() - 1);
    emitDesignerState(TabsChangedState{m_context.openFormTabs});
}

void DesignerStore::handle(const CloseFormTabEvent& event)
{
    // No selection carries over.
    m_context.clearSelectionFlags();
    m_context.closeTabs([&event](const FormTab& tab) { return tab.title == event.formName; });
    // This is emitted even when no tab had a matching title.
    emitDesignerState(SelectedTabCangedState{});
}

void DesignerStore::handle(const AddWidgetEvent& event)
{
    addWidgetToSelectedForm(event.record, false);
}

void DesignerStore::handle(const AddStatefulWidgetEvent& event)
{
    addWidgetToSelectedForm(event.record, true);
}

void DesignerStore::handle(const SelectedTabChangedEvent&)
{
    if (m_context.project()) {
        // The form in front follows the selected tab; a tab the view closed by
        // itself leaves none selected. No selection carries over.
        m_context.clearSelectionFlags();
        // Reselecting the current index checks it again. If the view removed that tab, the index
        // becomes none and currentFormName becomes empty.
        m_context.selectTab(m_context.selectedTabIndex);
        if (m_context.selectedTabIndex)
            consoleLog(QStringLiteral("emit(SelectedTabCangedState())"));
    }
    emitDesignerState(SelectedTabCangedState{});
}

void DesignerStore::handle(const ShowWidgetPropertiesEvent& event)
{
    if (!m_context.project())
        return;
    auto form = m_context.form(event.formName);
    auto layer = form ? form->findLayer(event.widgetId) : nullptr;
    // A missing form, layer or child still emits an empty list with a null widget, so the panel
    // clears.
    if (!layer || !layer->child()) {
        emitDesignerState(PropertiesShownState{{}, nullptr, event.formName});
        return;
    }
    emitDesignerState(
        PropertiesShownState{flatPropertyList(layer->child()->properties()), layer->child(), event.formName});
}

void DesignerStore::handle(const ShowFormPropertiesEvent& event)
{
    if (!m_context.project())
        return;
    auto form = m_context.form(event.formName);
    emitDesignerState(PropertiesShownState{form ? flatPropertyList(form->properties()) : FlatPropertyList{},
                                           nullptr, event.formName});
}

void DesignerStore::handle(const SetWidgetPropertyEvent& event)
{
    // When applyPropertyEdit returns no state, the edit was dropped and nothing is emitted.
    if (auto state = applyPropertyEdit(m_context, event))
        emitDesignerState(std::move(*state));
}

void DesignerStore::handle(const SelectionChangedEvent& event)
{
    // The contents are overwritten in place, so every holder of this map sees the new selection.
    // MultiSelectionEvent instead replaces the pointer.
    if (!m_context.selectedWidgets)
        m_context.selectedWidgets = std::make_shared<SelectionMap>();
    *m_context.selectedWidgets = event.selection;
    emitDesignerState(SelectionChangedState{event.selection, event.final});
}

void DesignerStore::handle(const ArrangeWidgetsEvent& event)
{
    // A move only forwards its offsets to the views; the records are left as they are.
    if (!event.align) {
        emitDesignerState(WidgetsArrangedState{event.selection, event.dx, event.dy});
        return;
    }
    auto form = m_context.currentForm();
    if (!form)
        return;
    alignSelectedLayers(*form, *event.align);
    emitDesignerState(WidgetsArrangedState{});
}

void DesignerStore::handle(const MultiSelectionEvent& event)
{
    // The sender's own map object is adopted; a null map becomes a fresh empty one.
    m_context.selectedWidgets = event.selection ? event.selection : std::make_shared<SelectionMap>();
    emitDesignerState(MultiSelectionState{event.multi});
}

void DesignerStore::handle(const ClipboardEvent& event)
{
    if (!m_context.selectedWidgets)
        m_context.selectedWidgets = std::make_shared<SelectionMap>();
    // The handler stops only when the command applies but no current form is found. A copy never
    // emits, since it changes no form.
    if (clipboardCommandApplies(event.command) && !applyClipboard(event.command))
        return;
    if (event.command != KeybShortcat::ctrlC)
        emitDesignerState(WidgetListChangedState{});
}

void DesignerStore::handle(const SwitchEditorEvent& event)
{
    m_context.currentEditor = event.editor;
    emitDesignerState(EditorSwitchedState{});
}

void DesignerStore::addWidgetToSelectedForm(const WidgetRecordPtr& record, bool stateful)
{
    if (!record || !m_context.project())
        return;
    auto tab = m_context.selectedTab();
    // The form is found through the selected tab's title, not through currentFormName.
    auto form = tab ? m_context.form(tab->title) : nullptr;
    if (!form)
        return;
    placeNewWidget(*form, record, stateful);
    emitDesignerState(WidgetAddedState{});
}

void DesignerStore::bringToFront(std::optional<int> index)
{
    // Selected in the view without a click, so the panels hear of it here.
    switchToTab(index);
    emitDesignerState(SelectedTabCangedState{});
}

void DesignerStore::switchToTab(std::optional<int> index)
{
    auto before = m_context.selectedTab();
    // When the same tab is selected again, the selection flags are kept.
    if (before != m_context.openFormTabs->at(index))
        m_context.clearSelectionFlags();
    m_context.selectTab(index);
}

void DesignerStore::giveTabContent(FormTab& tab, const FormRecordPtr& form)
{
    // What the canvas does when it first shows a form.
    form->addWatermarkIfEmpty();
    // Running headless, the tab gets no content.
    if (m_context.makeFormTabContent)
        tab.content = m_context.makeFormTabContent(form);
}

bool DesignerStore::clipboardCommandApplies(KeybShortcat command) const
{
    // A new or emptied form has nothing to select, yet takes a paste.
    if (command == KeybShortcat::ctrlV && !m_context.widgetClipboard.empty())
        return true;
    return !m_context.selectedWidgets->empty();
}

bool DesignerStore::applyClipboard(KeybShortcat command)
{
    auto form = m_context.currentForm();
    if (!form)
        return false;
    switch (command) {
    case KeybShortcat::ctrlC:
        m_context.widgetClipboard = copySelectedLayers(*form, *m_context.selectedWidgets);
        consoleLog(QStringLiteral("ctrl+C"));
        break;
    case KeybShortcat::ctrlV:
        // The clipboard is left in place after a paste, so the same copy can be pasted repeatedly.
        pasteLayers(*form, m_context.widgetClipboard);
        consoleLog(QStringLiteral("ctrl+V"));
        break;
    case KeybShortcat::del:
        deleteSelectedLayers(*form, *m_context.selectedWidgets);
        break;
    }
    return true;
}
