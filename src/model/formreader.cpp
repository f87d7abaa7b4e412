/*
 * Builds a form record from parsed JSON, given either as an ordered JSON tree or as a simdjson
 * view, with one templated Reader for both. readForm checks the form type and properties, reads
 * each formWidgets entry into a watermark or a widget layer, rejects repeated widget ids and moves
 * the watermark to the front. A malformed member throws ReadFailure with its dotted path, and
 * guarded turns that or any std::exception into a failed Result whose message names the source,
 * the form and the member. Image files that cannot be read do not fail the form: they are logged
 * and listed in unreadableImages.
 */
#include "formreader.h"

#include "consolelog.h"
#include "imagefile.h"
#include "recordjson.h"
#include "simdjsonview.h"
#include "widgetrecords.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// Thrown inside the reader only; every public entry turns it into an error.
struct ReadFailure {
    // The dotted path of the bad member, empty when the failure concerns the form as a whole; what
    // is the sentence that follows it in the message.
    QString member;
    QString what;
};

// Bounds the recursion in plainValue: a value at depth 65 fails the read instead of using up the
// stack.
constexpr int maxNesting = 64;
// Names longer than this appear in messages as their first 60 characters followed by "...".
constexpr qsizetype maxQuotedText = 60;

QString quoted(const QString& text)
{
    const QString cut = text.size() > maxQuotedText ? text.left(maxQuotedText) + QStringLiteral("...") : text;
    return QLatin1Char('"') + cut + QLatin1Char('"');
}

// Joins with a dot, or gives the bare member at the top level: ("", "formWidth") gives
// "formWidth", and ("formProperties", "formWidth") gives "formProperties.formWidth".
QString join(const QString& parent, const char* member)
{
    const QString name = QString::fromLatin1(member);
    return parent.isEmpty() ? name : parent + QLatin1Char('.') + name;
}

QString join(const QString& parent, const QString& member)
{
    return parent.isEmpty() ? member : parent + QLatin1Char('.') + member;
}

// Appends the index in brackets with no dot: ("formWidgets", 3) gives "formWidgets[3]".
QString element(const QString& parent, size_t index)
{
    return parent + QStringLiteral("[%1]").arg(index);
}

// A member's place in the form ("formWidgets[3].child.properties.widgetId"),
// spelled out only when a message needs it: most members are read without one.
class Path {
public:
    // A root holding its text as given; an empty root makes top-level members bare names.
    Path(QString text) : m_text(std::move(text)) {}
    // The parent is held by pointer, so a child path must not outlive the path it was made from. A
    // char key is kept as the pointer given.
    Path(const Path& parent, const char* key) : m_parent(&parent), m_latinKey(key) {}
    // The key is not copied: a path lives only while its member is read.
    Path(const Path& parent, const QString& key) : m_parent(&parent), m_key(&key) {}
    // An index path, used for array elements so that a failure names their place.
    Path(const Path& parent, size_t index) : m_parent(&parent), m_index(index) {}

    // Walks up to the root and joins the parts on each call. Callers mostly ask for it only when a
    // message is built, so members read without error cost no string.
    QString text() const
    {
        if (!m_parent)
            return m_text;
        if (m_latinKey)
            return join(m_parent->text(), m_latinKey);
        if (m_key)
            return join(m_parent->text(), *m_key);
        return element(m_parent->text(), m_index);
    }

private:
    QString m_text;
    // When m_parent is set, one of the two key kinds or the index applies: text() tries the char
    // key first, then the QString key, then the index.
    const Path* m_parent = nullptr;
    const char* m_latinKey = nullptr;
    const QString* m_key = nullptr;
    size_t m_index = 0;
};

// The size is passed explicitly, so views without a terminating NUL convert correctly.
QString utf8Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

template <class V> QString textOf(const V& json)
{
    return utf8Text(json.text());
}

// Stored keys share one copy of their text; other keys get their own.
QString keyText(std::string_view key)
{
    // A null result means the key is not a stored one, and it gets a copy of its own.
    if (const QString* stored = sharedStoredKey(key))
        return *stored;
    return utf8Text(key);
}

