/*
 * Previews a pop-up container: each form named in the list is embedded as a child view with its
 * own SlideController, and the stored visible number (1-based, 0 for none) picks which one slides
 * into the box. A 16 ms clock drives the running controllers through tick, and each controller's
 * changed signal moves the views through placePopUps along the eased offset. A switch runs in two
 * phases held in m_phase: the shown pop-up slides out, afterSlideOut starts the requested one, and
 * afterSlideIn sets m_shown and catches up with any request made meanwhile. An Overlay child draws
 * the close mark and dashed border above the pop-ups.
 */
#include "popupcontainerview.h"

#include "embeddedform.h"
#include "slidecontroller.h"
#include "viewvalues.h"

#include "uikit/icons.h"

#include <QPainter>
#include <QTimer>

#include <cmath>

using namespace ViewValues;

namespace {
const QString keyList = QStringLiteral("widgetListOfPopUpForms");
const QString keyVisible = QStringLiteral("widgetInitialPopUpVisible");
const QString keyDirection = QStringLiteral("widgetSlideDirection");
const QString keyCross = QStringLiteral("widgetUseCrossButtonToClose");
const QString keyViews = QStringLiteral("widgetListOfPopUps");
// About 60 ticks a second.
constexpr int frameMs = 16;
} // namespace

// The close mark and the dashed border, drawn over the pop-ups.
class PopUpContainerView::Overlay : public QWidget {
public:
    explicit Overlay(PopUpContainerView* owner) : QWidget(owner), m_owner(owner)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (m_owner->showsCloseMark()) {
            // Without an icon font the close mark is two crossed lines inset 4 pixels in the
            // corner square.
            const QString family = iconFontFamily();
            const QRect corner(width() - closeGlyphSize - 2, 2, closeGlyphSize, closeGlyphSize);
            if (family.isEmpty()) {
                p.setPen(QPen(Qt::black, 2));
                p.drawLine(corner.topLeft() + QPoint(4, 4), corner.bottomRight() - QPoint(4, 4));
                p.drawLine(corner.topRight() + QPoint(-4, 4), corner.bottomLeft() + QPoint(4, -4));
            } else {
                QFont font(family);
                font.setPixelSize(closeGlyphSize);
                p.setFont(font);
                p.setPen(Qt::black);
                p.drawText(corner, Qt::AlignCenter, QString(QChar(closeGlyph)));
            }
        }
        QPen dashed(QColor::fromRgba(borderColor), 1);
        dashed.setDashPattern({8, 4});
        p.setPen(dashed);
        p.setBrush(Qt::NoBrush);
        // The half-pixel inset puts the 1-pixel pen on pixel centres, so the whole border stays
        // inside the widget.
        p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    PopUpContainerView* m_owner;
};

