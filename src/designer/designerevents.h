#pragma once

#include "designerenums.h"
#include "formtab.h"
#include "widgetaddress.h"

#include "model/formtype.h"
#include "model/widgetrecord.h"

#include <optional>
#include <variant>

struct AddFormEvent {
    FormTabPtr tab; // its title is the new form's name
    FormType formType = FormType::only;
};
struct OpenFormEvent {
    QString formName;
};
struct CloseFormTabEvent {
    QString formName;
};
// A new record without id, from the palette.
struct AddWidgetEvent {
    WidgetRecordPtr record;
};
struct AddStatefulWidgetEvent {
    WidgetRecordPtr record;
};
struct SelectedTabChangedEvent {};
struct ShowWidgetPropertiesEvent {
    QString formName;
    int widgetId = 0;
};
struct ShowFormPropertiesEvent {
    QString formName;
};
// Applied to the addressed form only; dropped when that form or widget is gone.
struct SetWidgetPropertyEvent {
    QString propertyName;
    PropertyValue value;
    WidgetAddress target;
};
struct SelectionChangedEvent {
    SelectionMap selection;
    bool final = false; // false while a rubber band is being dragged
};
// With an align value: align the current form's selected layers; without:
// move the selected frames by dx, dy.
struct ArrangeWidgetsEvent {
    SharedSelection selection;
    double dx = 0.0;
    double dy = 0.0;
    std::optional<WidgetsAlign> align;
};
struct MultiSelectionEvent {
    SharedSelection selection;
    bool multi = false;
};
struct ClipboardEvent {
    KeybShortcat command = KeybShortcat::ctrlC;
};
struct SwitchEditorEvent {
    WindowOfEditor editor = WindowOfEditor::none;
};

using DesignerEvent =
    std::variant<AddFormEvent, OpenFormEvent, CloseFormTabEvent, AddWidgetEvent, AddStatefulWidgetEvent,
                 SelectedTabChangedEvent, ShowWidgetPropertiesEvent, ShowFormPropertiesEvent,
                 SetWidgetPropertyEvent, SelectionChangedEvent, ArrangeWidgetsEvent, MultiSelectionEvent,
                 ClipboardEvent, SwitchEditorEvent>;
