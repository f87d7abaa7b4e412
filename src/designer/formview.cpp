/*
 * Draws one form and keeps the widgets over it in step with the designer store. In canvas mode,
 * while its tab is in front, the view keeps one LayerFrame per layer. It turns left drags into
 * rubber-band selection and taps into clearing the selection, and it reports selections and shown
 * properties to the store. In embedded mode it only draws plain widget views for a form nested
 * inside another. Every store state enters onState, which clears all child views once the
 * project's record under this name is no longer this one; otherwise it syncs the watermark, the
 * frames or views, the size and the background.
 */
#include "formview.h"

#include "canvasviewdialogs.h"
#include "designerviewnotice.h"
#include "layerframe.h"

#include "views/imagecache.h"
#include "views/imagefit.h"
#include "views/viewfactory.h"
#include "views/viewvalues.h"
#include "views/widgetview.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {
constexpr QRgb imageFill = 0xFF7C94B6;
constexpr QRgb noColour = 0xFFBDBDBD;

// A missing key gives the default, and a value that is not a finite number gives minFormSide;
// anything else is clamped between the limits. So an absent formWidth gives 600, while an
// unreadable one gives the minimum.
double side(const PropertyMap& map, const QString& key, double missing)
{
    const PropertyValue* v = map.find(key);
    if (!v)
        return missing;
    const auto d = v->toDouble();
    if (!d || !std::isfinite(*d))
        return FormView::minFormSide;
    return std::clamp(*d, FormView::minFormSide, FormView::maxFormSide);
}
} // namespace

FormView::FormView(FormRecordPtr form, DesignerStore& store, DesignerContext& context, CanvasSeams seams,
                   Mode mode, QWidget* parent)
    : FormView(form, form ? form->formName() : QString(), store, context, std::move(seams), mode, parent)
{
}

FormView::FormView(FormRecordPtr form, const QString& formName, DesignerStore& store,
                   DesignerContext& context, CanvasSeams seams, Mode mode, QWidget* parent)
    : QWidget(parent), m_form(std::move(form)), m_formName(formName), m_store(store), m_context(context),
      m_mode(mode)
{
    setObjectName(QStringLiteral("formView"));
    setAccessibleName(tr("Form %1").arg(m_formName));
    setFocusPolicy(mode == Mode::canvas ? Qt::ClickFocus : Qt::NoFocus);
    // An embedded form lets every mouse event pass through to the form that holds it.
    if (mode == Mode::embedded)
        setAttribute(Qt::WA_TransparentForMouseEvents);
    m_viewContext = makeViewContext(std::move(seams));
    if (m_form)
        m_form->addWatermarkIfEmpty();
    // Without a record, the view is a square of minFormSide on each side.
    const QSizeF size = m_form ? formSize(m_form->properties()) : QSizeF(minFormSide, minFormSide);
    setFixedSize(size.toSize());
    // A nested form is made while its container draws: show its widgets now,
    // not only from the next designer state on.
    if (mode == Mode::embedded && m_form && m_context.project()) {
        syncEmbeddedViews();
        refreshSizeAndBackground();
    }
    m_store.subscribe(this, [this](const DesignerStore::StatePtr& state) { onState(*state); });
}

FormView::~FormView() = default;

ViewContextPtr FormView::makeViewContext(CanvasSeams seams)
{
    auto context = std::make_shared<ViewContext>();
    context->embedded = m_mode == Mode::embedded;
    context->still = seams.still;
    context->formChain = seams.enclosingForms;
    context->formChain.append(m_formName);
    if (seams.embeddedFormsShown)
        context->embeddedFormsShown = seams.embeddedFormsShown;
    // Nested forms only draw, and carry the chain and the count on so that
    // none contains itself and all of them stay few.
    context->makeFormView = [this, seams, shown = context->embeddedFormsShown](
                                const FormRecordPtr& form, const QString& name, const QStringList& chain,
                                bool still, QWidget* parent) -> QWidget* {
        // Each nested form gets this view's seams, with the chain, the count and the still flag
        // replaced by the ones it is called with.
        CanvasSeams inner = seams;
        inner.enclosingForms = chain;
        inner.embeddedFormsShown = shown;
        inner.still = still;
        return new FormView(form, name, m_store, m_context, std::move(inner), Mode::embedded, parent);
    };
    // Only the canvas in front opens dialogs and asks for a redraw.
    if (m_mode == Mode::canvas) {
        // Dialogs given in the seams take precedence over the store-backed default.
        context->dialogs = seams.dialogs ? seams.dialogs : makeCanvasViewDialogs(m_store, seams.showMessage);
        context->reselectTab = [this] {
            if (isFront())
                m_store.add(SelectedTabChangedEvent{});
        };
    }
    // The message callback is moved only after the dialogs line above has used it.
    context->showMessage = std::move(seams.showMessage);
    context->now = std::move(seams.now);
    context->assetsDir = seams.assetsDir;
    // Edits go to this view's own form; only the form in front may send.
    context->sendEdit = [this](const QString& key, const PropertyValue& value, int widgetId) {
        if (m_mode == Mode::canvas && isFront())
            m_store.add(SetWidgetPropertyEvent{key, value, {m_formName, widgetId}});
    };
    DesignerContext* designer = &m_context;
    // Lookups go through the designer context at call time, so they see forms opened or replaced
    // later.
    context->findForm = [designer](const QString& name) { return designer->form(name); };
    context->currentForm = [designer] { return designer->currentForm(); };
    return context;
}

