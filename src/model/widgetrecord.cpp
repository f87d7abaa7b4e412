/*
 * The base widget record. The constructor fills eight defaults unless told not to; subclass
 * constructors then set the kind and overwrite or add their own defaults. The id lives both in a
 * field and in the "widgetId" property. toJson builds a tree and writeJson streams the same keys
 * in the same order, with chartType first when there is one. Stateful records accept setKind once;
 * a second call is logged and refused.
 */
#include "widgetrecord.h"

#include "consolelog.h"
#include "recordjson.h"
#include "widgetrecords.h"

WidgetRecord::WidgetRecord(std::optional<int> id, RecordDefaults defaults) : m_id(id)
{
    if (defaults == RecordDefaults::none)
        return;
    setDefaults({
        {"widgetId", id ? PropertyValue(*id) : PropertyValue(Null{})},
        {"widgetName", "Widget Name"},
        {"widgetBindedChannel", "none"},
        {"widgetBindedAliasedChannel", "none"},
        {"widgetHeight", 100.0},
        {"widgetWidth", 150.0},
        {"widgetTop", 0.0},
        {"widgetLeft", 0.0},
    });
}

void WidgetRecord::setId(int id)
{
    m_id = id;
    m_properties.set(QStringLiteral("widgetId"), id);
}

void WidgetRecord::clearId()
{
    m_id.reset();
    m_properties.set(QStringLiteral("widgetId"), Null{});
}

WidgetRecordPtr WidgetRecord::newWithId(int id) const
{
    // Passing the chart type keeps a chart's line, step or column. The factory hands it only to
    // charts, so for other kinds the empty text goes unused.
    return createWidgetRecord(m_kind, id, chartType().value_or(QString()));
}

Json WidgetRecord::toJson() const
{
    Json json = Json::object();
    if (auto type = chartType())
        json["chartType"] = toUtf8(*type);
    json["widgetType"] = toUtf8(widgetTypeText(m_kind));
    json["properties"] = storedProperties(m_properties);
    return json;
}

void WidgetRecord::writeJson(JsonWriter& writer) const
{
    writer.beginObject();
    if (auto type = chartType()) {
        writer.literalKey("chartType");
        writer.string(*type);
    }
    writer.literalKey("widgetType");
    writer.literalString(widgetTypeUtf8(m_kind));
    writer.literalKey("properties");
    writeStoredProperties(writer, m_properties);
    writer.endObject();
}

QString WidgetRecord::textForm() const
{
    // Compact dump never throws here: the texts come from QString (valid UTF-8).
    return fromUtf8(toJson().dump());
}

bool WidgetRecord::setKind(WidgetType kind)
{
    m_kind = kind;
    return true;
}

void WidgetRecord::setDefaults(std::initializer_list<PropertyMap::Entry> entries)
{
    for (const auto& [key, value] : entries)
        m_properties.set(key, value);
}

void WidgetRecord::setDefaults(const std::vector<PropertyMap::Entry>& entries)
{
    for (const auto& [key, value] : entries)
        m_properties.set(key, value);
}

void WidgetRecord::setNameAndSize(const QString& name, double width, double height)
{
    setDefaults({{"widgetName", name}, {"widgetWidth", width}, {"widgetHeight", height}});
}

void WidgetRecord::removeBindingKeys()
{
    m_properties.remove(QStringLiteral("widgetBindedChannel"));
    m_properties.remove(QStringLiteral("widgetBindedAliasedChannel"));
}

bool StatefulWidgetRecord::setKind(WidgetType kind)
{
    // The base constructor never calls setKind, so the first call here comes from the subclass
    // constructor.
    if (m_kindSet) {
        consoleLog(QStringLiteral("the kind of a stateful widget is already set: %1, refused %2")
                       .arg(widgetTypeName(this->kind()), widgetTypeName(kind)));
        return false;
    }
    m_kindSet = true;
    return WidgetRecord::setKind(kind);
}
