#include "widgetrecords.h"

WidgetRecordPtr createWidgetRecord(WidgetType kind, std::optional<int> id, const QString& chartType)
{
    switch (kind) {
    case WidgetType::labelWidget:
        return std::make_shared<LabelWidget>(id);
    case WidgetType::editableTextWidget:
        return std::make_shared<EditableTextWidget>(id);
    case WidgetType::dynamicTextWidget:
        return std::make_shared<DynamicTextWidget>(id);
    case WidgetType::buttonWidget:
        return std::make_shared<ButtonWidget>(id);
    case WidgetType::navButtonWidget:
        return std::make_shared<NavButtonWidget>(id);
    case WidgetType::navScrollWidget:
        return std::make_shared<NavScrollWidget>(id);
    case WidgetType::backButtonWidget:
        return std::make_shared<BackButtonWidget>(id);
    case WidgetType::imageWidget:
        return std::make_shared<ImageWidget>(id);
    case WidgetType::gifWidget:
        return std::make_shared<GifWidget>(id);
    case WidgetType::dynamicImageWidget:
        return std::make_shared<DynamicImageWidget>(id);
    case WidgetType::qrCodeWidget:
        return std::make_shared<QrCodeWidget>(id);
    case WidgetType::sliderWidget:
        return std::make_shared<SliderWidget>(id);
    case WidgetType::levelIndicatorWidget:
        return std::make_shared<LevelIndicatorWidget>(id);
    case WidgetType::radialIndicatorWidget:
        return std::make_shared<RadialIndicatorWidget>(id);
    case WidgetType::radioButtonsWidget:
        return std::make_shared<RadioButtonsWidget>(id);
    case WidgetType::dropdownListWidget:
        return std::make_shared<DropdownListWidget>(id);
    case WidgetType::cartesianChartWidget:
        return std::make_shared<CartesianChartWidget>(chartType, id);
    case WidgetType::journalTableWidget:
        return std::make_shared<JournalTableWidget>(id);
    case WidgetType::objectTableWidget:
        return std::make_shared<ObjectTableWidget>(id);
    case WidgetType::pageListWidget:
        return std::make_shared<PageListWidget>(id);
    case WidgetType::popUpContainerWidget:
        return std::make_shared<PopUpContainerWidget>(id);
    case WidgetType::popUpPointerWidget:
        return std::make_shared<PopUpPointerWidget>(id);
    case WidgetType::voiceButtonWidget:
        return std::make_shared<VoiceButtonWidget>(id);
    case WidgetType::watermarkWidget:
    case WidgetType::customWidget:
        break;
    }
    return nullptr;
}

const std::vector<PlaceableKind>& placeableKinds()
{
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
