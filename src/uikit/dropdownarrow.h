#pragma once

#include <QColor>
#include <QPixmap>

// The drop-down arrow (arrow_drop_down of the icon font), for any control
// that opens a list; a plain triangle when the font is missing.
constexpr char16_t dropDownArrowGlyph = 0xE5C5;
QPixmap dropDownArrowPixmap(int size, const QColor& color);
