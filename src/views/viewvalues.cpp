/*
 * Reads typed values out of a widget's property map, with fallbacks, and turns them into what
 * views draw with: fonts, colours, alignment, sizes and scale fractions. Each reader looks the key
 * up and returns the fallback, or none, when the key is missing or holds another kind of value.
 * The text helpers cut long strings down to about what a box can show before they reach Qt, and
 * they cap what goes to accessibility.
 */
#include "viewvalues.h"

#include <QFontMetricsF>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace ViewValues {

std::optional<double> number(const PropertyMap& map, const QString& key)
{
    const PropertyValue* v = map.find(key);
    if (!v)
        return std::nullopt;
    auto d = v->toDouble();
    // NaN and infinities count as missing, so numberOr() gives the fallback for them too.
    if (!d || !std::isfinite(*d))
        return std::nullopt;
    return d;
}

double numberOr(const PropertyMap& map, const QString& key, double fallback)
{
    return number(map, key).value_or(fallback);
}

bool flag(const PropertyMap& map, const QString& key, bool fallback)
{
    const PropertyValue* v = map.find(key);
    if (v)
        if (auto b = v->get<bool>())
            return *b;
    return fallback;
}

QString text(const PropertyMap& map, const QString& key, const QString& fallback)
{
    const PropertyValue* v = map.find(key);
    if (v)
        if (auto s = v->get<QString>())
            return *s;
    return fallback;
}

QColor color(const PropertyMap& map, const QString& key, const QColor& fallback)
{
    const PropertyValue* v = map.find(key);
    if (!v)
        return fallback;
    if (auto argb = colorValue(*v))
        return QColor::fromRgba(*argb);
    return fallback;
}

std::optional<int> enumIndex(const PropertyMap& map, const QString& key, EnumType type)
{
    const PropertyValue* v = map.find(key);
    if (v)
        if (auto e = v->get<EnumValue>(); e && e->type == type)
            return e->value;
    return std::nullopt;
}

QStringList texts(const PropertyMap& map, const QString& key)
{
    QStringList out;
    const PropertyValue* v = map.find(key);
    if (!v)
        return out;
    auto list = v->get<SharedList>();
    // Both an absent list and a null shared list give an empty result.
    if (!list || !*list)
        return out;
    for (const PropertyValue& item : **list)
        out << valueText(item);
    return out;
}

std::optional<int> wholeIn(double value, int lo, int hi)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // Truncates toward zero, then clamps: 3.9 gives 3, -2.7 gives -2, and 1e12 with hi 100 gives
    // 100. NaN and infinities give none.
    return int(std::clamp(std::trunc(value), double(lo), double(hi)));
}

std::optional<int> wholeIn(const PropertyValue& value, int lo, int hi)
{
    const auto d = value.toDouble();
    return d ? wholeIn(*d, lo, hi) : std::nullopt;
}

QString valueText(const PropertyValue& value)
{
    if (auto s = value.get<QString>())
        return *s;
    return textForm(value);
}

double fontSize(const PropertyMap& map, const QString& key, double fallback)
{
    // Whatever the map holds, the size stays within minFontSize..maxFontSize.
    return std::clamp(numberOr(map, key, fallback), minFontSize, maxFontSize);
}

QFont textFont(const PropertyMap& map)
{
    QFont font;
    // The pixel size is rounded and kept at least 1, since QFont does not take a zero or negative
    // pixel size.
    font.setPixelSize(qMax(1, qRound(fontSize(map))));
    font.setWeight(flag(map, QStringLiteral("widgetFontBold")) ? QFont::Bold : QFont::Normal);
    font.setItalic(flag(map, QStringLiteral("widgetFontItalic")));
    return font;
}

QColor textColor(const PropertyMap& map)
{
    return color(map, QStringLiteral("widgetFontColor"), Qt::black);
}

Qt::Alignment horizontalAlignment(const PropertyMap& map)
{
    const auto index =
        enumIndex(map, QStringLiteral("horizontalTextAllignment"), EnumType::HorizontalTextAllignmentMenu);
    // Anything but left or right centres the text, including a missing or mistyped value, because
    // an empty optional equals neither.
    if (index == HorizontalTextAllignmentMenu::left)
        return Qt::AlignLeft;
    if (index == HorizontalTextAllignmentMenu::right)
        return Qt::AlignRight;
    return Qt::AlignHCenter;
}

QString styleSheetColor(const QColor& c)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

double scaleFraction(double value, double min, double max)
{
    // An empty or inverted range, or any non-finite input, gives 0.
    if (!(max > min) || !std::isfinite(value) || !std::isfinite(min) || !std::isfinite(max))
        return 0.0;
    const double span = max - min;
    // Halves never overflow; the whole span keeps the tiniest scales exact.
    const double f = std::isfinite(span) ? (value - min) / span : (value / 2 - min / 2) / (max / 2 - min / 2);
    // Example: value 25 on 0..100 gives 0.25; 150 clamps to 1, and -10 clamps to 0.
    return std::clamp(f, 0.0, 1.0);
}

qsizetype charactersSeenAtMost(const QFont& font, QSize box, bool wrapped)
{
    // The lines that fit, and two more cut by the edges.
    const double lineHeight = std::max(1.0, QFontMetricsF(font).lineSpacing());
    // Unwrapped text counts as one line. Example: box height 40 with line spacing 16 gives
    // ceil(2.5) + 2 = 5 lines.
    const double lines = wrapped ? std::ceil(std::max(0, box.height()) / lineHeight) + 2 : 1;
    return charactersInLines(box.width(), lines);
}

qsizetype charactersInLines(double width, double lines)
{
    // Allows width + 1 characters per line. The product is capped at 1e15 so the cast cannot
    // overflow. Example: width 99 and 5 lines allow 500 characters.
    return qsizetype(std::min(1e15, (std::max(0.0, width) + 1) * std::max(0.0, lines)));
}

QString seenPart(const QString& text, const QFont& font, QSize box, bool wrapped)
{
    const qsizetype room = charactersSeenAtMost(font, box, wrapped);
    return text.size() > room ? text.left(room) : text;
}

QSize recordBox(const PropertyMap& map)
{
    const auto side = [&](const char* key) {
        // A missing, negative or oversized side becomes a value in 0..QWIDGETSIZE_MAX, so it can
        // size a widget directly.
        return wholeIn(numberOr(map, QLatin1String(key), 0.0), 0, QWIDGETSIZE_MAX).value_or(0);
    };
    return {side("widgetWidth"), side("widgetHeight")};
}

QString accessibleText(const QString& text)
{
    if (text.size() <= accessibleTextLimit)
        return text;
    // Never half of a surrogate pair.
    qsizetype cut = accessibleTextLimit - 1;
    // cut - 1 is the last character kept; if it opens a surrogate pair, one fewer is kept. With
    // the ellipsis, the result is at most accessibleTextLimit long.
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}

void setShortToolTip(QWidget& widget, const QString& tip)
{
    // Wider than any screen: the tooltip shows one row of its text.
    constexpr QSize screenRow(16384, 1);
    widget.setToolTip(seenPart(tip, widget.font(), screenRow, false));
    widget.setAccessibleDescription(accessibleText(tip));
}

void showSeenText(QLabel& label, const QString& text, QSize box)
{
    const QString seen = seenPart(text, label.font(), box, true);
    // When the shown part is unchanged, the label is not set again.
    if (label.text() == seen)
        return;
    label.setTextFormat(Qt::PlainText);
    label.setText(seen);
    label.setAccessibleName(accessibleText(text));
}

} // namespace ViewValues
