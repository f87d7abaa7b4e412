/*
 * Reduces a designer state to the small notice that views act on. A property change carries its
 * widget id, property name, value and form name. The other handled states carry only their kind.
 */
#include "designerviewnotice.h"

ViewNotice viewNoticeOf(const DesignerState& state)
{
    using Kind = ViewNotice::Kind;
    if (auto s = std::get_if<WidgetPropertyChangedState>(&state))
        return {Kind::propertyChanged, s->widgetId, s->propertyName, s->value, s->formName};
    if (std::holds_alternative<SelectionChangedState>(state))
        return {.kind = Kind::selectionChanged};
    if (std::holds_alternative<WidgetAddedState>(state) ||
        std::holds_alternative<WidgetListChangedState>(state))
        return {.kind = Kind::widgetListChanged};
    if (std::holds_alternative<SelectedTabCangedState>(state) ||
        std::holds_alternative<TabsChangedState>(state))
        return {.kind = Kind::tabChanged};
    if (std::holds_alternative<EditorSwitchedState>(state))
        return {.kind = Kind::editorSwitched};
    // PropertiesShownState, WidgetsArrangedState, MultiSelectionState and DesignerInitialState all
    // return the default-constructed notice.
    return {};
}
