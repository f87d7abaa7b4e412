/*
 * Paints a check box as a switch. The track is a fixed size, centred vertically; the knob's place
 * and size follow the checked state, and the colours come from accent(). Any point of the widget
 * takes presses.
 */
#include "toggleswitch.h"

#include <QPainter>

namespace {

constexpr QRgb activeBlue = 0xFF2196F3;
constexpr QRgb restingGrey = 0xFF9E9E9E;
constexpr QRgb offTrack = 0xFF2C2C2C;
// Dark on the light track, as a dark theme's switches draw their knob.
constexpr QRgb onKnob = 0xFF212121;
constexpr qreal trackWidth = 40;
constexpr qreal trackHeight = 22;

} // namespace

ToggleSwitch::ToggleSwitch(QWidget* parent) : QCheckBox(parent)
{
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
}

QSize ToggleSwitch::sizeHint() const
{
    // Two pixels of margin on each side of the 40 by 22 track, giving 44 by 26.
    return QSize(int(trackWidth) + 4, int(trackHeight) + 4);
}

QColor ToggleSwitch::accent() const
{
    const bool active = isDown() || underMouse() || hasFocus();
    return QColor(active ? activeBlue : restingGrey);
}

QRectF ToggleSwitch::trackRect() const
{
    // The left edge sits 2 pixels in, matching the margin in sizeHint.
    return QRectF(2, (height() - trackHeight) / 2, trackWidth, trackHeight);
}

QRectF ToggleSwitch::knobRect() const
{
    const QRectF track = trackRect();
    // Larger when on, as the eye reads a filled track with a big knob as "on".
    const qreal size = isChecked() ? trackHeight - 6 : trackHeight - 10;
    // When on, size is 16 and inset 3, so the knob ends 3 pixels from the track's right. When off,
    // size is 12 and inset 5 from the left.
    const qreal inset = (trackHeight - size) / 2;
    const qreal left = isChecked() ? track.right() - inset - size : track.left() + inset;
    return QRectF(left, track.top() + inset, size, size);
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = accent();
    // Shrunk by a pixel on each side so the 2-pixel pen stays inside the track rectangle.
    const QRectF track = trackRect().adjusted(1, 1, -1, -1);
    const qreal radius = track.height() / 2;
    painter.setPen(QPen(colour, 2));
    painter.setBrush(isChecked() ? colour : QColor(offTrack));
    painter.drawRoundedRect(track, radius, radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? QColor(onKnob) : colour);
    painter.drawEllipse(knobRect());
}

bool ToggleSwitch::hitButton(const QPoint& pos) const
{
    // Any point of the widget counts as a hit.
    return rect().contains(pos);
}