QSizeF FormView::formSize(const PropertyMap& properties)
{
    return {side(properties, QStringLiteral("formWidth"), 600.0),
            side(properties, QStringLiteral("formHeight"), 1020.0)};
}

bool FormView::isFront() const
{
    // Front means a canvas whose record is still the one the project holds under its name, and
    // whose name is the selected tab's title.
    if (m_mode != Mode::canvas || !m_form || m_context.form(m_formName) != m_form)
        return false;
    auto tab = m_context.selectedTab();
    return tab && tab->title == m_formName;
}

LayerFrame* FormView::frameOf(int layerId) const
{
    for (LayerFrame* frame : m_frames)
        if (frame->layer()->id() == layerId)
            return frame;
    return nullptr;
}

WidgetView* FormView::viewOf(int layerId) const
{
    // Canvas frames are searched before the embedded views.
    if (LayerFrame* frame = frameOf(layerId))
        return frame->view();
    for (const auto& [layer, view] : m_embeddedViews)
        if (layer->id() == layerId)
            return view;
    return nullptr;
}

std::optional<QRectF> FormView::band() const
{
    if (!m_bandActive)
        return std::nullopt;
    return bandRect(m_bandStart, m_bandCurrent);
}

void FormView::onState(const DesignerState& state)
{
    // Without an open project the view keeps its last picture.
    if (!m_context.project() || !m_form)
        return;
    // The record under this name was replaced or removed. Every child view is dropped, and nothing
    // is painted until a later state finds this record again.
    if (m_context.form(m_formName) != m_form) {
        clearAll();
        return;
    }
    m_showsNothing = false;
    if (m_mode == Mode::embedded)
        reactEmbedded(state);
    else
        reactOnCanvas(state);
}

void FormView::reactOnCanvas(const DesignerState& state)
{
    // Clearing the front flag makes the next state in front resync the frames, even if that state
    // is a selection change.
    if (!isFront()) {
        m_wasFront = false;
        return;
    }
    const bool becameFront = !m_wasFront;
    m_wasFront = true;
    const bool selectionState = std::holds_alternative<SelectionChangedState>(state);
    LayerFrame* started = nullptr;
    // Selection states skip the frame sync, except for the first state after the view becomes
    // front.
    if (!selectionState || becameFront)
        started = syncFrames();
    // A selection state copies each layer's flag; any other state resets every entry to false.
    for (const auto& layer : m_form->layers())
        m_selection[layer->id()] = selectionState ? layer->selected() : false;
    refreshSizeAndBackground();
    for (LayerFrame* frame : m_frames)
        frame->react(state);
    m_viewContext->bus->notify(viewNoticeOf(state));
    // Frames write their geometry when they start; the properties shown are
    // those of the last one started.
    if (started)
        m_store.add(ShowWidgetPropertiesEvent{m_formName, started->layer()->id()});
}

void FormView::reactEmbedded(const DesignerState& state)
{
    syncEmbeddedViews();
    refreshSizeAndBackground();
    m_viewContext->bus->notify(viewNoticeOf(state));
}

