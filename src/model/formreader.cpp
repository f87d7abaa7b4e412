#include "formreader.h"

#include "consolelog.h"
#include "recordjson.h"
#include "widgetrecords.h"

#include <cmath>
#include <limits>

namespace {

// Thrown inside the reader only; every public entry turns it into an error.
struct ReadFailure {
    QString member;
    QString what;
};

constexpr int maxNesting = 64;
constexpr qsizetype maxQuotedText = 60;

QString quoted(const QString& text)
{
    const QString cut = text.size() > maxQuotedText ? text.left(maxQuotedText) + QStringLiteral("...") : text;
    return QLatin1Char('"') + cut + QLatin1Char('"');
}

QString join(const QString& parent, const char* member)
{
    const QString name = QString::fromLatin1(member);
    return parent.isEmpty() ? name : parent + QLatin1Char('.') + name;
}

QString join(const QString& parent, const QString& member)
{
    return parent.isEmpty() ? member : parent + QLatin1Char('.') + member;
}

QString element(const QString& parent, size_t index)
{
    return parent + QStringLiteral("[%1]").arg(index);
}

const Json* memberOf(const Json& object, const char* key)
{
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

QString textOf(const Json& json)
{
    return QString::fromStdString(json.get_ref<const std::string&>());
}

bool isPlaced(WidgetType kind)
{
    return kind != WidgetType::watermarkWidget && kind != WidgetType::customWidget;
}

class Reader {
public:
    Reader(const QString& formName, const FormReadContext& context) : m_formName(formName), m_context(context)
    {
    }

    FormRecordPtr readForm(const Json& object);
    std::optional<FormElement> readEntry(const Json& entry, const QString& member);

    QString message(const QString& member, const QString& what) const;
    QList<UnreadableImage> unreadableImages;

private:
    [[noreturn]] void fail(const QString& member, const QString& what) const
    {
        throw ReadFailure{member, what};
    }

    const Json& requireObject(const Json& parent, const char* key, const QString& parentMember) const;
    QString requireText(const Json& parent, const char* key, const QString& parentMember) const;
    PropertyValue plainValue(const Json& json, const QString& member, int depth = 0) const;
    int readId(const Json& properties, const QString& member) const;

    FormType readFormType(const Json& object) const;
    void readFormProperties(FormRecord& form, const Json& properties);
    std::optional<MemoryImage> readImage(const QString& path, const QString& member);
    PropertyValue storedValue(const QString& key, const Json& value, const QString& member) const;
    void restoreMemoryImages(PropertyMap& properties, const QStringList& keys, const QString& member);
    double geometry(PropertyMap& properties, const char* key, const QString& member) const;
    void placeWatermarkFirst(FormRecord& form) const;

    QString m_formName;
    const FormReadContext& m_context;
};

QString Reader::message(const QString& member, const QString& what) const
{
    QString text;
    if (!m_context.sourceName.isEmpty())
        text = m_context.sourceName + QStringLiteral(": ");
    text += QStringLiteral("form %1").arg(quoted(m_formName));
    if (!member.isEmpty())
        text += QStringLiteral(": member %1").arg(quoted(member));
    return text + QStringLiteral(": ") + what;
}

const Json& Reader::requireObject(const Json& parent, const char* key, const QString& parentMember) const
{
    const Json* value = memberOf(parent, key);
    if (!value)
        fail(join(parentMember, key), QStringLiteral("is missing"));
    if (!value->is_object())
        fail(join(parentMember, key), QStringLiteral("is not an object"));
    return *value;
}

QString Reader::requireText(const Json& parent, const char* key, const QString& parentMember) const
{
    const Json* value = memberOf(parent, key);
    if (!value)
        fail(join(parentMember, key), QStringLiteral("is missing"));
    if (!value->is_string())
        fail(join(parentMember, key), QStringLiteral("is not a text"));
    return textOf(*value);
}

PropertyValue Reader::plainValue(const Json& json, const QString& member, int depth) const
{
    if (depth > maxNesting)
        fail(member, QStringLiteral("is nested too deeply"));
    switch (json.type()) {
    case Json::value_t::null:
        return Null{};
    case Json::value_t::boolean:
        return json.get<bool>();
    case Json::value_t::number_integer:
        return qint64(json.get<std::int64_t>());
    case Json::value_t::number_unsigned: {
        const auto u = json.get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<qint64>::max()))
            fail(member, QStringLiteral("is an integer out of range"));
        return qint64(u);
    }
    case Json::value_t::number_float: {
        const double d = json.get<double>();
        if (!std::isfinite(d))
            fail(member, QStringLiteral("is not a finite number"));
        return d;
    }
    case Json::value_t::string:
        return textOf(json);
    case Json::value_t::array: {
        auto list = makeList();
        list->reserve(json.size());
        for (size_t i = 0; i < json.size(); ++i)
            list->push_back(plainValue(json[i], element(member, i), depth + 1));
        return list;
    }
    case Json::value_t::object: {
        auto map = std::make_shared<PropertyMap>();
        for (const auto& [key, item] : json.items()) {
            const QString name = QString::fromStdString(key);
            map->set(name, plainValue(item, join(member, name), depth + 1));
        }
        return map;
    }
    default:
        fail(member, QStringLiteral("is not a JSON value"));
    }
}

