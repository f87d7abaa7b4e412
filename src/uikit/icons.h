#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

// Glyphs of the Material Icons font (code points).
namespace IconGlyph {
constexpr char16_t info = 0xE88E;
constexpr char16_t folder = 0xE2C7;
constexpr char16_t folderOpen = 0xE2C8;
constexpr char16_t createNew = 0xE89C;
constexpr char16_t description = 0xE873;
constexpr char16_t dashboard = 0xE871;
constexpr char16_t desktop = 0xE30C;
constexpr char16_t smartphone = 0xE32C;
constexpr char16_t save = 0xE161;
constexpr char16_t add = 0xE145;
constexpr char16_t deleteIcon = 0xE872;
constexpr char16_t close = 0xE5CD;
constexpr char16_t warning = 0xE002;
} // namespace IconGlyph

// The icon font's family, loaded once; empty when the font is missing, and
// then the icons are drawn as plain shapes instead.
QString iconFontFamily();
QPixmap iconPixmap(char16_t glyph, int size, const QColor& color);
QIcon glyphIcon(char16_t glyph, const QColor& color = Qt::white, int size = 24);
