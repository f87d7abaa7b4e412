#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

// The enumerations whose values reach the project file as "<Prefix>.<value>".
enum class EnumType {
    LabelDataType,
    InputType,
    SlideDirection,
    HorizontalTextAllignmentMenu,
    ImageFitMenu,
    GifControlMenu,
    TextOverImageMenu,
    RadioButtonTextPositionMenu,
    RadioButtonDirectionMenu,
    ImageFitMode, // stored as "BoxFit."
    LegendPlace,  // stored as "LegendPosition."
};

// Value indexes, in the stored order of each enumeration.
namespace LabelDataType {
enum : int { none, textValue, currentDate, currentTime };
}
namespace InputType {
enum : int { text, datePicker, timePicker };
}
namespace SlideDirection {
enum : int { up, down, right, left };
}
namespace HorizontalTextAllignmentMenu {
enum : int { left, right, center };
}
namespace ImageFitMenu {
enum : int { contain, fill, cover, fitWidth, fitHeight };
}
namespace GifControlMenu {
enum : int { play, stop, hide };
}
namespace TextOverImageMenu {
enum : int { center, top, bottom };
}
namespace RadioButtonTextPositionMenu {
enum : int { left, right };
}
namespace RadioButtonDirectionMenu {
enum : int { vertical, horizontal };
}
namespace ImageFitMode {
enum : int { fill, contain, cover, fitWidth, fitHeight, none, scaleDown };
}
namespace LegendPlace {
enum : int { autoPlace, bottom, left, right, top }; // "auto" is a C++ keyword
}

struct EnumValue {
    EnumType type;
    int value;
    friend bool operator==(const EnumValue&, const EnumValue&) = default;
};

// "BoxFit" for ImageFitMode, "LegendPosition" for LegendPlace, else the name.
QString enumPrefix(EnumType type);
const QStringList& enumValueNames(EnumType type);
QString enumText(EnumValue v); // "InputType.text"
// The stored text back to its value; nothing when the prefix is not exactly an
// enumeration's or the part after the point names none of its values.
std::optional<EnumValue> parseEnumText(const QString& text);
// The same of a UTF-8 text.
std::optional<EnumValue> parseEnumUtf8(std::string_view utf8);
std::optional<int> enumValueIndex(EnumType type, const QString& valueName);

constexpr EnumType allEnumTypes[] = {
    EnumType::LabelDataType,
    EnumType::InputType,
    EnumType::SlideDirection,
    EnumType::HorizontalTextAllignmentMenu,
    EnumType::ImageFitMenu,
    EnumType::GifControlMenu,
    EnumType::TextOverImageMenu,
    EnumType::RadioButtonTextPositionMenu,
    EnumType::RadioButtonDirectionMenu,
    EnumType::ImageFitMode,
    EnumType::LegendPlace,
};
