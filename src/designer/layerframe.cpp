/*
 * The frame is a child widget of its FormView and holds the WidgetView made for the layer's
 * record. place() derives its geometry, mask and the view's inset from the WidgetLayer each time.
 * Designer states arrive through react(), which syncs the record, takes edits and arrangements,
 * updates the drawn selection and then places the frame. Mouse input runs press, then move, then
 * release: a press chooses a body or handle grab, a move past dragThreshold drags or resizes, and
 * a release without movement is a tap that toggles selection. A drag with fewer than two selected
 * layers moves this frame alone; otherwise each step goes to the store as an ArrangeWidgetsEvent.
 */
#include "layerframe.h"

#include "formview.h"

#include "views/viewfactory.h"
#include "views/viewvalues.h"
#include "views/widgetview.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {
const QString keyHeight = QStringLiteral("widgetHeight");
const QString keyWidth = QStringLiteral("widgetWidth");
const QString keyTop = QStringLiteral("widgetTop");
const QString keyLeft = QStringLiteral("widgetLeft");
const QString keyHide = QStringLiteral("widgetPopUpHide");
const QString keyStepSize = QStringLiteral("widgetStepSize");

// Handles are centred on the box's edges and corners, so they stick out by half their size; the
// frame reaches this far past the box on each side.
constexpr double margin = handleSize / 2;
constexpr int marginPx = int(margin);
// Screen coordinates stay within what a widget can take.
constexpr double maxCoordinate = 1.0e6;

// Keeps far-off or infinite positions within a range that the integer rects built from them in
// place() can hold.
double shown(double v)
{
    return std::clamp(v, -maxCoordinate, maxCoordinate);
}

// The box as one-pixel lines through the centres of the outermost screen
// pixels it covers. Zoomed out, the frame's mask clips the scaled box to the
// pixels whose centres it holds; a line nearer the edge than that is cut away
// wherever no handle widens the mask.
QRectF outermostPixelCentres(const QRectF& box, const QTransform& toDevice)
{
    const QRectF d = toDevice.mapRect(box);
    // Pixel k covers [k, k+1) with its centre at k+0.5. For a device left of 10.3: floor(9.8)+1.5
    // = 10.5, the centre of pixel 10. For a right of 20.7: ceil(20.2)-0.5 = 20.5, the centre of
    // pixel 20.
    const QRectF centres(QPointF(std::floor(d.left() - 0.5) + 1.5, std::floor(d.top() - 0.5) + 1.5),
                         QPointF(std::ceil(d.right() - 0.5) - 0.5, std::ceil(d.bottom() - 0.5) - 0.5));
    return toDevice.inverted().mapRect(centres);
}

Qt::CursorShape cursorFor(ResizeHandle handle)
{
    switch (handle) {
    case ResizeHandle::upLeft:
    case ResizeHandle::downRight:
        return Qt::SizeFDiagCursor;
    case ResizeHandle::upRight:
    case ResizeHandle::downLeft:
        return Qt::SizeBDiagCursor;
    case ResizeHandle::up:
    case ResizeHandle::down:
        return Qt::SizeVerCursor;
    case ResizeHandle::left:
    case ResizeHandle::right:
        return Qt::SizeHorCursor;
    }
    // Reached only for a value outside the listed handles.
    return Qt::ArrowCursor;
}
} // namespace

LayerFrame::LayerFrame(WidgetLayerPtr layer, FormView& canvas)
    : QWidget(&canvas), m_layer(std::move(layer)), m_canvas(canvas)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // The view may stay null; every later use of m_view checks it first.
    m_view = createView(m_layer->child(), canvas.viewContext(), this);
    // Starts from the layer's flag so that the first setDrawnSelected compares against what is
    // really drawn.
    m_drawnSelected = m_layer->selected();
    place();
}

int LayerFrame::recordWidgetId() const
{
    // Property edits name a widget id; this is what they are matched against in react().
    return m_view ? m_view->widgetId() : m_layer->id();
}

bool LayerFrame::isHidden() const
{
    return m_layer->child() && ViewValues::flag(m_layer->child()->properties(), keyHide);
}

LayerBox LayerFrame::box() const
{
    return {m_layer->left(), m_layer->top(), m_layer->width(), m_layer->height()};
}

LayerBox LayerFrame::shownBox() const
{
    LayerBox b = box();
    // A hidden pop-up waits just above the form; the layer keeps its place.
    if (isHidden())
        b.top = -b.height;
    return b;
}

