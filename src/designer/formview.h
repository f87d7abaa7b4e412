#pragma once

#include "canvasgeometry.h"
#include "designerstore.h"

#include "views/viewcontext.h"

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

class LayerFrame;
class WidgetView;

// What the canvas hands on to the views it shows.
struct CanvasSeams {
    std::function<void(const QString&)> showMessage;
    std::function<QDateTime()> now;
    QString assetsDir;
    // The forms this one is drawn inside, outermost first (empty on a tab).
    QStringList enclosingForms;
    // The dialogs views open on the canvas; the real ones when empty.
    std::shared_ptr<ViewDialogs> dialogs;
    // The count of forms shown inside the tab's form, shared down the
    // nesting; a new one when empty.
    std::shared_ptr<int> embeddedFormsShown;
    // Drawn into a still picture (ViewContext::still).
    bool still = false;
};

// The view of one form: its background, then its widgets stacked in list
// order. On the design canvas each widget sits in a frame that selects, drags
// and resizes it, and a drag over the empty canvas draws the selection band.
// Only the form in front (the selected tab) reacts to designer states; an
// embedded form view (inside another widget) only draws.
class FormView : public QWidget {
    Q_OBJECT
public:
    enum class Mode { canvas, embedded };

    FormView(FormRecordPtr form, DesignerStore& store, DesignerContext& context, CanvasSeams seams = {},
             Mode mode = Mode::canvas, QWidget* parent = nullptr);
    // Shown under another name (an embedded copy takes the named form's
    // background and size).
    FormView(FormRecordPtr form, const QString& formName, DesignerStore& store, DesignerContext& context,
             CanvasSeams seams, Mode mode, QWidget* parent = nullptr);
    ~FormView() override;

    const QString& formName() const { return m_formName; }
    const FormRecordPtr& form() const { return m_form; }
    Mode mode() const { return m_mode; }
    DesignerStore& store() const { return m_store; }
    DesignerContext& designerContext() const { return m_context; }
    // The selected tab shows this form of the open project.
    bool isFront() const;

    // Frames in list order (canvas only).
    const std::vector<LayerFrame*>& frames() const { return m_frames; }
    LayerFrame* frameOf(int layerId) const;
    // The view of a layer's record (canvas or embedded).
    WidgetView* viewOf(int layerId) const;
    const SelectionMap& selectionMap() const { return m_selection; }
    std::optional<QRectF> band() const;
    const ViewContextPtr& viewContext() const { return m_viewContext; }

    // Sizes: "formWidth"/"formHeight"; 600 x 1020 when missing; anything not
    // finite or below the minimum draws at the minimum.
    static QSizeF formSize(const PropertyMap& properties);
    static constexpr double minFormSide = 20.0;
    static constexpr double maxFormSide = 16384.0;
    static constexpr QRgb bandColor = 0xFF4CAF50;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Background {
        bool showImage = false;
        QColor color;
        QPixmap image;
        int fit = 0;
        bool operator==(const Background& o) const
        {
            return showImage == o.showImage && color == o.color && fit == o.fit &&
                   image.cacheKey() == o.image.cacheKey();
        }
    };

    void onState(const DesignerState& state);
    void reactOnCanvas(const DesignerState& state);
    void reactEmbedded(const DesignerState& state);
    // Frames follow the form's widget list; gives the last frame made.
    LayerFrame* syncFrames();
    void syncEmbeddedViews();
    void syncWatermark();
    void clearAll();
    void refreshSizeAndBackground();
    Background background() const;
    void selectByBand(const QPointF& current);
    void endBand();
    void tapOnEmptyCanvas();
    void updateBandArea(const QRectF& before);
    ViewContextPtr makeViewContext(CanvasSeams seams);

    FormRecordPtr m_form;
    QString m_formName;
    DesignerStore& m_store;
    DesignerContext& m_context;
    Mode m_mode;
    ViewContextPtr m_viewContext;

    std::vector<LayerFrame*> m_frames;
    std::map<const WidgetLayer*, LayerFrame*> m_frameByLayer;
    std::map<const WidgetLayer*, WidgetView*> m_embeddedViews;
    WidgetView* m_watermark = nullptr;
    SelectionMap m_selection;
    Background m_background;
    bool m_wasFront = false;
    bool m_showsNothing = false;

    bool m_pressed = false;
    bool m_bandActive = false;
    QPointF m_pressPos;
    QPointF m_bandStart;
    QPointF m_bandCurrent;
};
