/*
 * Tracks whether the view holds a left press that began inside the rim-inset area, and accepts
 * each mouse event only while that press is held.
 */
#include "pressgate.h"

#include <QMouseEvent>

bool PressGate::press(QMouseEvent* event, const QRect& box)
{
    // Another button while the left one is held changes nothing.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return false;
    }
    m_held = pressArea(box).contains(event->position().toPoint());
    event->setAccepted(m_held);
    return m_held;
}

bool PressGate::move(QMouseEvent* event)
{
    event->setAccepted(m_held);
    return m_held;
}

bool PressGate::release(QMouseEvent* event)
{
    // A release of another button leaves a held left press in place.
    const bool ends = m_held && event->button() == Qt::LeftButton;
    if (ends)
        m_held = false;
    event->setAccepted(ends);
    return ends;
}
