#include "overlaymodality.h"

#include "dialogoverlay.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QShortcut>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

OverlayModality* g_instance = nullptr;

bool isPointerInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::ToolTip:
    case QEvent::WhatsThis:
        return true;
    default:
        return false;
    }
}

bool isKeyInput(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride ||
           type == QEvent::InputMethod;
}

} // namespace

OverlayModality::OverlayModality() : QObject(qApp)
{
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { keepFocusAbove(now); });
}

void OverlayModality::enter(DialogOverlay* overlay)
{
    if (!g_instance)
        g_instance = new OverlayModality;
    g_instance->m_stack.removeAll(nullptr);
    if (!g_instance->m_stack.contains(overlay))
        g_instance->m_stack << overlay;
}

void OverlayModality::leave(DialogOverlay* overlay)
{
    if (!g_instance)
        return;
    g_instance->m_stack.removeAll(overlay);
    g_instance->m_stack.removeAll(nullptr);
    if (g_instance->m_stack.isEmpty()) {
        // Gone with the last overlay: no filter runs while none shows.
        delete g_instance;
        g_instance = nullptr;
    }
}

DialogOverlay* OverlayModality::topOver(const QWidget* window)
{
    if (!g_instance || !window)
        return nullptr;
    for (auto it = g_instance->m_stack.crbegin(); it != g_instance->m_stack.crend(); ++it)
        if (*it && (*it)->parentWidget() == window)
            return *it;
    return nullptr;
}

bool OverlayModality::blocks(const QWidget* widget)
{
    if (!g_instance)
        return false;
    // Up the owners, across windows: a menu or a pop-up belongs to the
    // window that opened it; a modal window of its own is the toolkit's.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* overlay = qobject_cast<const DialogOverlay*>(w);
            overlay && g_instance->m_stack.contains(const_cast<DialogOverlay*>(overlay)))
            return overlay != topOver(overlay->parentWidget());
        if (!w->isWindow())
            continue;
        if (topOver(w))
            return true;
        if (w->windowModality() != Qt::NonModal && w->isVisible())
            return false;
    }
    return false;
}

QWidget* OverlayModality::closedWidget(QObject* receiver)
{
    if (auto* widget = qobject_cast<QWidget*>(receiver))
        return widget->isWindow() ? widget : nullptr;
    auto* window = qobject_cast<QWindow*>(receiver);
    if (!window)
        return nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == window)
            return top;
    return nullptr;
}

bool OverlayModality::blocksShortcut(QObject* receiver) const
{
    QList<QWidget*> owners;
    if (auto* widget = qobject_cast<QWidget*>(receiver))
        owners << widget;
    else if (auto* shortcut = qobject_cast<QShortcut*>(receiver)) {
        if (auto* owner = qobject_cast<QWidget*>(shortcut->parent()))
            owners << owner;
    } else if (auto* action = qobject_cast<QAction*>(receiver)) {
        for (QObject* object : action->associatedObjects())
            if (auto* owner = qobject_cast<QWidget*>(object))
                owners << owner;
    }
    if (owners.isEmpty()) // a program-wide one: the window in front is held
        return topOver(QApplication::activeWindow()) != nullptr;
    return std::all_of(owners.cbegin(), owners.cend(), [](const QWidget* w) { return blocks(w); });
}

bool OverlayModality::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Shortcut) {
        if (blocksShortcut(watched)) {
            event->accept();
            return true;
        }
        return false;
    }
    if (type == QEvent::Close) {
        // As beside a modal dialog, nothing closes a window a dialog stands
        // over: the dialog is answered first. The window system's request
        // reaches the native window first, which a close already under way
        // (asking its own question) would otherwise let through.
        if (topOver(closedWidget(watched))) {
            event->ignore();
            return true;
        }
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    if (type == QEvent::MouseButtonRelease) {
        if (m_eatenPress == watched) {
            m_eatenPress = nullptr;
            return true;
        }
        return false;
    }
    if (!isKeyInput(type) && !isPointerInput(type))
        return false;
    if (!blocks(widget))
        return false;
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
        m_eatenPress = watched;
    // A key that climbed out of the panel stops here; a shortcut override is
    // left unaccepted, so that the panel's own shortcuts still run.
    if (type != QEvent::ShortcutOverride)
        event->accept();
    return true;
}

void OverlayModality::keepFocusAbove(QWidget* now)
{
    if (m_movingFocus || !now || !blocks(now))
        return;
    // The overlay over its own window, else over the window that opened it.
    DialogOverlay* overlay = nullptr;
    for (const QWidget* w = now; w && !overlay; w = w->parentWidget())
        overlay = topOver(w->window());
    QWidget* target = overlay ? overlay->focusTarget() : nullptr;
    if (!target)
        return;
    m_movingFocus = true;
    target->setFocus(Qt::OtherFocusReason);
    m_movingFocus = false;
}
