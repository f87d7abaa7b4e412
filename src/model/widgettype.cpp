/*
 * Converts widget kinds to and from their stored text "WidgetType.<name>" by indexing a name table
 * with the enumerator's integer value. The table must list the names in the enumeration's order.
 * The static_assert checks only the count, so reordering either list would pair kinds with the
 * wrong names.
 */
#include "widgettype.h"

#include <iterator>

namespace {

// ASCII, so that their UTF-8 is their text.
constexpr std::string_view names[] = {
    "labelWidget",          "editableTextWidget",    "dynamicTextWidget",
    "buttonWidget",         "navButtonWidget",       "navScrollWidget",
    "backButtonWidget",     "imageWidget",           "gifWidget",
    "dynamicImageWidget",   "qrCodeWidget",          "sliderWidget",
    "levelIndicatorWidget", "radialIndicatorWidget", "radioButtonsWidget",
    "dropdownListWidget",   "cartesianChartWidget",  "journalTableWidget",
    "objectTableWidget",    "pageListWidget",        "popUpContainerWidget",
    "popUpPointerWidget",   "voiceButtonWidget",     "watermarkWidget",
    "customWidget",
};
static_assert(std::size(names) == std::size(allWidgetTypes));

constexpr std::string_view prefix = "WidgetType.";

} // namespace

QString widgetTypeName(WidgetType type)
{
    // type must be one of the enumerators, because its value is used directly as the table index.
    return QString::fromLatin1(names[int(type)]);
}

QString widgetTypeText(WidgetType type)
{
    return QString::fromLatin1(prefix) + widgetTypeName(type);
}

std::optional<WidgetType> parseWidgetTypeText(const QString& text)
{
    // Not ASCII names no kind either way, and UTF-8 keeps ASCII.
    return parseWidgetTypeUtf8(text.toStdString());
}

std::optional<WidgetType> parseWidgetTypeUtf8(std::string_view utf8)
{
    // The prefix match is case-sensitive, and the rest must equal a whole name, so
    // "WidgetType.label" gives nothing.
    if (!utf8.starts_with(prefix))
        return std::nullopt;
    const std::string_view name = utf8.substr(prefix.size());
    for (WidgetType type : allWidgetTypes)
        if (name == names[int(type)])
            return type;
    return std::nullopt;
}
