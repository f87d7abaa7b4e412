/*
 * Builds the pop-up picker menus for enum properties. Each known key maps to an enum type and
 * label/value-name pairs. Each item carries an edit setting that key to the matching EnumValue,
 * and widgetGifControl items carry a second edit with a numeric code.
 */
#include "propertyeditormenu.h"

namespace {

struct Choice {
    const char* label;
    const char* valueName;
};

std::vector<PopupPickerItem> enumItems(const QString& key, EnumType type,
                                       std::initializer_list<Choice> choices)
{
    std::vector<PopupPickerItem> out;
    for (const auto& c : choices) {
        // Q_ASSERT catches a value name the enum lacks in debug builds. Otherwise such an item
        // silently takes index 0.
        const auto index = enumValueIndex(type, QLatin1String(c.valueName));
        Q_ASSERT(index);
        // The label and the value name can differ: "date" sets datePicker, and "Up" sets up.
        out.push_back({QString::fromLatin1(c.label), {{key, EnumValue{type, index.value_or(0)}}}});
    }
    return out;
}

std::vector<PopupPickerItem> gifItems()
{
    auto items = enumItems(QStringLiteral("widgetGifControl"), EnumType::GifControlMenu,
                           {{"play", "play"}, {"stop", "stop"}, {"hide", "hide"}});
    // Codes follow menu order: play sends widgetGifControlValue 1, stop sends 2 and hide sends 3.
    qint64 code = 1;
    for (auto& item : items)
        item.edits.push_back({QStringLiteral("widgetGifControlValue"), code++});
    return items;
}

} // namespace

std::vector<PopupPickerItem> popupPickerItems(const QString& key)
{
    // These three keys share one fit-mode menu, but each item edits the key it was asked for.
    if (key == QLatin1String("widgetFitTo") || key == QLatin1String("widgetbackgroundImageFitTo") ||
        key == QLatin1String("formbackgroundImageFitTo"))
        return enumItems(key, EnumType::ImageFitMode,
                         {{"contain", "contain"},
                          {"fill", "fill"},
                          {"cover", "cover"},
                          {"fitWidth", "fitWidth"},
                          {"fitHeight", "fitHeight"}});
    // Slide directions show capitalised labels while the value names stay lower case.
    if (key == QLatin1String("widgetSlideDirection"))
        return enumItems(key, EnumType::SlideDirection,
                         {{"Up", "up"}, {"Down", "down"}, {"Left", "left"}, {"Right", "right"}});
    if (key == QLatin1String("widgetGifControl"))
        return gifItems();
    if (key == QLatin1String("textOverImagePosition"))
        return enumItems(key, EnumType::TextOverImageMenu,
                         {{"top", "top"}, {"center", "center"}, {"bottom", "bottom"}});
    if (key == QLatin1String("horizontalTextAllignment"))
        return enumItems(key, EnumType::HorizontalTextAllignmentMenu,
                         {{"left", "left"}, {"center", "center"}, {"right", "right"}});
    if (key == QLatin1String("widgetTextPosition"))
        return enumItems(key, EnumType::RadioButtonTextPositionMenu, {{"left", "left"}, {"right", "right"}});
    if (key == QLatin1String("widgetDirection"))
        return enumItems(key, EnumType::RadioButtonDirectionMenu,
                         {{"vertical", "vertical"}, {"horizontal", "horizontal"}});
    if (key == QLatin1String("widgetLegendPosition"))
        return enumItems(key, EnumType::LegendPlace,
                         {{"bottom", "bottom"}, {"left", "left"}, {"right", "right"}, {"top", "top"}});
    if (key == QLatin1String("widgetInputType"))
        return enumItems(key, EnumType::InputType,
                         {{"text", "text"}, {"date", "datePicker"}, {"time", "timePicker"}});
    if (key == QLatin1String("widgetToShowValue"))
        return enumItems(key, EnumType::LabelDataType,
                         {{"textValue", "textValue"},
                          {"currentDate", "currentDate"},
                          {"currentTime", "currentTime"},
                          {"none", "none"}});
    return {};
}
