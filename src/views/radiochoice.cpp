/*
 * A QRadioButton that paints its own circle and label from a Look, and on a click only emits
 * picked instead of toggling itself. sizeHint, contentRect and circleRect build on each other. The
 * content spans the hint, centred vertically, and the circle sits at its right or left end
 * according to labelLeft. hitButton limits clicks to that content and to the parent's press area.
 */
#include "radiochoice.h"

#include "pressgate.h"
#include "viewvalues.h"

#include <QPainter>

RadioChoice::RadioChoice(const QString& text, QWidget* parent) : QRadioButton(text, parent)
{
    // The group, not Qt, decides which button is checked.
    setAutoExclusive(false);
    setAccessibleName(ViewValues::accessibleText(text));
}

void RadioChoice::setLook(const Look& look)
{
    // An equal look returns early, so repeated syncs cause no relayout or repaint.
    if (look == m_look)
        return;
    m_look = look;
    setFont(look.font);
    updateGeometry();
    update();
}

QSize RadioChoice::sizeHint() const
{
    const QFontMetrics fm(m_look.font);
    // The width is circle, spacing, label advance and 4 px. The height is the larger of circle + 6
    // and font height + 6, so a font 14 px high gives 24.
    return {int(circleSize) + spacing + fm.horizontalAdvance(text()) + 4,
            std::max(int(circleSize) + 6, fm.height() + 6)};
}

QRectF RadioChoice::contentRect() const
{
    const QSize hint = sizeHint();
    // The width is capped by the widget, so a right-hand circle stays inside a narrow button.
    return QRectF(0, (height() - hint.height()) / 2.0, std::min(hint.width(), width()), hint.height());
}

QRectF RadioChoice::circleRect() const
{
    const QRectF c = contentRect();
    const double x = m_look.labelLeft ? c.right() - circleSize - 1 : c.left() + 1;
    return QRectF(x, c.center().y() - circleSize / 2, circleSize, circleSize);
}

void RadioChoice::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = circleRect();
    const QColor ring = isChecked() ? m_look.selectedColor : m_look.textColor;
    p.setPen(QPen(ring, 2));
    p.setBrush(Qt::NoBrush);
    // Inset by 1 px so the 2 px pen stays inside the circle's rect.
    p.drawEllipse(circle.adjusted(1, 1, -1, -1));
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_look.selectedColor);
        // The filled dot has a radius of a quarter of circleSize, 4.5 px.
        p.drawEllipse(circle.center(), circleSize / 4, circleSize / 4);
    }
    const QRectF c = contentRect();
    QRectF label = m_look.labelLeft
                       ? QRectF(c.left(), c.top(), circle.left() - spacing - c.left(), c.height())
                       : QRectF(circle.right() + spacing, c.top(), c.right() - circle.right(), c.height());
    p.setFont(m_look.font);
    p.setPen(m_look.textColor);
    p.drawText(label, Qt::AlignVCenter | Qt::AlignLeft, text());
    if (hasFocus()) {
        p.setPen(QPen(QColor(0x90, 0xCA, 0xF9), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle.adjusted(-2, -2, 2, 2));
    }
}

bool RadioChoice::hitButton(const QPoint& pos) const
{
    // The group's rim belongs to the canvas frame, like every pressable view's.
    const QWidget* group = parentWidget();
    return contentRect().contains(pos) &&
           (!group || PressGate::pressArea(group->rect()).contains(mapToParent(pos)));
}

void RadioChoice::nextCheckState()
{
    // This replaces the toggle a click would make; the check changes only when the owner calls
    // setChecked.
    emit picked();
}
