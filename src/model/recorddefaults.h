#pragma once

// Values shared by the widget kinds' defaults.

#include "propertyvalue.h"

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
} // namespace Defaults
