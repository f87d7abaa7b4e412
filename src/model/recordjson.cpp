/*
 * Gives property maps their stored JSON form and reads colour texts back. A fixed list gives each
 * persisted key a place. KeyIndexTable finds that place from a QString or from UTF-8 bytes, and
 * hands out the list's own copy of the key so that later lookups can match by pointer. Stored
 * properties are ordered by place and built either as a Json tree (storedProperties) or written
 * straight through a JsonWriter (writeStoredProperties). Colour texts are parsed from the ten
 * characters after the last "Color(", as hexadecimal with "0x" or as decimal.
 */
#include "recordjson.h"

#include "consolelog.h"
#include "widgetrecords.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using namespace Qt::Literals::StringLiterals;

// Literals: copies of a key share its text without counting references, and a
// file read copies keys hundreds of thousands of times.
const QStringList keys = {
    u"widgetType"_s,
    u"widgetId"_s,
    u"widgetName"_s,
    u"widgetTipText"_s,
    u"widgetBindedChannel"_s,
    u"widgetBindedAliasedChannel"_s,
    u"widgetCustomCell"_s,
    u"widgetHeight"_s,
    u"widgetWidth"_s,
    u"widgetPagesList"_s,
    u"widgetPadding"_s,
    u"widgetCardHeight"_s,
    u"widgetCardsCount"_s,
    u"widgetTop"_s,
    u"widgetLeft"_s,
    u"widgetTargetPopUpContainer"_s,
    u"widgetTargetPopUp"_s,
    u"widgetPopUpFormAlias"_s,
    u"widgetUseCrossButtonToClose"_s,
    u"widgetIsFloating"_s,
    u"widgetRoute"_s,
    u"widgetValue"_s,
    u"widgetInputType"_s,
    u"widgetValueUpdateInterval"_s,
    u"widgetToShowValue"_s,
    u"widgetToShowLeadingImage"_s,
    u"widgetNotFixedValue"_s,
    u"widgetFontSize"_s,
    u"widgetMinValue"_s,
    u"widgetMaxValue"_s,
    u"widgetValueFontSize"_s,
    u"widgetAxisStartAngle"_s,
    u"widgetAxisEndAngle"_s,
    u"widgetLabelInterval"_s,
    u"widgetStepSize"_s,
    u"widgetMinorTicksPerInterval"_s,
    u"widgetInactiveTrackHeight"_s,
    u"widgetActiveTrackHeight"_s,
    u"widgetText"_s,
    u"widgetPrefix"_s,
    u"widgetTextOverImage"_s,
    u"widgetTextUp"_s,
    u"widgetTextDown"_s,
    u"widgetIsFixed"_s,
    u"widgetIsVertical"_s,
    u"widgetObscureText"_s,
    u"widgetFontItalic"_s,
    u"widgetFontBold"_s,
    u"widgetShowRanges"_s,
    u"widgetShowLabels"_s,
    u"widgetShowTicks"_s,
    u"widgetEnableTooltip"_s,
    u"widgetImage"_s,
    u"widgetbackgroundImageDown"_s,
    u"widgetbackgroundImageUp"_s,
    u"widgetFitTo"_s,
    u"widgetbackgroundImageFitTo"_s,
    u"widgetGifControl"_s,
    u"textOverImagePosition"_s,
    u"horizontalTextAllignment"_s,
    u"widgetDirection"_s,
    u"widgetTextPosition"_s,
    u"widgetCardColor"_s,
    u"widgetPlateColor"_s,
    u"widgetFontColor"_s,
    u"widgetAvailableChannels"_s,
    u"widgetInActiveLabelFontColor"_s,
    u"widgetActiveLabelFontColor"_s,
    u"widgetInActiveTrackColor"_s,
    u"widgetActiveTrackColor"_s,
    u"widgetBackgroundColor"_s,
    u"widgetAxisColor"_s,
    u"widgetTickColor"_s,
    u"widgetValueFontColor"_s,
    u"widgetLowRangeColor"_s,
    u"widgetMidleRangeColor"_s,
    u"widgetHighRangeColor"_s,
    u"widgetNeelleColor"_s,
    u"widgetKnobColor"_s,
    u"widgetRadioButtonColor"_s,
    u"widgetBarColor"_s,
    u"widgetListBackgroundColor"_s,
    u"widgetDynamicImagesList"_s,
    u"widgetDynamicTextList"_s,
    u"widgetTextList"_s,
    u"widgetImageList"_s,
    u"widgetRouteList"_s,
    u"widgetOptionsList"_s,
    u"widgetItemsList"_s,
    u"widgetRanges"_s,
    u"widgetGifControlValue"_s,
    u"widgetAnimatedImage"_s,
    u"widgetAnimatedMemoryImage"_s,
    u"widgetEndOfMinvalue"_s,
    u"widgetEndOfMidleValue"_s,
    u"widgetTitle"_s,
    u"widgetLegendIsVisible"_s,
    u"widgetLabelIsVisible"_s,
    u"widgetMarkerIsVisible"_s,
    u"widgetChartColor"_s,
    u"widgetLabelColor"_s,
    u"widgetLabelFontColor"_s,
    u"widgetToShowTooltips"_s,
    u"widgetAxisFontColor"_s,
    u"widgetLegendPosition"_s,
    u"widgetRowsPerPage"_s,
    u"widgetRowsCount"_s,
    u"widgetColumnsCount"_s,
    u"widgetCornerText"_s,
    u"widgetStickyRowPrefix"_s,
    u"widgetStickyColumnPrefix"_s,
    u"widgetStickyRowHeight"_s,
    u"widgetStickyColumnWidth"_s,
    u"widgetContentRowHeight"_s,
    u"widgetContentRowWidth"_s,
    u"widgetGridLineColor"_s,
    u"widgetBackgroundContentColor"_s,
    u"widgetBackgroundStickyRowColor"_s,
    u"widgetBackgroundStickyColumnColor"_s,
    u"widgetBackgroundStickyCornerColor"_s,
    u"widgetColumnsCount"_s,
    u"widgetRowsCount"_s,
    u"widgetCellAliasesArray"_s,
    u"widgetCellTargetPopUpsArray"_s,
    u"widgetPositionIsFixed"_s,
    u"widgetListOfPopUpForms"_s,
    u"widgetInitialPopUpVisible"_s,
    u"widgetInitialPopUpAlias"_s,
    u"widgetSlideDirection"_s,
    u"widgetPopUpHide"_s,
};

