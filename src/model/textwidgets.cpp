/*
 * Constructors for the three text widget records. Each sets its kind before anything else, so even
 * an empty record that a reader fills reports the right kind. When no defaults are wanted, each
 * returns early. Otherwise it overrides the base name and size and adds its own property defaults
 * on top of the eight base ones.
 */
#include "textwidgets.h"

#include "recorddefaults.h"

using namespace Defaults;

LabelWidget::LabelWidget(std::optional<int> id, RecordDefaults defaults) : StatelessWidgetRecord(id, defaults)
{
    setKind(WidgetType::labelWidget);
    if (defaults == RecordDefaults::none)
        return;
    // Replaces the base defaults of "Widget Name", width 150 and height 100 with this widget's
    // name and 150 by 50.
    setNameAndSize("Label Widget", 150.0, 50.0);
    // Enumeration defaults are EnumValue pairs of type and index; here widgetToShowValue takes
    // index 0, none, of LabelDataType.
    setDefaults({
        {"widgetText", "Label Widget text"},
        {"widgetValue", 0.0},
        {"widgetToShowValue", EnumValue{EnumType::LabelDataType, LabelDataType::none}},
        {"widgetFontSize", fontSize},
        {"widgetFontColor", black},
        {"widgetBackgroundColor", transparent},
        {"widgetFontBold", false},
        {"widgetFontItalic", false},
        {"horizontalTextAllignment", textAlignment(HorizontalTextAllignmentMenu::center)},
    });
}

EditableTextWidget::EditableTextWidget(std::optional<int> id, RecordDefaults defaults)
    : StatelessWidgetRecord(id, defaults)
{
    setKind(WidgetType::editableTextWidget);
    if (defaults == RecordDefaults::none)
        return;
    setNameAndSize("Editable Text Widget", 150.0, 50.0);
    // The minimum and maximum both start at 0.0, and the input type starts at InputType text,
    // index 0.
    setDefaults({
        {"widgetPrefix", "prefix: "},
        {"widgetValue", 0.0},
        {"widgetInputType", EnumValue{EnumType::InputType, InputType::text}},
        {"widgetMinValue", 0.0},
        {"widgetMaxValue", 0.0},
        {"widgetFontSize", fontSize},
        {"widgetFontColor", black},
        {"widgetFontBold", false},
        {"widgetFontItalic", false},
        {"widgetObscureText", false},
        {"widgetBackgroundColor", transparent},
    });
}

DynamicTextWidget::DynamicTextWidget(std::optional<int> id, RecordDefaults defaults)
    : StatelessWidgetRecord(id, defaults)
{
    setKind(WidgetType::dynamicTextWidget);
    if (defaults == RecordDefaults::none)
        return;
    setNameAndSize("Dynamic Text Widget", 150.0, 50.0);
    setDefaults({
        {"widgetDynamicTextList", makeList()},
        {"widgetValue", 0.0},
        {"widgetFontSize", fontSize},
        {"widgetFontColor", black},
        {"widgetBackgroundColor", transparent},
        {"widgetFontBold", false},
        {"widgetFontItalic", false},
        {"horizontalTextAllignment", textAlignment(HorizontalTextAllignmentMenu::center)},
    });
}
