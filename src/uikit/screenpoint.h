#pragma once

#include <QPoint>
#include <QPointF>

class QWidget;

// Where a point of a widget shows on the screen, also when the widget lies in
// a graphics scene (the zoomable canvas): through the proxy and the view that
// shows it. In the main window QWidget::mapToGlobal of a widget deep inside
// the scene came out off by the view's scroll (checked, Qt 6.4).
QPoint screenPointOf(const QWidget* widget, const QPointF& local);
