#include "watermarkwidget.h"

WatermarkWidget::WatermarkWidget(const QString& formName, std::optional<int> id)
    : StatelessWidgetRecord(id), m_formName(formName)
{
    setKind(WidgetType::watermarkWidget);
}

WidgetRecordPtr WatermarkWidget::newWithId(int) const
{
    return nullptr;
}

Json WatermarkWidget::toJson() const
{
    Json json = Json::object();
    json["widgetType"] = toUtf8(widgetTypeText(WidgetType::watermarkWidget));
    return json;
}
