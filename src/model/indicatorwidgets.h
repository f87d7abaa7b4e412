#pragma once

#include "widgetrecord.h"

class SliderWidget : public StatefulWidgetRecord {
public:
    explicit SliderWidget(std::optional<int> id = {});
};

class LevelIndicatorWidget : public StatelessWidgetRecord {
public:
    explicit LevelIndicatorWidget(std::optional<int> id = {});
};

class RadialIndicatorWidget : public StatelessWidgetRecord {
public:
    explicit RadialIndicatorWidget(std::optional<int> id = {});
};

// A new list of the map's current "widgetMinValue", "widgetEndOfMinvalue",
// "widgetEndOfMidleValue" and "widgetMaxValue", in that order.
SharedList rangesOf(const PropertyMap& properties);
