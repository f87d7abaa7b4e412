/*
 * Paints a radial gauge. scaleInput gathers the properties, the box and a text-measuring function.
 * RadialScaleLayout::layout turns them into a RadialScale holding the radius, ticks, labels and
 * value box. The draw helpers then paint the arc, the ticks and labels, the needle and knob, and
 * the value text. Each bus notice passes through onNotice, which derives and clamps the range
 * bounds in the record before notice handles it.
 */
#include "radialindicatorview.h"

#include "indicatorranges.h"
#include "radialscale.h"
#include "viewvalues.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

using namespace ViewValues;

namespace {

QFont labelFont(double px, bool bold)
{
    QFont font;
    // Pixel sizes below one are raised to 1, since Qt does not take a pixel size below 1.
    font.setPixelSize(qMax(1, qRound(px)));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

// Qt counts sixteenths of a degree counter-clockwise.
void arc(QPainter& p, const QPointF& centre, double r, double from, double span)
{
    const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    // Angles here grow clockwise on screen, so both are negated for Qt: a start of 130 with a span
    // of 280 becomes -2080 and -4480 sixteenths.
    p.drawArc(box, qRound(-from * 16), qRound(-span * 16));
}

} // namespace

RadialIndicatorView::RadialIndicatorView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent)
    : WidgetView(std::move(record), std::move(context), parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Bounds are clamped on every widget's edit, after this widget's own
    // derivation, so the handler stands in for listen().
    connect(this->context().bus.get(), &ViewBus::noticed, this, &RadialIndicatorView::onNotice);
}

void RadialIndicatorView::onNotice(const ViewNotice& n)
{
    // Derivation runs before clamping, so the clamp works on the freshly derived bounds.
    if (isOwnChange(n))
        IndicatorRanges::derive(record()->properties());
    if (n.kind == ViewNotice::Kind::propertyChanged)
        IndicatorRanges::clamp(record()->properties());
    notice(n);
}

double RadialIndicatorView::sweep(double startAngle, double endAngle)
{
    // The double fmod maps any difference into [0, 360). Start 130 and end 50 give fmod(-80, 360)
    // = -80, plus 360 is 280, so the default gauge sweeps 280 degrees over the top and leaves an
    // 80-degree gap at the bottom.
    const double s = std::fmod(std::fmod(endAngle - startAngle, 360.0) + 360.0, 360.0);
    // Equal angles give 0, and non-finite inputs give NaN; both become a full turn instead of an
    // empty arc.
    return s == 0.0 || !std::isfinite(s) ? 360.0 : s;
}

double RadialIndicatorView::valueAngle(double value, double min, double max, double startAngle,
                                       double endAngle)
{
    return startAngle + sweep(startAngle, endAngle) * scaleFraction(value, min, max);
}

QPointF RadialIndicatorView::pointAt(const QPointF& centre, double radius, double angle)
{
    const double a = qDegreesToRadians(angle);
    // Screen y grows downward, so 90 degrees points straight down.
    return centre + QPointF(radius * std::cos(a), radius * std::sin(a));
}

void RadialIndicatorView::drawArc(QPainter& p, const RadialScale& s) const
{
    const PropertyMap& map = properties();
    const double start = numberOr(map, QStringLiteral("widgetAxisStartAngle"), 130.0);
    const double end = numberOr(map, QStringLiteral("widgetAxisEndAngle"), 50.0);
    const double min = numberOr(map, QStringLiteral("widgetMinValue"), 0.0);
    const double max = numberOr(map, QStringLiteral("widgetMaxValue"), 0.0);
    // The pen is centred on its path, so drawing at radius minus half the width keeps the band's
    // outer edge at the scale radius.
    const double band = s.radius - s.axisWidth / 2;
    auto pen = [&](const QColor& c) { return QPen(c, s.axisWidth, Qt::SolidLine, Qt::FlatCap); };
    p.setPen(pen(color(map, QStringLiteral("widgetAxisColor"), Qt::gray)));
    arc(p, s.centre, band, start, sweep(start, end));
    if (!flag(map, QStringLiteral("widgetShowRanges")))
        return;
    // Missing inner bounds default to min and max, which leaves the low or high range empty.
    const double bounds[] = {min, numberOr(map, QStringLiteral("widgetEndOfMinvalue"), min),
                             numberOr(map, QStringLiteral("widgetEndOfMidleValue"), max), max};
    const char* keys[] = {"widgetLowRangeColor", "widgetMidleRangeColor", "widgetHighRangeColor"};
    for (int i = 0; i < 3; ++i) {
        const double from = valueAngle(bounds[i], min, max, start, end);
        const double to = valueAngle(bounds[i + 1], min, max, start, end);
        // Empty or reversed ranges draw nothing.
        if (to <= from)
            continue;
        p.setPen(pen(color(map, QString::fromLatin1(keys[i]))));
        arc(p, s.centre, band, from, to - from);
    }
}