int Reader::readId(const Json& properties, const QString& member) const
{
    const Json* id = memberOf(properties, "widgetId");
    if (!id || !(id->is_number_integer()))
        fail(member, QStringLiteral("is not an integer"));
    if (id->is_number_unsigned()) {
        if (id->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max()))
            fail(member, QStringLiteral("is out of range"));
        return int(id->get<std::uint64_t>());
    }
    const auto value = id->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        fail(member, QStringLiteral("is out of range"));
    return int(value);
}

FormType Reader::readFormType(const Json& object) const
{
    const QString text = requireText(object, "formType", {});
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const auto type = dot < 0 ? std::nullopt : parseFormTypeName(QStringView(text).mid(dot + 1));
    if (!type)
        fail(QStringLiteral("formType"), QStringLiteral("%1 names no form type").arg(quoted(text)));
    return *type;
}

std::optional<MemoryImage> Reader::readImage(const QString& path, const QString& member)
{
    auto bytes = readWholeFile(path, m_context.maxImageBytes);
    if (bytes)
        return MemoryImage{std::move(*bytes)};
    const QString text = message(member, QStringLiteral("cannot read the image file: ") + bytes.error());
    consoleLog(text);
    unreadableImages.push_back({path, text});
    return std::nullopt;
}

void Reader::readFormProperties(FormRecord& form, const Json& properties)
{
    const QString parent = QStringLiteral("formProperties");
    PropertyMap& map = form.properties();

    const QString colorMember = join(parent, "formBackgroundColor");
    const Json* color = memberOf(properties, "formBackgroundColor");
    if (!color || !color->is_string())
        fail(colorMember, QStringLiteral("is missing or not a colour text"));
    const QString colorText = textOf(*color);
    const auto argb =
        colorText.contains(QLatin1String("Color(")) ? parseColorText(colorText) : parseColorNumber(colorText);
    if (!argb)
        fail(colorMember, QStringLiteral("%1 is not a colour").arg(quoted(colorText)));
    map.set(QStringLiteral("formBackgroundColor"), Color{*argb});

    for (const char* key : {"formWidth", "formHeight", "formWidgetsAlias", "formbackgroundImage"}) {
        const Json* value = memberOf(properties, key);
        map.set(QLatin1String(key), value ? plainValue(*value, join(parent, key)) : PropertyValue(Null{}));
    }
    const QString imagePath = map.value(QStringLiteral("formbackgroundImage")).text();
    if (!imagePath.isEmpty() && imagePath != QLatin1String("none"))
        if (auto image = readImage(imagePath, join(parent, "formbackgroundImage")))
            map.set(QStringLiteral("formbackgroundMemoryImage"), std::move(*image));

    // "formIsFixed" is read back too: dropping it would lose the user's setting.
    for (const char* key : {"formShowbackgroundImage", "formIsFixed"})
        if (const Json* value = memberOf(properties, key))
            map.set(QLatin1String(key), plainValue(*value, join(parent, key)));

    const QString fitText = requireText(properties, "formbackgroundImageFitTo", parent);
    const qsizetype dot = fitText.indexOf(QLatin1Char('.'));
    const auto fit = dot < 0 ? std::nullopt : enumValueIndex(EnumType::ImageFitMode, fitText.mid(dot + 1));
    if (!fit)
        fail(join(parent, "formbackgroundImageFitTo"),
             QStringLiteral("%1 names no fit").arg(quoted(fitText)));
    map.set(QStringLiteral("formbackgroundImageFitTo"), EnumValue{EnumType::ImageFitMode, *fit});
}