void LayerFrame::writeLayerGeometry(bool notify)
{
    if (!m_layer->child())
        return;
    PropertyMap& map = m_layer->child()->properties();
    map.set(keyHeight, m_layer->height());
    map.set(keyWidth, m_layer->width());
    map.set(keyTop, m_layer->top());
    // A hidden pop-up keeps whatever top was remembered while it was shown.
    if (!isHidden())
        m_layer->setRememberedTop(m_layer->top());
    map.set(keyLeft, m_layer->left());
    if (notify)
        m_canvas.store().add(ShowWidgetPropertiesEvent{m_canvas.formName(), m_layer->id()});
}

void LayerFrame::react(const DesignerState& state)
{
    auto* selection = std::get_if<SelectionChangedState>(&state);
    auto* edit = std::get_if<WidgetPropertyChangedState>(&state);
    // The record is synced from the layer first, so the own edit below and takeArrangement work
    // from current values.
    if ((selection && selection->final) || edit)
        writeLayerGeometry(false);
    // Only an edit for this form and this widget's record changes the layer.
    if (edit && edit->formName == m_canvas.formName() && edit->widgetId == recordWidgetId())
        takeOwnEdit(*edit);
    if (auto* arranged = std::get_if<WidgetsArrangedState>(&state))
        takeArrangement(*arranged);
    // A selection state carries the whole map: an absent id or a false entry draws unselected.
    // Other states fall back to the layer's own flag.
    if (selection) {
        auto it = selection->selection.find(m_layer->id());
        setDrawnSelected(it != selection->selection.end() && it->second);
    } else {
        setDrawnSelected(m_layer->selected());
    }
    // Placed last, so the new box and any new border width both take effect.
    place();
}

void LayerFrame::takeOwnEdit(const WidgetPropertyChangedState& state)
{
    const auto number = state.value.toDouble();
    // Values that are not numbers, NaN or infinite are ignored.
    if (!number || !std::isfinite(*number) || !m_layer->child())
        return;
    // The step size is left as it is in the record; every other property is stored through
    // truncated().
    if (state.propertyName != keyStepSize)
        m_layer->child()->properties().set(state.propertyName, truncated(*number));
    // The layer takes the value as sent; the next geometry write stores it.
    if (state.propertyName == keyHeight)
        m_layer->setHeight(*number);
    else if (state.propertyName == keyWidth)
        m_layer->setWidth(*number);
    else if (state.propertyName == keyTop)
        m_layer->setTop(*number);
    else if (state.propertyName == keyLeft)
        m_layer->setLeft(*number);
}

void LayerFrame::takeArrangement(const WidgetsArrangedState& state)
{
    if (!m_layer->child())
        return;
    PropertyMap& map = m_layer->child()->properties();
    // The record's values win; the layer's values only fill in when a key is missing.
    const double top = ViewValues::numberOr(map, keyTop, m_layer->top());
    const double left = ViewValues::numberOr(map, keyLeft, m_layer->left());
    // An alignment only copies the record's top and left into the layer.
    if (state.isAlign()) {
        m_layer->setTop(top);
        m_layer->setLeft(left);
        return;
    }
    if (!state.selection)
        return;
    auto it = state.selection->find(m_layer->id());
    // A move touches only layers marked true in the state's own selection; a missing dx or dy
    // counts as zero.
    if (it == state.selection->end() || !it->second)
        return;
    // A group move is not truncated.
    const double newTop = top + state.dy.value_or(0.0);
    const double newLeft = left + state.dx.value_or(0.0);
    // A non-finite result leaves the widget where it was.
    if (!std::isfinite(newTop) || !std::isfinite(newLeft))
        return;
    map.set(keyTop, newTop);
    map.set(keyLeft, newLeft);
    m_layer->setTop(newTop);
    m_layer->setLeft(newLeft);
}

void LayerFrame::setDrawnSelected(bool selected)
{
    // No repaint when nothing changed.
    if (selected == m_drawnSelected)
        return;
    m_drawnSelected = selected;
    update();
}

void LayerFrame::place()
{
    const LayerBox b = shownBox();
    // A negative width or height shows as an empty box rather than an inverted one.
    const QRectF body(shown(b.left), shown(b.top), std::clamp(b.width, 0.0, maxCoordinate),
                      std::clamp(b.height, 0.0, maxCoordinate));
    const QRect bodyRect = body.toRect();
    // The frame's own area grows by marginPx on every side so the handles fit inside it.
    const QRect outer = bodyRect.adjusted(-marginPx, -marginPx, marginPx, marginPx);
    if (geometry() != outer)
        setGeometry(outer);
    updateMask(bodyRect.size());
    if (m_view) {
        // The view sits inside the border. With a selected border of 3 and a box 4 wide, the inner
        // width would be -2, so the view gets a zero size at the box's corner.
        const int border = m_drawnSelected ? selectedBorder : normalBorder;
        QRect inner =
            QRect(QPoint{marginPx, marginPx}, bodyRect.size()).adjusted(border, border, -border, -border);
        if (!inner.isValid())
            inner = QRect(QPoint{marginPx, marginPx}, QSize(0, 0));
        if (m_view->geometry() != inner)
            m_view->setGeometry(inner);
    }
}

