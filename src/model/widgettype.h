/*
 * Declares the widget kinds, a constexpr array of all of them for iteration, and conversions
 * between a kind and its stored text. Both the array and the name table in the matching source
 * follow this enumeration's order, because a name is looked up by its enumerator's integer value.
 */
#pragma once

#include <QString>

#include <optional>
#include <string_view>

// The kind of a widget record. Stored by its name only, so the order here
// carries no meaning.
enum class WidgetType {
    // Enumerator values 0 through 24 serve as indexes into the name table.
    labelWidget,
    editableTextWidget,
    dynamicTextWidget,
    buttonWidget,
    navButtonWidget,
    navScrollWidget,
    backButtonWidget,
    imageWidget,
    gifWidget,
    dynamicImageWidget,
    qrCodeWidget,
    sliderWidget,
    levelIndicatorWidget,
    radialIndicatorWidget,
    radioButtonsWidget,
    dropdownListWidget,
    cartesianChartWidget,
    journalTableWidget,
    objectTableWidget,
    pageListWidget,
    popUpContainerWidget,
    popUpPointerWidget,
    voiceButtonWidget,
    // These last two have names and parse back, but the factory builds neither of them.
    watermarkWidget,
    customWidget,
};

// parseWidgetTypeUtf8 searches this array, so a kind left out here could never be read back.
constexpr WidgetType allWidgetTypes[] = {
    WidgetType::labelWidget,          WidgetType::editableTextWidget,    WidgetType::dynamicTextWidget,
    WidgetType::buttonWidget,         WidgetType::navButtonWidget,       WidgetType::navScrollWidget,
    WidgetType::backButtonWidget,     WidgetType::imageWidget,           WidgetType::gifWidget,
    WidgetType::dynamicImageWidget,   WidgetType::qrCodeWidget,          WidgetType::sliderWidget,
    WidgetType::levelIndicatorWidget, WidgetType::radialIndicatorWidget, WidgetType::radioButtonsWidget,
    WidgetType::dropdownListWidget,   WidgetType::cartesianChartWidget,  WidgetType::journalTableWidget,
    WidgetType::objectTableWidget,    WidgetType::pageListWidget,        WidgetType::popUpContainerWidget,
    WidgetType::popUpPointerWidget,   WidgetType::voiceButtonWidget,     WidgetType::watermarkWidget,
    WidgetType::customWidget,
};

QString widgetTypeName(WidgetType type); // "labelWidget"
QString widgetTypeText(WidgetType type); // "WidgetType.labelWidget"
// Exactly "WidgetType." + a kind name, else nothing.
std::optional<WidgetType> parseWidgetTypeText(const QString& text);
// The same of a UTF-8 text.
std::optional<WidgetType> parseWidgetTypeUtf8(std::string_view utf8);