// Colour texts count only under colour keys and in-memory images only under
// image keys, and an enumeration text only when it names a value: a user's
// text that merely begins like one stays the text it was.
PropertyValue Reader::storedValue(const QString& key, const Json& value, const QString& member) const
{
    if (key == QLatin1String("widgetOptionsList")) {
        if (!value.is_array())
            fail(member, QStringLiteral("is not a list of texts"));
        QStringList texts;
        for (const auto& item : value) {
            if (!item.is_string())
                fail(member, QStringLiteral("is not a list of texts"));
            texts << textOf(item);
        }
        return makeTextList(texts);
    }
    if (!value.is_string())
        return plainValue(value, member);

    const QString text = textOf(value);
    if (key.contains(QLatin1String("Color")) &&
        (text.startsWith(QLatin1String("Color")) || text.startsWith(QLatin1String("MaterialColor")))) {
        const auto argb = parseColorText(text);
        if (!argb)
            fail(member, QStringLiteral("%1 is not a colour").arg(quoted(text)));
        // Kept shaded, so that the next save writes the same text.
        if (text.startsWith(QLatin1String("ColorSwatch")) || text.startsWith(QLatin1String("MaterialColor")))
            return Colors::withPrimary(*argb);
        return Color{*argb};
    }
    if (auto enumValue = parseEnumText(text))
        return *enumValue;
    return text;
}

void Reader::restoreMemoryImages(PropertyMap& properties, const QStringList& keys, const QString& member)
{
    const QString path = properties.value(QStringLiteral("widgetAnimatedImage")).text();
    for (const QString& key : keys) {
        std::optional<MemoryImage> image;
        if (!path.isEmpty() && path != QLatin1String("none"))
            image = readImage(path, join(member, QStringLiteral("widgetAnimatedImage")));
        // Without the file the widget has no image in memory, as a new one.
        properties.set(key, image ? PropertyValue(std::move(*image)) : PropertyValue(QString()));
    }
}

double Reader::geometry(PropertyMap& properties, const char* key, const QString& member) const
{
    // Integers are taken as doubles: a hand-written 100 means 100.0.
    const auto value = properties.value(QLatin1String(key)).toDouble();
    if (!value)
        fail(join(member, key), QStringLiteral("is missing or not a number"));
    properties.set(QLatin1String(key), *value);
    return *value;
}

