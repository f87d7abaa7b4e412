#include "viewerfixture.h"

#include "model/chartwidgets.h"
#include "views/cartesianchartview.h"
#include "views/journaltableview.h"
#include "views/objecttablegrid.h"
#include "views/objecttableview.h"
#include "views/periodbuttonrow.h"

#include <QChartView>
#include <QPushButton>
#include <QTableView>

#include <QGraphicsProxyWidget>
#include <QScrollBar>
#include <QTest>

#include <cmath>

namespace {

class FormTabBodyTest : public ViewerFixture {};

TEST_F(FormTabBodyTest, ADragOfOneWidgetStaysInWholeFormPixelsAtEachZoom)
{
    struct Case {
        double zoom;
        std::vector<QPoint> steps; // viewport pixels
        double left1, top1, left2, top2;
    } cases[] = {
        // Full size: the canvas rules as they are.
        {1.0, {{3, 2}, {3, 1}}, 303, 302, 306, 303},
        // Twice the size: 5 x 3 pixels are 2.5 x 1.5 in the form, truncated.
        {2.0, {{5, 3}, {6, 4}}, 303, 301, 306, 303},
    };
    for (const auto& c : cases) {
        body->resetView();
        auto w = addWidget(WidgetType::labelWidget);
        place(w, 300.7, 300.2, 100, 50);
        body->setZoom(c.zoom, body->viewportPointOf({350, 320}));
        tap(at({350, 320}));
        ASSERT_TRUE(w->selected()) << c.zoom;
        const QPoint start = at({350, 320});
        dragBy(start, {c.steps[0]});
        EXPECT_EQ(w->left(), c.left1) << c.zoom;
        EXPECT_EQ(w->top(), c.top1) << c.zoom;
        dragBy(at({w->left() + 50, w->top() + 20}), {c.steps[1]});
        EXPECT_EQ(w->left(), c.left2) << c.zoom;
        EXPECT_EQ(w->top(), c.top2) << c.zoom;
        EXPECT_EQ(number(w, "widgetLeft"), c.left2);
        EXPECT_EQ(number(w, "widgetTop"), c.top2);
        auto shown = last<PropertiesShownState>();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->widget, w->child());
        run(ClipboardEvent{KeybShortcat::del});
        ASSERT_TRUE(canvas->frames().empty());
    }
}

// How many points of one side of a box, as the viewport shows it, have no
// frame pixel within a pixel of the side (its two ends left out).
int gapsAlong(const QImage& shot, QPoint from, QPoint to)
{
    const bool across = from.y() == to.y();
    const int length = across ? to.x() - from.x() : to.y() - from.y();
    int gaps = 0;
    for (int i = 2; i <= length - 2; ++i) {
        bool drawn = false;
        for (int off = -1; off <= 1 && !drawn; ++off) {
            const QPoint p =
                across ? QPoint(from.x() + i, from.y() + off) : QPoint(from.x() + off, from.y() + i);
            drawn = shot.valid(p) && qGray(shot.pixel(p)) < 0x60;
        }
        gaps += drawn ? 0 : 1;
    }
    return gaps;
}

// A label leaves its box clear, so its thin frame is all that shows of it:
// zoomed out, every side is still one whole line.
TEST_F(FormTabBodyTest, FramesShowWholeSidesAtEveryZoom)
{
    auto even = addWidget(WidgetType::labelWidget);
    auto odd = addWidget(WidgetType::labelWidget);
    place(even, 100.0, 100.0, 150, 50);
    place(odd, 293.0, 177.0, 97, 33);
    for (double zoom : {0.25, 0.4, 0.512, 0.64, 0.8, 1.0}) {
        body->resetView();
        body->setZoom(zoom, at({250, 150}));
        flush();
        const QImage shot = body->viewport()->grab().toImage();
        if (const QString folder = qEnvironmentVariable("HMI_FRAME_SHOTS"); !folder.isEmpty())
            shot.save(QStringLiteral("%1/frames-%2.png").arg(folder).arg(qRound(zoom * 100)));
        for (const auto& layer : {even, odd}) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << ", widget " << layer->id());
            // The outermost screen pixels the box covers.
            const QPoint tl = at({layer->left(), layer->top()});
            const QPoint br =
                body->viewportPointOf({layer->left() + layer->width(), layer->top() + layer->height()})
                    .toPoint() -
                QPoint(1, 1);
            EXPECT_EQ(gapsAlong(shot, tl, {br.x(), tl.y()}), 0) << "top";
            EXPECT_EQ(gapsAlong(shot, {tl.x(), br.y()}, br), 0) << "bottom";
            EXPECT_EQ(gapsAlong(shot, tl, {tl.x(), br.y()}), 0) << "left";
            EXPECT_EQ(gapsAlong(shot, {br.x(), tl.y()}, br), 0) << "right";
        }
    }
}