// Each short text once per form, its copies shared: a form repeats "none",
// "default" and its kinds' default texts hundreds of times. The texts seen
// are views into the decoded file, which outlives the form's reading.
class SharedTexts {
public:
    // Open addressing with linear probing: the text hashes to a slot, and up to 8 slots from there
    // are tried. The first empty slot is filled and returned; a slot with the same bytes returns
    // its stored copy.
    QString text(std::string_view utf8)
    {
        // Texts longer than 32 bytes are never shared and are converted on every call.
        if (utf8.size() > maxLength)
            return utf8Text(utf8);
        // slotCount is a power of two, so masking with 255 keeps the slot in range and wraps
        // probing from slot 255 to slot 0.
        size_t slot = std::hash<std::string_view>{}(utf8) & (slotCount - 1);
        for (int probe = 0; probe < maxProbes; ++probe, slot = (slot + 1) & (slotCount - 1)) {
            Slot& s = m_slots[slot];
            // A slot is free while its view has no data pointer.
            if (!s.utf8.data()) {
                s = {utf8, utf8Text(utf8)};
                return s.text;
            }
            if (s.utf8 == utf8)
                return s.text;
        }
        return utf8Text(utf8); // the table is full here: no sharing
    }

private:
    static constexpr size_t maxLength = 32;
    static constexpr size_t slotCount = 256;
    static constexpr int maxProbes = 8;
    struct Slot {
        std::string_view utf8;
        QString text;
    };
    // Slots are never cleared: the table lasts as long as its Reader.
    std::array<Slot, slotCount> m_slots;
};

// readEntry skips an entry whose child is a watermark or a custom widget instead of placing it as
// a layer.
bool isPlaced(WidgetType kind)
{
    return kind != WidgetType::watermarkWidget && kind != WidgetType::customWidget;
}

// The stored keys' shared copies for an object's members, by place, when
// every key is a stored one and none repeats, as in every file this program
// writes: then one look-up per key serves, with no search for repeated keys
// besides. Any other object is read through the decoder's merged members.
template <class V> class StoredKeys {
public:
    // Objects with more than 64 members stop here and keep complete() false, so they are read by
    // the fallback path.
    explicit StoredKeys(const V& object)
    {
        if (object.size() > maxMembers)
            return;
        // One bit for each stored key place from 0 to 191 marks the keys already seen.
        quint64 seen[3] = {};
        bool complete = true;
        object.forEachWrittenMember([&](std::string_view key, const V& value) {
            int place = 0;
            // Once a key has failed, later keys are not looked up, although the walk still runs to
            // the end.
            const QString* stored = complete ? sharedStoredKey(key, &place) : nullptr;
            // A key that is not a stored one, or a second member with a key already seen, makes
            // the object incomplete.
            if (!stored || (seen[place / 64] >> (place % 64) & 1)) {
                complete = false;
                return;
            }
            seen[place / 64] |= quint64(1) << (place % 64);
            // Keys are kept in written order, so the second pass can pair each member with its
            // shared key by counting.
            m_keys[m_count++] = stored;
            // Taken on the same pass, so readEntry needs no separate search for the id.
            if (key == "widgetId")
                m_id = value;
        });
        // Set only after the whole walk, so an object with a single bad key is read entirely by
        // the fallback path.
        m_complete = complete;
    }

    bool complete() const { return m_complete; }
    // The "widgetId" member, once complete.
    const std::optional<V>& id() const { return m_id; }
    // place must be below the number of members walked; readEntry counts the same members in the
    // same order.
    const QString& key(size_t place) const { return *m_keys[place]; }

private:
    static constexpr size_t maxMembers = 64; // a widget has a few dozen
    const QString* m_keys[maxMembers];
    size_t m_count = 0;
    bool m_complete = false;
    std::optional<V> m_id;
};