void LayerFrame::updateMask(const QSize& bodySize)
{
    // The mask is rebuilt only when the box size changes; an empty mask forces the first build.
    if (bodySize == m_maskedSize && !mask().isEmpty())
        return;
    m_maskedSize = bodySize;
    QRegion region(QRect(QPoint{marginPx, marginPx}, bodySize));
    // In the frame's own coordinates the box starts at (margin, margin).
    const LayerBox local{margin, margin, double(bodySize.width()), double(bodySize.height())};
    for (ResizeHandle h : allResizeHandles) {
        const QPointF c = handleCentre(h, local);
        // Each handle is a circle of diameter handleSize around its centre, joined to the box's
        // region so it stays clickable outside the box.
        region += QRegion(QRectF(c.x() - margin, c.y() - margin, handleSize, handleSize).toRect(),
                          QRegion::Ellipse);
    }
    setMask(region);
}

std::optional<ResizeHandle> LayerFrame::handleAt(const QPointF& local) const
{
    // Uses the size that was last placed, so hit tests match what is drawn.
    const LayerBox b{margin, margin, double(m_maskedSize.width()), double(m_maskedSize.height())};
    // The nearest handle; of two as near, the later one lies over the other.
    std::optional<ResizeHandle> nearest;
    // Only points within margin of a handle centre count. With <=, a tie goes to the handle later
    // in allResizeHandles.
    double best = margin;
    for (ResizeHandle h : allResizeHandles) {
        const double distance = QLineF(handleCentre(h, b), local).length();
        if (distance <= best) {
            best = distance;
            nearest = h;
        }
    }
    return nearest;
}

bool LayerFrame::insideBody(const QPointF& local) const
{
    // Strict comparisons leave the box's edge itself outside.
    return local.x() > margin && local.x() < margin + m_maskedSize.width() && local.y() > margin &&
           local.y() < margin + m_maskedSize.height();
}

void LayerFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int border = m_drawnSelected ? selectedBorder : normalBorder;
    const QRectF body(QPointF(margin, margin), QSizeF(m_maskedSize));
    QPen pen(QColor::fromRgba(m_drawnSelected ? selectedColor : normalColor), border, Qt::SolidLine,
             Qt::SquareCap, Qt::MiterJoin);
    p.setBrush(Qt::NoBrush);
    // Zoomed out, a line thinner than a screen pixel is drawn faint and in
    // pieces: it stays one screen pixel wide instead.
    if (border * QLineF(p.deviceTransform().map(QLineF(0, 0, 1, 0))).length() < 1.0) {
        pen.setWidth(1);
        pen.setCosmetic(true);
        p.setPen(pen);
        p.drawRect(outermostPixelCentres(body, p.deviceTransform()));
        return;
    }
    p.setPen(pen);
    // Inset by half the pen so the whole stroke stays within the box: a border of 3 is inset by
    // 1.5.
    p.drawRect(body.adjusted(border / 2.0, border / 2.0, -border / 2.0, -border / 2.0));
}

QPointF LayerFrame::canvasPos(const QMouseEvent* event) const
{
    // Canvas coordinates stay comparable while the frame itself moves during a drag.
    return mapTo(&m_canvas, event->position());
}

void LayerFrame::mousePressEvent(QMouseEvent* event)
{
    // Ignored presses go on to the parent.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The frame takes no focus itself, so the canvas does.
    m_canvas.setFocus(Qt::MouseFocusReason);
    m_pressPos = m_lastPos = canvasPos(event);
    m_dragging = false;
    m_dragMoves = false;
    if (auto handle = handleAt(event->position())) {
        m_grab = Grab::handle;
        m_handle = *handle;
        // Over the box (where a narrow widget has nothing but handles) a
        // tap selects, and only a drag resizes.
        m_resizing = !insideBody(event->position());
        m_dragStartBox = box();
    } else {
        m_grab = Grab::body;
    }
    event->accept();
}

