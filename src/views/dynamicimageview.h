#pragma once

#include "widgetview.h"

// One image of widgetDynamicImagesList, chosen by widgetValue counted from 1,
// on a blue-grey box; "no_image.jpg" when the value chooses none.
class DynamicImageView : public WidgetView {
    Q_OBJECT
public:
    DynamicImageView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent = nullptr);

    static constexpr QRgb boxColor = 0xFF607D8B;
    QString shownImagePath() const { return m_look.path; }

protected:
    void refresh() override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Look {
        QString path;
        int fit = 0;
        QString tip;
        bool operator==(const Look&) const = default;
    };
    Look look() const;

    Look m_look;
};
