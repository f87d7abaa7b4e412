/*
 * Holds one form's record: the constructor fills the property map with the form defaults, the
 * layer and watermark accessors read the widget list, and toJson and writeJson turn the form into
 * JSON, as a tree or as a stream. Both writers take the properties from propertiesJson, which
 * writes a fixed set of keys in a fixed order. It takes "formName" from m_name and "widgetId" as 0
 * rather than from the map. A colour or fit of the wrong kind is replaced with a fallback and a
 * console message. The widget list keeps its own order in both outputs.
 */
#include "formrecord.h"

#include "consolelog.h"
#include "recordjson.h"

FormRecord::FormRecord(const QString& name) : m_name(name)
{
    // "formName" starts equal to m_name; "formbackgroundMemoryImage" is kept in the map but is not
    // among the keys propertiesJson writes.
    const std::initializer_list<PropertyMap::Entry> defaults = {
        {"widgetId", 0},
        {"formName", name},
        {"formWidgetsAlias", ""},
        {"formWidth", 600.0},
        {"formHeight", 1200.0},
        {"formIsFixed", false},
        {"formBackgroundColor", Colors::blue()},
        {"formbackgroundImage", "none"},
        {"formbackgroundMemoryImage", ""},
        {"formbackgroundImageFitTo", EnumValue{EnumType::ImageFitMode, ImageFitMode::contain}},
        {"formShowbackgroundImage", false},
    };
    for (const auto& [key, value] : defaults)
        m_properties.set(key, value);
}

void FormRecord::setFormName(const QString& name)
{
    // The two must agree: propertiesJson writes m_name as "formName", so a change made only in the
    // map would not reach the file.
    m_name = name;
    m_properties.set(QStringLiteral("formName"), name);
}

std::vector<WidgetLayerPtr> FormRecord::layers() const
{
    std::vector<WidgetLayerPtr> out;
    // Room for every element; when a watermark is present this is one more than the layers
    // returned.
    out.reserve(m_widgets.size());
    for (const auto& element : m_widgets)
        if (auto layer = element.layer())
            out.push_back(std::move(layer));
    return out;
}

WidgetLayerPtr FormRecord::findLayer(int id) const
{
    // Linear scan in list order: the first layer with the id wins, and nullptr means none matched.
    for (const auto& element : m_widgets)
        if (auto layer = element.layer(); layer && layer->id() == id)
            return layer;
    return nullptr;
}

std::shared_ptr<WatermarkWidget> FormRecord::watermark() const
{
    // Only element 0 is asked; the empty check keeps front() from being called on an empty list.
    return m_widgets.empty() ? nullptr : m_widgets.front().watermark();
}

void FormRecord::addWatermarkIfEmpty()
{
    // A list that already holds anything, layers included, is left as it is.
    if (m_widgets.empty())
        m_widgets.emplace_back(std::make_shared<WatermarkWidget>(m_name, 0));
}

FormRecordPtr FormRecord::copyWithName(const QString& name) const
{
    // Starts from the constructor's defaults (type only, empty widget list, "formName" set to the
    // new name); only width and height are carried over.
    auto copy = std::make_shared<FormRecord>(name);
    copy->m_properties.set(QStringLiteral("formWidth"), m_properties.value(QStringLiteral("formWidth")));
    copy->m_properties.set(QStringLiteral("formHeight"), m_properties.value(QStringLiteral("formHeight")));
    return copy;
}

namespace {

Json backgroundColorJson(const PropertyValue& value)
{
    if (auto text = shortColorText(value))
        return toUtf8(*text);
    // The reader needs a colour here; a form without one shows none.
    consoleLog(QStringLiteral("formBackgroundColor holds no colour (%1): written as transparent")
                   .arg(textForm(value)));
    return "0x00000000";
}

Json fitJson(const PropertyValue& value)
{
    auto fit = value.get<EnumValue>();
    // A value that is not an EnumValue, or is an EnumValue of another enum type, falls through to
    // contain.
    if (fit && fit->type == EnumType::ImageFitMode)
        return toUtf8(enumText(*fit));
    consoleLog(QStringLiteral("formbackgroundImageFitTo holds no fit (%1): written as contain")
                   .arg(textForm(value)));
    return toUtf8(enumText({EnumType::ImageFitMode, ImageFitMode::contain}));
}

} // namespace

Json FormRecord::propertiesJson() const
{
    const auto value = [this](const char* key) { return m_properties.value(QLatin1String(key)); };
    Json properties = Json::object();
    properties["formWidgetsAlias"] = plainJson(value("formWidgetsAlias"));
    // Written as 0 whatever the map holds under this key.
    properties["widgetId"] = 0;
    properties["formName"] = toUtf8(m_name);
    properties["formWidth"] = plainJson(value("formWidth"));
    properties["formHeight"] = plainJson(value("formHeight"));
    properties["formIsFixed"] = plainJson(value("formIsFixed"));
    properties["formBackgroundColor"] = backgroundColorJson(value("formBackgroundColor"));
    properties["formbackgroundImage"] = plainJson(value("formbackgroundImage"));
    properties["formbackgroundImageFitTo"] = fitJson(value("formbackgroundImageFitTo"));
    properties["formShowbackgroundImage"] = plainJson(value("formShowbackgroundImage"));
    return properties;
}

Json FormRecord::toJson() const
{
    Json widgets = Json::array();
    for (const auto& element : m_widgets)
        widgets.push_back(element.toJson());

    Json json = Json::object();
    json["formName"] = toUtf8(m_name);
    // Written in its prefixed form, for example "FormType.cell", not the bare name.
    json["formType"] = toUtf8(formTypeText(m_type));
    json["formProperties"] = propertiesJson();
    json["formWidgets"] = std::move(widgets);
    return json;
}

void FormRecord::writeJson(JsonWriter& writer) const
{
    writer.beginObject();
    writer.literalKey("formName");
    writer.string(m_name);
    writer.literalKey("formType");
    writer.string(formTypeText(m_type));
    // A handful of members per form: the tree's own writer serves.
    writer.literalKey("formProperties");
    // The properties are built as a tree and replayed through writeJsonValue, while each widget
    // element streams itself directly.
    writeJsonValue(writer, propertiesJson());
    writer.literalKey("formWidgets");
    writer.beginArray();
    for (const auto& element : m_widgets)
        element.writeJson(writer);
    writer.endArray();
    writer.endObject();
}
