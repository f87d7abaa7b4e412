/*
 * Draws a slider from the record's properties and turns presses, drags and arrow keys into new
 * values. look() reads everything into a Look, which refresh compares with m_look, so unchanged
 * properties cause no repaint. All geometry follows from minEnd and maxEnd, the two track ends;
 * pointOf and valueAtPoint map values to and from points between them through SliderScale. During
 * a drag, changeTo writes each value into the record's map and logs it. finishChange then sends
 * the stored value through the context's edit, once on release or once per effective key step.
 */
#include "sliderview.h"

#include "labelthinning.h"
#include "viewvalues.h"

#include "model/consolelog.h"
#include "uikit/screenpoint.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

using namespace ViewValues;

namespace {
const QString keyValue = QStringLiteral("widgetValue");
const QString keyStep = QStringLiteral("widgetStepSize");
constexpr double maxTrackHeight = 40.0;
constexpr double gap = 2.0;

QString labelText(double v)
{
    // Rounding away float noise (0.30000000000000004) must not overflow a
    // huge value into "inf".
    const double shown = std::abs(v) < 1e15 ? std::round(v * 1e9) / 1e9 : v;
    // Adding 0.0 turns -0 into 0, so no "-0" label appears.
    return QString::number(shown + 0.0, 'g', 12);
}

double trackHeight(const PropertyMap& map, const QString& key)
{
    // Heights are clamped to 0..40, so a negative height draws no track part.
    return std::clamp(numberOr(map, key, 0.0), 0.0, maxTrackHeight);
}

} // namespace

SliderView::SliderView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent)
    : WidgetView(std::move(record), std::move(context), parent)
{
    setObjectName(QStringLiteral("sliderView"));
    // Embedded views take no keyboard focus, so arrow keys never reach them.
    setFocusPolicy(this->context().embedded ? Qt::NoFocus : Qt::StrongFocus);
    m_look = look();
    setAccessibleName(accessibleText(text(properties(), QStringLiteral("widgetName"))));
    listen();
}

SliderView::Look SliderView::look() const
{
    const PropertyMap& map = properties();
    Look l;
    l.vertical = flag(map, QStringLiteral("widgetIsVertical"));
    l.scale = SliderScale::from(map);
    // Without a stored value the thumb starts at the minimum.
    l.value = numberOr(map, keyValue, l.scale.min);
    l.showTicks = flag(map, QStringLiteral("widgetShowTicks"));
    l.showLabels = flag(map, QStringLiteral("widgetShowLabels"));
    l.tooltip = flag(map, QStringLiteral("widgetEnableTooltip"));
    l.activeHeight = trackHeight(map, QStringLiteral("widgetActiveTrackHeight"));
    l.inactiveHeight = trackHeight(map, QStringLiteral("widgetInactiveTrackHeight"));
    l.activeTrack = color(map, QStringLiteral("widgetActiveTrackColor"), Qt::red);
    l.inactiveTrack = color(map, QStringLiteral("widgetInActiveTrackColor"), Qt::black);
    l.activeLabel = color(map, QStringLiteral("widgetActiveLabelFontColor"), Qt::red);
    l.inactiveLabel = color(map, QStringLiteral("widgetInActiveLabelFontColor"), Qt::black);
    l.font = textFont(map);
    return l;
}

void SliderView::ownPropertyChanged(const ViewNotice& n)
{
    // The step is taken as sent, never truncated like the geometry.
    if (n.propertyName == keyStep)
        record()->properties().set(keyStep, n.value);
}

void SliderView::refresh()
{
    Look next = look();
    // An equal look stops here, so a notice about an unrelated property does not repaint.
    if (next == m_look)
        return;
    // A new orientation is a new slider: a drag on the old one ends there.
    if (next.vertical != m_look.vertical) {
        // Resetting the gate drops any press held on the old orientation.
        m_gate = {};
        m_tip.hide();
    }
    // Turning the tooltip off hides a tip already on screen.
    if (!next.tooltip)
        m_tip.hide();
    m_look = std::move(next);
    update();
}

