/*
 * Builds the slider and the two indicator widget records with their defaults, plus rangesOf, which
 * gathers four bounds into a list. Both indicators set their bounds in one setDefaults call and
 * then derive "widgetRanges" from the map in a second call, so the list holds the bounds just set.
 * The slider has bounds but no ranges list.
 */
#include "indicatorwidgets.h"

#include "recorddefaults.h"

using namespace Defaults;

// Reads the map at call time in the order min, end of min, end of middle, max. With the indicator
// defaults below it gives [0.0, 80.0, 140.0, 150.0].
SharedList rangesOf(const PropertyMap& p)
{
    return makeList({p.value("widgetMinValue"), p.value("widgetEndOfMinvalue"),
                     p.value("widgetEndOfMidleValue"), p.value("widgetMaxValue")});
}

SliderWidget::SliderWidget(std::optional<int> id, RecordDefaults defaults)
    : StatefulWidgetRecord(id, defaults)
{
    setKind(WidgetType::sliderWidget);
    // With none, only the kind is set; name, size and every default are skipped.
    if (defaults == RecordDefaults::none)
        return;
    setNameAndSize("Slider Widget", 300.0, 100.0);
    setDefaults({
        {"widgetMinValue", 0.0},
        {"widgetMaxValue", 160.0},
        {"widgetValue", 10.0},
        {"widgetValueUpdateInterval", 0.0},
        {"widgetIsVertical", false},
        {"widgetShowLabels", true},
        {"widgetShowTicks", true},
        {"widgetEnableTooltip", true},
        {"widgetActiveTrackHeight", 6.0},
        {"widgetInactiveTrackHeight", 4.0},
        {"widgetFontSize", fontSize},
        {"widgetLabelInterval", 20.0},
        {"widgetStepSize", 10.0},
        {"widgetMinorTicksPerInterval", 1},
        {"widgetActiveLabelFontColor", Colors::red()},
        {"widgetInActiveLabelFontColor", black},
        {"widgetActiveTrackColor", Colors::red()},
        {"widgetInActiveTrackColor", black},
        {"widgetFontBold", false},
        {"widgetFontItalic", false},
    });
}

LevelIndicatorWidget::LevelIndicatorWidget(std::optional<int> id, RecordDefaults defaults)
    : StatelessWidgetRecord(id, defaults)
{
    setKind(WidgetType::levelIndicatorWidget);
    if (defaults == RecordDefaults::none)
        return;
    // A tall narrow bar: 20 wide, 250 high.
    setNameAndSize("LevelIndicator Widget", 20.0, 250.0);
    setDefaults({
        {"widgetBackgroundColor", transparent},
        {"widgetMinValue", 0.0},
        {"widgetMaxValue", 150.0},
        {"widgetEndOfMinvalue", 80.0},
        {"widgetEndOfMidleValue", 140.0},
        {"widgetValue", 100.0},
    });
    // This needs its own call after the first: rangesOf reads properties(), which hold the four
    // bounds only once the call above has set them. Here it yields [0.0, 80.0, 140.0, 150.0].
    setDefaults({{"widgetRanges", rangesOf(properties())}});
}

RadialIndicatorWidget::RadialIndicatorWidget(std::optional<int> id, RecordDefaults defaults)
    : StatelessWidgetRecord(id, defaults)
{
    setKind(WidgetType::radialIndicatorWidget);
    if (defaults == RecordDefaults::none)
        return;
    setNameAndSize("RadialIndicator Widget", 150.0, 150.0);
    setDefaults({
        {"widgetAxisStartAngle", 130.0},
        {"widgetAxisEndAngle", 50.0},
        {"widgetAxisColor", Colors::grey()},
        {"widgetTickColor", black},
        {"widgetLowRangeColor", Colors::blue()},
        {"widgetMidleRangeColor", Colors::green()},
        {"widgetHighRangeColor", Colors::red()},
        {"widgetNeelleColor", Colors::red()},
        {"widgetKnobColor", Color{0xFF605858}},
        {"widgetMinValue", 0.0},
        {"widgetMaxValue", 150.0},
        {"widgetValue", 100.0},
        {"widgetValueFontSize", fontSize},
        {"widgetValueFontColor", white},
        {"widgetEndOfMinvalue", 80.0},
        {"widgetEndOfMidleValue", 140.0},
        {"widgetShowRanges", true},
    });
    // Same two-step order as the level indicator, giving [0.0, 80.0, 140.0, 150.0] from the bounds
    // set just above.
    setDefaults({{"widgetRanges", rangesOf(properties())}});
}