TEST_F(FormTabBodyTest, SlowDragsStillMoveWhenZoomedIn)
{
    // At 2x each pixel is half a form pixel; the canvas adds the way up
    // before it cuts it, so half pixels still move and resize.
    auto w = addWidget(WidgetType::labelWidget);
    place(w, 300, 300, 100, 50);
    body->setZoom(2.0, body->viewportPointOf({350, 320}));
    tap(at({350, 320}));
    ASSERT_TRUE(w->selected());
    dragBy(at({350, 320}), {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {0, 1}, {0, 1}});
    EXPECT_EQ(w->left(), 303.0);
    EXPECT_EQ(w->top(), 301.0);

    // The right handle, one pixel at a time: two pixels widen it by one.
    place(w, 300, 300, 30, 40);
    dragBy(at(handleCentre(ResizeHandle::right, canvas->frameOf(w->id())->box())),
           {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}});
    EXPECT_EQ(canvas->frameOf(w->id())->box(), (LayerBox{300, 300, 34, 40}));
}

TEST_F(FormTabBodyTest, HandlesResizeByTheirRulesThroughTheZoom)
{
    auto w = addWidget(WidgetType::labelWidget);
    struct Case {
        double zoom;
        ResizeHandle handle;
        QPoint move; // viewport pixels
        LayerBox expected;
    } cases[] = {
        {1.0, ResizeHandle::downRight, {10, 6}, {292, 292, 46, 56}},
        {2.0, ResizeHandle::downRight, {20, 12}, {292, 292, 46, 56}},
        {2.0, ResizeHandle::left, {80, 0}, {340, 300, 10, 40}},
        {2.0, ResizeHandle::up, {0, -10}, {300, 295, 30, 45}},
        // 7 pixels are 3.5 in the form: the step is truncated.
        {2.0, ResizeHandle::down, {0, 7}, {300, 300, 30, 43}},
        {0.5, ResizeHandle::right, {5, 0}, {300, 300, 40, 40}},
    };
    for (const auto& c : cases) {
        body->resetView();
        place(w, 300, 300, 30, 40);
        const QPointF handle = handleCentre(c.handle, canvas->frameOf(w->id())->box());
        body->setZoom(c.zoom, body->viewportPointOf(handle));
        dragBy(at(handle), {c.move});
        const LayerBox got = canvas->frameOf(w->id())->box();
        EXPECT_EQ(got, c.expected) << c.zoom << " " << int(c.handle) << ": " << got.left << "," << got.top
                                   << " " << got.width << "x" << got.height;
        EXPECT_EQ(number(w, "widgetWidth"), c.expected.width);
        EXPECT_EQ(number(w, "widgetTop"), c.expected.top);
    }
}

TEST_F(FormTabBodyTest, BandSelectsThroughTheZoom)
{
    auto a = addWidget(WidgetType::labelWidget);
    auto b = addWidget(WidgetType::labelWidget);
    place(a, 300, 300, 50, 50);
    place(b, 420, 300, 50, 50);
    body->setZoom(2.0, body->viewportPointOf({340, 290}));
    // From (340, 290) to (380, 320) in the form: over a only.
    dragBy(at({340, 290}), {{40, 30}, {40, 30}});
    EXPECT_TRUE(a->selected());
    EXPECT_FALSE(b->selected());
    EXPECT_FALSE(canvas->band());
    auto final = last<SelectionChangedState>();
    ASSERT_TRUE(final);
    EXPECT_TRUE(final->final);
}

