#include "activationkeeper.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

ActivationKeeper::ActivationKeeper(std::function<QWidget*(QWidget*)> holder, QObject* parent)
    : QObject(parent), m_holder(std::move(holder))
{
    qApp->installEventFilter(this);
}

QWidget* ActivationKeeper::activeModalDialog(QWidget* activated)
{
    QWidget* modal = QApplication::activeModalWidget();
    // The dialog's own windows (its pop-ups, a dialog it opened) are its own.
    return modal && modal != activated && !modal->isAncestorOf(activated) ? modal : nullptr;
}

bool ActivationKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::WindowActivate || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* window = static_cast<QWidget*>(watched);
    // Pop-ups and tips open on top of whatever holds the keys and close again.
    const Qt::WindowType type = window->windowType();
    if (!window->isWindow() || type == Qt::Popup || type == Qt::ToolTip || QApplication::activePopupWidget())
        return QObject::eventFilter(watched, event);
    if (QWidget* holder = m_holder ? m_holder(window) : nullptr) {
        holder = holder->window();
        if (holder != window && holder->isVisible()) {
            holder->raise();
            holder->activateWindow();
        }
    }
    return QObject::eventFilter(watched, event);
}
