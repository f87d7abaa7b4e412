#include "scenepopups.h"

#include "dialogoverlay.h"
#include "dialogparent.h"
#include "screenpoint.h"

#include <QDialog>
#include <QGraphicsProxyWidget>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

void ScenePopups::adopt(QWidget* window, QWidget* opener)
{
    QWidget* host = dialogParent(opener);
    // A window made inside the scene is embedded at once; reparenting alone
    // would leave it there.
    if (QGraphicsProxyWidget* proxy = window->graphicsProxyWidget()) {
        proxy->setWidget(nullptr);
        delete proxy;
    }
    // Reparenting hides a widget even when the parent stays the same.
    if (window->parentWidget() != host)
        window->setParent(host, window->windowFlags());
    if (opener)
        QObject::connect(opener, &QObject::destroyed, window, &QObject::deleteLater, Qt::UniqueConnection);
}

void ScenePopups::openDialog(QDialog* dialog, QWidget* opener)
{
    openDialog(dialog, opener, opener ? opener->rect().bottomLeft() : QPoint());
}

void ScenePopups::openDialog(QDialog* dialog, QWidget* opener, QPoint at)
{
    adopt(dialog, opener);
    dialog->adjustSize();
    // Through the viewer's zoom and scroll.
    const QPoint topLeft = opener ? screenPointOf(opener, at) : dialog->pos();
    placeOnScreen(dialog, topLeft);
    dialog->open();
    // Shown, its frame is known: keep the whole of it on the screen.
    placeOnScreen(dialog, topLeft);
    dialog->raise();
    dialog->activateWindow();
}

namespace {
// Through the viewer's zoom and scroll; without an opener the panel is centred.
std::optional<QPoint> overlayCorner(const QWidget* opener, QPoint at)
{
    return opener ? std::optional(screenPointOf(opener, at)) : std::nullopt;
}
} // namespace

void ScenePopups::openOverlay(QDialog* dialog, QWidget* opener, QPoint at)
{
    DialogOverlay* overlay = DialogOverlay::openDialog(dialog, dialogParent(opener),
                                                       DialogOverlay::Outside::dismisses, overlayCorner(opener, at));
    // Gone with the opener, and the dialog unanswered: whoever waits for its
    // answer may be going too.
    if (overlay && opener)
        QObject::connect(opener, &QObject::destroyed, overlay, [overlay] {
            overlay->hide();
            overlay->deleteLater();
        });
}

int ScenePopups::execOverlay(QDialog& dialog, QWidget* opener)
{
    return execOverlay(dialog, opener, opener ? opener->rect().bottomLeft() : QPoint());
}

int ScenePopups::execOverlay(QDialog& dialog, QWidget* opener, QPoint at)
{
    return DialogOverlay::execDialog(dialog, dialogParent(opener), DialogOverlay::Outside::dismisses,
                                     overlayCorner(opener, at));
}

void ScenePopups::popupMenu(QMenu* menu, QWidget* opener)
{
    adopt(menu, opener);
    menu->popup(opener ? screenPointOf(opener, opener->rect().bottomLeft()) : QPoint());
}

void ScenePopups::placeOnScreen(QWidget* window, QPoint globalTopLeft)
{
    QScreen* screen = QGuiApplication::screenAt(globalTopLeft);
    if (!screen)
        screen = window->screen();
    QPoint at = globalTopLeft;
    if (screen) {
        const QRect area = screen->availableGeometry();
        const QSize size = window->frameGeometry().size();
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
    }
    window->move(at);
}