double SliderView::alongPadding() const
{
    // Room kept at each end of the track for the thumb and half the wider end label, so neither is
    // clipped at the widget's edge.
    double pad = thumbRadius + gap;
    if (m_look.showLabels) {
        const QFontMetricsF fm(m_look.font);
        pad += m_look.vertical ? fm.height() / 2
                               : std::max(fm.horizontalAdvance(labelText(m_look.scale.min)),
                                          fm.horizontalAdvance(labelText(m_look.scale.max))) /
                                     2;
    }
    const double along = m_look.vertical ? height() : width();
    // Capped at a third of the length, so at least a third always remains for the track.
    return std::min(pad, along / 3);
}

double SliderView::crossLine() const
{
    // The thumb, ticks and labels form one block across the track, centred in the widget, and the
    // track runs thumbRadius into that block. A widget thinner than the block puts the track
    // thumbRadius from its edge.
    double block = 2 * thumbRadius;
    if (m_look.showTicks)
        block += gap + majorTickLength;
    if (m_look.showLabels) {
        const QFontMetricsF fm(m_look.font);
        block += gap + (m_look.vertical ? std::max(fm.horizontalAdvance(labelText(m_look.scale.min)),
                                                   fm.horizontalAdvance(labelText(m_look.scale.max)))
                                        : fm.height());
    }
    const double cross = m_look.vertical ? width() : height();
    return std::max(0.0, (cross - block) / 2) + thumbRadius;
}

QPointF SliderView::minEnd() const
{
    const double pad = alongPadding();
    // A vertical slider has its minimum at the bottom.
    return m_look.vertical ? QPointF(crossLine(), height() - pad) : QPointF(pad, crossLine());
}

QPointF SliderView::maxEnd() const
{
    const double pad = alongPadding();
    return m_look.vertical ? QPointF(crossLine(), pad) : QPointF(width() - pad, crossLine());
}

QPointF SliderView::pointOf(double v) const
{
    const QPointF a = minEnd(), b = maxEnd();
    return a + (b - a) * m_look.scale.fraction(v);
}

double SliderView::valueAtPoint(const QPointF& at) const
{
    const QPointF a = minEnd(), b = maxEnd();
    const double length = m_look.vertical ? a.y() - b.y() : b.x() - a.x();
    // A track with no length keeps the current value, snapped.
    if (length <= 0)
        return m_look.scale.snapped(m_look.value);
    const double along = m_look.vertical ? a.y() - at.y() : at.x() - a.x();
    // Past either end along/length leaves 0..1, and valueAt clamps it.
    return m_look.scale.valueAt(along / length);
}

bool SliderView::grabsAt(const QPointF& at) const
{
    // With max <= min no press is taken, so presses fall through to the widget.
    if (!m_look.scale.valid())
        return false;
    const QPointF a = minEnd(), b = maxEnd();
    // A press counts within thumbRadius + 4 of the track line, and that far beyond either end.
    const double reach = thumbRadius + 4;
    if (m_look.vertical)
        return std::abs(at.x() - a.x()) <= reach && at.y() >= b.y() - reach && at.y() <= a.y() + reach;
    return std::abs(at.y() - a.y()) <= reach && at.x() >= a.x() - reach && at.x() <= b.x() + reach;
}

void SliderView::drawTrack(QPainter& p) const
{
    const QPointF a = minEnd(), b = maxEnd(), thumb = pointOf(m_look.value);
    // The inactive part runs from the thumb to the max end and the active part from the min end to
    // the thumb. A pen of width 0 would still draw a one-pixel line in Qt, hence the height
    // checks.
    p.setPen(QPen(m_look.inactiveTrack, m_look.inactiveHeight, Qt::SolidLine, Qt::RoundCap));
    if (m_look.inactiveHeight > 0)
        p.drawLine(thumb, b);
    p.setPen(QPen(m_look.activeTrack, m_look.activeHeight, Qt::SolidLine, Qt::RoundCap));
    if (m_look.activeHeight > 0)
        p.drawLine(a, thumb);
    p.setPen(Qt::NoPen);
    p.setBrush(m_look.activeTrack);
    p.drawEllipse(thumb, thumbRadius, thumbRadius);
}

