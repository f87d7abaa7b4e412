/*
 * Tests that drag a slider through the viewer at zooms 0.5, 1 and 2. They check where the value
 * tip stands, that a huge range still follows the pointer, and the precision and kind of a dragged
 * value. SliderCanvas adds one slider and converts between slider-local, form and screen points.
 * zoomAt resets the view first, so each zoom starts from the same view. Tests press, move and
 * release through mouse(), then read the stored widgetValue, the log and the recorded states.
 */
#include "viewerfixture.h"

#include "views/sliderview.h"
#include "views/viewvalues.h"

#include <QLabel>

namespace {

const double zooms[] = {0.5, 1.0, 2.0};

// A slider on the zoomed canvas, dragged with the pointer through the viewer.
class SliderCanvas : public ViewerFixture {
protected:
    // Sets the orientation before placing the slider, giving it a long axis in that direction, and
    // returns its view. The early null return lets the caller's ASSERT report the failure instead
    // of crashing.
    SliderView* addSlider(bool vertical)
    {
        auto layer = addWidget(WidgetType::sliderWidget);
        EXPECT_TRUE(layer);
        if (!layer)
            return nullptr;
        m_id = layer->id();
        layer->child()->properties().set("widgetIsVertical", vertical);
        if (vertical)
            place(layer, 500, 100, 100, 300);
        else
            place(layer, 100, 100, 300, 100);
        return static_cast<SliderView*>(canvas->viewOf(m_id));
    }
    // Resets before zooming so zooms do not build on each other, then zooms about the viewport
    // point of formPoint.
    void zoomAt(double zoom, QPointF formPoint)
    {
        body->resetView();
        body->setZoom(zoom, body->viewportPointOf(formPoint));
    }
    // Adds the view's offset inside the canvas to a point local to the slider, giving form
    // coordinates that at() and screenPointOf accept.
    QPointF formPointOf(const SliderView* view, QPointF local) const
    {
        return QPointF(view->mapTo(canvas, QPoint(0, 0))) + local;
    }
    // The thumb as the screen shows it.
    QRect thumbOnScreen(const SliderView* view) const
    {
        // The two corners are the thumb centre plus and minus its radius, mapped to the screen;
        // normalized gives a positive size whatever order the mapping leaves them in.
        const QPointF c = view->pointOf(view->value());
        const QPointF r(SliderView::thumbRadius, SliderView::thumbRadius);
        return QRect(screenPointOf(formPointOf(view, c - r)), screenPointOf(formPointOf(view, c + r)))
            .normalized();
    }
    // A visible tip window that shows a text.
    static QWidget* tipShowing(const QString& text)
    {
        // Returns the first visible top-level QLabel of tooltip window type whose text matches
        // exactly, or null if there is none.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* label = qobject_cast<QLabel*>(w);
                label && label->isVisible() && label->windowType() == Qt::ToolTip && label->text() == text)
                return label;
        return nullptr;
    }
    double stored(const SliderView* view) const
    {
        // Returns NaN when widgetValue is missing or not numeric, so an equality check fails
        // rather than passing on a default.
        return view->record()->properties().value("widgetValue").toDouble().value_or(NAN);
    }
    int m_id = 0;
};

TEST_F(SliderCanvas, TheValueTipStandsBesideTheThumbAtEveryZoom)
{
    // Each orientation adds a new slider, and the second iteration drives that new view.
    for (bool vertical : {false, true}) {
        SliderView* view = addSlider(vertical);
        ASSERT_TRUE(view);
        view->record()->properties().set("widgetValue", 80.0);
        view->redraw();
        for (double zoom : zooms) {
            SCOPED_TRACE(testing::Message() << "vertical " << vertical << " zoom " << zoom);
            const QPointF thumb = formPointOf(view, view->pointOf(80));
            zoomAt(zoom, thumb);
            // Presses on the thumb at 80 and moves to the point for 100. The tip must then show
            // "100" and stay clear of the thumb on screen.
            mouse(QEvent::MouseButtonPress, at(thumb), Qt::LeftButton, Qt::LeftButton);
            const QPointF next = formPointOf(view, view->pointOf(100));
            mouse(QEvent::MouseMove, at(next), Qt::NoButton, Qt::LeftButton);
            ASSERT_TRUE(view->isDragging());
            EXPECT_EQ(stored(view), 100.0);
            QWidget* tip = tipShowing("100");
            ASSERT_TRUE(tip);
            const QRect shown = tip->frameGeometry();
            const QRect knob = thumbOnScreen(view);
            EXPECT_FALSE(shown.intersects(knob))
                << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height() << " over "
                << knob.x() << "," << knob.y() << " " << knob.width() << "x" << knob.height();
            if (vertical) {
                // Beside it, level with it.
                EXPECT_TRUE(shown.right() < knob.left() || shown.left() > knob.right());
                // The 2-pixel tolerance on the centres allows for rounding between the zoomed form
                // and screen pixels.
                EXPECT_LE(std::abs(shown.center().y() - knob.center().y()), 2);
            } else {
                // Above it, centred on it.
                EXPECT_LT(shown.bottom(), knob.top());
                EXPECT_LE(std::abs(shown.center().x() - knob.center().x()), 2);
            }
            mouse(QEvent::MouseButtonRelease, at(next), Qt::LeftButton, Qt::NoButton);
            // The tip must be gone after release. The value goes back to 80 so the next zoom
            // presses on the thumb at the same place.
            EXPECT_FALSE(tipShowing("100"));
            view->record()->properties().set("widgetValue", 80.0);
            view->redraw();
        }
        body->resetView();
    }
}

