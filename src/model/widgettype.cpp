#include "widgettype.h"

#include <iterator>

namespace {

const char* const names[] = {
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

const QString prefix = QStringLiteral("WidgetType.");

} // namespace

QString widgetTypeName(WidgetType type)
{
    return QString::fromLatin1(names[int(type)]);
}

QString widgetTypeText(WidgetType type)
{
    return prefix + widgetTypeName(type);
}

std::optional<WidgetType> parseWidgetTypeText(const QString& text)
{
    if (!text.startsWith(prefix))
        return std::nullopt;
    const QStringView name = QStringView(text).mid(prefix.size());
    for (WidgetType type : allWidgetTypes)
        if (name == QLatin1String(names[int(type)]))
            return type;
    return std::nullopt;
}
