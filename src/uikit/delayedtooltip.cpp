#include "delayedtooltip.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWidget>

DelayedToolTip* DelayedToolTip::install(QWidget* widget, int delayMs)
{
    return new DelayedToolTip(widget, delayMs);
}

DelayedToolTip::DelayedToolTip(QWidget* widget, int delayMs) : QObject(widget), m_widget(widget)
{
    m_timer.setSingleShot(true);
    // A coarse timer may fire 5 % early, well before the wait the user is given.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(delayMs);
    connect(&m_timer, &QTimer::timeout, this, &DelayedToolTip::show);
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

bool DelayedToolTip::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        // The toolkit's wake-up comes too early; the timer shows the tip.
        return true;
    case QEvent::Enter:
        m_pointer = static_cast<QEnterEvent*>(event)->globalPosition().toPoint();
        m_timer.start();
        break;
    case QEvent::MouseMove:
        // Resting means not moving: the wait starts again.
        m_pointer = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        if (m_timer.isActive() || !QToolTip::isVisible())
            m_timer.start();
        break;
    case QEvent::Leave:
    case QEvent::Hide:
    case QEvent::MouseButtonPress:
        m_timer.stop();
        if (QToolTip::isVisible() && QToolTip::text() == m_widget->toolTip())
            QToolTip::hideText();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void DelayedToolTip::show()
{
    if (m_widget && m_widget->isVisible() && !m_widget->toolTip().isEmpty())
        QToolTip::showText(m_pointer, m_widget->toolTip(), m_widget, {}, m_widget->toolTipDuration());
}