void FormView::syncWatermark()
{
    auto mark = m_form->watermark();
    // The watermark view is dropped when the form has lost its watermark or now has a different
    // one.
    if (m_watermark && (!mark || m_watermark->record() != mark)) {
        delete m_watermark;
        m_watermark = nullptr;
    }
    if (mark && !m_watermark) {
        m_watermark = createView(mark, m_viewContext, this);
        // The watermark ignores the mouse, fills the whole form and stays lowered under every
        // frame.
        m_watermark->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_watermark->show();
    }
    if (m_watermark) {
        m_watermark->setGeometry(rect());
        m_watermark->lower();
    }
}

LayerFrame* FormView::syncFrames()
{
    syncWatermark();
    const auto layers = m_form->layers();
    std::map<const WidgetLayer*, LayerFrame*> kept;
    std::vector<LayerFrame*> ordered;
    ordered.reserve(layers.size());
    LayerFrame* started = nullptr;
    for (const auto& layer : layers) {
        // Frames are matched to layers by record pointer. A matched entry is removed from the old
        // map, so whatever remains at the end belongs to layers that are gone.
        auto it = m_frameByLayer.find(layer.get());
        LayerFrame* frame = nullptr;
        if (it != m_frameByLayer.end()) {
            frame = it->second;
            m_frameByLayer.erase(it);
        } else {
            frame = new LayerFrame(layer, *this);
            frame->writeLayerGeometry(false);
            frame->show();
            // When several layers are new, the last frame made is the one returned.
            started = frame;
        }
        kept[layer.get()] = frame;
        ordered.push_back(frame);
    }
    for (auto& [layer, frame] : m_frameByLayer)
        delete frame;
    const bool orderChanged = ordered != m_frames;
    m_frameByLayer = std::move(kept);
    m_frames = std::move(ordered);
    // Raising each frame in layer order leaves the last layer on top; this is skipped when the
    // order has not changed.
    if (orderChanged)
        for (LayerFrame* frame : m_frames)
            frame->raise();
    return started;
}

void FormView::syncEmbeddedViews()
{
    syncWatermark();
    const auto layers = m_form->layers();
    std::map<const WidgetLayer*, WidgetView*> kept;
    for (const auto& layer : layers) {
        auto it = m_embeddedViews.find(layer.get());
        WidgetView* view = nullptr;
        if (it != m_embeddedViews.end()) {
            view = it->second;
            m_embeddedViews.erase(it);
        } else {
            view = createView(layer->child(), m_viewContext, this);
            // A layer whose child gives no view is skipped without an entry, so it is tried again
            // on the next sync.
            if (!view)
                continue;
            view->show();
        }
        // Negative sizes are taken as zero. Views follow their layer's geometry and order on every
        // sync, not only when they are new.
        view->setGeometry(
            QRectF(layer->left(), layer->top(), std::max(0.0, layer->width()), std::max(0.0, layer->height()))
                .toRect());
        view->raise();
        kept[layer.get()] = view;
    }
    for (auto& [layer, view] : m_embeddedViews)
        delete view;
    m_embeddedViews = std::move(kept);
}

void FormView::clearAll()
{
    // The flag makes repeated clears do nothing; onState lowers it once the form is found again.
    if (m_showsNothing)
        return;
    m_showsNothing = true;
    for (LayerFrame* frame : m_frames)
        delete frame;
    m_frames.clear();
    m_frameByLayer.clear();
    for (auto& [layer, view] : m_embeddedViews)
        delete view;
    m_embeddedViews.clear();
    delete m_watermark;
    m_watermark = nullptr;
    // Any press or band in progress is dropped along with the frames.
    m_bandActive = m_pressed = false;
    update();
}

FormView::Background FormView::background() const
{
    const PropertyMap& map = m_form->properties();
    Background b;
    b.showImage = ViewValues::flag(map, QStringLiteral("formShowbackgroundImage"));
    if (!b.showImage) {
        b.color = ViewValues::color(map, QStringLiteral("formBackgroundColor"), QColor::fromRgba(noColour));
        return b;
    }
    // When an image is shown, the fill colour is fixed and the stored colour is not read; the fit
    // defaults to contain.
    b.color = QColor::fromRgba(imageFill);
    b.fit = ViewValues::enumIndex(map, QStringLiteral("formbackgroundImageFitTo"), EnumType::ImageFitMode)
                .value_or(ImageFitMode::contain);
    const PropertyValue stored = map.value(QStringLiteral("formbackgroundMemoryImage"));
    if (auto image = stored.get<MemoryImage>())
        b.image = ImageCache::fromMemory(*image);
    // No image chosen, or one that does not decode: the shipped placeholder.
    if (b.image.isNull())
        b.image = ImageCache::fromFile(m_viewContext->assetPath(QStringLiteral("no_image.jpg")));
    return b;
}

