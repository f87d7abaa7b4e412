/*
 * run sets the direction, and advance moves m_at by whole milliseconds, clamped to 0..length. Each
 * advance emits changed, and finished follows when an end is reached.
 */
#include "slidecontroller.h"

#include <algorithm>

void SlideController::run(int direction)
{
    m_direction = direction;
    // Already at that end: done at once.
    if ((direction > 0 && m_at >= m_length) || (direction < 0 && m_at <= 0))
        advance(0);
}

void SlideController::advance(int ms)
{
    if (!m_direction)
        return;
    // Computed in 64 bits so that m_at plus a large ms cannot overflow int.
    const qint64 next = qint64(m_at) + qint64(m_direction) * std::max(ms, 0);
    m_at = int(std::clamp<qint64>(next, 0, std::max(m_length, 0)));
    emit changed();
    if ((m_direction > 0 && m_at >= m_length) || (m_direction < 0 && m_at <= 0)) {
        m_direction = 0;
        emit finished();
    }
}
