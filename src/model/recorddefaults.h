#pragma once

// Values shared by the widget kinds' defaults.

#include "propertyvalue.h"

#include <vector>

namespace Defaults {
inline const Color black{0xFF000000};
inline const Color white{0xFFFFFFFF};
inline const Color transparent{0x00000000};
inline constexpr double fontSize = 14.0;

inline EnumValue boxFit(int value)
{
    return {EnumType::ImageFitMode, value};
}
inline EnumValue textAlignment(int value)
{
    return {EnumType::HorizontalTextAllignmentMenu, value};
}
inline EnumValue textOverImage(int value)
{
    return {EnumType::TextOverImageMenu, value};
}

// The eight keys that the image, back button and navigation button share, in
// their order.
inline std::vector<PropertyMap::Entry> imageWithText()
{
    return {
        {"widgetImage", "none"},         {"widgetFitTo", boxFit(ImageFitMode::contain)},
        {"widgetTextOverImage", "text"}, {"textOverImagePosition", textOverImage(TextOverImageMenu::center)},
        {"widgetFontSize", fontSize},    {"widgetFontColor", black},
        {"widgetFontBold", false},       {"widgetFontItalic", false},
    };
}
} // namespace Defaults