PopUpContainerView::PopUpContainerView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent)
    : WidgetView(std::move(record), std::move(context), parent)
{
    // Previews only: taps reach the canvas frame beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // This curve maps a controller's value to slide progress; popUpPosition uses one minus it as
    // the part still away.
    m_curve.setType(QEasingCurve::BezierSpline);
    m_curve.addCubicBezierSegment(QPointF(0.4, 0.0), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
    m_overlay = new Overlay(this);
    m_clock.setInterval(frameMs);
    connect(&m_clock, &QTimer::timeout, this, &PopUpContainerView::tick);
    m_background = color(properties(), QStringLiteral("widgetBackgroundColor"));
    buildPopUpLayers();
    // At construction a stored number in range slides that pop-up straight in, without the switch
    // phases.
    const int v = requestedValue();
    if (v >= 1 && v <= int(m_popUps.size()))
        runController(m_popUps[size_t(v - 1)].controller, true);
    listen();
}

PopUpContainerView::~PopUpContainerView()
{
    clearPopUps();
}

// The unit direction a hidden pop-up sits away from the box, e.g. down gives (0, -1), above the
// box; any other value puts it below.
QPointF PopUpContainerView::slideStartOffset(int direction)
{
    switch (direction) {
    case SlideDirection::down:
        return {0, -1};
    case SlideDirection::left:
        return {-1, 0};
    case SlideDirection::right:
        return {1, 0};
    default:
        return {0, 1};
    }
}

// Truncates toward zero and clamps before the cast, so 2.9 gives 2, -0.5 gives 0 and 1e12 gives
// 1000000, within int range.
int PopUpContainerView::requestedValue() const
{
    const double v = numberOr(properties(), keyVisible, 0.0);
    return int(std::clamp(std::trunc(v), -1.0e6, 1.0e6));
}

// Resetting the phase drops any switch in progress; the controllers deleted here take their
// single-shot finished connections with them.
void PopUpContainerView::clearPopUps()
{
    m_phase = Phase::none;
    for (PopUp& p : m_popUps) {
        delete p.view;
        delete p.controller;
    }
    m_popUps.clear();
}

void PopUpContainerView::buildPopUpLayers()
{
    const PropertyMap& map = properties();
    m_offset = slideStartOffset(enumIndex(map, keyDirection, EnumType::SlideDirection).value_or(0));
    m_closeMark = flag(map, keyCross);
    // An empty list drops the old pop-ups too, so that a switch then finds
    // nothing to show.
    clearPopUps();
    // Only forms that were embedded get a "Snapshot" name, in list order.
    auto names = std::make_shared<PropertyList>();
    for (const QString& name : texts(map, keyList)) {
        QWidget* view = embedForm(context(), name, this);
        if (!view)
            continue;
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* controller = new SlideController(slideMs, this);
        connect(controller, &SlideController::changed, this, &PopUpContainerView::placePopUps);
        m_popUps.push_back({name, view, controller});
        names->emplace_back(name + QStringLiteral("Snapshot"));
        view->show();
    }
    record()->properties().set(keyViews, names);
    // A stored number beyond the list shows none; a shown index beyond it
    // would refuse every later switch as out of range.
    const int v = requestedValue();
    // An out-of-range number leaves index 0 as shown, so a later switch still passes its range
    // check.
    m_shown = v >= 1 && v <= int(m_popUps.size()) ? v - 1 : 0;
    placePopUps();
    m_overlay->raise();
    m_overlay->update();
    update();
}

// Offset times size times the part still away: a 300-wide view sliding left at controller value 0
// sits at x = -300, fully outside, and at value 1 at the origin.
QPoint PopUpContainerView::popUpPosition(std::size_t index) const
{
    if (index >= m_popUps.size() || !m_popUps[index].view)
        return {};
    const QWidget* view = m_popUps[index].view;
    const double away = 1.0 - m_curve.valueForProgress(m_popUps[index].controller->value());
    return QPointF(m_offset.x() * view->width() * away, m_offset.y() * view->height() * away).toPoint();
}

void PopUpContainerView::placePopUps()
{
    for (std::size_t i = 0; i < m_popUps.size(); ++i) {
        QWidget* view = m_popUps[i].view;
        if (!view)
            continue;
        // A form view takes its form's size; the placeholder fills the box.
        if (qobject_cast<NestedFormPlaceholder*>(view))
            view->resize(size());
        view->move(popUpPosition(i));
        // Out of sight is out of sight, whatever the container's size.
        view->setVisible(m_popUps[i].controller->value() > 0.0);
    }
}

// In a still context the whole slide is advanced at once. The clock starts only when the
// controller is still running, the timer is enabled and the clock is idle, and m_elapsed restarts
// with it so the first tick measures from now.
void PopUpContainerView::runController(SlideController* controller, bool forward)
{
    if (!controller)
        return;
    if (forward)
        controller->forward();
    else
        controller->backward();
    // A still picture is taken at once: the slide is over before it.
    if (context().still)
        controller->advance(slideMs);
    if (controller->isRunning() && m_timerEnabled && !m_clock.isActive()) {
        m_elapsed.start();
        m_clock.start();
    }
}

// Disabling stops the clock; enabling does not start it again by itself, only the next
// runController does.
void PopUpContainerView::setAnimationTimerEnabled(bool enabled)
{
    m_timerEnabled = enabled;
    if (!enabled)
        m_clock.stop();
}

void PopUpContainerView::tick()
{
    // The real time since the last tick is used instead of frameMs, so a late tick moves the
    // slides further and they keep their length.
    const int ms = int(m_elapsed.restart());
    advanceAnimations(ms);
    bool running = false;
    for (const PopUp& p : m_popUps)
        running = running || p.controller->isRunning();
    if (!running)
        m_clock.stop();
}

void PopUpContainerView::advanceAnimations(int ms)
{
    // Copies: a finished slide may start the next one.
    std::vector<SlideController*> running;
    for (const PopUp& p : m_popUps)
        if (p.controller->isRunning())
            running.push_back(p.controller);
    for (SlideController* c : running)
        c->advance(ms);
}

void PopUpContainerView::ownPropertyChanged(const ViewNotice& notice)
{
    const QString& name = notice.propertyName;
    if (name == keyVisible) {
        // With 0 the shown pop-up slides back only when no switch is running; during a switch
        // afterSlideIn reads the 0 and hides it then.
        if (requestedValue() == 0) {
            if (!m_popUps.empty() && m_phase == Phase::none && size_t(m_shown) < m_popUps.size())
                runController(m_popUps[size_t(m_shown)].controller, false);
            return;
        }
        switchPopUp();
    } else if (name == keyList || name == keyCross) {
        // A list or close-mark change rebuilds and shows the requested pop-up; a direction change
        // only rebuilds, starting no slide.
        buildPopUpLayers();
        showRequestedAfterBuild();
    } else if (name == keyDirection) {
        buildPopUpLayers();
    }
    // widgetPopUpHide: the canvas frame moves the container by itself.
}

void PopUpContainerView::showRequestedAfterBuild()
{
    const int v = requestedValue();
    if (v >= 1 && v <= int(m_popUps.size())) {
        runController(m_popUps[size_t(v - 1)].controller, true);
        return;
    }
    m_shown = 0;
    record()->properties().set(keyVisible, 0);
}

void PopUpContainerView::switchPopUp()
{
    // A request during a switch retargets it: the running switch reads the
    // request again when its slide ends.
    if (m_phase != Phase::none)
        return;
    const int requested = requestedValue() - 1;
    const int n = int(m_popUps.size());
    // With 2 pop-ups a request of 3 is refused; the message is queued with zero delay and captures
    // the context pointer, not the view.
    if (requested < 0 || requested >= n || m_shown < 0 || m_shown >= n) {
        const ViewContextPtr ctx = contextPtr();
        QTimer::singleShot(0, this, [ctx] { ctx->message(outOfRangeText); });
        return;
    }
    m_phase = Phase::slidingOut;
    SlideController* out = m_popUps[size_t(m_shown)].controller;
    // Single-shot, so each switch adds exactly one call that does not pile up on the controller.
    connect(out, &SlideController::finished, this, &PopUpContainerView::afterSlideOut,
            Qt::SingleShotConnection);
    runController(out, false);
}

void PopUpContainerView::afterSlideOut()
{
    // Read again at the end of the slide-out: this is where a request made meanwhile takes effect.
    const int requested = requestedValue() - 1;
    if (m_phase != Phase::slidingOut)
        return;
    // A request that became 0 or out of range ends the switch with nothing slid in and m_shown
    // unchanged.
    if (requested < 0 || requested >= int(m_popUps.size())) {
        m_phase = Phase::none;
        return;
    }
    m_phase = Phase::slidingIn;
    m_slidingIn = requested;
    SlideController* in = m_popUps[size_t(requested)].controller;
    connect(
        in, &SlideController::finished, this, [this, requested] { afterSlideIn(requested); },
        Qt::SingleShotConnection);
    runController(in, true);
}

void PopUpContainerView::afterSlideIn(int index)
{
    if (m_phase != Phase::slidingIn)
        return;
    m_phase = Phase::none;
    m_shown = index;
    // Asked for another one meanwhile: one more switch, after this one.
    const int v = requestedValue();
    // E.g. a request for 3 while 2 slides in: m_shown becomes 1, then 2 slides out and 3 slides
    // in.
    if (v == 0)
        runController(m_popUps[size_t(index)].controller, false);
    else if (v - 1 != index)
        switchPopUp();
}

void PopUpContainerView::refresh()
{
    // Repaints only when the colour changed.
    const QColor background = color(properties(), QStringLiteral("widgetBackgroundColor"));
    if (background != m_background) {
        m_background = background;
        update();
    }
}

void PopUpContainerView::resizeEvent(QResizeEvent*)
{
    m_overlay->setGeometry(rect());
    placePopUps();
}

// The background is always filled; the framed box and emptyText appear only when no pop-up was
// embedded.
void PopUpContainerView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_background);
    if (!m_popUps.empty())
        return;
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.fillRect(box, QColor::fromRgba(emptyFill));
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(box);
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, emptyText);
}