TEST_F(FormTabBodyTest, ZoomStaysWithinItsLimits)
{
    EXPECT_EQ(body->zoom(), 1.0);
    body->setZoom(100.0);
    EXPECT_EQ(body->zoom(), FormTabBody::maxZoom);
    body->setZoom(0.0);
    EXPECT_EQ(body->zoom(), FormTabBody::minZoom);
    body->setZoom(std::nan(""));
    EXPECT_EQ(body->zoom(), FormTabBody::minZoom);

    const QPoint pointer(300, 250);
    body->resetView();
    const QPointF under = body->formPointAt(pointer);
    for (int i = 0; i < 3; ++i)
        wheel(pointer, 120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(body->zoom(), std::pow(FormTabBody::zoomStep, 3));
    // The spot under the pointer stays there (to a view pixel).
    EXPECT_NEAR(body->viewportPointOf(under).x(), pointer.x(), 1.0);
    EXPECT_NEAR(body->viewportPointOf(under).y(), pointer.y(), 1.0);
    for (int i = 0; i < 20; ++i)
        wheel(pointer, 120, Qt::ControlModifier);
    EXPECT_EQ(body->zoom(), FormTabBody::maxZoom);
    for (int i = 0; i < 40; ++i)
        wheel(pointer, -120, Qt::ControlModifier);
    EXPECT_EQ(body->zoom(), FormTabBody::minZoom);

    // The plain wheel scrolls and leaves the zoom.
    body->resetView();
    const int before = body->verticalScrollBar()->value();
    wheel(pointer, -120, Qt::NoModifier);
    EXPECT_GT(body->verticalScrollBar()->value(), before);
    EXPECT_EQ(body->zoom(), 1.0);

    // The keys: in and out come back to exactly full size; Ctrl+0 from anywhere.
    QTest::keyClick(body, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(body->zoom(), FormTabBody::zoomStep);
    QTest::keyClick(body, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(body->zoom(), 1.0);
    QTest::keyClick(body, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(body, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(body->zoom(), 1.0);
    QTest::keyClick(body, Qt::Key_Minus);
    EXPECT_EQ(body->zoom(), 1.0);
}

TEST_F(FormTabBodyTest, FormStandsCentredOrShowsItsTopLeftFirst)
{
    const QPointF middle = QRectF(body->viewport()->rect()).center();
    // 1200 x 800 in a smaller view: the top-left corner, a little way in.
    ASSERT_GT(canvas->width(), body->viewport()->width());
    EXPECT_NEAR(body->viewportPointOf({0, 0}).x(), FormTabBody::edgePad, 1.0);
    EXPECT_NEAR(body->viewportPointOf({0, 0}).y(), FormTabBody::edgePad, 1.0);

    // A form that fits stands in the middle, also after it changes size.
    context.currentForm()->properties().set("formWidth", 300.0);
    context.currentForm()->properties().set("formHeight", 200.0);
    run(SelectionChangedEvent{{}, true});
    ASSERT_EQ(canvas->size(), QSize(300, 200));
    EXPECT_EQ(body->proxy()->size(), QSizeF(300, 200));
    EXPECT_NEAR(body->viewportPointOf({150, 100}).x(), middle.x(), 1.0);
    EXPECT_NEAR(body->viewportPointOf({150, 100}).y(), middle.y(), 1.0);

    // Zoomed about the middle, it stays there; Ctrl+0 brings back full size.
    body->setZoom(3.0);
    EXPECT_NEAR(body->viewportPointOf({150, 100}).x(), middle.x(), 1.0);
    body->resetView();
    EXPECT_NEAR(body->viewportPointOf({150, 100}).y(), middle.y(), 1.0);
}

TEST_F(FormTabBodyTest, MiddleButtonAndTheAreaAroundTheFormPan)
{
    auto w = addWidget(WidgetType::labelWidget);
    place(w, 300, 300, 100, 50);
    states.clear();

    // The middle button over a widget drags the view, not the widget.
    const QPoint from = at({350, 320});
    dragBy(from, {{-30, -20}, {-20, -10}}, Qt::MiddleButton);
    EXPECT_FALSE(body->isPanning());
    EXPECT_NEAR(body->viewportPointOf({350, 320}).x(), from.x() - 50, 1.0);
    EXPECT_NEAR(body->viewportPointOf({350, 320}).y(), from.y() - 30, 1.0);
    EXPECT_EQ(w->left(), 300.0);
    EXPECT_FALSE(w->selected());
    EXPECT_TRUE(states.empty());

    // The left button on the area around the form drags it as well.
    body->resetView();
    const QPoint outside(5, 300); // left of the form's edge
    ASSERT_LT(body->formPointAt(outside).x(), 0.0);
    dragBy(outside, {{40, 0}, {40, 10}});
    EXPECT_NEAR(body->viewportPointOf({0, 0}).x(), FormTabBody::edgePad + 80, 1.0);
    EXPECT_NEAR(body->viewportPointOf({0, 0}).y(), FormTabBody::edgePad + 10, 1.0);
    EXPECT_TRUE(states.empty());

    // The left button on the form draws the band instead.
    dragBy(at({500, 500}), {{20, 20}});
    EXPECT_GT(countOf<SelectionChangedState>(), 0);
    EXPECT_NEAR(body->viewportPointOf({0, 0}).x(), FormTabBody::edgePad + 80, 1.0);
}

// Pressable views take a tap inside their box less a 5 pixel rim; the rim
// belongs to the frame, and a widget moves only while a button is held on it.
TEST_F(FormTabBodyTest, PressableViewsLeaveTheirRimToTheFrameAndNeverDragUnheld)
{
    for (WidgetType kind : {WidgetType::buttonWidget, WidgetType::popUpPointerWidget}) {
        SCOPED_TRACE(int(kind));
        body->resetView();
        auto w = addWidget(kind);
        place(w, 100, 100, 150, 100);
        const auto left = [&] { return w->left(); };
        const auto top = [&] { return w->top(); };
        auto hoverAcross = [&] {
            for (QPointF p : {QPointF(180, 160), QPointF(200, 170), QPointF(230, 190), QPointF(320, 260)})
                mouse(QEvent::MouseMove, at(p), Qt::NoButton, Qt::NoButton);
        };

        // Selected by its frame line, then tapped in its middle.
        tap(at({100, 125}));
        ASSERT_TRUE(w->selected());
        tap(at({175, 150}));
        EXPECT_TRUE(w->selected()) << "a tap on the press area is the view's";
        hoverAcross();
        EXPECT_EQ(left(), 100.0);
        EXPECT_EQ(top(), 100.0);

        // The rim selects and drags.
        tap(at({103, 125}));
        EXPECT_FALSE(w->selected());
        tap(at({140, 197}));
        EXPECT_TRUE(w->selected());
        dragBy(at({247, 125}), {{10, 5}, {20, 15}});
        EXPECT_EQ(left(), 130.0);
        EXPECT_EQ(top(), 120.0);
        hoverAcross();
        EXPECT_EQ(left(), 130.0);
        EXPECT_EQ(top(), 120.0);

        // Out of the way of the next case.
        w->setSelected(false);
        place(w, -400, -400, 10, 10);
    }
}

// A navigation or back button does nothing in the designer but trace its
// tap, so its whole box is the frame's: a tap in its middle selects it and
// still traces, a drag from its middle moves it, at any zoom.
TEST_F(FormTabBodyTest, NavigationButtonsSelectAndDragFromTheirBody)
{
    const struct {
        WidgetType kind;
        double zoom;
        const char* tapLine;
    } cases[] = {
        {WidgetType::navButtonWidget, 1.0, "fwd tapped"},
        {WidgetType::backButtonWidget, 1.0, "back tapped"},
        {WidgetType::navButtonWidget, 2.0, "fwd tapped"},
        {WidgetType::backButtonWidget, 0.64, "back tapped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tapLine);
        SCOPED_TRACE(c.zoom);
        body->resetView();
        auto w = addWidget(c.kind);
        place(w, 100, 100, 150, 100);
        body->setZoom(c.zoom, body->viewportPointOf({175, 150}));
        log.clear();
        tap(at({175, 150}));
        EXPECT_TRUE(w->selected());
        EXPECT_EQ(log.count(c.tapLine), 1) << log.join('|').toStdString();
        tap(at({175, 150}));
        EXPECT_FALSE(w->selected());
        EXPECT_EQ(log.count(c.tapLine), 2);

        // The rim selects as well, and traces nothing.
        tap(at({102, 125}));
        EXPECT_TRUE(w->selected());
        EXPECT_EQ(log.count(c.tapLine), 2);

        const QPoint from = at({175, 150});
        const QPointF grabbed = body->formPointAt(from);
        dragBy(from, {{10, 5}, {20, 15}});
        const QPointF way = body->formPointAt(from + QPoint(30, 20)) - grabbed;
        EXPECT_NEAR(w->left(), 100 + way.x(), 1.0);
        EXPECT_NEAR(w->top(), 100 + way.y(), 1.0);
        EXPECT_EQ(w->left(), std::trunc(w->left()));
        EXPECT_EQ(number(w, "widgetLeft"), w->left());
        EXPECT_TRUE(w->selected());
        EXPECT_EQ(log.count(c.tapLine), 2) << "a drag is no tap";

        // Out of the way of the next case.
        w->setSelected(false);
        place(w, -400, -400, 10, 10);
    }
}

// Charts and journals take the press rule of every view: the 5 pixel rim and
// the parts that do nothing in the designer (the plot, the grid) are the
// frame's, so a tap there selects and a drag moves the widget.
TEST_F(FormTabBodyTest, ChartsAndJournalsSelectAndDragFromTheirRimAndBody)
{
    const struct {
        const char* chartType; // none: the journal table
    } kinds[] = {{"line"}, {"step"}, {"column"}, {nullptr}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.chartType ? kind.chartType : "journal");
        body->resetView();
        WidgetRecordPtr record = kind.chartType ? std::make_shared<CartesianChartWidget>(kind.chartType)
                                                : createWidgetRecord(WidgetType::journalTableWidget);
        run(AddStatefulWidgetEvent{record});
        auto w = context.currentForm()->findLayer(record->id().value_or(-1));
        ASSERT_TRUE(w);
        place(w, 100, 100, 400, 300);
        WidgetView* view = canvas->viewOf(w->id());
        ASSERT_TRUE(view);
        QWidget* passive = kind.chartType
                               ? static_cast<QWidget*>(static_cast<CartesianChartView*>(view)->chartView())
                               : static_cast<JournalTableView*>(view)->grid();
        const QPointF middle = passive->mapTo(canvas, QPointF(passive->rect().center()));
        ASSERT_TRUE(QRectF(100, 100, 400, 300).contains(middle));
        // On the outline, 1 to 4 pixels inside each edge, and on the body.
        const QPointF taps[] = {{100, 180}, {101, 250}, {104, 250}, {300, 102},
                                {300, 103}, {496, 300}, {300, 398}, middle};
        for (QPointF p : taps) {
            const bool before = w->selected();
            tap(at(p));
            EXPECT_NE(w->selected(), before) << p.x() << "," << p.y();
        }
        if (!w->selected())
            tap(at(middle));
        ASSERT_TRUE(w->selected());
        dragBy(at(middle), {{10, 5}, {20, 15}});
        EXPECT_EQ(w->left(), 130.0);
        EXPECT_EQ(w->top(), 120.0);
        // A period button keeps its press: it selects nothing.
        PeriodButtonRow* row = view->findChild<PeriodButtonRow*>();
        ASSERT_TRUE(row);
        QPushButton* m = row->button("M");
        tap(at(m->mapTo(canvas, QPointF(m->rect().center()))));
        EXPECT_TRUE(w->selected());
        w->setSelected(false);
        place(w, -900, -900, 10, 10);
    }
}

// A handle drag adds the pointer's way up in form units and cuts the total
// once, so slow drags resize at any zoom and the far edge (for a corner, the
// centre) stays where it was.
TEST_F(FormTabBodyTest, SlowHandleDragsResizeByTheWholeWayAndKeepTheFarEdgeAtAnyZoom)
{
    struct Handle {
        ResizeHandle handle;
        QPoint outward; // one viewport pixel away from the box
    };
    const Handle handles[] = {{ResizeHandle::up, {0, -1}},
                              {ResizeHandle::down, {0, 1}},
                              {ResizeHandle::left, {-1, 0}},
                              {ResizeHandle::right, {1, 0}},
                              {ResizeHandle::downRight, {1, 1}}};
    const int pixels = 23; // never a whole number of form units but at full size
    auto w = addWidget(WidgetType::labelWidget);
    for (double zoom : {1.0, 1.5, 1.95, 2.5}) {
        for (const Handle& h : handles) {
            for (int sign : {1, -1}) {
                SCOPED_TRACE(testing::Message() << zoom << " handle " << int(h.handle) << " sign " << sign);
                body->resetView();
                place(w, 300, 300, 100, 60);
                const LayerBox before = canvas->frameOf(w->id())->box();
                const QPointF handle = handleCentre(h.handle, before);
                body->setZoom(zoom, body->viewportPointOf(handle));
                const QPoint from = at(handle);
                const QPoint step = h.outward * sign;
                mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
                QPoint pos = from;
                for (int i = 0; i < pixels; ++i) {
                    pos += step;
                    mouse(QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton);
                }
                mouse(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
                const QPointF way = body->formPointAt(pos) - body->formPointAt(from);
                const LayerBox got = canvas->frameOf(w->id())->box();
                switch (h.handle) {
                case ResizeHandle::up:
                    EXPECT_EQ(got.height, before.height - std::trunc(way.y()));
                    EXPECT_EQ(got.bottom(), before.bottom());
                    break;
                case ResizeHandle::down:
                    EXPECT_EQ(got.height, before.height + std::trunc(way.y()));
                    EXPECT_EQ(got.top, before.top);
                    break;
                case ResizeHandle::left:
                    EXPECT_EQ(got.width, before.width - std::trunc(way.x()));
                    EXPECT_EQ(got.right(), before.right());
                    break;
                case ResizeHandle::right:
                    EXPECT_EQ(got.width, before.width + std::trunc(way.x()));
                    EXPECT_EQ(got.left, before.left);
                    break;
                default: {
                    // Both sides grow by twice the cut half-way, about the centre.
                    const double s = std::trunc((way.x() + way.y()) / 2);
                    EXPECT_EQ(got.width, before.width + 2 * s);
                    EXPECT_EQ(got.height, before.height + 2 * s);
                    EXPECT_EQ(got.left + got.width / 2, before.left + before.width / 2);
                    EXPECT_EQ(got.top + got.height / 2, before.top + before.height / 2);
                }
                }
                EXPECT_NE(got, before) << "the way was " << way.x() << "," << way.y();
                EXPECT_EQ(number(w, "widgetWidth"), got.width);
                EXPECT_EQ(number(w, "widgetHeight"), got.height);
                EXPECT_EQ(number(w, "widgetLeft"), got.left);
                EXPECT_EQ(number(w, "widgetTop"), got.top);
            }
        }
    }
}

// Where a narrow widget has nothing but handles, a tap selects it and only a
// drag resizes.
TEST_F(FormTabBodyTest, ANarrowWidgetIsSelectedByATapAndResizedByADrag)
{
    auto w = addWidget(WidgetType::levelIndicatorWidget);
    for (double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        body->resetView();
        place(w, 300, 300, 20, 200);
        body->setZoom(zoom, body->viewportPointOf({310, 400}));
        tap(at({310, 400}));
        EXPECT_TRUE(w->selected());
        EXPECT_EQ(canvas->frameOf(w->id())->box(), (LayerBox{300, 300, 20, 200}));
        tap(at({312, 350}));
        EXPECT_FALSE(w->selected());
        // From the right handle's middle, and from inside the box beside it.
        dragBy(at({320, 400}), {QPoint(int(30 * zoom), 0)});
        EXPECT_EQ(canvas->frameOf(w->id())->box(), (LayerBox{300, 300, 50, 200}));
        place(w, 300, 300, 20, 200);
        dragBy(at({315, 400}), {QPoint(int(20 * zoom), 0)});
        EXPECT_EQ(canvas->frameOf(w->id())->box(), (LayerBox{300, 300, 40, 200}));
        EXPECT_FALSE(w->selected());
        EXPECT_EQ(number(w, "widgetWidth"), 40.0);
    }
}

// A widget dragged alone stays under the pointer at any zoom, in whole form
// pixels: the pointer's way is added up in form units and cut once.
TEST_F(FormTabBodyTest, ADraggedWidgetStaysUnderThePointerAtAnyZoom)
{
    const struct {
        double zoom;
        QPoint step; // viewport pixels per move
        int moves;
    } cases[] = {
        {0.64, {8, 0}, 16},                      // 128 pixels: 200 form pixels
        {0.64, {3, 5}, 20},  {1.56, {4, 0}, 20}, // 80 pixels: 51.28 form pixels
        {1.56, {-3, 2}, 25}, {1.0, {7, -3}, 10}, {2.0, {1, 1}, 15},
    };
    auto w = addWidget(WidgetType::labelWidget);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        body->resetView();
        place(w, 300, 300, 100, 50);
        body->setZoom(c.zoom, body->viewportPointOf({350, 325}));
        if (!w->selected())
            tap(at({350, 325}));
        ASSERT_TRUE(w->selected());
        const QPoint from = at({350, 325});
        const QPointF grabbed = body->formPointAt(from);
        std::vector<QPoint> path(c.moves, c.step);
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        QPoint pos = from;
        for (QPoint step : path) {
            pos += step;
            mouse(QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton);
        }
        mouse(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
        const QPointF way = body->formPointAt(pos) - grabbed;
        EXPECT_NEAR(w->left(), 300 + way.x(), 1.0) << "way " << way.x();
        EXPECT_NEAR(w->top(), 300 + way.y(), 1.0) << "way " << way.y();
        EXPECT_EQ(w->left(), std::trunc(w->left()));
        EXPECT_EQ(w->top(), std::trunc(w->top()));
        EXPECT_EQ(number(w, "widgetLeft"), w->left());
    }
}

// The frame line of an unselected widget, one pixel wide, runs whole along
// each edge at every zoom: every pixel along it, within a pixel of where the
// edge shows, is near black (a faint line thinner than a pixel is not).
TEST_F(FormTabBodyTest, FrameLinesStayWholeAtEveryZoom)
{
    context.currentForm()->properties().set("formBackgroundColor", Color{0xFFFFFFFF});
    auto w = addWidget(WidgetType::labelWidget);
    w->child()->properties().set("widgetText", QString());
    place(w, 200, 200, 150, 100);
    ASSERT_FALSE(w->selected());
    const auto dark = [](QRgb c) { return qGray(c) < 64; };
    for (double zoom : {0.25, 0.4, 0.51, 0.64, 0.8, 1.0, 1.25, 1.56, 2.0, 3.0}) {
        SCOPED_TRACE(zoom);
        body->resetView();
        body->setZoom(zoom, body->viewportPointOf({275, 250}));
        const QImage img = body->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The line's middle, half a form pixel inside the box.
        const QPoint a = body->viewportPointOf({200.5, 200.5}).toPoint();
        const QPoint b = body->viewportPointOf({349.5, 299.5}).toPoint();
        ASSERT_TRUE(img.rect().contains(QRect(a, b).adjusted(-2, -2, 2, 2)));
        const auto darkNear = [&](int x, int y, bool across) {
            for (int d = -1; d <= 1; ++d)
                if (dark(across ? img.pixel(x, y + d) : img.pixel(x + d, y)))
                    return true;
            return false;
        };
        int gaps = 0;
        for (int x = a.x() + 2; x <= b.x() - 2; ++x)
            gaps += !darkNear(x, a.y(), true) + !darkNear(x, b.y(), true);
        for (int y = a.y() + 2; y <= b.y() - 2; ++y)
            gaps += !darkNear(a.x(), y, false) + !darkNear(b.x(), y, false);
        EXPECT_EQ(gaps, 0);
    }
}

// A custom cell whose form holds a pop-up container shows the container's
// pop-up as soon as the table draws, not after the slide nobody sees.
TEST_F(FormTabBodyTest, ACustomCellShowsItsPopUpContainersFormAtOnce)
{
    const auto sized = [&](const char* name, QRgb fill) {
        openForm(name);
        PropertyMap& map = context.form(name)->properties();
        map.set("formWidth", 250.0);
        map.set("formHeight", 140.0);
        map.set("formBackgroundColor", Color{fill});
    };
    sized("Alarm", 0xFFFF0000);
    sized("Tank", 0xFF0000FF);
    auto container = addWidget(WidgetType::popUpContainerWidget);
    place(container, 0, 0, 250, 140);
    run(SetWidgetPropertyEvent{"widgetListOfPopUpForms", makeTextList({"Alarm"}), inFront(container->id())});
    run(SetWidgetPropertyEvent{"widgetInitialPopUpVisible", 1, inFront(container->id())});
    selectTab("Main");
    auto table = addWidget(WidgetType::objectTableWidget);
    place(table, 0, 0, 600, 500);
    run(SetWidgetPropertyEvent{"widgetCustomCell", QString("Tank"), inFront(table->id())});

    auto* view = qobject_cast<ObjectTableView*>(canvas->viewOf(table->id()));
    ASSERT_TRUE(view);
    ObjectTableGrid* grid = view->grid();
    const QPoint cell = grid->viewport()->mapTo(canvas, grid->cellRect(0, 0).center().toPoint());
    const QImage img = body->viewport()->grab().toImage();
    const QColor shown = img.pixelColor(at(cell));
    // Red under the cell's 0x1F black cover.
    EXPECT_GT(shown.red(), 180) << shown.name().toStdString();
    EXPECT_LT(shown.blue(), 60) << shown.name().toStdString();
    EXPECT_LT(shown.green(), 60) << shown.name().toStdString();
}

} // namespace
