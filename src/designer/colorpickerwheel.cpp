/*
 * A hue and saturation wheel. The angle around the centre gives the hue, starting at the right and
 * running counter-clockwise, and the distance from the centre gives the saturation, up to the rim.
 * Mouse presses, drags and arrow keys become a hue and saturation that are normalised, stored,
 * repainted and sent out with picked. setHueSaturation and setValue only store and repaint,
 * without emitting. The value only colours the marker.
 */
#include "colorpickerwheel.h"

#include <QConicalGradient>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

ColorPickerWheel::ColorPickerWheel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("colorWheel"));
    setAccessibleName(QStringLiteral("Colour wheel"));
    setToolTip(accessibleName());
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(160, 160);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ColorPickerWheel::setHueSaturation(int hue, int saturation)
{
    // Wraps any hue into 0..359, including negative ones: -5 gives 355 and 365 gives 5.
    m_hue = ((hue % 360) + 360) % 360;
    m_saturation = std::clamp(saturation, 0, 255);
    update();
}

void ColorPickerWheel::setValue(int value)
{
    m_value = std::clamp(value, 0, 255);
    update();
}

QPointF ColorPickerWheel::centre() const
{
    return QRectF(rect()).center();
}

double ColorPickerWheel::radius() const
{
    // A 6 px margin leaves room for the marker. The minimum of 1 keeps the division in
    // hueSaturationAt finite.
    return std::max(1.0, std::min(width(), height()) / 2.0 - 6.0);
}

std::pair<int, int> ColorPickerWheel::hueSaturationAt(const QPointF& pos) const
{
    const QPointF d = pos - centre();
    // y is negated because widget y grows downward, so angles run counter-clockwise.
    double angle = std::atan2(-d.y(), d.x()) * 180.0 / std::numbers::pi;
    if (angle < 0)
        angle += 360.0;
    const double distance = std::hypot(d.x(), d.y()) / radius();
    // Outside the rim the saturation caps at 255, and a hue that rounds to 360 wraps to 0.
    // Example: a point half a radius straight above the centre gives (90, 128).
    return {int(std::lround(angle)) % 360, int(std::lround(std::min(distance, 1.0) * 255.0))};
}

void ColorPickerWheel::pickAt(const QPointF& pos)
{
    const auto [hue, saturation] = hueSaturationAt(pos);
    setHueSaturation(hue, saturation);
    emit picked(m_hue, m_saturation);
}

void ColorPickerWheel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = centre();
    const double r = radius();
    QConicalGradient hues(c, 0);
    // There are 13 stops; the last, at (12*30)%360 = 0, repeats red to close the ring.
    for (int i = 0; i <= 12; ++i)
        hues.setColorAt(i / 12.0, QColor::fromHsv((i * 30) % 360, 255, 255));
    p.setPen(Qt::NoPen);
    p.setBrush(hues);
    p.drawEllipse(c, r, r);
    // A white centre fading to transparent at the rim makes the saturation fall toward the middle.
    QRadialGradient whiteCentre(c, r);
    whiteCentre.setColorAt(0, Qt::white);
    whiteCentre.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(whiteCentre);
    p.drawEllipse(c, r, r);

    const double angle = m_hue * std::numbers::pi / 180.0;
    const double distance = m_saturation / 255.0 * r;
    // Placed with the same angle convention as hueSaturationAt, so the marker sits where a click
    // would set this hue.
    const QPointF mark(c.x() + std::cos(angle) * distance, c.y() - std::sin(angle) * distance);
    p.setBrush(QColor::fromHsv(m_hue, m_saturation, m_value));
    // The ring turns blue while the wheel has focus.
    p.setPen(QPen(hasFocus() ? QColor(0xFF2196F3) : Qt::white, 2));
    p.drawEllipse(mark, 7, 7);
}

void ColorPickerWheel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pickAt(event->position());
}

void ColorPickerWheel::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        pickAt(event->position());
}

void ColorPickerWheel::keyPressEvent(QKeyEvent* event)
{
    // Arrows turn the hue and change the saturation, for keyboard users.
    int hue = m_hue, saturation = m_saturation;
    switch (event->key()) {
    case Qt::Key_Left:
        // Hue steps wrap through setHueSaturation; saturation steps are clamped there to 0..255,
        // so Up at 250 gives 255.
        hue += 5;
        break;
    case Qt::Key_Right:
        hue -= 5;
        break;
    case Qt::Key_Up:
        saturation += 8;
        break;
    case Qt::Key_Down:
        saturation -= 8;
        break;
    default:
        // Any other key goes to the base class and emits nothing.
        QWidget::keyPressEvent(event);
        return;
    }
    setHueSaturation(hue, saturation);
    emit picked(m_hue, m_saturation);
}