TEST_F(SliderCanvas, AHugeRangeWithATinyStepFollowsThePointerAtEveryZoom)
{
    SliderView* view = addSlider(false);
    ASSERT_TRUE(view);
    PropertyMap& map = view->record()->properties();
    // A range of 1e300 with a step of 1e-300 checks that the position-to-value mapping stays
    // proportional at extreme scales.
    map.set("widgetMaxValue", 1e300);
    map.set("widgetStepSize", 1e-300);
    for (double zoom : zooms) {
        SCOPED_TRACE(zoom);
        map.set("widgetValue", 0.0);
        view->redraw();
        const QPointF start = formPointOf(view, view->pointOf(0));
        // Zooms about the value 5e299, the middle of the range. The quarter and middle targets are
        // then taken from the view's min and max ends, so they do not depend on pointOf near those
        // ends.
        zoomAt(zoom, formPointOf(view, view->pointOf(5e299)));
        const QPointF a = view->minEnd(), b = view->maxEnd();
        const QPointF middle = formPointOf(view, a + (b - a) * 0.5);
        const QPointF quarter = formPointOf(view, a + (b - a) * 0.25);
        mouse(QEvent::MouseButtonPress, at(start), Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, at(quarter), Qt::NoButton, Qt::LeftButton);
        // A 2% tolerance on the fraction of 1e300 absorbs pixel rounding: the quarter point must
        // read about 2.5e299.
        EXPECT_NEAR(stored(view) / 1e300, 0.25, 0.02);
        mouse(QEvent::MouseMove, at(middle), Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, at(middle), Qt::LeftButton, Qt::NoButton);
        EXPECT_NEAR(stored(view) / 1e300, 0.5, 0.02);
    }
}

// A drag at a fractional step writes the step's own decimals, in the kind
// the file gave the value, and sends that value with the drag's end.
TEST_F(SliderCanvas, ADraggedValueIsStoredAtTheStepsPrecisionInItsOwnKind)
{
    // Each case sets the range, the step and a starting value. The stored value must carry the
    // step's own decimals, so 1.15 is stored and not a float neighbour. A qint64 start with an
    // integer step stays qint64, as 50 to 70 shows. A qint64 start with step 0.25 becomes the
    // double 1.75. A double start stays double.
    const struct Case {
        double min, max, step;
        PropertyValue start;
        double target;
        PropertyValue stored;
    } cases[] = {
        {0, 1, 0.1, 0.5, 0.6, 0.6},
        {0, 1, 0.1, 0.5, 0.7, 0.7},
        {0.05, 2.05, 0.1, 1.05, 1.15, 1.15},
        {0, 3, 0.05, 1.5, 2.05, 2.05},
        {0, 100, 10.0, PropertyValue(qint64(50)), 70, PropertyValue(qint64(70))},
        {0, 2, 0.25, PropertyValue(qint64(1)), 1.75, 1.75},
        {0, 100, 10.0, 50.0, 70, 70.0},
    };
    SliderView* view = addSlider(false);
    ASSERT_TRUE(view);
    PropertyMap& map = view->record()->properties();
    for (const Case& c : cases) {
        for (double zoom : zooms) {
            SCOPED_TRACE(testing::Message() << c.step << " to " << c.target << " zoom " << zoom);
            map.set("widgetMinValue", c.min);
            map.set("widgetMaxValue", c.max);
            map.set("widgetStepSize", c.step);
            map.set("widgetValue", c.start);
            view->redraw();
            const QPointF from = formPointOf(view, view->pointOf(c.start.toDouble().value_or(0)));
            const QPointF to = formPointOf(view, view->pointOf(c.target));
            zoomAt(zoom, from);
            // Clears earlier states so last<WidgetPropertyChangedState> finds the one sent by this
            // drag's release.
            states.clear();
            mouse(QEvent::MouseButtonPress, at(from), Qt::LeftButton, Qt::LeftButton);
            // Moves to the midpoint first, so the drag passes through an intermediate value before
            // reaching the target.
            mouse(QEvent::MouseMove, (at(from) + at(to)) / 2, Qt::NoButton, Qt::LeftButton);
            mouse(QEvent::MouseMove, at(to), Qt::NoButton, Qt::LeftButton);
            EXPECT_EQ(map.value("widgetValue"), c.stored)
                << ViewValues::valueText(map.value("widgetValue")).toStdString();
            // Before release, the newest log line must already carry the stored value, formatted
            // by doubleText after "newValue-->".
            EXPECT_EQ(log.value(log.size() - 1),
                      "newValue-->" + doubleText(c.stored.toDouble().value_or(NAN)));
            mouse(QEvent::MouseButtonRelease, at(to), Qt::LeftButton, Qt::NoButton);
            // The release sends one property-changed state, and its value must equal the stored
            // value, kind included.
            const auto* sent = last<WidgetPropertyChangedState>();
            ASSERT_TRUE(sent);
            EXPECT_EQ(sent->value, c.stored);
        }
    }
    body->resetView();
}

} // namespace
