#include "dialogparent.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QWidget>

QWidget* dialogParent(QWidget* widget)
{
    QWidget* window = widget ? widget->window() : nullptr;
    // Scenes may nest (a view embedded in a scene): bounded by their depth.
    for (int depth = 0; window && depth < 16; ++depth) {
        QGraphicsProxyWidget* proxy = window->graphicsProxyWidget();
        if (!proxy || !proxy->scene() || proxy->scene()->views().isEmpty())
            return window;
        window = proxy->scene()->views().constFirst()->window();
    }
    return window;
}
