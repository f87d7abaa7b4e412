/*
 * The watermark record keeps only its form name beyond the base state and returns null from
 * newWithId. Both JSON forms write its widget type alone, with no properties.
 */
#include "watermarkwidget.h"

#include "recordjson.h"

WatermarkWidget::WatermarkWidget(const QString& formName, std::optional<int> id)
    : StatelessWidgetRecord(id), m_formName(formName)
{
    setKind(WidgetType::watermarkWidget);
}

WidgetRecordPtr WatermarkWidget::newWithId(int) const
{
    return nullptr;
}

void WatermarkWidget::writeJson(JsonWriter& writer) const
{
    writer.beginObject();
    writer.literalKey("widgetType");
    writer.literalString(widgetTypeUtf8(WidgetType::watermarkWidget));
    writer.endObject();
}

Json WatermarkWidget::toJson() const
{
    Json json = Json::object();
    json["widgetType"] = toUtf8(widgetTypeText(WidgetType::watermarkWidget));
    return json;
}
