#include "storedenums.h"

namespace {

struct EnumInfo {
    QString prefix;
    QStringList values;
};

const EnumInfo& info(EnumType type)
{
    static const EnumInfo table[] = {
        {"LabelDataType", {"none", "textValue", "currentDate", "currentTime"}},
        {"InputType", {"text", "datePicker", "timePicker"}},
        {"SlideDirection", {"up", "down", "right", "left"}},
        {"HorizontalTextAllignmentMenu", {"left", "right", "center"}},
        {"ImageFitMenu", {"contain", "fill", "cover", "fitWidth", "fitHeight"}},
        {"GifControlMenu", {"play", "stop", "hide"}},
        {"TextOverImageMenu", {"center", "top", "bottom"}},
        {"RadioButtonTextPositionMenu", {"left", "right"}},
        {"RadioButtonDirectionMenu", {"vertical", "horizontal"}},
        {"BoxFit", {"fill", "contain", "cover", "fitWidth", "fitHeight", "none", "scaleDown"}},
        {"LegendPosition", {"auto", "bottom", "left", "right", "top"}},
    };
    return table[int(type)];
}

} // namespace

QString enumPrefix(EnumType type)
{
    return info(type).prefix;
}

const QStringList& enumValueNames(EnumType type)
{
    return info(type).values;
}

QString enumText(EnumValue v)
{
    const auto& i = info(v.type);
    return i.prefix + QLatin1Char('.') + i.values.value(v.value);
}

std::optional<int> enumValueIndex(EnumType type, const QString& valueName)
{
    const qsizetype index = info(type).values.indexOf(valueName);
    if (index < 0)
        return std::nullopt;
    return int(index);
}

namespace {
template <class Text> std::optional<EnumValue> parseEnum(Text text)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot <= 0)
        return std::nullopt;
    const Text prefix = text.left(dot);
    const Text valueName = text.mid(dot + 1);
    for (EnumType type : allEnumTypes) {
        if (info(type).prefix != prefix)
            continue;
        const qsizetype index = info(type).values.indexOf(valueName);
        if (index < 0)
            return std::nullopt;
        return EnumValue{type, int(index)};
    }
    return std::nullopt;
}
} // namespace

std::optional<EnumValue> parseEnumText(const QString& text)
{
    return parseEnum(QStringView(text));
}

std::optional<EnumValue> parseEnumUtf8(std::string_view utf8)
{
    // Every enumeration text is ASCII, which UTF-8 and Latin-1 spell alike.
    if (utf8.find('.') == std::string_view::npos)
        return std::nullopt;
    for (const char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80)
            return std::nullopt;
    return parseEnum(QLatin1StringView(utf8.data(), qsizetype(utf8.size())));
}