void FormView::refreshSizeAndBackground()
{
    const QSize size = formSize(m_form->properties()).toSize();
    // The view is resized only on a change, and the watermark is kept covering the whole form.
    if (size != this->size()) {
        setFixedSize(size);
        if (m_watermark)
            m_watermark->setGeometry(rect());
    }
    Background next = background();
    // A repaint happens only when some part of the background differs.
    if (!(next == m_background)) {
        m_background = std::move(next);
        update();
    }
}

void FormView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A cleared view draws no fill, image or band.
    if (m_showsNothing)
        return;
    p.fillRect(rect(), m_background.color);
    if (m_background.showImage)
        drawFitted(p, QRectF(rect()), m_background.image, m_background.fit);
    // The band is drawn with a 2-pixel pen, which the ring in updateBandArea covers.
    if (m_bandActive) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(QColor::fromRgba(bandColor), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(bandRect(m_bandStart, m_bandCurrent));
    }
}

void FormView::mousePressEvent(QMouseEvent* event)
{
    // Ignored presses go on to whatever lies behind, so the viewer can pan on a left press the
    // canvas leaves.
    if (m_mode != Mode::canvas || event->button() != Qt::LeftButton || !isFront()) {
        event->ignore();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    m_pressed = true;
    m_bandActive = false;
    m_pressPos = event->position();
}

void FormView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return;
    const QPointF pos = event->position();
    if (!m_bandActive) {
        // Moves shorter than dragThreshold from the press stay a tap. Once past it, the band
        // starts at the press point, not at the current one.
        if (QLineF(m_pressPos, pos).length() < dragThreshold)
            return;
        m_bandActive = true;
        m_bandStart = m_bandCurrent = m_pressPos;
    }
    selectByBand(pos);
}

void FormView::mouseReleaseEvent(QMouseEvent* event)
{
    // The release of another button leaves a left press going.
    if (!m_pressed || event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    // With no band, the front check is made again, since the selected tab may have changed during
    // the press.
    if (m_bandActive)
        endBand();
    else if (isFront())
        tapOnEmptyCanvas();
}

void FormView::selectByBand(const QPointF& current)
{
    const QRectF before = bandRect(m_bandStart, m_bandCurrent);
    m_bandCurrent = current;
    const QRectF band = bandRect(m_bandStart, m_bandCurrent);
    for (LayerFrame* frame : m_frames) {
        // Every frame is reselected from scratch on each move, so shrinking the band deselects
        // widgets again.
        const bool selected = bandSelects(band, frame->shownBox());
        frame->layer()->setSelected(selected);
        m_selection[frame->layer()->id()] = selected;
    }
    updateBandArea(before);
    // This is sent with false on each move; endBand and a tap send the final selection with true.
    m_store.add(SelectionChangedEvent{m_selection, false});
}

void FormView::endBand()
{
    const QRectF before = bandRect(m_bandStart, m_bandCurrent);
    m_bandActive = false;
    // The points are reset before the repaint, so only the old outline is refreshed.
    m_bandStart = m_bandCurrent = QPointF();
    updateBandArea(before);
    m_store.add(SelectionChangedEvent{m_selection, true});
}

void FormView::tapOnEmptyCanvas()
{
    for (const auto& layer : m_form->layers()) {
        layer->setSelected(false);
        m_selection[layer->id()] = false;
    }
    m_store.add(SelectionChangedEvent{m_selection, true});
}

void FormView::updateBandArea(const QRectF& before)
{
    // Only the band's outline changes: repaint the old and the new outline.
    auto ring = [](const QRectF& r) {
        // The ring spans 2 pixels on each side of the outline. For example, a band at 10,10 sized
        // 100 by 50 repaints 8,8 sized 104 by 54, minus 12,12 sized 96 by 46.
        const QRect outer = r.toAlignedRect().adjusted(-2, -2, 2, 2);
        return QRegion(outer).subtracted(QRegion(outer.adjusted(4, 4, -4, -4)));
    };
    QRegion region = ring(before);
    // While the band lasts, the new outline is repainted as well as the old one.
    if (m_bandActive)
        region += ring(bandRect(m_bandStart, m_bandCurrent));
    update(region);
}