// Each public entry makes its own Reader, so unreadableImages and the shared texts cover only one
// form or one entry.
template <class V> class Reader {
public:
    Reader(const QString& formName, const FormReadContext& context) : m_formName(formName), m_context(context)
    {
    }

    FormRecordPtr readForm(const V& object);
    std::optional<FormElement> readEntry(const V& entry, const Path& member);

    QString message(const QString& member, const QString& what) const;
    QList<UnreadableImage> unreadableImages;

private:
    // Every read error leaves through here, and the path text is built only at this point.
    [[noreturn]] void fail(const Path& member, const QString& what) const
    {
        throw ReadFailure{member.text(), what};
    }

    V requireObject(const V& parent, const char* key, const Path& parentMember) const;
    std::string_view requireUtf8(const V& parent, const char* key, const Path& parentMember) const;
    QString requireText(const V& parent, const char* key, const Path& parentMember) const
    {
        return utf8Text(requireUtf8(parent, key, parentMember));
    }
    PropertyValue plainValue(const V& json, const Path& member, int depth = 0) const;
    int readId(const std::optional<V>& id, const Path& member) const;

    FormType readFormType(const V& object) const;
    void readFormProperties(FormRecord& form, const V& properties);
    std::optional<MemoryImage> readImage(const QString& path, const QString& member);
    PropertyValue storedValue(std::string_view key, const V& value, const Path& member) const;
    void restoreMemoryImages(PropertyMap& properties, const QStringList& keys, const Path& member);
    double geometry(PropertyMap& properties, const QString& key, const Path& member) const;
    void placeWatermarkFirst(FormRecord& form) const;

    QString m_formName;
    // Held by reference, so the context must outlive the reader.
    const FormReadContext& m_context;
    // Mutable so that const readers such as plainValue and storedValue can add to the shared
    // texts.
    mutable SharedTexts m_texts;
};

// With source "forms.json", form "Main" and member "formWidth" this gives: forms.json: form
// "Main": member "formWidth": is missing. The source part and the member part are left out when
// they are empty.
template <class V> QString Reader<V>::message(const QString& member, const QString& what) const
{
    QString text;
    if (!m_context.sourceName.isEmpty())
        text = m_context.sourceName + QStringLiteral(": ");
    text += QStringLiteral("form %1").arg(quoted(m_formName));
    if (!member.isEmpty())
        text += QStringLiteral(": member %1").arg(quoted(member));
    return text + QStringLiteral(": ") + what;
}

template <class V>
V Reader<V>::requireObject(const V& parent, const char* key, const Path& parentMember) const
{
    const std::optional<V> value = parent.find(key);
    if (!value)
        fail(Path(parentMember, key), QStringLiteral("is missing"));
    if (!value->isObject())
        fail(Path(parentMember, key), QStringLiteral("is not an object"));
    return *value;
}

template <class V>
std::string_view Reader<V>::requireUtf8(const V& parent, const char* key, const Path& parentMember) const
{
    const std::optional<V> value = parent.find(key);
    if (!value)
        fail(Path(parentMember, key), QStringLiteral("is missing"));
    if (!value->isString())
        fail(Path(parentMember, key), QStringLiteral("is not a text"));
    return value->text();
}

// Converts any JSON value with no meaning taken from its key: texts stay texts, arrays become
// lists and objects become maps, and each nested member adds to the path and to the depth.
template <class V> PropertyValue Reader<V>::plainValue(const V& json, const Path& member, int depth) const
{
    if (depth > maxNesting)
        fail(member, QStringLiteral("is nested too deeply"));
    switch (json.kind()) {
    case JsonKind::null:
        return Null{};
    case JsonKind::boolean:
        return json.boolean();
    case JsonKind::signedInteger:
        return qint64(json.signedInteger());
    // Unsigned values above the qint64 maximum fail; smaller ones are stored as signed.
    case JsonKind::unsignedInteger: {
        const quint64 u = json.unsignedInteger();
        if (u > quint64(std::numeric_limits<qint64>::max()))
            fail(member, QStringLiteral("is an integer out of range"));
        return qint64(u);
    }
    case JsonKind::real: {
        // JSON has no NaN or infinity, so a value like that fails here.
        const double d = json.real();
        if (!std::isfinite(d))
            fail(member, QStringLiteral("is not a finite number"));
        return d;
    }
    case JsonKind::text:
        // Goes through the shared table, so repeated short texts share one QString.
        return m_texts.text(json.text());
    case JsonKind::array: {
        auto list = makeList();
        list->reserve(json.size());
        // Counts the elements so that a failure names its index, as in "…widgetTextList[2]".
        size_t i = 0;
        json.forEachElement(
            [&](const V& item) { list->push_back(plainValue(item, Path(member, i++), depth + 1)); });
        return list;
    }
    case JsonKind::object: {
        auto map = std::make_shared<PropertyMap>();
        json.forEachMember([&](std::string_view key, const V& item) {
            // Keys go through keyText, so stored keys share one copy of their text.
            const QString name = keyText(key);
            map->set(name, plainValue(item, Path(member, name), depth + 1));
        });
        return map;
    }
    // Any other kind the view reports fails the read.
    default:
        fail(member, QStringLiteral("is not a JSON value"));
    }
}

