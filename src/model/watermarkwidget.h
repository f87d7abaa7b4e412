#pragma once

#include "widgetrecord.h"

// Element 0 of a form's widget list: stands for the form itself and draws its
// name. Not placed by the user, so it has no newWithId.
class WatermarkWidget : public StatelessWidgetRecord {
public:
    explicit WatermarkWidget(const QString& formName, std::optional<int> id = {});

    const QString& formName() const { return m_formName; }
    void setFormName(const QString& name) { m_formName = name; }

    WidgetRecordPtr newWithId(int id) const override;
    // Only {"widgetType": "WidgetType.watermarkWidget"}.
    Json toJson() const override;
    void writeJson(JsonWriter& writer) const override;

private:
    QString m_formName;
};