void SliderView::drawTicksAndLabels(QPainter& p) const
{
    const bool vertical = m_look.vertical;
    // Ticks and labels stand beside the track, past the thumb.
    const double side = thumbRadius + gap;
    const QPointF out = vertical ? QPointF(1, 0) : QPointF(0, 1);
    // Ticks and labels at or below the value take the active colour, matching the track.
    auto colorOf = [this](double v) { return v <= m_look.value ? m_look.activeLabel : m_look.inactiveLabel; };
    if (m_look.showTicks) {
        auto tick = [&](double v, double length) {
            // Ticks start thumbRadius + gap from the track line, to the right of a vertical track
            // and below a horizontal one.
            const QPointF at = pointOf(v) + out * side;
            p.setPen(QPen(colorOf(v), 1));
            p.drawLine(at, at + out * length);
        };
        for (double v : m_look.scale.minorTicks())
            tick(v, minorTickLength);
        for (double v : m_look.scale.majorTicks())
            tick(v, majorTickLength);
    }
    if (!m_look.showLabels)
        return;
    p.setFont(m_look.font);
    for (const Label& label : shownLabels()) {
        p.setPen(colorOf(label.value));
        p.drawText(label.box, Qt::AlignCenter, label.text);
    }
}

SliderView::Label SliderView::labelAt(double v) const
{
    const QFontMetricsF fm(m_look.font);
    const QPointF out = m_look.vertical ? QPointF(1, 0) : QPointF(0, 1);
    // When ticks are shown, labels stand past the major tick.
    const double side = thumbRadius + gap + (m_look.showTicks ? majorTickLength + gap : 0);
    Label label{v, labelText(v), {}};
    const QPointF at = pointOf(v) + out * side;
    const double w = fm.horizontalAdvance(label.text);
    // Vertical labels start at the point and are centred on it in height. Horizontal ones are
    // centred on it in width.
    label.box = m_look.vertical ? QRectF(at.x(), at.y() - fm.height() / 2, w + 1, fm.height())
                                : QRectF(at.x() - w / 2, at.y(), w + 1, fm.height());
    return label;
}

std::vector<SliderView::Label> SliderView::shownLabels() const
{
    const std::vector<double> values = m_look.showLabels ? m_look.scale.majorTicks() : std::vector<double>{};
    if (values.empty())
        return {};
    const Label first = labelAt(values.front()), last = labelAt(values.back());
    // With a single major tick its label is the only one.
    if (values.size() == 1)
        return {first};
    // If the two end labels clash, only the first is kept.
    if (LabelThinning::clashes(first.box, last.box))
        return {first};
    std::vector<Label> all;
    for (std::size_t i = 1; i + 1 < values.size(); ++i)
        all.push_back(labelAt(values[i]));
    // Every label at the interval, else every second, third ... of them.
    for (std::size_t stride = 1; stride <= all.size(); ++stride) {
        std::vector<Label> picked;
        std::vector<QRectF> boxes;
        for (std::size_t i = stride - 1; i < all.size(); i += stride) {
            picked.push_back(all[i]);
            boxes.push_back(all[i].box);
        }
        if (const auto kept = LabelThinning::place({first.box, last.box}, boxes)) {
            std::vector<Label> out{first};
            for (std::size_t i : *kept)
                out.push_back(picked[i]);
            out.push_back(last);
            return out;
        }
    }
    // When no stride fits, only the two end labels remain.
    return {first, last};
}