// Accepts a signed or unsigned integer in int range. A missing id arrives as null and fails with
// "is not an integer", and 3000000000 given as unsigned fails as out of range.
template <class V> int Reader<V>::readId(const std::optional<V>& id, const Path& member) const
{
    const JsonKind kind = id ? id->kind() : JsonKind::null;
    if (kind == JsonKind::unsignedInteger) {
        if (id->unsignedInteger() > quint64(std::numeric_limits<int>::max()))
            fail(member, QStringLiteral("is out of range"));
        return int(id->unsignedInteger());
    }
    if (kind != JsonKind::signedInteger)
        fail(member, QStringLiteral("is not an integer"));
    const qint64 value = id->signedInteger();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        fail(member, QStringLiteral("is out of range"));
    return int(value);
}

// Only the text after the first dot is looked up, so "A.B" looks up "B", and a text with no dot
// fails.
template <class V> FormType Reader<V>::readFormType(const V& object) const
{
    const QString text = requireText(object, "formType", Path(QString()));
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const auto type = dot < 0 ? std::nullopt : parseFormTypeName(QStringView(text).mid(dot + 1));
    if (!type)
        fail(QStringLiteral("formType"), QStringLiteral("%1 names no form type").arg(quoted(text)));
    return *type;
}

// A failed read does not fail the form: the message goes to the trace log and into
// unreadableImages, and the caller gets no image.
template <class V> std::optional<MemoryImage> Reader<V>::readImage(const QString& path, const QString& member)
{
    // The result holds either the image or an error text, and that text is used in both the log
    // line and the list entry.
    auto image = readImageFile(path, m_context.maxImageBytes);
    if (image)
        return std::move(*image);
    const QString text = message(member, QStringLiteral("cannot read the image file: Cannot read ") + path +
                                             QStringLiteral(": ") + image.error());
    consoleLog(text);
    unreadableImages.push_back({path, text, image.error()});
    return std::nullopt;
}

// Reads members in a fixed order: colour, four plain members, the background image, two optional
// flags and the fit mode. The colour and the fit mode are required and fail the form when they are
// missing or wrong.
template <class V> void Reader<V>::readFormProperties(FormRecord& form, const V& properties)
{
    const QString parent = QStringLiteral("formProperties");
    PropertyMap& map = form.properties();

    const QString colorMember = join(parent, "formBackgroundColor");
    const std::optional<V> color = properties.find("formBackgroundColor");
    if (!color || !color->isString())
        fail(colorMember, QStringLiteral("is missing or not a colour text"));
    const QString colorText = textOf(*color);
    // A text containing "Color(" is parsed as a colour expression and any other text as a number;
    // if either parse gives nothing, the read fails.
    const auto argb =
        colorText.contains(QLatin1String("Color(")) ? parseColorText(colorText) : parseColorNumber(colorText);
    if (!argb)
        fail(colorMember, QStringLiteral("%1 is not a colour").arg(quoted(colorText)));
    map.set(QStringLiteral("formBackgroundColor"), Color{*argb});

    for (const char* key : {"formWidth", "formHeight", "formWidgetsAlias", "formbackgroundImage"}) {
        const std::optional<V> value = properties.find(key);
        // A missing member is stored as Null rather than left out, so these four keys are present
        // on every form that is read.
        map.set(QLatin1String(key), value ? plainValue(*value, join(parent, key)) : PropertyValue(Null{}));
    }
    // An empty path or "none" means no background image; a file that cannot be read only logs, and
    // the in-memory image key is then not set.
    const QString imagePath = map.value(QStringLiteral("formbackgroundImage")).text();
    if (!imagePath.isEmpty() && imagePath != QLatin1String("none"))
        if (auto image = readImage(imagePath, join(parent, "formbackgroundImage")))
            map.set(QStringLiteral("formbackgroundMemoryImage"), std::move(*image));

    // "formIsFixed" is read back too: dropping it would lose the user's setting.
    for (const char* key : {"formShowbackgroundImage", "formIsFixed"})
        if (const std::optional<V> value = properties.find(key))
            map.set(QLatin1String(key), plainValue(*value, join(parent, key)));

    // Split like formType: the part after the first dot must name an ImageFitMode value.
    const QString fitText = requireText(properties, "formbackgroundImageFitTo", parent);
    const qsizetype dot = fitText.indexOf(QLatin1Char('.'));
    const auto fit = dot < 0 ? std::nullopt : enumValueIndex(EnumType::ImageFitMode, fitText.mid(dot + 1));
    if (!fit)
        fail(join(parent, "formbackgroundImageFitTo"),
             QStringLiteral("%1 names no fit").arg(quoted(fitText)));
    map.set(QStringLiteral("formbackgroundImageFitTo"), EnumValue{EnumType::ImageFitMode, *fit});
}

