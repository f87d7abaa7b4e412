/*
 * A two-thumb slider over a range [min, max], drawn as a track with the span between the thumbs
 * highlighted, optional labelled ticks and focus halos. setValues orders and clamps both values
 * without a signal, while moveThumb, used by dragging and keys, holds each thumb between its range
 * end and the other thumb and emits valuesChanged. A press picks the nearer thumb, and dragging
 * moves it with a tooltip of its value; keys move the focused thumb, and Tab visits both thumbs
 * before leaving. Each value change refreshes the accessible description.
 */
#include "rangeslider.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

constexpr double thumbRadius = 10.0;
constexpr double sideMargin = 24.0;
constexpr double trackTop = 22.0;
constexpr double trackHeight = 4.0;
// More ticks than this are not drawn: they would merge into a bar.
constexpr int maxTicks = 400;

const QColor activeColor(0xFF2196F3);
const QColor inactiveColor(0xFF616161);
const QColor labelColor(0xFFE0E0E0);

} // namespace

QString rangeNumberText(double value)
{
    // Whole numbers below 1e15 print without a decimal point, and the bound keeps the qint64 cast
    // in range: 3.0 gives "3". Other values get six significant digits: 0.1234567 gives
    // "0.123457".
    if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 6);
}

RangeSlider::RangeSlider(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setMouseTracking(false);
    updateAccessibleText();
}

bool RangeSlider::setRange(double min, double max)
{
    // An empty, reversed or non-finite range is refused and the old one kept; on success the
    // current values are clamped into the new range.
    if (!std::isfinite(min) || !std::isfinite(max) || min >= max)
        return false;
    m_min = min;
    m_max = max;
    setValues(m_values[0], m_values[1]);
    return true;
}

void RangeSlider::setValues(double start, double end)
{
    // A non-finite value falls to the minimum. Ordering afterwards keeps the thumbs from crossing:
    // setValues(8, 2) on 0..10 gives 2 and 8.
    auto clampIn = [this](double v) { return std::isfinite(v) ? std::clamp(v, m_min, m_max) : m_min; };
    start = clampIn(start);
    end = clampIn(end);
    m_values[0] = std::min(start, end);
    m_values[1] = std::max(start, end);
    updateAccessibleText();
    update();
}

void RangeSlider::setTickInterval(double interval)
{
    m_tickInterval = std::isfinite(interval) && interval > 0 ? interval : 0.0;
    update();
}

void RangeSlider::moveThumb(int thumb, double value)
{
    if (thumb < 0 || thumb > 1 || !std::isfinite(value))
        return;
    // Thumb 0 stays in [min, values[1]] and thumb 1 in [values[0], max]. On 0..10 with values 3
    // and 6, moving thumb 0 to 9 stops at 6.
    const double low = thumb == 0 ? m_min : m_values[0];
    const double high = thumb == 0 ? m_values[1] : m_max;
    m_values[thumb] = std::clamp(value, low, high);
    updateAccessibleText();
    update();
    // Emitted on every call that passes the checks, even when the clamp leaves the value as it
    // was.
    emit valuesChanged(m_values[0], m_values[1]);
}

QRectF RangeSlider::trackRect() const
{
    // The width never drops below 1, so valueAt never divides by zero, even in a widget narrower
    // than both margins.
    return QRectF(sideMargin, trackTop, std::max(1.0, width() - 2 * sideMargin), trackHeight);
}

double RangeSlider::xOf(double value) const
{
    const QRectF track = trackRect();
    // On 0..10 in a 400-wide widget the track is 352 wide from 24, so the value 5 maps to 24 + 176
    // = 200.
    return track.left() + (value - m_min) / (m_max - m_min) * track.width();
}

double RangeSlider::valueAt(double x) const
{
    const QRectF track = trackRect();
    // A position outside the track clamps to an end, so dragging past either side pins the thumb
    // at min or max.
    const double t = std::clamp((x - track.left()) / track.width(), 0.0, 1.0);
    return m_min + t * (m_max - m_min);
}

QPointF RangeSlider::thumbCentre(int thumb) const
{
    return QPointF(xOf(m_values[thumb]), trackRect().center().y());
}

int RangeSlider::thumbNear(double x) const
{
    const double d0 = std::abs(x - xOf(m_values[0]));
    const double d1 = std::abs(x - xOf(m_values[1]));
    // A press exactly midway between two separate thumbs is also a tie, and since it lies right of
    // thumb 0 it takes thumb 1.
    if (d0 == d1) // stacked thumbs: the side of the press decides
        return x < xOf(m_values[0]) ? 0 : 1;
    return d0 < d1 ? 0 : 1;
}

QSize RangeSlider::sizeHint() const
{
    return QSize(400, 64);
}

QSize RangeSlider::minimumSizeHint() const
{
    return QSize(120, 64);
}

