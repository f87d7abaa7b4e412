#include "widgettype.h"

#include <iterator>

namespace {

using namespace Qt::Literals::StringLiterals;

// Latin-1 views of literals: compared without measuring them first.
constexpr QLatin1StringView names[] = {
    "labelWidget"_L1,          "editableTextWidget"_L1,    "dynamicTextWidget"_L1,
    "buttonWidget"_L1,         "navButtonWidget"_L1,       "navScrollWidget"_L1,
    "backButtonWidget"_L1,     "imageWidget"_L1,           "gifWidget"_L1,
    "dynamicImageWidget"_L1,   "qrCodeWidget"_L1,          "sliderWidget"_L1,
    "levelIndicatorWidget"_L1, "radialIndicatorWidget"_L1, "radioButtonsWidget"_L1,
    "dropdownListWidget"_L1,   "cartesianChartWidget"_L1,  "journalTableWidget"_L1,
    "objectTableWidget"_L1,    "pageListWidget"_L1,        "popUpContainerWidget"_L1,
    "popUpPointerWidget"_L1,   "voiceButtonWidget"_L1,     "watermarkWidget"_L1,
    "customWidget"_L1,
};
static_assert(std::size(names) == std::size(allWidgetTypes));

const QString prefix = QStringLiteral("WidgetType.");

} // namespace

QString widgetTypeName(WidgetType type)
{
    return QString(names[int(type)]);
}

QString widgetTypeText(WidgetType type)
{
    return prefix + widgetTypeName(type);
}

namespace {
template <class Text> std::optional<WidgetType> parseWidgetType(Text text)
{
    if (!text.startsWith(prefix))
        return std::nullopt;
    const Text name = text.mid(prefix.size());
    for (WidgetType type : allWidgetTypes)
        if (name == QLatin1StringView(names[int(type)]))
            return type;
    return std::nullopt;
}
} // namespace

std::optional<WidgetType> parseWidgetTypeText(const QString& text)
{
    return parseWidgetType(QStringView(text));
}

std::optional<WidgetType> parseWidgetTypeUtf8(std::string_view utf8)
{
    // The texts are ASCII, which UTF-8 and Latin-1 spell alike.
    for (const char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80)
            return std::nullopt;
    return parseWidgetType(QLatin1StringView(utf8.data(), qsizetype(utf8.size())));
}
