#pragma once

#include "widgetview.h"

// Element 0 of a form: the form's name, faint, at the top of the form. It
// takes the whole form's area and lets every pointer event through.
class WatermarkView : public WidgetView {
    Q_OBJECT
public:
    WatermarkView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent = nullptr);

    QString formName() const;
    // 300 - 6 per character of the name, from the form's left edge.
    static double textOffset(const QString& formName);
    static constexpr QRgb textColor = 0x3DFFFFFF;
    static constexpr int textSize = 34;

protected:
    void refresh() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
};
