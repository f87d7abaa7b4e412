#include "formtabbody.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

FormTabBody::FormTabBody(FormView* view, QWidget* parent)
    : QGraphicsView(parent), m_view(view), m_scene(new QGraphicsScene(this))
{
    setObjectName(QStringLiteral("formTabBody"));
    setAccessibleName(tr("Form %1 viewer").arg(view->formName()));
    setAccessibleDescription(tr("Ctrl+wheel, Ctrl+plus and Ctrl+minus zoom, Ctrl+0 shows the form at full "
                                "size; the middle button, or the left button around the form, drags it"));
    setFocusPolicy(Qt::ClickFocus);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    // The scene is always larger than the view (room around the form).
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setRenderHint(QPainter::SmoothPixmapTransform);
    setBackgroundBrush(palette().color(QPalette::Window));
    setScene(m_scene);
    m_proxy = m_scene->addWidget(view);
    m_proxy->setPos(0, 0);
    view->show();
    // The proxy would hold on to the form's first fixed size; the form's own
    // limits are enough.
    m_proxy->setMinimumSize(0, 0);
    m_proxy->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    connect(m_proxy, &QGraphicsWidget::geometryChanged, this, [this] { showCentre(); });
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { rememberCentre(); });
    showCentre();
}

void FormTabBody::installFactory(DesignerStore& store, DesignerContext& context, CanvasSeams seams)
{
    DesignerStore* s = &store;
    DesignerContext* c = &context;
    context.makeFormTabContent = [s, c, seams](const FormRecordPtr& form) -> QWidget* {
        return new FormTabBody(new FormView(form, *s, *c, seams));
    };
}

QPointF FormTabBody::viewportPointOf(const QPointF& formPoint) const
{
    return viewportTransform().map(m_proxy->mapToScene(formPoint));
}

QPointF FormTabBody::formPointAt(const QPointF& viewportPoint) const
{
    return m_proxy->mapFromScene(viewportTransform().inverted().map(viewportPoint));
}

void FormTabBody::setZoom(double zoom, std::optional<QPointF> anchor)
{
    if (!std::isfinite(zoom))
        return;
    zoom = std::clamp(zoom, minZoom, maxZoom);
    // Steps in and out again come back to exactly full size.
    if (std::abs(zoom - 1.0) < 1e-9)
        zoom = 1.0;
    if (zoom == m_zoom)
        return;
    const QPointF middle = QRectF(viewport()->rect()).center();
    const QPointF at = anchor.value_or(middle);
    // From the intended middle, so that rounding to view pixels never adds up.
    const QPointF fixedPoint = m_centre + (at - middle) / m_zoom;
    m_followsForm = false;
    m_zoom = zoom;
    m_adjusting = true;
    setTransform(QTransform::fromScale(zoom, zoom));
    m_adjusting = false;
    m_centre = fixedPoint + (middle - at) / zoom;
    showCentre();
}

void FormTabBody::resetView()
{
    m_zoom = 1.0;
    m_adjusting = true;
    setTransform(QTransform());
    m_adjusting = false;
    m_followsForm = true;
    showCentre();
}

QPointF FormTabBody::formPlaceCentre() const
{
    // Like a scroll area: centred along an axis where the form fits, else its
    // start edge shown a little way in, where new widgets are put.
    const QRectF form = m_proxy->geometry();
    const QSizeF shown = QSizeF(viewport()->size()) / m_zoom;
    const double pad = edgePad / m_zoom;
    auto axis = [pad](double start, double length, double visible) {
        return length + 2 * pad <= visible ? start + length / 2 : start - pad + visible / 2;
    };
    return {axis(form.left(), form.width(), shown.width()), axis(form.top(), form.height(), shown.height())};
}

void FormTabBody::updateSceneRect()
{
    const QRectF form = m_proxy->geometry();
    const double roomX = std::max(1, width()) / (2.0 * m_zoom);
    const double roomY = std::max(1, height()) / (2.0 * m_zoom);
    setSceneRect(form.adjusted(-roomX, -roomY, roomX, roomY));
}

void FormTabBody::showCentre()
{
    if (m_followsForm)
        m_centre = formPlaceCentre();
    // The middle of the view stays over the form, which the scene's room allows.
    const QRectF form = m_proxy->geometry();
    m_centre = {std::clamp(m_centre.x(), form.left(), form.right()),
                std::clamp(m_centre.y(), form.top(), form.bottom())};
    m_adjusting = true;
    updateSceneRect();
    centerOn(m_centre);
    m_adjusting = false;
}

void FormTabBody::rememberCentre()
{
    if (m_adjusting)
        return;
    m_followsForm = false;
    m_centre = viewportTransform().inverted().map(QRectF(viewport()->rect()).center());
}

void FormTabBody::resizeEvent(QResizeEvent* event)
{
    m_adjusting = true;
    QGraphicsView::resizeEvent(event);
    m_adjusting = false;
    showCentre();
}

void FormTabBody::showEvent(QShowEvent* event)
{
    // Showing lays the bars out afresh; the view keeps its place.
    m_adjusting = true;
    QGraphicsView::showEvent(event);
    m_adjusting = false;
    showCentre();
}

void FormTabBody::mousePressEvent(QMouseEvent* event)
{
    if (m_panning) {
        event->accept();
        return;
    }
    // Only a press with no other button held pans.
    const bool alone = event->buttons() == event->button();
    if (alone && event->button() == Qt::MiddleButton) {
        startPan(event);
        return;
    }
    QGraphicsView::mousePressEvent(event);
    // A left press that nothing in the scene took: the area around the form.
    if (alone && event->button() == Qt::LeftButton && !event->isAccepted())
        startPan(event);
}

void FormTabBody::startPan(QMouseEvent* event)
{
    m_panning = true;
    m_panButton = event->button();
    m_panLast = event->position();
    viewport()->setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void FormTabBody::mouseMoveEvent(QMouseEvent* event)
{
    // Every move reaches the canvas, which adds a drag's way up itself.
    if (!m_panning) {
        QGraphicsView::mouseMoveEvent(event);
        return;
    }
    const QPointF delta = event->position() - m_panLast;
    m_panLast = event->position();
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - qRound(delta.x()));
    verticalScrollBar()->setValue(verticalScrollBar()->value() - qRound(delta.y()));
    event->accept();
}

void FormTabBody::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_panning) {
        QGraphicsView::mouseReleaseEvent(event);
        return;
    }
    if (event->button() == m_panButton) {
        m_panning = false;
        m_panButton = Qt::NoButton;
        viewport()->unsetCursor();
    }
    event->accept();
}

void FormTabBody::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    const QPoint angle = event->angleDelta();
    const int steps = angle.y() != 0 ? angle.y() : angle.x();
    if (steps != 0)
        setZoom(m_zoom * std::pow(zoomStep, steps / 120.0), event->position());
    event->accept();
}

bool FormTabBody::takeZoomKey(const QKeyEvent* event)
{
    // Shift and the keypad may come with plus on some layouts.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods != Qt::ControlModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoomIn();
        return true;
    case Qt::Key_Minus:
        zoomOut();
        return true;
    case Qt::Key_0:
        resetView();
        return true;
    default:
        return false;
    }
}

void FormTabBody::keyPressEvent(QKeyEvent* event)
{
    if (takeZoomKey(event)) {
        event->accept();
        return;
    }
    QGraphicsView::keyPressEvent(event);
}
