#pragma once

#include "canvasgeometry.h"
#include "designerstates.h"

#include "model/widgetlayer.h"

#include <QWidget>

#include <optional>

class FormView;
class WidgetView;

// The frame of one layer on the design canvas: the widget's box with its
// selection border around the widget's view, and eight invisible round
// handles on its corners and edge middles. The frame's own area reaches 10
// pixels past the box, masked to the box and the handles.
class LayerFrame : public QWidget {
    Q_OBJECT
public:
    LayerFrame(WidgetLayerPtr layer, FormView& canvas);

    const WidgetLayerPtr& layer() const { return m_layer; }
    WidgetView* view() const { return m_view; }
    bool drawnSelected() const { return m_drawnSelected; }
    // The layer's box; a hidden pop-up stands one height above the form.
    LayerBox box() const;
    LayerBox shownBox() const;
    bool isHidden() const;

    // One designer state, for the form in front.
    void react(const DesignerState& state);
    // Layer geometry into the record; with notify, asks for its properties.
    void writeLayerGeometry(bool notify);
    // Places the box, the handles and the view from the layer.
    void place();

    static constexpr QRgb selectedColor = 0xFF4CAF50;
    static constexpr QRgb normalColor = 0xFF000000;
    static constexpr int selectedBorder = 3;
    static constexpr int normalBorder = 1;
    // Which handle, if any, lies under a point of the frame's own area.
    std::optional<ResizeHandle> handleAt(const QPointF& local) const;
    // Strictly inside the box, in the frame's own coordinates.
    bool insideBody(const QPointF& local) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Grab { none, body, handle };

    int recordWidgetId() const;
    void takeOwnEdit(const WidgetPropertyChangedState& state);
    void takeArrangement(const WidgetsArrangedState& state);
    void setBox(const LayerBox& box);
    void tap();
    void endGrab();
    void startDrag();
    // One pointer step of a drag, and the pointer's whole way since the press.
    void dragBy(const QPointF& step, const QPointF& sincePress);
    // The pointer's whole way since the press on a handle.
    void resizeBy(const QPointF& sincePress);
    void updateMask(const QSize& bodySize);
    QPointF canvasPos(const QMouseEvent* event) const;
    void setDrawnSelected(bool selected);

    WidgetLayerPtr m_layer;
    FormView& m_canvas;
    WidgetView* m_view = nullptr;
    bool m_drawnSelected = false;
    QSize m_maskedSize;

    Grab m_grab = Grab::none;
    ResizeHandle m_handle = ResizeHandle::upLeft;
    bool m_dragging = false;
    bool m_dragMoves = false;
    // A handle press over the box waits for a drag before it resizes.
    bool m_resizing = false;
    QPointF m_pressPos;
    QPointF m_lastPos;
    int m_selectedAtDragStart = 0;
    // The box at the press (a resize) or at the start of a drag.
    LayerBox m_dragStartBox;
    SharedSelection m_dragSelection;
};