void RadialIndicatorView::drawTicksAndLabels(QPainter& p, const RadialScale& s) const
{
    const PropertyMap& map = properties();
    const QColor tick = color(map, QStringLiteral("widgetTickColor"), Qt::black);
    if (s.ticks) {
        const double min = numberOr(map, QStringLiteral("widgetMinValue"), 0.0);
        const double max = numberOr(map, QStringLiteral("widgetMaxValue"), 0.0);
        const double start = numberOr(map, QStringLiteral("widgetAxisStartAngle"), 130.0);
        const double end = numberOr(map, QStringLiteral("widgetAxisEndAngle"), 50.0);
        // Ticks start at the inner edge of the axis band and point inward.
        const double inner = s.radius - s.axisWidth;
        p.setPen(QPen(tick, 1.5));
        auto tickAt = [&](double value, double length) {
            const double angle = valueAngle(value, min, max, start, end);
            p.drawLine(pointAt(s.centre, inner, angle), pointAt(s.centre, inner - length, angle));
        };
        for (double v : s.majors)
            tickAt(v, s.majorTick);
        for (double v : s.minors)
            tickAt(v, s.minorTick);
    }
    if (s.labels.empty())
        return;
    p.setPen(tick);
    p.setFont(labelFont(s.labelPx, false));
    for (const auto& label : s.labels)
        p.drawText(label.box, Qt::AlignCenter, seenPart(label.text, p.font(), size(), true));
}

QString RadialIndicatorView::shownValueText() const
{
    // Its line breaks stack rows, and it may shrink to the smallest size.
    return seenPart(valueText(properties().value(QStringLiteral("widgetValue"))),
                    labelFont(RadialScaleLayout::smallestPx, true), size(), true);
}

RadialScaleInput RadialIndicatorView::scaleInput() const
{
    const PropertyMap& map = properties();
    RadialScaleInput in;
    in.min = numberOr(map, QStringLiteral("widgetMinValue"), 0.0);
    in.max = numberOr(map, QStringLiteral("widgetMaxValue"), 0.0);
    in.box = QRectF(rect());
    in.startAngle = numberOr(map, QStringLiteral("widgetAxisStartAngle"), 130.0);
    in.sweep = sweep(in.startAngle, numberOr(map, QStringLiteral("widgetAxisEndAngle"), 50.0));
    in.valueText = shownValueText();
    in.valuePx = fontSize(map, QStringLiteral("widgetValueFontSize"));
    // The layout has no painter, so it measures text through this function, which builds the same
    // fonts the draw helpers use.
    in.measure = [](const QString& text, double px, bool bold) {
        const QFontMetricsF metrics(labelFont(px, bold));
        return QSizeF(metrics.horizontalAdvance(text), metrics.height());
    };
    return in;
}

void RadialIndicatorView::drawNeedle(QPainter& p, const RadialScale& s) const
{
    const PropertyMap& map = properties();
    const double angle = valueAngle(numberOr(map, QStringLiteral("widgetValue"), 0.0),
                                    numberOr(map, QStringLiteral("widgetMinValue"), 0.0),
                                    numberOr(map, QStringLiteral("widgetMaxValue"), 0.0),
                                    numberOr(map, QStringLiteral("widgetAxisStartAngle"), 130.0),
                                    numberOr(map, QStringLiteral("widgetAxisEndAngle"), 50.0));
    const QPointF tip = pointAt(s.centre, 0.6 * s.radius, angle);
    QPainterPath needle;
    // The needle is a tapered quad, 1 pixel wide at the centre and 4 at its tip, at 0.6 of the
    // radius, built from offsets at right angles to its angle.
    needle.moveTo(pointAt(s.centre, 0.5, angle + 90));
    needle.lineTo(pointAt(tip, 2, angle + 90));
    needle.lineTo(pointAt(tip, 2, angle - 90));
    needle.lineTo(pointAt(s.centre, 0.5, angle - 90));
    needle.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color(map, QStringLiteral("widgetNeelleColor"), Qt::red));
    p.drawPath(needle);
    p.setBrush(color(map, QStringLiteral("widgetKnobColor"), Qt::darkGray));
    // The knob is drawn after the needle, so it covers the needle's base.
    p.drawEllipse(s.centre, s.knobRadius, s.knobRadius);
}

void RadialIndicatorView::drawValue(QPainter& p, const RadialScale& s) const
{
    // The layout assigns valuePx only where it found a place for the value text.
    if (s.valuePx <= 0)
        return;
    const PropertyMap& map = properties();
    p.setFont(labelFont(s.valuePx, true));
    p.setPen(color(map, QStringLiteral("widgetValueFontColor"), Qt::white));
    p.drawText(s.valueBox, Qt::AlignCenter | Qt::TextDontClip, shownValueText());
}

void RadialIndicatorView::paintEvent(QPaintEvent*)
{
    const RadialScale s = scale();
    // An empty box, or a NaN radius, returns before any painter is made.
    if (!(s.radius > 0))
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The needle and knob go over the arc and ticks, and the value text goes last, over them all.
    drawArc(p, s);
    drawTicksAndLabels(p, s);
    drawNeedle(p, s);
    drawValue(p, s);
}
