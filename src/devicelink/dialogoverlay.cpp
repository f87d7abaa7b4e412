/*
 * Shows a panel centred over a dimmed layer on the host's top-level window, keeps it centred as
 * that window resizes, and takes the keyboard focus. A press outside the panel or Esc calls
 * dismiss, which restores the earlier focus, emits dismissed and deletes the overlay later.
 */
#include "dialogoverlay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

DialogOverlay::DialogOverlay(QWidget* host, QWidget* panel) : QWidget(host->window()), m_panel(panel)
{
    // Taken before the panel gets the focus, so dismiss can hand it back; the pointer becomes null
    // if that widget is deleted meanwhile.
    m_previousFocus = QApplication::focusWidget();
    setAttribute(Qt::WA_NoMousePropagation);
    m_panel->setParent(this);
    // The window's resize events reach eventFilter, which calls fitToHost.
    parentWidget()->installEventFilter(this);
    fitToHost();
    show();
    raise();
    m_panel->show();
    // The focus moves in, so that keys go to the panel and not to the window below.
    m_panel->setFocus(Qt::PopupFocusReason);
    const auto children = m_panel->findChildren<QWidget*>();
    // The first visible, enabled, tab-focusable child in findChildren order takes the focus; with
    // none, the panel keeps it.
    for (QWidget* child : children) {
        if ((child->focusPolicy() & Qt::TabFocus) && child->isVisibleTo(m_panel) && child->isEnabled()) {
            child->setFocus(Qt::PopupFocusReason);
            break;
        }
    }
}

void DialogOverlay::dismiss()
{
    // A press and an Esc in a row would otherwise emit dismissed and schedule deletion twice.
    if (m_dismissed)
        return;
    m_dismissed = true;
    hide();
    if (m_previousFocus)
        m_previousFocus->setFocus(Qt::PopupFocusReason);
    emit dismissed();
    deleteLater();
}

bool DialogOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        fitToHost();
    return QWidget::eventFilter(watched, event);
}

void DialogOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 128));
}

void DialogOverlay::mousePressEvent(QMouseEvent* event)
{
    if (!m_panel->geometry().contains(event->position().toPoint()))
        dismiss();
    event->accept();
}

void DialogOverlay::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    event->accept(); // nothing typed here reaches the window below
}

void DialogOverlay::fitToHost()
{
    setGeometry(parentWidget()->rect());
    // A panel larger than the window shrinks to fit: 500x500 in an 800x400 window becomes 500x400
    // at (150, 0).
    const QSize size = m_panel->size().boundedTo(this->size());
    m_panel->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}
