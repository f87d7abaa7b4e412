#pragma once

#include "widgetrecord.h"

class SliderWidget : public StatefulWidgetRecord {
public:
    explicit SliderWidget(std::optional<int> id = {}, RecordDefaults defaults = RecordDefaults::filled);
};

class LevelIndicatorWidget : public StatelessWidgetRecord {
public:
    explicit LevelIndicatorWidget(std::optional<int> id = {},
                                  RecordDefaults defaults = RecordDefaults::filled);
};

class RadialIndicatorWidget : public StatelessWidgetRecord {
public:
    explicit RadialIndicatorWidget(std::optional<int> id = {},
                                   RecordDefaults defaults = RecordDefaults::filled);
};

// A new list of the map's current "widgetMinValue", "widgetEndOfMinvalue",
// "widgetEndOfMidleValue" and "widgetMaxValue", in that order.
SharedList rangesOf(const PropertyMap& properties);