// Colour texts count only under colour keys, in-memory images only under
// image keys, and an enumeration text only under a key of its enumeration
// when it names a value: a user's text that looks like one stays the text
// it was.
template <class V>
PropertyValue Reader<V>::storedValue(std::string_view key, const V& value, const Path& member) const
{
    // Option lists must be arrays of texts. Any other element fails the whole member, and the
    // result is built by makeTextList instead of as a plain list.
    if (key == "widgetOptionsList") {
        if (!value.isArray())
            fail(member, QStringLiteral("is not a list of texts"));
        QStringList texts;
        value.forEachElement([&](const V& item) {
            if (!item.isString())
                fail(member, QStringLiteral("is not a list of texts"));
            texts << m_texts.text(item.text());
        });
        return makeTextList(texts);
    }
    // Values that are not texts take no meaning from their key and go through plainValue.
    if (!value.isString())
        return plainValue(value, member);

    // Looked at as UTF-8, which holds the ASCII marks where the characters
    // hold them: most texts of a file are colours and enumerations, made
    // into text only when they are neither.
    const std::string_view text = value.text();
    // A text starting "Color" under the key "widgetFontColor" is parsed as a colour, and the read
    // fails if it does not parse; under a key such as "widgetLabel" the same text falls through
    // and stays text.
    if ((text.starts_with("Color") || text.starts_with("MaterialColor")) &&
        key.find("Color") != std::string_view::npos) {
        const auto argb = parseColorUtf8(text);
        if (!argb)
            fail(member, QStringLiteral("%1 is not a colour").arg(quoted(textOf(value))));
        // Kept shaded, so that the next save writes the same text.
        if (text.starts_with("ColorSwatch") || text.starts_with("MaterialColor"))
            return Colors::withPrimary(*argb);
        return Color{*argb};
    }
    // A label reading "BoxFit.cover" is text: only a key that holds the
    // enumeration takes its texts as values.
    if (auto enumValue = parseEnumUtf8(text); enumValue && storedEnumType(key) == enumValue->type)
        return *enumValue;
    // Texts that are neither a colour nor an enumeration value go through the shared table.
    return m_texts.text(text);
}

template <class V>
void Reader<V>::restoreMemoryImages(PropertyMap& properties, const QStringList& keys, const Path& member)
{
    if (keys.isEmpty())
        return; // as for most widgets: no need to look for the path
    // The single path in widgetAnimatedImage serves every memory-image key of the widget, and the
    // file is read again for each key.
    const QString path = properties.value(QStringLiteral("widgetAnimatedImage")).text();
    for (const QString& key : keys) {
        std::optional<MemoryImage> image;
        // An empty path or "none" gives the key an empty text instead of an image.
        if (!path.isEmpty() && path != QLatin1String("none"))
            image = readImage(path, join(member.text(), "widgetAnimatedImage"));
        // Without the file the widget has no image in memory, as a new one.
        properties.set(key, image ? PropertyValue(std::move(*image)) : PropertyValue(QString()));
    }
}

template <class V>
double Reader<V>::geometry(PropertyMap& properties, const QString& key, const Path& member) const
{
    // Integers are taken as doubles: a hand-written 100 means 100.0.
    PropertyValue* const stored = properties.find(key);
    const auto value = stored ? stored->toDouble() : std::nullopt;
    if (!value)
        fail(Path(member, key), QStringLiteral("is missing or not a number"));
    *stored = *value;
    return *value;
}