std::optional<FormElement> Reader::readEntry(const Json& entry, const QString& member)
{
    if (!entry.is_object())
        fail(member, QStringLiteral("is not an object"));
    const Json* entryType = memberOf(entry, "widgetType");
    if (entryType && entryType->is_string() &&
        textOf(*entryType) == widgetTypeText(WidgetType::watermarkWidget))
        return FormElement(std::make_shared<WatermarkWidget>(m_formName));

    const Json& child = requireObject(entry, "child", member);
    const QString childMember = join(member, "child");
    const Json& props = requireObject(child, "properties", childMember);
    const auto kind = parseWidgetTypeText(requireText(child, "widgetType", childMember));
    if (!kind || !isPlaced(*kind))
        return std::nullopt;
    QString chartType;
    if (*kind == WidgetType::cartesianChartWidget) {
        const Json* type = memberOf(child, "chartType");
        if (!type || !type->is_string())
            return std::nullopt;
        chartType = textOf(*type);
        if (chartType != QLatin1String("line") && chartType != QLatin1String("step") &&
            chartType != QLatin1String("column"))
            return std::nullopt;
    }

    const QString propsMember = join(childMember, "properties");
    const int id = readId(props, join(propsMember, "widgetId"));
    WidgetRecordPtr record = createWidgetRecord(*kind, id, chartType);
    PropertyMap& map = record->properties();
    map.clear();
    QStringList memoryImageKeys;
    for (const auto& [key, value] : props.items()) {
        const QString name = QString::fromStdString(key);
        if (name.contains(QLatin1String("MemoryImage")) && value.is_string() &&
            textOf(value).startsWith(QLatin1String("MemoryImage"))) {
            memoryImageKeys << name;
            map.set(name, QString());
            continue;
        }
        map.set(name, storedValue(name, value, join(propsMember, name)));
    }
    restoreMemoryImages(map, memoryImageKeys, propsMember);

    const double height = geometry(map, "widgetHeight", propsMember);
    const double width = geometry(map, "widgetWidth", propsMember);
    const double top = geometry(map, "widgetTop", propsMember);
    const double left = geometry(map, "widgetLeft", propsMember);
    return FormElement(std::make_shared<WidgetLayer>(id, height, width, record, top, left));
}

// Code that walks a form skips element 0, so it must be the watermark.
void Reader::placeWatermarkFirst(FormRecord& form) const
{
    std::shared_ptr<WatermarkWidget> watermark;
    std::vector<FormElement> layers;
    for (const auto& item : form.widgets()) {
        if (item.isLayer())
            layers.push_back(item);
        else if (!watermark)
            watermark = item.watermark();
    }
    if (!watermark)
        watermark = std::make_shared<WatermarkWidget>(m_formName);
    form.widgets().clear();
    form.widgets().emplace_back(watermark);
    form.widgets().insert(form.widgets().end(), layers.begin(), layers.end());
}

FormRecordPtr Reader::readForm(const Json& object)
{
    if (!object.is_object())
        fail({}, QStringLiteral("is not an object"));
    auto form = std::make_shared<FormRecord>(m_formName);
    form->setFormType(readFormType(object));
    readFormProperties(*form, requireObject(object, "formProperties", {}));

    const Json* widgets = memberOf(object, "formWidgets");
    if (!widgets || !widgets->is_array())
        fail(QStringLiteral("formWidgets"), QStringLiteral("is missing or not a list"));
    for (size_t i = 0; i < widgets->size(); ++i)
        if (auto item = readEntry((*widgets)[i], element(QStringLiteral("formWidgets"), i)))
            form->widgets().push_back(std::move(*item));
    placeWatermarkFirst(*form);
    return form;
}

template <class T, class Read> Result<T> guarded(const Reader& reader, Read read)
{
    try {
        return read();
    } catch (const ReadFailure& failure) {
        return Result<T>::failure(reader.message(failure.member, failure.what));
    } catch (const std::exception& e) {
        return Result<T>::failure(reader.message({}, QString::fromUtf8(e.what())));
    }
}

} // namespace

Result<FormRead> readFormJson(const QString& formName, const Json& object, const FormReadContext& context)
{
    Reader reader(formName, context);
    return guarded<FormRead>(reader, [&] {
        FormRecordPtr form = reader.readForm(object);
        return FormRead{std::move(form), reader.unreadableImages};
    });
}

Result<WidgetEntryRead> readWidgetEntryJson(const QString& formName, const Json& entry,
                                            const FormReadContext& context)
{
    Reader reader(formName, context);
    return guarded<WidgetEntryRead>(reader, [&] {
        auto item = reader.readEntry(entry, {});
        return WidgetEntryRead{std::move(item), reader.unreadableImages};
    });
}