void RangeSlider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = trackRect();
    p.setPen(Qt::NoPen);
    p.setBrush(inactiveColor);
    p.drawRoundedRect(track, 2, 2);
    p.setBrush(activeColor);
    // The highlight reaches one pixel above and below the track and is drawn square over the
    // track's rounded ends.
    p.drawRect(
        QRectF(QPointF(xOf(m_values[0]), track.top() - 1), QPointF(xOf(m_values[1]), track.bottom() + 1)));
    paintTicks(p);
    for (int thumb = 0; thumb < 2; ++thumb) {
        const QPointF c = thumbCentre(thumb);
        const bool focused = hasFocus() && m_focused == thumb;
        if (focused || m_dragged == thumb) {
            p.setBrush(QColor(33, 150, 243, 70));
            p.drawEllipse(c, thumbRadius + 6, thumbRadius + 6);
        }
        p.setBrush(activeColor);
        p.setPen(QPen(focused ? QColor(Qt::white) : activeColor.darker(130), 2));
        p.drawEllipse(c, thumbRadius, thumbRadius);
        p.setPen(Qt::NoPen);
    }
}

void RangeSlider::paintTicks(QPainter& p)
{
    // No ticks are drawn without an interval or past maxTicks: 0..1000 at interval 2 would need
    // 500, so none are drawn.
    if (m_tickInterval <= 0 || (m_max - m_min) / m_tickInterval > maxTicks)
        return;
    const QRectF track = trackRect();
    const QFontMetricsF metrics(font());
    double lastLabelRight = -1e9;
    // The small epsilon keeps a quotient that comes out just under a whole number from losing the
    // last tick.
    const int count = int(std::floor((m_max - m_min) / m_tickInterval + 1e-9));
    for (int i = 0; i <= count; ++i) {
        const double value = m_min + i * m_tickInterval;
        const double x = xOf(value);
        p.setPen(QPen(labelColor, 1));
        p.drawLine(QPointF(x, track.bottom() + 4), QPointF(x, track.bottom() + 9));
        const QString text = rangeNumberText(value);
        const double w = metrics.horizontalAdvance(text);
        // Labels that would overlap the previous one are left out.
        if (x - w / 2 < lastLabelRight + 4)
            continue;
        p.drawText(QRectF(x - w / 2 - 1, track.bottom() + 10, w + 2, metrics.height()), Qt::AlignCenter,
                   text);
        // Only labels that are drawn move the bound, so a skipped label does not push the next one
        // further right.
        lastLabelRight = x + w / 2;
    }
}

void RangeSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The press only picks the thumb; the thumb moves only when a drag moves the mouse.
    m_dragged = thumbNear(event->position().x());
    m_focused = m_dragged;
    setFocus(Qt::MouseFocusReason);
    showDragTip();
    update();
    event->accept();
}

void RangeSlider::mouseMoveEvent(QMouseEvent* event)
{
    // With mouse tracking off, moves arrive only while a button is held, and without a left-button
    // press there is nothing to drag.
    if (m_dragged < 0)
        return;
    moveThumb(m_dragged, valueAt(event->position().x()));
    showDragTip();
    event->accept();
}

void RangeSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragged < 0)
        return;
    m_dragged = -1;
    m_dragTip.clear();
    QToolTip::hideText();
    update();
    event->accept();
}

void RangeSlider::showDragTip()
{
    if (m_dragged < 0)
        return;
    m_dragTip = rangeNumberText(m_values[m_dragged]);
    const QPointF c = thumbCentre(m_dragged);
    QToolTip::showText(mapToGlobal(QPoint(int(c.x()) - 8, int(c.y() - thumbRadius - 34))), m_dragTip, this);
}

void RangeSlider::keyPressEvent(QKeyEvent* event)
{
    // Steps are in value units, whatever the range: an arrow key moves by 1 and a page key by 10.
    // moveThumb then clamps, so on 0..5 PageUp from 2 stops at 5 or at the other thumb.
    double step = 0;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        step = -1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        step = 1;
        break;
    case Qt::Key_PageDown:
        step = -10;
        break;
    case Qt::Key_PageUp:
        step = 10;
        break;
    case Qt::Key_Home:
        moveThumb(m_focused, m_min);
        return;
    case Qt::Key_End:
        moveThumb(m_focused, m_max);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    moveThumb(m_focused, m_values[m_focused] + step);
    event->accept();
}

void RangeSlider::focusInEvent(QFocusEvent* event)
{
    // Tab starts at the lower thumb and Shift+Tab at the upper, so stepping meets both in order. A
    // click keeps the thumb its press already chose.
    if (event->reason() == Qt::TabFocusReason)
        m_focused = 0;
    else if (event->reason() == Qt::BacktabFocusReason)
        m_focused = 1;
    QWidget::focusInEvent(event);
    update();
}

bool RangeSlider::focusNextPrevChild(bool next)
{
    // Tab from thumb 0 goes to thumb 1 inside the widget; only Tab from thumb 1 or Shift+Tab from
    // thumb 0 leaves it.
    if (next && m_focused == 0) {
        m_focused = 1;
        update();
        return true;
    }
    if (!next && m_focused == 1) {
        m_focused = 0;
        update();
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void RangeSlider::updateAccessibleText()
{
    const QString text =
        QStringLiteral("from %1 to %2").arg(rangeNumberText(m_values[0]), rangeNumberText(m_values[1]));
    setAccessibleDescription(text);
    // The change event goes out only while an assistive tool listens; the description is set
    // either way.
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent change(this, text);
        QAccessible::updateAccessibility(&change);
    }
}