// Gives a watermark element, a layer holding a new widget record, or nothing when the child's kind
// is unknown, not placed, or an unsupported chart; structural errors throw instead.
template <class V> std::optional<FormElement> Reader<V>::readEntry(const V& entry, const Path& member)
{
    if (!entry.isObject())
        fail(member, QStringLiteral("is not an object"));
    const std::optional<V> entryType = entry.find("widgetType");
    // A watermark entry is recognised by its own widgetType and needs no child: whatever else it
    // stores is dropped, and a new watermark named after the form is made.
    if (entryType && entryType->isString() &&
        entryType->text() == widgetTypeUtf8(WidgetType::watermarkWidget))
        return FormElement(std::make_shared<WatermarkWidget>(m_formName));

    const V child = requireObject(entry, "child", member);
    const Path childMember(member, "child");
    const V props = requireObject(child, "properties", childMember);
    // An unknown kind gives nullopt instead of failing, so the entry is skipped.
    const auto kind = parseWidgetTypeUtf8(requireUtf8(child, "widgetType", childMember));
    if (!kind || !isPlaced(*kind))
        return std::nullopt;
    QString chartType;
    // Cartesian charts also need a chartType of line, step or column; any other value, or none,
    // skips the entry.
    if (*kind == WidgetType::cartesianChartWidget) {
        const std::optional<V> type = child.find("chartType");
        if (!type || !type->isString())
            return std::nullopt;
        chartType = textOf(*type);
        if (chartType != QLatin1String("line") && chartType != QLatin1String("step") &&
            chartType != QLatin1String("column"))
            return std::nullopt;
    }

    const Path propsMember(childMember, "properties");
    const StoredKeys<V> storedKeys(props);
    // The id comes from the stored-keys pass when that pass completed, and otherwise from a direct
    // look-up.
    const int id = readId(storedKeys.complete() ? storedKeys.id() : props.find("widgetId"),
                          Path(propsMember, "widgetId"));
    // Id 0 addresses the form itself: a widget holding it would take the form's edits.
    if (id < 1)
        fail(Path(propsMember, "widgetId"), QStringLiteral("is %1; a widget's id is 1 or more").arg(id));
    // Made with no defaults, so the map ends up holding only the file's members.
    WidgetRecordPtr record = createWidgetRecord(*kind, id, chartType, RecordDefaults::none);
    PropertyMap& map = record->properties();
    map.reserve(props.size());
    QStringList memoryImageKeys;
    // A text starting "MemoryImage" under a key containing "MemoryImage" is not kept as written:
    // the key is noted with an empty text and is filled from the image file afterwards.
    const auto readMember = [&](std::string_view key, const V& value, QString name) {
        // The value first: it is the rarer of the two.
        if (value.isString() && value.text().starts_with("MemoryImage") &&
            key.find("MemoryImage") != std::string_view::npos) {
            memoryImageKeys << name;
            map.set(name, QString());
            return;
        }
        // Keys come once each either way.
        PropertyValue stored = storedValue(key, value, Path(propsMember, name));
        map.appendNew(std::move(name), std::move(stored));
    };
    // Both branches give members in the same order: the fast one takes each key's shared copy by
    // position, and the other converts or looks up each key.
    if (storedKeys.complete()) {
        size_t place = 0;
        props.forEachWrittenMember(
            [&](std::string_view key, const V& value) { readMember(key, value, storedKeys.key(place++)); });
    } else {
        props.forEachMember(
            [&](std::string_view key, const V& value) { readMember(key, value, keyText(key)); });
    }
    // Runs after every member is set, because the image path is itself a member and may come after
    // the image keys.
    restoreMemoryImages(map, memoryImageKeys, propsMember);
    // A hand-edited count would otherwise stay in the record and the next save.
    if (*kind == WidgetType::objectTableWidget)
        ObjectTableWidget::holdCounts(map);

    // All four geometry members are required numbers and also go into the layer, in the order its
    // constructor takes them: id, height, width, record, top, left.
    const double height = geometry(map, QStringLiteral("widgetHeight"), propsMember);
    const double width = geometry(map, QStringLiteral("widgetWidth"), propsMember);
    const double top = geometry(map, QStringLiteral("widgetTop"), propsMember);
    const double left = geometry(map, QStringLiteral("widgetLeft"), propsMember);
    return FormElement(std::make_shared<WidgetLayer>(id, height, width, std::move(record), top, left));
}

