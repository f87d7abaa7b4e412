/*
 * Draws a 270-degree arc that advances 15 degrees every 40 ms. The timer runs only between the
 * show and hide events, so a hidden indicator never repaints.
 */
#include "busyindicator.h"

#include <QPainter>

BusyIndicator::BusyIndicator(QWidget* parent) : QWidget(parent)
{
    setFixedSize(35, 35);
    setAccessibleName(tr("Scanning"));
    m_timer.setInterval(40);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // One full turn takes 24 ticks (360 / 15), so 960 ms at 40 ms a tick.
        m_angle = (m_angle + 15) % 360;
        update();
    });
}

void BusyIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(palette().color(QPalette::Highlight), 4);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    // drawArc counts 1/16 degree, counter-clockwise; negate to turn clockwise.
    painter.drawArc(box, -m_angle * 16, 270 * 16);
}

void BusyIndicator::showEvent(QShowEvent*)
{
    m_timer.start();
}

void BusyIndicator::hideEvent(QHideEvent*)
{
    m_timer.stop();
}
