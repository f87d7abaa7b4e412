#pragma once

#include "widgetview.h"

// A blue-grey box with the widget's name; it has no behaviour of its own.
class VoiceButtonView : public WidgetView {
    Q_OBJECT
public:
    VoiceButtonView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent = nullptr);

    static constexpr QRgb boxColor = 0xFF607D8B;

protected:
    void refresh() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
};