void LayerFrame::mouseMoveEvent(QMouseEvent* event)
{
    // A widget moves only while the button is held on it; a release that
    // went elsewhere ends the grab here.
    if (m_grab != Grab::none && !(event->buttons() & Qt::LeftButton))
        endGrab();
    // With no grab, hovering only sets the cursor; mouse tracking delivers these moves.
    if (m_grab == Grab::none) {
        const auto handle = handleAt(event->position());
        setCursor(handle ? cursorFor(*handle) : Qt::ArrowCursor);
        return;
    }
    const QPointF pos = canvasPos(event);
    if (m_grab == Grab::handle) {
        if (!m_resizing && QLineF(m_pressPos, pos).length() < dragThreshold)
            return;
        m_resizing = true;
        // The offset is taken from the box at the press, so small steps do not add up rounding.
        resizeBy(pos - m_pressPos);
        return;
    }
    if (!m_dragging) {
        if (QLineF(m_pressPos, pos).length() < dragThreshold)
            return;
        startDrag();
    }
    // A drag that started on an unselected box does nothing, and its release is not a tap because
    // m_dragging is set.
    if (!m_dragMoves)
        return;
    const QPointF d = pos - m_lastPos;
    m_lastPos = pos;
    dragBy(d, pos - m_pressPos);
}

void LayerFrame::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A tap is a body press that never dragged, or a handle press that never resized.
    const bool tapped = m_grab == Grab::body ? !m_dragging : m_grab == Grab::handle && !m_resizing;
    // Where the user tapped, before the selection border moves the view.
    const QPoint inView = m_view ? m_view->mapFrom(this, event->position().toPoint()) : QPoint();
    if (tapped)
        tap();
    endGrab();
    // The grab is ended before the view sees the tap.
    if (tapped && m_view)
        m_view->tappedOnCanvas(inView);
}

void LayerFrame::endGrab()
{
    m_grab = Grab::none;
    m_dragging = false;
    m_resizing = false;
    m_dragSelection.reset();
}

void LayerFrame::setBox(const LayerBox& b)
{
    m_layer->setLeft(b.left);
    m_layer->setTop(b.top);
    m_layer->setWidth(b.width);
    m_layer->setHeight(b.height);
    place();
}

void LayerFrame::tap()
{
    DesignerContext& context = m_canvas.designerContext();
    m_layer->setSelected(!m_layer->selected());
    if (!context.selectedWidgets)
        context.selectedWidgets = std::make_shared<SelectionMap>();
    SelectionMap& selected = *context.selectedWidgets;
    // An empty map is first filled from every layer of the form, with key 0 false as startDrag
    // also sets, before this layer's entry is flipped.
    if (selected.empty()) {
        selected[0] = false;
        for (const auto& layer : m_canvas.form()->layers())
            selected[layer->id()] = layer->selected();
    }
    selected[m_layer->id()] = m_layer->selected();
    m_canvas.store().add(ShowWidgetPropertiesEvent{m_canvas.formName(), m_layer->id()});
    setDrawnSelected(m_layer->selected());
    place();
}

void LayerFrame::startDrag()
{
    m_dragging = true;
    // Only a box drawn selected moves.
    m_dragMoves = m_drawnSelected;
    if (!m_dragMoves)
        return;
    // The selection is captured once: it is copied into the context, kept for the group events and
    // counted, so a drag acts on the same set throughout.
    auto map = std::make_shared<SelectionMap>();
    (*map)[0] = false;
    m_selectedAtDragStart = 0;
    for (const auto& layer : m_canvas.form()->layers()) {
        (*map)[layer->id()] = layer->selected();
        m_selectedAtDragStart += layer->selected() ? 1 : 0;
    }
    DesignerContext& context = m_canvas.designerContext();
    if (!context.selectedWidgets)
        context.selectedWidgets = std::make_shared<SelectionMap>();
    *context.selectedWidgets = *map;
    m_dragSelection = map;
    m_dragStartBox = box();
    // The drag follows the pointer from where it was pressed.
    m_lastPos = m_pressPos;
}

void LayerFrame::dragBy(const QPointF& step, const QPointF& sincePress)
{
    // With fewer than two layers selected, this frame moves itself by the whole offset from its
    // start box. Otherwise the store gets each step for the selection captured at drag start.
    if (m_selectedAtDragStart < 2) {
        setBox(dragAlone(m_dragStartBox, sincePress.x(), sincePress.y()));
        writeLayerGeometry(true);
        return;
    }
    m_canvas.store().add(ArrangeWidgetsEvent{m_dragSelection, step.x(), step.y(), std::nullopt});
}

void LayerFrame::resizeBy(const QPointF& sincePress)
{
    setBox(resizeByHandle(m_handle, m_dragStartBox, sincePress.x(), sincePress.y()));
    // Every resize step writes the record and asks for this widget's properties to be shown.
    writeLayerGeometry(true);
}