void SliderView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Ticks and labels are drawn first, so the track and thumb paint over them.
    drawTicksAndLabels(p);
    drawTrack(p);
    if (hasFocus()) {
        p.setPen(QPen(QColor(0x90, 0xCA, 0xF9), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // The focus ring lies 2 px outside the thumb.
        p.drawEllipse(pointOf(m_look.value), thumbRadius + 2, thumbRadius + 2);
    }
}

void SliderView::changeTo(double v)
{
    // An unchanged value neither logs nor writes, so a drag that stays on one step does nothing.
    if (v == m_look.value)
        return;
    consoleLog(QStringLiteral("newValue-->") + doubleText(v));
    // The value goes into the record's own map at once; the context hears of it only in
    // finishChange.
    record()->properties().set(keyValue, valueOfStoredKind(v));
    refresh();
    // The tip follows the thumb only while a press is held.
    if (m_look.tooltip && m_gate.isHeld())
        showValueTip();
}

PropertyValue SliderView::valueOfStoredKind(double v) const
{
    // A value the file holds as an integer stays one while it is whole.
    const bool whole = std::abs(v) < 9.0e15 && std::trunc(v) == v;
    if (properties().value(keyValue).is<qint64>() && whole)
        return qint64(v);
    return v;
}

void SliderView::finishChange()
{
    const PropertyValue stored = properties().value(keyValue);
    // Sends the value as the map holds it, including its integer or double kind.
    context().edit(keyValue, stored, widgetId());
    consoleLog(valueText(stored));
}

void SliderView::showValueTip()
{
    // The thumb as the screen shows it, through the viewer's zoom.
    const QPointF thumb = pointOf(m_look.value);
    const QPointF reach(thumbRadius, thumbRadius);
    // Normalised so the rect stays valid if the mapped corners come out swapped.
    const QRect onScreen =
        QRect(screenPointOf(this, thumb - reach), screenPointOf(this, thumb + reach)).normalized();
    m_tip.show(this, onScreen, labelText(m_look.value), m_look.vertical);
}

void SliderView::mousePressEvent(QMouseEvent* event)
{
    // Around the track, and on the rim, the press selects and moves the widget.
    if (!grabsAt(event->position())) {
        event->ignore();
        return;
    }
    // The gate decides, against the view's rect, whether this press starts a drag; a refused press
    // changes nothing.
    if (!m_gate.press(event, rect()))
        return;
    setFocus(Qt::MouseFocusReason);
    // A press moves the thumb to the pressed point at once.
    changeTo(valueAtPoint(event->position()));
    if (m_look.tooltip)
        showValueTip();
}

void SliderView::mouseMoveEvent(QMouseEvent* event)
{
    // Only moves of a held press change the value.
    if (m_gate.move(event))
        changeTo(valueAtPoint(event->position()));
}

void SliderView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_gate.release(event))
        return;
    // The final value is sent once on release, not on every move.
    m_tip.hide();
    finishChange();
}

void SliderView::keyPressEvent(QKeyEvent* event)
{
    double direction = 0;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        direction = -1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        direction = 1;
        break;
    default:
        WidgetView::keyPressEvent(event);
        return;
    }
    // With max <= min the arrows are still consumed, but they change nothing.
    if (!m_look.scale.valid())
        return;
    const double before = m_look.value;
    // The current value is snapped first, so a value off the step grid moves onto it. With step
    // 0.5 and min 0, 1.2 snaps to 1.0 and Right gives 1.5; the outer snap clamps at the ends.
    changeTo(m_look.scale.snapped(m_look.scale.snapped(before) + direction * m_look.scale.keyStep()));
    // The edit is sent only when the value moved, so a key pressed at an end sends nothing.
    if (m_look.value != before)
        finishChange();
}

bool SliderView::event(QEvent* event)
{
    // The arrows move the thumb, not the widget, while the slider has focus.
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) {
            // Accepting the override makes Qt deliver the arrow as a key press to this view, ahead
            // of any shortcut bound to it.
            event->accept();
            return true;
        }
    }
    return WidgetView::event(event);
}
