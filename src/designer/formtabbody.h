#pragma once

#include "formview.h"

#include <QGraphicsView>

#include <optional>

class QGraphicsProxyWidget;

// The content of one form tab: the tab's canvas in a pan-and-zoom viewer.
// The form stands centred (a form larger than the view shows its top-left
// part first, as a scroll area would, since new widgets go there).
// Ctrl+wheel zooms about the pointer, Ctrl+plus and Ctrl+minus about the
// middle of the view, Ctrl+0 puts the form back at full size and in its first
// place; the plain wheel scrolls. The middle button drags the form around
// anywhere, the left button wherever nothing in the scene takes the press
// (the area around the form).
// The canvas gets its mouse events in form coordinates, fractional when
// zoomed.
class FormTabBody : public QGraphicsView {
    Q_OBJECT
public:
    explicit FormTabBody(FormView* view, QWidget* parent = nullptr);
    FormView* formView() const { return m_view; }
    QGraphicsProxyWidget* proxy() const { return m_proxy; }

    static constexpr double minZoom = 0.25;
    static constexpr double maxZoom = 4.0;
    // One wheel notch or one key press.
    static constexpr double zoomStep = 1.25;
    // View pixels between the view's edge and a form larger than the view.
    static constexpr double edgePad = 20.0;

    double zoom() const { return m_zoom; }
    // Clamped to the limits; the point of the viewport `anchor` keeps showing
    // the same spot of the form (the middle of the view when none).
    void setZoom(double zoom, std::optional<QPointF> anchor = std::nullopt);
    void zoomIn() { setZoom(m_zoom * zoomStep); }
    void zoomOut() { setZoom(m_zoom / zoomStep); }
    // Full size, the form in its first place.
    void resetView();

    // Where a point of the form shows in the viewport, and back.
    QPointF viewportPointOf(const QPointF& formPoint) const;
    QPointF formPointAt(const QPointF& viewportPoint) const;
    // The point of the form at the middle of the view.
    QPointF centre() const { return m_centre; }
    bool isPanning() const { return m_panning; }

    // Fills the designer's tab-content seam: each new tab gets a body with a
    // canvas of its form.
    static void installFactory(DesignerStore& store, DesignerContext& context, CanvasSeams seams = {});

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void startPan(QMouseEvent* event);
    // Scene rectangle: the form with room around it, so that any edge of the
    // form can be brought to the middle of the view.
    void updateSceneRect();
    void showCentre();
    // The middle of the view while it follows the form.
    QPointF formPlaceCentre() const;
    void rememberCentre();
    bool takeZoomKey(const QKeyEvent* event);

    FormView* m_view;
    QGraphicsScene* m_scene;
    QGraphicsProxyWidget* m_proxy;
    double m_zoom = 1.0;
    QPointF m_centre;
    // Until the user moves the view, it keeps the form centred.
    bool m_followsForm = true;
    bool m_adjusting = false;
    bool m_panning = false;
    Qt::MouseButton m_panButton = Qt::NoButton;
    QPointF m_panLast;
};
