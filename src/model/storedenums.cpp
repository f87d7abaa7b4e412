/*
 * Maps each EnumType to a prefix and an ordered list of value names, and converts between
 * EnumValue and texts such as "Prefix.value". The value's integer is its place in that list, so
 * reordering names changes the meaning of stored numbers. parseEnumUtf8 reads a UTF-8 copy of the
 * table, built once in allEnumTypes order. Its row numbers translate back through allEnumTypes.
 */
#include "storedenums.h"

#include <algorithm>
#include <string>
#include <vector>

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
    // Rows are indexed by the enumeration's integer, so row order must follow EnumType. type must
    // name one of the eleven rows.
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
    // QList::value gives an empty name for an out-of-range value, which yields "Prefix.". For
    // example, {ImageFitMenu, 2} gives "ImageFitMenu.cover".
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
// The table in UTF-8, for reading the texts as a file holds them.
struct EnumUtf8 {
    std::string prefix;
    std::vector<std::string> values;
};

const std::vector<EnumUtf8>& utf8Table()
{
    // Built on first use and kept for the program's lifetime.
    static const std::vector<EnumUtf8> table = [] {
        std::vector<EnumUtf8> t;
        for (EnumType type : allEnumTypes) {
            EnumUtf8 e{info(type).prefix.toStdString(), {}};
            for (const QString& value : info(type).values)
                e.values.push_back(value.toStdString());
            t.push_back(std::move(e));
        }
        return t;
    }();
    return table;
}
} // namespace

std::optional<EnumValue> parseEnumText(const QString& text)
{
    // Not ASCII is no enumeration text either way, and UTF-8 keeps ASCII.
    return parseEnumUtf8(text.toStdString());
}

std::optional<EnumValue> parseEnumUtf8(std::string_view utf8)
{
    // The text is split at the first dot. No dot, or an empty prefix, means the text is no
    // enumeration text. For example, "BoxFit.scaleDown" gives the prefix BoxFit and the name
    // scaleDown, which is index 6.
    const size_t dot = utf8.find('.');
    if (dot == 0 || dot == std::string_view::npos)
        return std::nullopt;
    const std::string_view prefix = utf8.substr(0, dot);
    const std::string_view valueName = utf8.substr(dot + 1);
    const auto& table = utf8Table();
    for (size_t type = 0; type < table.size(); ++type) {
        if (table[type].prefix != prefix)
            continue;
        const auto& values = table[type].values;
        const auto it = std::find(values.begin(), values.end(), valueName);
        // Once the prefix matches, an unknown name ends the search. No row later than the matching
        // one is consulted.
        if (it == values.end())
            return std::nullopt;
        // Row numbers follow allEnumTypes, because utf8Table was filled in that order.
        return EnumValue{allEnumTypes[type], int(it - values.begin())};
    }
    return std::nullopt;
}