// Code that walks a form skips element 0, so it must be the watermark.
template <class V> void Reader<V>::placeWatermarkFirst(FormRecord& form) const
{
    // The first element that is not a layer is kept, so a form with two watermarks keeps the
    // earlier one, and a form with none gets a new one named after the form.
    std::vector<FormElement>& items = form.widgets();
    const auto first =
        std::find_if(items.begin(), items.end(), [](const FormElement& e) { return !e.isLayer(); });
    const auto watermark =
        first != items.end() ? first->watermark() : std::make_shared<WatermarkWidget>(m_formName);
    // Moved, not copied: the layers keep their order, further watermarks go.
    std::erase_if(items, [](const FormElement& e) { return !e.isLayer(); });
    items.insert(items.begin(), FormElement(watermark));
}

template <class V> FormRecordPtr Reader<V>::readForm(const V& object)
{
    if (!object.isObject())
        fail(Path(QString()), QStringLiteral("is not an object"));
    auto form = std::make_shared<FormRecord>(m_formName);
    form->setFormType(readFormType(object));
    readFormProperties(*form, requireObject(object, "formProperties", Path(QString())));

    // formWidgets is required even when empty; an empty list gives a form holding only a new
    // watermark.
    const std::optional<V> widgets = object.find("formWidgets");
    if (!widgets || !widgets->isArray())
        fail(QStringLiteral("formWidgets"), QStringLiteral("is missing or not a list"));
    form->widgets().reserve(widgets->size());
    const Path widgetsMember(QStringLiteral("formWidgets"));
    size_t i = 0;
    QSet<int> ids;
    // Entries are read in file order. A skipped entry leaves no gap in the form, but i still
    // counts it, so paths keep the file's indexes.
    widgets->forEachElement([&](const V& entry) {
        const Path entryMember(widgetsMember, i++);
        auto item = readEntry(entry, entryMember);
        if (!item)
            return;
        // Edits, selection and the content list find a widget by its id.
        if (const auto layer = item->layer()) {
            // Ids are compared only among layers, and the first repeat fails the whole form.
            if (ids.contains(layer->id())) {
                const Path child(entryMember, "child");
                const Path props(child, "properties");
                fail(Path(props, "widgetId"),
                     QStringLiteral("is %1, the id of another widget of the form").arg(layer->id()));
            }
            ids.insert(layer->id());
        }
        form->widgets().push_back(std::move(*item));
    });
    placeWatermarkFirst(*form);
    return form;
}

// A ReadFailure becomes a message naming its member; any other std::exception, such as a failed
// allocation, becomes one without a member. Exceptions of other types pass through.
template <class T, class V, class Read> Result<T> guarded(const Reader<V>& reader, Read read)
{
    try {
        return read();
    } catch (const ReadFailure& failure) {
        return Result<T>::failure(reader.message(failure.member, failure.what));
    } catch (const std::exception& e) {
        return Result<T>::failure(reader.message({}, QString::fromUtf8(e.what())));
    }
}

// A new Reader for each call, so no shared texts or unreadable images carry over between forms.
template <class V>
Result<FormRead> readForm(const QString& formName, const V& object, const FormReadContext& context)
{
    Reader<V> reader(formName, context);
    return guarded<FormRead>(reader, [&] {
        FormRecordPtr form = reader.readForm(object);
        return FormRead{std::move(form), reader.unreadableImages};
    });
}

} // namespace

// Both form entries share the templated reader; only the view over the parsed value differs.
Result<FormRead> readFormJson(const QString& formName, const Json& object, const FormReadContext& context)
{
    return readForm(formName, OrderedJsonView(object), context);
}

Result<FormRead> readFormView(const QString& formName, const SimdJsonView& object,
                              const FormReadContext& context)
{
    return readForm(formName, object, context);
}

// Reads one formWidgets entry on its own. The root path is empty, so failing members are named
// from "child" onward. The item is empty when the entry is skipped.
Result<WidgetEntryRead> readWidgetEntryJson(const QString& formName, const Json& entry,
                                            const FormReadContext& context)
{
    Reader<OrderedJsonView> reader(formName, context);
    return guarded<WidgetEntryRead>(reader, [&] {
        auto item = reader.readEntry(OrderedJsonView(entry), Path(QString()));
        return WidgetEntryRead{std::move(item), reader.unreadableImages};
    });
}
