/*
 * Constructors for the choice widget records, radio buttons and dropdown list. Each creates a
 * shared list, gives it to setDefaults, and then fills it. A record made with RecordDefaults::none
 * keeps only its kind and gets no list.
 */
#include "choicewidgets.h"

#include "recorddefaults.h"

using namespace Defaults;

RadioButtonsWidget::RadioButtonsWidget(std::optional<int> id, RecordDefaults defaults)
    : StatefulWidgetRecord(id, defaults)
{
    setKind(WidgetType::radioButtonsWidget);
    if (defaults == RecordDefaults::none)
        return;
    setNameAndSize("RadioButtons Widget", 285.0, 150.0);
    // The map holds the very list that is filled afterwards.
    const SharedList options = makeList();
    setDefaults({
        {"widgetOptionsList", options},
        {"widgetDirection",
         EnumValue{EnumType::RadioButtonDirectionMenu, RadioButtonDirectionMenu::vertical}},
        {"widgetTextPosition",
         EnumValue{EnumType::RadioButtonTextPositionMenu, RadioButtonTextPositionMenu::left}},
        {"widgetFontSize", fontSize},
        {"widgetFontColor", black},
        {"widgetFontBold", false},
        {"widgetFontItalic", false},
        {"widgetRadioButtonColor", black},
    });
    // Appending after setDefaults reaches the record only through that shared list. The record
    // starts with Option 1 to Option 3, in that order.
    for (const char* text : {"Option 1", "Option 2", "Option 3"})
        options->emplace_back(text);
}

DropdownListWidget::DropdownListWidget(std::optional<int> id, RecordDefaults defaults)
    : StatefulWidgetRecord(id, defaults)
{
    setKind(WidgetType::dropdownListWidget);
    if (defaults == RecordDefaults::none)
        return;
    setNameAndSize("DropdownList Widget", 100.0, 50.0);
    // The same shared-list pattern as the radio buttons: the list enters the defaults empty and is
    // filled after.
    const SharedList items = makeList();
    setDefaults({
        {"widgetItemsList", items},
        {"widgetValue", 1.0},
        {"widgetFontSize", fontSize},
        {"widgetFontColor", black},
        {"widgetFontBold", false},
        {"widgetFontItalic", false},
        {"widgetBackgroundColor", transparent},
        {"widgetListBackgroundColor", transparent},
    });
    // The dropdown starts with a single item, "Item 1".
    items->emplace_back("Item 1");
}
