#include "radialindicatorview.h"

#include "indicatorranges.h"
#include "radialscale.h"
#include "viewvalues.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

using namespace ViewValues;

namespace {
constexpr double bandWidth = 10.0;

// Qt counts sixteenths of a degree counter-clockwise.
void arc(QPainter& p, const QPointF& centre, double r, double from, double span)
{
    const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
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
    if (isOwnChange(n))
        IndicatorRanges::derive(record()->properties());
    if (n.kind == ViewNotice::Kind::propertyChanged)
        IndicatorRanges::clamp(record()->properties());
    notice(n);
}

double RadialIndicatorView::sweep(double startAngle, double endAngle)
{
    const double s = std::fmod(std::fmod(endAngle - startAngle, 360.0) + 360.0, 360.0);
    return s == 0.0 || !std::isfinite(s) ? 360.0 : s;
}

double RadialIndicatorView::valueAngle(double value, double min, double max, double startAngle,
                                       double endAngle)
{
    const double fraction = max > min ? std::clamp((value - min) / (max - min), 0.0, 1.0) : 0.0;
    return startAngle + sweep(startAngle, endAngle) * fraction;
}

QPointF RadialIndicatorView::pointAt(const QPointF& centre, double radius, double angle)
{
    const double a = qDegreesToRadians(angle);
    return centre + QPointF(radius * std::cos(a), radius * std::sin(a));
}

void RadialIndicatorView::drawScale(QPainter& p, const QPointF& centre, double r) const
{
    const PropertyMap& map = properties();
    const double start = numberOr(map, QStringLiteral("widgetAxisStartAngle"), 130.0);
    const double end = numberOr(map, QStringLiteral("widgetAxisEndAngle"), 50.0);
    const double min = numberOr(map, QStringLiteral("widgetMinValue"), 0.0);
    const double max = numberOr(map, QStringLiteral("widgetMaxValue"), 0.0);
    const double band = r - bandWidth / 2;
    p.setPen(
        QPen(color(map, QStringLiteral("widgetAxisColor"), Qt::gray), bandWidth, Qt::SolidLine, Qt::FlatCap));
    arc(p, centre, band, start, sweep(start, end));
    if (flag(map, QStringLiteral("widgetShowRanges"))) {
        const double bounds[] = {min, numberOr(map, QStringLiteral("widgetEndOfMinvalue"), min),
                                 numberOr(map, QStringLiteral("widgetEndOfMidleValue"), max), max};
        const char* keys[] = {"widgetLowRangeColor", "widgetMidleRangeColor", "widgetHighRangeColor"};
        for (int i = 0; i < 3; ++i) {
            const double from = valueAngle(bounds[i], min, max, start, end);
            const double to = valueAngle(bounds[i + 1], min, max, start, end);
            if (to <= from)
                continue;
            p.setPen(QPen(color(map, QString::fromLatin1(keys[i])), bandWidth, Qt::SolidLine, Qt::FlatCap));
            arc(p, centre, band, from, to - from);
        }
    }
    const QColor tick = color(map, QStringLiteral("widgetTickColor"), Qt::black);
    const RadialScale scale = RadialScaleLayout::layout(scaleInput(centre, r));
    p.setPen(QPen(tick, 1.5));
    const double inner = r - bandWidth;
    auto tickAt = [&](double value, double length) {
        const double angle = valueAngle(value, min, max, start, end);
        p.drawLine(pointAt(centre, inner, angle), pointAt(centre, inner - length, angle));
    };
    for (std::size_t i = 0; i < scale.majors.size(); ++i) {
        tickAt(scale.majors[i], 7.0);
        if (i + 1 < scale.majors.size())
            tickAt((scale.majors[i] + scale.majors[i + 1]) / 2, 5.0);
    }
    p.setFont(font());
    for (const auto& label : scale.labels)
        p.drawText(label.box, Qt::AlignCenter, label.text);
}

RadialScaleInput RadialIndicatorView::scaleInput(const QPointF& centre, double r) const
{
    const PropertyMap& map = properties();
    RadialScaleInput in;
    in.min = numberOr(map, QStringLiteral("widgetMinValue"), 0.0);
    in.max = numberOr(map, QStringLiteral("widgetMaxValue"), 0.0);
    in.centre = centre;
    in.radius = r;
    in.startAngle = numberOr(map, QStringLiteral("widgetAxisStartAngle"), 130.0);
    in.sweep = sweep(in.startAngle, numberOr(map, QStringLiteral("widgetAxisEndAngle"), 50.0));
    const QFontMetricsF metrics(font());
    in.measure = [metrics](const QString& text) {
        return QSizeF(metrics.horizontalAdvance(text), metrics.height());
    };
    in.keepClear = valueTextBox(centre, r);
    return in;
}

QFont RadialIndicatorView::valueFont() const
{
    QFont font;
    font.setPixelSize(qMax(1, qRound(fontSize(properties(), QStringLiteral("widgetValueFontSize")))));
    font.setWeight(QFont::Bold);
    return font;
}

QString RadialIndicatorView::valueText() const
{
    return ViewValues::valueText(properties().value(QStringLiteral("widgetValue")));
}

QRectF RadialIndicatorView::valueTextBox(const QPointF& centre, double r) const
{
    const QFontMetricsF metrics(valueFont());
    QRectF box(QPointF(), QSizeF(metrics.horizontalAdvance(valueText()), metrics.height()));
    box.moveCenter(centre + QPointF(0, r / 2));
    return box;
}

void RadialIndicatorView::drawNeedle(QPainter& p, const QPointF& centre, double r) const
{
    const PropertyMap& map = properties();
    const double angle = valueAngle(numberOr(map, QStringLiteral("widgetValue"), 0.0),
                                    numberOr(map, QStringLiteral("widgetMinValue"), 0.0),
                                    numberOr(map, QStringLiteral("widgetMaxValue"), 0.0),
                                    numberOr(map, QStringLiteral("widgetAxisStartAngle"), 130.0),
                                    numberOr(map, QStringLiteral("widgetAxisEndAngle"), 50.0));
    const QPointF tip = pointAt(centre, 0.6 * r, angle);
    QPainterPath needle;
    needle.moveTo(pointAt(centre, 0.5, angle + 90));
    needle.lineTo(pointAt(tip, 2, angle + 90));
    needle.lineTo(pointAt(tip, 2, angle - 90));
    needle.lineTo(pointAt(centre, 0.5, angle - 90));
    needle.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color(map, QStringLiteral("widgetNeelleColor"), Qt::red));
    p.drawPath(needle);
    p.setBrush(color(map, QStringLiteral("widgetKnobColor"), Qt::darkGray));
    p.drawEllipse(centre, 0.08 * r, 0.08 * r);
}

void RadialIndicatorView::paintEvent(QPaintEvent*)
{
    const double r = radius();
    if (r <= bandWidth)
        return;
    const PropertyMap& map = properties();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    drawScale(p, centre, r);
    drawNeedle(p, centre, r);
    p.setFont(valueFont());
    p.setPen(color(map, QStringLiteral("widgetValueFontColor"), Qt::white));
    p.drawText(valueTextBox(centre, r).adjusted(-r, 0, r, 0), Qt::AlignCenter, valueText());
}
