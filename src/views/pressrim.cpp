/*
 * Filters the mouse events of the view's non-window descendants so that a left press in the rim,
 * or on a passive part or inside one, is ignored and hidden from the part; it then propagates to
 * the view's parents. The moves and release after it follow the same way, with m_passing carrying
 * the press's decision. Widgets added under a watched part are caught by its ChildAdded event.
 */
#include "pressrim.h"

#include "pressgate.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QWidget>

PressRim::PressRim(QWidget* view, QList<QWidget*> passiveParts) : QObject(view), m_view(view)
{
    for (QWidget* part : passiveParts)
        m_passive << part;
    for (QWidget* part : view->findChildren<QWidget*>())
        watch(part);
}

void PressRim::watch(QWidget* part)
{
    // Pop-up windows of the parts take their own presses.
    if (!part->isWindow())
        part->installEventFilter(this);
}

bool PressRim::isPassive(const QWidget* part) const
{
    // Walking up to the view makes any widget nested in a passive part passive as well.
    for (const QWidget* w = part; w && w != m_view; w = w->parentWidget())
        for (const auto& passive : m_passive)
            if (passive == w)
                return true;
    return false;
}

bool PressRim::passesPress(QWidget* receiver, const QPoint& local) const
{
    const QPoint inView = receiver->mapTo(m_view, local);
    if (!PressGate::pressArea(m_view->rect()).contains(inView))
        return true;
    // The deepest part under the press decides, whichever part the press
    // has propagated to.
    QWidget* under = m_view->childAt(inView);
    return isPassive(under ? under : receiver);
}

bool PressRim::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            watch(static_cast<QWidget*>(child));
        return false;
    }
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // Any other press sets m_passing false, so it and its moves and release reach the part.
        m_passing = press->button() == Qt::LeftButton &&
                    passesPress(static_cast<QWidget*>(watched), press->position().toPoint());
    } else if (type == QEvent::MouseMove) {
        // Hover moves always reach the part, whatever m_passing holds.
        if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
            return false;
    } else if (type != QEvent::MouseButtonRelease) {
        return false;
    }
    if (!m_passing)
        return false;
    // Unaccepted and unseen by the part: the event goes on to its parents.
    event->ignore();
    return true;
}