// Each stored key once, with what its writer needs: the key as UTF-8 and
// whether it is a colour key.
struct StoredKey {
    std::string utf8;
    bool isColorKey = false;
};

const std::vector<StoredKey>& storedKeys()
{
    static const std::vector<StoredKey> table = [] {
        std::vector<StoredKey> t(size_t(keys.size()));
        // There is one entry per list place, repeats included, so a place returned by
        // persistedKeyIndex indexes this table directly. Any key containing "Color" counts as a
        // colour key.
        for (qsizetype i = 0; i < keys.size(); ++i)
            t[size_t(i)] = {keys[i].toStdString(), keys[i].contains(QLatin1String("Color"))};
        return t;
    }();
    return table;
}

// The stored texts of every enumeration value, as UTF-8.
const std::vector<std::vector<std::string>>& enumTexts()
{
    static const std::vector<std::vector<std::string>> table = [] {
        std::vector<std::vector<std::string>> t;
        // The outer vector follows allEnumTypes, and writeEnum indexes it by the type's number.
        // The inner vector is indexed by the value.
        for (EnumType type : allEnumTypes) {
            std::vector<std::string> texts;
            for (qsizetype v = 0; v < enumValueNames(type).size(); ++v)
                texts.push_back(enumText({type, int(v)}).toStdString());
            t.push_back(std::move(texts));
        }
        return t;
    }();
    return table;
}

