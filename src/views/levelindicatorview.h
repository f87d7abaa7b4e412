#pragma once

#include "widgetview.h"

// A vertical bar standing on the bottom edge, coloured by the range that
// holds widgetValue.
class LevelIndicatorView : public WidgetView {
    Q_OBJECT
public:
    LevelIndicatorView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent = nullptr);

    static constexpr QRgb lowColor = 0xFF2196F3, midColor = 0xFF4CAF50, highColor = 0xFFF44336;
    // The bar's height in a box of that height; an empty or inverted scale
    // gives no bar up to its lower end and a full bar above it.
    static double barHeight(double boxHeight, double min, double max, double value);
    static QRgb barColor(double value, double endOfLow, double endOfMiddle);

protected:
    void ownPropertyChanged(const ViewNotice& notice) override;
    void paintEvent(QPaintEvent* event) override;
};
