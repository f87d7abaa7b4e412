#pragma once

#include "model/propertyvalue.h"

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>

#include <optional>

class QLabel;
class QWidget;

// Reading a record's property map for drawing. Every reader tolerates a
// missing key or a value of the wrong kind and never yields a non-finite number.
namespace ViewValues {

std::optional<double> number(const PropertyMap& map, const QString& key);
double numberOr(const PropertyMap& map, const QString& key, double fallback);
bool flag(const PropertyMap& map, const QString& key, bool fallback = false);
QString text(const PropertyMap& map, const QString& key, const QString& fallback = {});
QColor color(const PropertyMap& map, const QString& key, const QColor& fallback = Qt::transparent);
// The colour as a style sheet writes it, alpha kept.
QString styleSheetColor(const QColor& c);
// The value index when the key holds a value of that enumeration.
std::optional<int> enumIndex(const PropertyMap& map, const QString& key, EnumType type);
// A list's items as texts (numbers in their stored text form).
QStringList texts(const PropertyMap& map, const QString& key);

// A stored number made whole (toward zero) and clamped to [lo, hi]; none
// when it is not a finite number. Every count and index read from a map goes
// through here, so no huge or broken value reaches a loop or an allocation.
std::optional<int> wholeIn(const PropertyValue& value, int lo, int hi);
std::optional<int> wholeIn(double value, int lo, int hi);

// Where a value lies on a scale, 0 at min and 1 at max, clamped; 0 when the
// scale is empty or a number is not finite. Any two finite ends give a
// finite answer, also where max - min overflows.
double scaleFraction(double value, double min, double max);

// A number as a text shows it: integers plainly, reals shortest with ".0"
// when whole; other kinds in their stored text form.
QString valueText(const PropertyValue& value);

// Font sizes are clamped to what a screen can draw.
constexpr double minFontSize = 1.0;
constexpr double maxFontSize = 400.0;
double fontSize(const PropertyMap& map, const QString& key = QStringLiteral("widgetFontSize"),
                double fallback = 14.0);

// The common text style: widgetFontSize, widgetFontBold, widgetFontItalic.
QFont textFont(const PropertyMap& map);
QColor textColor(const PropertyMap& map);
// Left, right or centre (any other value) of horizontalTextAllignment.
Qt::Alignment horizontalAlignment(const PropertyMap& map);

// More characters than a box can show in that font even at one pixel a
// character, in wrapped lines or in one row. A paint lays out no more of a
// text than this: laying out 5 MB took a third of a second at every repaint.
qsizetype charactersSeenAtMost(const QFont& font, QSize box, bool wrapped);
// The same for a number of lines of a width.
qsizetype charactersInLines(double width, double lines);
// The start of a text that a paint lays out: the whole text unless it is
// longer than charactersSeenAtMost. A text drawn unwrapped whose line breaks
// stack rows is bounded as a wrapped one.
QString seenPart(const QString& text, const QFont& font, QSize box, bool wrapped);
// The box a record asks for (widgetWidth by widgetHeight, never negative):
// what children laid out before the view has its size may show at most.
QSize recordBox(const PropertyMap& map);

// Assistive tools read a name whole and stall on megabytes: a view's
// accessible name or tooltip keeps no more than this of its text.
inline constexpr qsizetype accessibleTextLimit = 200;
QString accessibleText(const QString& text);
// A label showing as much of a text as the box could show, in its font,
// named by the text's start.
void showSeenText(QLabel& label, const QString& text, QSize box);
// A widget's tooltip, no wider than a screen, and its description for
// assistive tools (which read the tooltip otherwise) no longer than a name.
void setShortToolTip(QWidget& widget, const QString& tip);

} // namespace ViewValues