void writeEnum(JsonWriter& writer, EnumValue e)
{
    const auto& texts = enumTexts()[size_t(e.type)];
    // Known values are written from the prepared UTF-8 without escaping. Any other value falls
    // back to enumText, which the writer escapes.
    if (e.value >= 0 && size_t(e.value) < texts.size())
        return writer.literalString(texts[size_t(e.value)]);
    writer.string(enumText(e));
}

// Two keys that differ only in lone surrogates are one key in UTF-8 text.
bool keysMayMerge(const PropertyMap& map)
{
    for (const auto& entry : map)
        if (mergesInUtf8(entry.first))
            return true;
    return false;
}

// Compared a word at a time: keys are short, and a call out costs as much as
// the comparison.
bool sameBytes(const char* a, const char* b, size_t n)
{
    // Texts shorter than 8 bytes go to memcmp. Longer ones compare whole 8-byte words and then the
    // last 8 bytes, which may overlap: for 11 bytes, the words at 0 and at 3.
    if (n < 8)
        return std::memcmp(a, b, n) == 0;
    const auto word = [](const char* p) {
        quint64 w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    for (size_t i = 0; i + 8 <= n; i += 8)
        if (word(a + i) != word(b + i))
            return false;
    return word(a + n - 8) == word(b + n - 8);
}

// The first place of each stored key, found without hashing the whole key:
// every save and open asks it once per property. Open addressing over a hash
// of the length and three characters; a hit is confirmed by comparing.
class KeyIndexTable {
public:
    KeyIndexTable()
    {
        // Starts at place 1 because an index of 0 marks an empty slot. The key at place 0 is never
        // entered, so its lookups give -1 and storedProperties leaves it out.
        for (int i = 1; i < int(keys.size()); ++i) {
            // A key listed twice is entered only once, so every lookup of it gives its first
            // place.
            if (find(keys[i]) > 0)
                continue; // a repeated key keeps its first place
            size_t slot = hash(keys[i].size(), [&](qsizetype at) { return keys[i][at].unicode(); });
            // This is linear probing over 512 slots. The list is far smaller than that, so the
            // search always reaches a free slot.
            while (m_slots[slot].index)
                slot = (slot + 1) & mask;
            m_slots[slot] = {keys[i], keys[i].toStdString(), i};
            // The second table is keyed by the address of the key's characters. It records the
            // text slot so that a hit can check the length.
            size_t bySlot = pointerHash(keys[i].constData());
            while (m_byPointer[bySlot].index)
                bySlot = (bySlot + 1) & mask;
            m_byPointer[bySlot] = {keys[i].constData(), i, slot};
        }
    }

    int find(const QString& key) const
    {
        // Keys shared with this table are known by their data alone.
        for (size_t slot = pointerHash(key.constData());; slot = (slot + 1) & mask) {
            const PointerSlot& s = m_byPointer[slot];
            // An empty slot ends the pointer search without a match, and the text search follows.
            if (!s.index)
                break;
            // The same address with the same length means the same characters. A string that
            // starts at that address but has another length falls through to the text search.
            if (s.data == key.constData() && m_slots[s.slot].key.size() == key.size())
                return s.index;
        }
        return findByText(key);
    }

    const QString* shared(const QString& key) const
    {
        const int index = find(key);
        // Returns the list's own copy, whose address the pointer table knows.
        return index > 0 ? &keys[index] : nullptr;
    }

    // Stored keys are ASCII: their UTF-8 bytes are their characters.
    const QString* shared(std::string_view utf8, int* place) const
    {
        const qsizetype n = qsizetype(utf8.size());
        // hash reads the last two characters, so one-byte and empty texts cannot be looked up. No
        // stored key is that short.
        if (n < 2)
            return nullptr;
        const auto at = [&](qsizetype i) { return char16_t(static_cast<unsigned char>(utf8[size_t(i)])); };
        for (size_t slot = hash(n, at);; slot = (slot + 1) & mask) {
            const Slot& s = m_slots[slot];
            if (!s.index)
                return nullptr;
            // The length is checked first, then the bytes. A UTF-8 text that is not ASCII can
            // never equal a stored key.
            if (s.utf8.size() == utf8.size() && sameBytes(s.utf8.data(), utf8.data(), utf8.size())) {
                if (place)
                    *place = s.index;
                return &s.key;
            }
        }
    }

private:
    int findByText(const QString& key) const
    {
        // The same rule as the UTF-8 lookup: below two characters nothing is stored, and -1 means
        // "not a stored key".
        if (key.size() < 2)
            return -1;
        for (size_t slot = hash(key.size(), [&](qsizetype i) { return key[i].unicode(); });;
             slot = (slot + 1) & mask) {
            const Slot& s = m_slots[slot];
            if (!s.index)
                return -1;
            // The UTF-16 code units are compared directly as bytes.
            if (s.key.size() == key.size() &&
                std::memcmp(s.key.constData(), key.constData(), size_t(key.size()) * sizeof(QChar)) == 0)
                return s.index;
        }
    }

    static constexpr size_t mask = 511;
    static size_t pointerHash(const QChar* data)
    {
        // Drops the three low address bits, multiplies by a large odd constant and keeps bits 40
        // to 48 as the slot.
        return size_t((quintptr(data) >> 3) * 0x9E3779B97F4A7C15ull >> 40) & mask;
    }
    template <class At> static size_t hash(qsizetype n, At at)
    {
        // Combines the length with the characters at min(6, n-1), n/2, n-1 and n-2. For "widgetId"
        // (n = 8) those are places 6, 4, 7 and 6. The UTF-8 and UTF-16 lookups land in the same
        // slot because stored keys are ASCII.
        const size_t h = size_t(n) * 131 + size_t(at(std::min<qsizetype>(6, n - 1))) * 31 +
                         size_t(at(n / 2)) * 7 + size_t(at(n - 1)) * 3 + size_t(at(n - 2));
        return (h * 2654435761u >> 7) & mask;
    }

    struct Slot {
        QString key;
        std::string utf8;
        int index = 0;
    };
    struct PointerSlot {
        const QChar* data = nullptr;
        int index = 0;
        size_t slot = 0;
    };
    Slot m_slots[mask + 1];
    PointerSlot m_byPointer[mask + 1];
};

const KeyIndexTable& keyIndexes()
{
    // Built on first use from the list above, which is initialised before any call can reach here.
    static const KeyIndexTable table;
    return table;
}

Json textJson(const QString& text)
{
    // Json strings hold UTF-8, which writeJsonValue requires of every text.
    return toUtf8(text);
}

Json finiteJson(double d)
{
    if (std::isfinite(d))
        return d;
    // Logs the loss and writes null in place of NaN or an infinity.
    consoleLog(QStringLiteral("a number that is not finite is written as null"));
    return nullptr;
}

// The texts come as UTF-16 or as UTF-8; a colour's digits are ASCII in both,
// and a character that is not ASCII is no digit in either.
char16_t unit(QChar c)
{
    // unit lets colorNumber read a QStringView and a std::string_view with the same code.
    return c.unicode();
}

char16_t unit(char c)
{
    return static_cast<unsigned char>(c);
}

int hexDigit(char16_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

template <class Text> std::optional<quint32> colorNumber(Text text)
{
    const size_t n = size_t(text.size());
    quint64 value = 0;
    // The hexadecimal form is "0x" or "0X" followed by 1 to 8 digits. "0xff000000" gives
    // 0xFF000000, while "0x" alone or more than ten characters gives nothing.
    if (n >= 2 && unit(text[0]) == '0' && (unit(text[1]) == 'x' || unit(text[1]) == 'X')) {
        if (n == 2 || n > 10)
            return std::nullopt;
        for (size_t i = 2; i < n; ++i) {
            const int d = hexDigit(unit(text[i]));
            if (d < 0)
                return std::nullopt;
            value = value * 16 + quint64(d);
        }
        // Eight hex digits always fit in 32 bits, so no range check is needed here.
        return quint32(value);
    }
    // Otherwise the text must be 1 to 10 decimal digits, with no sign, spaces or point.
    if (n == 0 || n > 10)
        return std::nullopt;
    for (size_t i = 0; i < n; ++i) {
        const char16_t c = unit(text[i]);
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + quint64(c - '0');
    }
    // Ten decimal digits can exceed 32 bits: 4294967295 passes and 4294967296 fails.
    if (value > 0xFFFFFFFFull)
        return std::nullopt;
    return quint32(value);
}

// The ten characters that follow "Color(": the same ten in both encodings
// when they are ASCII, and no colour in either when they are not.
template <class Text> std::optional<quint32> colorAfterMarker(Text afterMarker)
{
    if (afterMarker.size() < 10)
        return std::nullopt;
    // Exactly ten characters are read: "Color(0xff2196f3)" gives "0xff2196f3". A shorter form
    // brings its ")" into the ten characters and fails as a non-digit.
    return colorNumber(Text(afterMarker.data(), 10));
}

} // namespace

const QStringList& persistedPropertyKeys()
{
    return keys;
}

int persistedKeyIndex(const QString& key)
{
    return keyIndexes().find(key);
}

const QString* sharedStoredKey(std::string_view utf8, int* place)
{
    return keyIndexes().shared(utf8, place);
}

QString sharedKey(const QString& key)
{
    const QString* shared = keyIndexes().shared(key);
    // A key that is not in the list is returned as given.
    return shared ? *shared : key;
}

std::optional<EnumType> storedEnumType(std::string_view key)
{
    // By the key's stored place; -1 where no kind keeps an enumeration.
    static const std::vector<int> byPlace = [] {
        std::vector<int> t(size_t(keys.size()), -1);
        for (const PlaceableKind& placeable : placeableKinds()) {
            // Each placeable kind's default record, made with id 1, shows which stored keys hold
            // an enumeration and of what type. Keys that hold none in every kind stay -1.
            const auto record = createWidgetRecord(placeable.kind, 1, QLatin1String(placeable.chartType));
            for (const auto& [name, value] : record->properties()) {
                const EnumValue* e = value.get<EnumValue>();
                const int place = persistedKeyIndex(name);
                if (!e || place < 1)
                    continue;
                // In debug builds, this checks that no two kinds give one key different
                // enumeration types.
                Q_ASSERT(t[size_t(place)] < 0 || t[size_t(place)] == int(e->type));
                t[size_t(place)] = int(e->type);
            }
        }
        return t;
    }();
    int place = 0;
    // Keys that are not stored, or that keep no enumeration, give nothing.
    if (!keyIndexes().shared(key, &place) || byPlace[size_t(place)] < 0)
        return std::nullopt;
    return EnumType(byPlace[size_t(place)]);
}

Json plainJson(const PropertyValue& value)
{
    struct Visitor {
        Json operator()(Null) const { return nullptr; }
        Json operator()(bool b) const { return b; }
        Json operator()(qint64 i) const { return i; }
        Json operator()(double d) const { return finiteJson(d); }
        Json operator()(const QString& s) const { return textJson(s); }
        Json operator()(const SharedList& list) const
        {
            Json array = Json::array();
            if (list)
                for (const auto& item : *list)
                    array.push_back(plainJson(item));
            return array;
        }
        Json operator()(const SharedMap& map) const
        {
            Json object = Json::object();
            // Assigning by key makes one member from keys that become equal in UTF-8. The later
            // value stays.
            if (map)
                for (const auto& [key, item] : *map)
                    object[toUtf8(key)] = plainJson(item);
            return object;
        }
        // Colours, enumerations and images have no JSON kind of their own.
        Json operator()(const Color& c) const { return textJson(colorText(c.argb)); }
        Json operator()(const ShadedColor& c) const { return textJson(shadedColorText(c)); }
        Json operator()(EnumValue e) const { return textJson(enumText(e)); }
        Json operator()(const MemoryImage& i) const { return textJson(textForm(i)); }
    };
    return std::visit(Visitor{}, value.v);
}

Json storedPropertyValue(const QString& key, const PropertyValue& value)
{
    // Numbers, lists and maps are always written plain, whatever the key.
    if (value.isNumber() || value.is<SharedList>() || value.is<SharedMap>())
        return plainJson(value);
    const QString text = textForm(value);
    // A point marks enumeration texts like "InputType.text", and under a colour key any value is
    // stored as text. For example, true under "widgetFontColor" becomes "true", while under
    // "widgetFontBold" it stays the boolean true.
    if (text.contains(QLatin1Char('.')) || key.contains(QLatin1String("Color")))
        return textJson(text);
    return plainJson(value);
}

Json storedProperties(const PropertyMap& properties)
{
    // Only keys with a stored place are kept. The pairs are sorted by that place before the object
    // is filled.
    std::vector<std::pair<int, const PropertyMap::Entry*>> stored;
    stored.reserve(properties.size());
    for (const auto& entry : properties)
        if (const int index = persistedKeyIndex(entry.first); index > 0)
            stored.emplace_back(index, &entry);
    std::sort(stored.begin(), stored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Json object = Json::object();
    for (const auto& [index, entry] : stored)
        object[toUtf8(entry->first)] = storedPropertyValue(entry->first, entry->second);
    return object;
}

void writePlainValue(JsonWriter& writer, const PropertyValue& value)
{
    struct Visitor {
        JsonWriter& w;
        void operator()(Null) const { w.null(); }
        void operator()(bool b) const { w.boolean(b); }
        void operator()(qint64 i) const { w.integer(i); }
        void operator()(double d) const
        {
            // This takes the same path as finiteJson, so the tree and the writer give null with
            // the same log line.
            if (std::isfinite(d))
                return w.real(d);
            consoleLog(QStringLiteral("a number that is not finite is written as null"));
            w.null();
        }
        void operator()(const QString& s) const { w.string(s); }
        void operator()(const SharedList& list) const
        {
            w.beginArray();
            if (list)
                for (const auto& item : *list)
                    writePlainValue(w, item);
            w.endArray();
        }
        void operator()(const SharedMap& map) const
        {
            // A map whose keys might merge is built as a tree first, so merged keys collapse as
            // they do in plainJson instead of coming out twice.
            if (map && keysMayMerge(*map))
                return writeJsonValue(w, plainJson(map));
            w.beginObject();
            if (map)
                for (const auto& [key, item] : *map) {
                    w.key(key);
                    writePlainValue(w, item);
                }
            w.endObject();
        }
        // colorString writes "Color(0x" plus eight lower-case digits and ")". The shaded form
        // wraps that in the prefix and suffix, giving the same text as shadedColorText.
        void operator()(const Color& c) const { w.colorString({}, c.argb, {}); }
        void operator()(const ShadedColor& c) const
        {
            w.colorString("ColorSwatch(primary value: ", c.primary, ")");
        }
        void operator()(EnumValue e) const { writeEnum(w, e); }
        // The image text holds only its byte count, never the bytes.
        void operator()(const MemoryImage& i) const { w.string(textForm(i)); }
    };
    std::visit(Visitor{writer}, value.v);
}

// The rule of storedPropertyValue, folded: every text form with a point is
// also the value's plain JSON, so only null and booleans under a colour key
// differ from it.
void writeStoredProperties(JsonWriter& writer, const PropertyMap& properties)
{
    const auto& table = storedKeys();
    // Written in the stored keys' order whatever the map's order.
    constexpr int storedKeyCount = 130;
    Q_ASSERT(table.size() == size_t(storedKeyCount));
    // There is one slot per stored place. Each map key fills the slot of its place, and a key
    // listed twice resolves to its first place.
    const PropertyValue* byIndex[storedKeyCount] = {};
    // When the map has no stored key, first stays above last, the loop does not run and only the
    // empty object is written.
    int first = int(table.size()), last = 0;
    for (const auto& [key, value] : properties) {
        if (const int index = persistedKeyIndex(key); index > 0) {
            byIndex[index] = &value;
            first = std::min(first, index);
            last = std::max(last, index);
        }
    }
    writer.beginObject();
    for (int index = first; index <= last; ++index) {
        const PropertyValue* value = byIndex[index];
        if (!value)
            continue;
        // The table's UTF-8 key is written as given. Stored keys need no escapes.
        writer.literalKey(table[size_t(index)].utf8);
        // Only null and booleans under a colour key leave the plain form: false under
        // "widgetBarColor" is written as the string "false".
        if (table[size_t(index)].isColorKey && (value->isNull() || value->is<bool>()))
            writer.literalString(textForm(*value).toStdString());
        else
            writePlainValue(writer, *value);
    }
    writer.endObject();
}

std::string_view widgetTypeUtf8(WidgetType kind)
{
    static const std::vector<std::string> texts = [] {
        // The table is indexed by each type's number, so it covers every type in allWidgetTypes.
        std::vector<std::string> t(std::size(allWidgetTypes));
        for (WidgetType type : allWidgetTypes)
            t[size_t(type)] = widgetTypeText(type).toStdString();
        return t;
    }();
    return texts[size_t(kind)];
}

std::optional<quint32> parseColorNumber(QStringView text)
{
    return colorNumber(text);
}

std::optional<quint32> parseColorText(const QString& text)
{
    static const QString marker = QStringLiteral("Color(");
    // The last marker counts, so the inner colour of "ColorSwatch(primary value:
    // Color(0xff2196f3))" is read.
    const qsizetype position = text.lastIndexOf(marker);
    // Logs every call with the text, the marker position (-1 when absent) and the text's UTF-16
    // length.
    consoleLog(
        QStringLiteral("parse--- %1 lastIndexOf= %2 length= %3").arg(text).arg(position).arg(text.size()));
    if (position < 0)
        return std::nullopt;
    return colorAfterMarker(QStringView(text).mid(position + marker.size()));
}

std::optional<quint32> parseColorUtf8(std::string_view utf8)
{
    // The trace line counts the text's UTF-16 characters: it is made only when
    // it is kept, as a read asks this of every colour the file holds.
    if (consoleLogKeepsLines())
        return parseColorText(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
    constexpr std::string_view marker = "Color(";
    const size_t position = utf8.rfind(marker);
    if (position == std::string_view::npos)
        return std::nullopt;
    // This reads the same ten characters as parseColorText, but from the bytes, without building a
    // QString or a log line.
    return colorAfterMarker(utf8.substr(position + marker.size()));
}

std::optional<QString> shortColorText(const PropertyValue& value)
{
    const QString text = textForm(value);
    // Takes the last "Color", then skips six characters for "Color(". For the shaded form this
    // gives the inner colour's ten characters.
    const qsizetype position = text.lastIndexOf(QLatin1String("Color"));
    if (position < 0)
        return std::nullopt;
    const QString digits = text.mid(position + 6, 10);
    // Fewer than ten characters left, or no valid colour number in them, gives nothing.
    if (digits.size() != 10 || !parseColorNumber(digits))
        return std::nullopt;
    return digits;
}
