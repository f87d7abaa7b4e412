/*
 * Maps each WidgetType to its record class and lists what a palette offers. createWidgetRecord
 * passes the id and the defaults choice to the class's constructor, and passes the chart type only
 * to CartesianChartWidget. The watermark and custom kinds fall out of the switch to a null result.
 * placeableKinds is built on the first call and lists each kind the factory builds, in enumeration
 * order. It lists the chart three times, once for each chart type.
 */
#include "widgetrecords.h"

WidgetRecordPtr createWidgetRecord(WidgetType kind, std::optional<int> id, const QString& chartType,
                                   RecordDefaults defaults)
{
    // The switch names every enumerator, so when a kind is added, a compiler warning for unhandled
    // enum values can point here.
    switch (kind) {
    case WidgetType::labelWidget:
        return std::make_shared<LabelWidget>(id, defaults);
    case WidgetType::editableTextWidget:
        return std::make_shared<EditableTextWidget>(id, defaults);
    case WidgetType::dynamicTextWidget:
        return std::make_shared<DynamicTextWidget>(id, defaults);
    case WidgetType::buttonWidget:
        return std::make_shared<ButtonWidget>(id, defaults);
    case WidgetType::navButtonWidget:
        return std::make_shared<NavButtonWidget>(id, defaults);
    case WidgetType::navScrollWidget:
        return std::make_shared<NavScrollWidget>(id, defaults);
    case WidgetType::backButtonWidget:
        return std::make_shared<BackButtonWidget>(id, defaults);
    case WidgetType::imageWidget:
        return std::make_shared<ImageWidget>(id, defaults);
    case WidgetType::gifWidget:
        return std::make_shared<GifWidget>(id, defaults);
    case WidgetType::dynamicImageWidget:
        return std::make_shared<DynamicImageWidget>(id, defaults);
    case WidgetType::qrCodeWidget:
        return std::make_shared<QrCodeWidget>(id, defaults);
    case WidgetType::sliderWidget:
        return std::make_shared<SliderWidget>(id, defaults);
    case WidgetType::levelIndicatorWidget:
        return std::make_shared<LevelIndicatorWidget>(id, defaults);
    case WidgetType::radialIndicatorWidget:
        return std::make_shared<RadialIndicatorWidget>(id, defaults);
    case WidgetType::radioButtonsWidget:
        return std::make_shared<RadioButtonsWidget>(id, defaults);
    case WidgetType::dropdownListWidget:
        return std::make_shared<DropdownListWidget>(id, defaults);
    case WidgetType::cartesianChartWidget:
        // The chart constructor takes the chart type first. The factory's default chart type is
        // "line", so a caller who gives none gets a line chart.
        return std::make_shared<CartesianChartWidget>(chartType, id, defaults);
    case WidgetType::journalTableWidget:
        return std::make_shared<JournalTableWidget>(id, defaults);
    case WidgetType::objectTableWidget:
        return std::make_shared<ObjectTableWidget>(id, defaults);
    case WidgetType::pageListWidget:
        return std::make_shared<PageListWidget>(id, defaults);
    case WidgetType::popUpContainerWidget:
        return std::make_shared<PopUpContainerWidget>(id, defaults);
    case WidgetType::popUpPointerWidget:
        return std::make_shared<PopUpPointerWidget>(id, defaults);
    case WidgetType::voiceButtonWidget:
        return std::make_shared<VoiceButtonWidget>(id, defaults);
    // These cases reach the null return, so callers must check the result. WidgetRecord::newWithId
    // on a record whose kind is still customWidget also ends up here.
    case WidgetType::watermarkWidget:
    case WidgetType::customWidget:
        break;
    }
    return nullptr;
}

const std::vector<PlaceableKind>& placeableKinds()
{
    // This function-local static is initialized once, on the first call, even when several callers
    // arrive at the same time. The chart type texts are string literals, so they last for the
    // whole run of the program.
    static const std::vector<PlaceableKind> kinds = {
        {WidgetType::labelWidget, ""},
        {WidgetType::editableTextWidget, ""},
        {WidgetType::dynamicTextWidget, ""},
        {WidgetType::buttonWidget, ""},
        {WidgetType::navButtonWidget, ""},
        {WidgetType::navScrollWidget, ""},
        {WidgetType::backButtonWidget, ""},
        {WidgetType::imageWidget, ""},
        {WidgetType::gifWidget, ""},
        {WidgetType::dynamicImageWidget, ""},
        {WidgetType::qrCodeWidget, ""},
        {WidgetType::sliderWidget, ""},
        {WidgetType::levelIndicatorWidget, ""},
        {WidgetType::radialIndicatorWidget, ""},
        {WidgetType::radioButtonsWidget, ""},
        {WidgetType::dropdownListWidget, ""},
        {WidgetType::cartesianChartWidget, "line"},
        {WidgetType::cartesianChartWidget, "step"},
        {WidgetType::cartesianChartWidget, "column"},
        {WidgetType::journalTableWidget, ""},
        {WidgetType::objectTableWidget, ""},
        {WidgetType::pageListWidget, ""},
        {WidgetType::popUpContainerWidget, ""},
        {WidgetType::popUpPointerWidget, ""},
        {WidgetType::voiceButtonWidget, ""},
    };
    return kinds;
}
