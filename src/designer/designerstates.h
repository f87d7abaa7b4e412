#pragma once

#include "designerenums.h"
#include "flatpropertylist.h"
#include "formtab.h"

#include "model/widgetrecord.h"

#include <optional>
#include <variant>

// A state is a notice of what changed; views read the data afresh from the
// designer's context.

struct DesignerInitialState {};
struct TabsChangedState {
    std::shared_ptr<FormTabList> tabs;
};
struct WidgetAddedState {};
struct SelectedTabCangedState {};
struct PropertiesShownState {
    FlatPropertyList properties; // values as stored
    WidgetRecordPtr widget;      // none for a form
    QString formName;            // the form they belong to
};
struct WidgetPropertyChangedState {
    FlatPropertyList properties; // doubles shown truncated; empty for a toggle
    QString propertyName;
    PropertyValue value; // as sent
    int widgetId = 0;    // as sent, sign included
    WidgetRecordPtr widget;
    QString formName; // the form edited
};
struct SelectionChangedState {
    SelectionMap selection;
    bool final = false;
};
// After an align: no map and no offsets; every frame takes its place from
// its record again.
struct WidgetsArrangedState {
    SharedSelection selection;
    std::optional<double> dx;
    std::optional<double> dy;
    bool isAlign() const { return !dx && !dy; }
};
struct MultiSelectionState {
    bool multi = false;
};
struct WidgetListChangedState {};
struct EditorSwitchedState {};

using DesignerState =
    std::variant<DesignerInitialState, TabsChangedState, WidgetAddedState, SelectedTabCangedState,
                 PropertiesShownState, WidgetPropertyChangedState, SelectionChangedState,
                 WidgetsArrangedState, MultiSelectionState, WidgetListChangedState, EditorSwitchedState>;
