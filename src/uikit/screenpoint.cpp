/*
 * Maps a point of a widget to the screen through nested graphics scenes: at each level the point
 * goes from the widget to its window, through that window's proxy into the scene, then out through
 * the scene's first view onto its viewport.
 */
#include "screenpoint.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QWidget>

QPoint screenPointOf(const QWidget* widget, const QPointF& local)
{
    if (!widget)
        return local.toPoint();
    QPointF at = local;
    const QWidget* inside = widget;
    // Scenes may nest (a view embedded in a scene): bounded by their depth.
    for (int depth = 0; depth < 16; ++depth) {
        const QWidget* window = inside->window();
        const QGraphicsProxyWidget* proxy = window->graphicsProxyWidget();
        // The climb stops at a window that is not in a scene, or whose scene has no view.
        if (!proxy || !proxy->scene() || proxy->scene()->views().isEmpty())
            break;
        const QGraphicsView* view = proxy->scene()->views().constFirst();
        const QPointF scene = proxy->mapToScene(inside->mapTo(window, at));
        at = view->mapFromScene(scene);
        inside = view->viewport();
    }
    return inside->mapToGlobal(at).toPoint();
}
