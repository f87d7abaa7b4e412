/*
 * Exercises the slider view and its scale. A small fixture builds a slider record with id 4 and
 * collects the context's outgoing edits and the console log lines into vectors. It drives the view
 * with synthetic mouse and key events sent straight to it through QCoreApplication. Tests write
 * properties into the record and call redraw before they read pixels, points or label layout.
 * SliderScale is also checked on its own, against tables of ranges, steps and tick settings that
 * include empty ranges and extreme doubles.
 */
#include "views/sliderview.h"
#include "views/viewfactory.h"

#include "model/consolelog.h"
#include "model/widgetrecords.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// One captured sendEdit call: the property key, its value and the record id that the edit names.
struct Edit {
    QString key;
    PropertyValue value;
    int id;
};

// A slider view of its own record with the edits and log lines it makes.
struct Slider {
    // Id 4 is the id later expected on sent edits, and the id that step-size notices must match to
    // be applied.
    WidgetRecordPtr record = createWidgetRecord(WidgetType::sliderWidget, 4);
    ViewContextPtr context = std::make_shared<ViewContext>();
    std::vector<Edit> edits;
    QStringList log;
    std::unique_ptr<SliderView> view;

    explicit Slider(bool vertical = false, QSize size = {300, 100})
    {
        // The sink is process-wide and the lambda captures this, so the destructor resets it;
        // otherwise later log lines would be written into a destroyed fixture.
        setConsoleLogSink([this](const QString& line) { log << line; });
        context->sendEdit = [this](const QString& k, const PropertyValue& v, int id) {
            edits.push_back({k, v, id});
        };
        // The orientation goes into the record before the view is created, so the view is built
        // with it.
        record->properties().set("widgetIsVertical", vertical);
        // createView returns a base view; the cast relies on the factory building a SliderView for
        // sliderWidget, and the unique_ptr owns the result.
        view.reset(static_cast<SliderView*>(createView(record, context)));
        view->resize(size);
    }
    ~Slider() { setConsoleLogSink({}); }

    void mouse(QEvent::Type type, QPointF at)
    {
        // Press and move carry the left button as held and release carries none, as in a real
        // drag.
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent e(type, at, at, Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        // The event is marked accepted before sending, so lastAccepted is false only when the view
        // itself ignored it.
        e.setAccepted(true);
        QCoreApplication::sendEvent(view.get(), &e);
        lastAccepted = e.isAccepted();
    }
    void key(int k)
    {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(view.get(), &e);
    }
    // Gives NaN when widgetValue is missing or is not a number, so any equality check against an
    // expected value then fails.
    double stored() const { return record->properties().value("widgetValue").toDouble().value_or(NAN); }
    // Converted to ARGB32 so that pixel() returns QRgb values that compare directly, alpha
    // included.
    QImage image() const { return view->grab().toImage().convertToFormat(QImage::Format_ARGB32); }
    bool lastAccepted = false;
};

// Loose colour match for anti-aliased edges: each channel differs by under 40 and the pixel is
// nearly opaque. For example, 0xFF1EE61E is near 0xFF00FF00, with differences of 30, 25 and 30.
bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40 &&
           std::abs(qBlue(a) - qBlue(b)) < 40 && qAlpha(a) > 200;
}

TEST(SliderView, TracksAreActiveFromTheMinimumToTheThumbInBothOrientations)
{
    const QRgb red = Colors::red().primary, black = 0xFF000000;
    for (bool vertical : {false, true}) {
        Slider s(vertical, vertical ? QSize(100, 300) : QSize(300, 100));
        s.record->properties().set("widgetValue", 80.0);
        s.view->redraw();
        const QImage img = s.image();
        // With the value at 80, value 20 lies between the minimum and the thumb, so that point
        // must be the active red; value 140 lies past the thumb, so it must be black.
        const QPointF low = s.view->pointOf(20), high = s.view->pointOf(140);
        EXPECT_TRUE(near(img.pixel(low.toPoint()), red)) << vertical;
        EXPECT_TRUE(near(img.pixel(high.toPoint()), black)) << vertical;
        // The minimum lies left, or at the bottom.
        if (vertical)
            EXPECT_GT(low.y(), high.y());
        else
            EXPECT_LT(low.x(), high.x());
    }
}

TEST(SliderView, LabelsAndTicksTakeTheColourOfTheirSide)
{
    Slider s;
    s.record->properties().set("widgetActiveLabelFontColor", Color{0xFF00FF00});
    s.record->properties().set("widgetInActiveLabelFontColor", Color{0xFF0000FF});
    s.record->properties().set("widgetValue", 80.0);
    s.view->redraw();
    const QImage img = s.image();
    // Counts the coloured pixels below the track on each side of the thumb.
    int greenLeft = 0, blueRight = 0, blueLeft = 0;
    // Pixel column of the thumb at value 80. Active-colour labels may only appear left of it and
    // inactive ones only right of it.
    const int thumbX = int(s.view->pointOf(80).x());
    // The scan starts 12 pixels below the track line, so only the labels and ticks beneath it are
    // counted.
    for (int y = int(s.view->pointOf(0).y()) + 12; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb px = img.pixel(x, y);
            if (near(px, 0xFF00FF00) && x < thumbX)
                ++greenLeft;
            if (near(px, 0xFF0000FF))
                ++(x > thumbX ? blueRight : blueLeft);
        }
    EXPECT_GT(greenLeft, 20);
    EXPECT_GT(blueRight, 20);
    EXPECT_EQ(blueLeft, 0);
}

TEST(SliderView, ADragWritesAsItGoesAndSendsOneEditAtTheEnd)
{
    Slider s;
    // A press on the track at value 10 starts the drag.
    s.mouse(QEvent::MouseButtonPress, s.view->pointOf(10));
    for (double v : {22.0, 31.0, 38.0, 50.0})
        s.mouse(QEvent::MouseMove, s.view->pointOf(v));
    // While dragging, the record is written directly but nothing is sent yet; only the release
    // sends.
    EXPECT_EQ(s.stored(), 50.0);
    EXPECT_TRUE(s.edits.empty());
    s.mouse(QEvent::MouseButtonRelease, s.view->pointOf(50));
    // Step 10: 22 -> 20, 31 -> 30, 38 -> 40; each change is logged once.
    EXPECT_EQ(s.log, QStringList({"newValue-->20.0", "newValue-->30.0", "newValue-->40.0", "newValue-->50.0",
                                  "50.0"}));
    // The release sends exactly one edit, carrying the final value and the record's own id.
    ASSERT_EQ(s.edits.size(), 1u);
    EXPECT_EQ(s.edits[0].key, "widgetValue");
    EXPECT_EQ(s.edits[0].value, PropertyValue(50.0));
    EXPECT_EQ(s.edits[0].id, 4);
    EXPECT_FALSE(s.view->isDragging());
}

TEST(SliderView, APressAwayFromTheTrackIsLeftToTheCanvas)
{
    Slider s;
    // At y 2, near the top of a view 100 pixels high, the press misses the track, so the view must
    // leave the event unaccepted for the canvas.
    s.mouse(QEvent::MouseButtonPress, {150, 2});
    EXPECT_FALSE(s.lastAccepted);
    s.mouse(QEvent::MouseButtonRelease, {150, 2});
    EXPECT_TRUE(s.edits.empty());
    EXPECT_TRUE(s.log.empty());
}

TEST(SliderView, ArrowKeysMoveByOneStepAndStopAtTheEnds)
{
    Slider s;
    s.key(Qt::Key_Right);
    s.key(Qt::Key_Up);
    s.key(Qt::Key_Left);
    // Unlike a drag, each key press sends its own edit at once, giving three edits for three keys.
    EXPECT_EQ(s.stored(), 20.0);
    ASSERT_EQ(s.edits.size(), 3u);
    EXPECT_EQ(s.edits[2].value, PropertyValue(20.0));
    // At 160, the top of the default 0 to 160 range, Right cannot move further, so no edit is
    // added.
    s.record->properties().set("widgetValue", 160.0);
    s.view->redraw();
    s.key(Qt::Key_Right);
    EXPECT_EQ(s.edits.size(), 3u);
    // The canvas nudge keys stay with the slider while it has focus.
    QKeyEvent over(QEvent::ShortcutOverride, Qt::Key_Left, Qt::NoModifier);
    // The event is ignored before sending, so accepted afterwards shows that the slider claimed
    // the key.
    over.ignore();
    QCoreApplication::sendEvent(s.view.get(), &over);
    EXPECT_TRUE(over.isAccepted());
}

TEST(SliderView, AStepSizeEditIsWrittenBackAsSent)
{
    Slider s;
    s.record->properties().set("widgetStepSize", 2.0); // the canvas' truncated copy
    // A notice for id 4 carries the unrounded 2.5. The view writes it back into its own record and
    // uses it as the scale's step.
    s.view->notice({ViewNotice::Kind::propertyChanged, 4, "widgetStepSize", 2.5});
    EXPECT_EQ(s.record->properties().value("widgetStepSize"), PropertyValue(2.5));
    EXPECT_EQ(s.view->scale().step, 2.5);
    // Another widget's edit leaves it alone.
    s.view->notice({ViewNotice::Kind::propertyChanged, 5, "widgetStepSize", 7.0});
    EXPECT_EQ(s.view->scale().step, 2.5);
}

TEST(SliderScale, SnapsClampsAndKeepsTicksBounded)
{
    struct Case {
        double min, max, step, value, snapped;
    };
    // Each row gives min, max, step, input and expected result. Snapping goes to the nearest
    // multiple of the step counted from min, with ties going up (15 becomes 20), and clamps to the
    // range. With max 155, 154 gives 150 because 160 lies outside the range. Grid points count
    // from min, so with min 5, 11 gives 15. A zero or negative step leaves the value as is. When
    // max is not above min, the result is min, so 7 gives 10.
    const Case cases[] = {
        {0, 160, 10, 14.9, 10},
        {0, 160, 10, 15, 20},
        {0, 160, 10, -5, 0},
        {0, 160, 10, 1e9, 160},
        {0, 155, 10, 154, 150},
        {5, 25, 10, 11, 15},
        {0, 10, 0, 3.3, 3.3},
        {0, 10, -1, 3.3, 3.3},
        {0, 10, 2.5, 3.6, 2.5},
        {10, 10, 1, 7, 10},
        {10, 0, 1, 7, 10},
        // Steps too fine to matter (the division once overflowed to the
        // maximum) and ranges wider than a double: continuous.
        {0, 1e300, 1e-300, 4e299, 4e299},
        {-1e308, 1e308, 1, 5, 5},
        {0, 1e308, 1e300, 1.4e300, 1e300},
        {0, 1, 1e-13, 0.3, 0.3},
        {0, 1, 1e-11, 0.3, 0.3},
    };
    for (const Case& c : cases) {
        // The label interval of 20 and one minor tick only complete the scale; the loop tests
        // snapping alone.
        SliderScale s{c.min, c.max, c.step, 20, 1};
        EXPECT_DOUBLE_EQ(s.snapped(c.value), c.snapped)
            << c.min << " " << c.max << " " << c.step << " " << c.value;
    }
    struct Ticks {
        double interval;
        int minor;
        size_t majors, minors;
    };
    // Each row gives the label interval, minor ticks per interval, and the expected major and
    // minor counts over 0 to 160. Interval 20 gives nine majors with eight gaps between them, so
    // one minor each makes 8. Interval 50 gives majors at 0, 50, 100 and 150, and four minors in
    // each of their three gaps make 12. Zero, negative and very fine intervals give no ticks. The
    // capped minor count times the 8 gaps gives 400.
    const Ticks ticks[] = {
        {20, 1, 9, 8},   {0, 1, 0, 0},   {-5, 3, 0, 0},
        {1e-9, 1, 0, 0}, {50, 4, 4, 12}, {20, SliderScale::maxMinorPerInterval, 9, 400},
    };
    for (const Ticks& t : ticks) {
        SliderScale s{0, 160, 10, t.interval, t.minor};
        EXPECT_EQ(s.majorTicks().size(), t.majors) << t.interval;
        EXPECT_EQ(s.minorTicks().size(), t.minors) << t.interval;
    }
    // Where it snaps, keys move by the step; else by a hundredth of the range.
    EXPECT_EQ((SliderScale{0, 160, 10, 20, 1}.keyStep()), 10.0);
    // 1e300 divided by 100 is 1e298: a step of 1e-300 is too fine to snap to, so keys fall back to
    // a hundredth of the range.
    EXPECT_DOUBLE_EQ((SliderScale{0, 1e300, 1e-300, 20, 1}.keyStep()), 1e298);
    // The width 2e308 exceeds the largest double, yet the hundredth (2e306), the midpoint fraction
    // 0.5 and valueAt(0.75), which is 5e307, all come out finite.
    EXPECT_DOUBLE_EQ((SliderScale{-1e308, 1e308, 0, 20, 1}.keyStep()), 2e306);
    EXPECT_DOUBLE_EQ((SliderScale{-1e308, 1e308, 0, 20, 1}.fraction(0)), 0.5);
    EXPECT_DOUBLE_EQ((SliderScale{-1e308, 1e308, 0, 20, 1}.valueAt(0.75)), 5e307);
    // An interval of 1e-300 over this range yields no major ticks at all.
    EXPECT_TRUE((SliderScale{-1e308, 1e308, 0, 1e-300, 1}.majorTicks().empty()));
    // An infinite interval still leaves exactly one major tick.
    EXPECT_EQ((SliderScale{0, 1e300, 0, INFINITY, 1}.majorTicks().size()), 1u);
    PropertyMap map;
    map.set("widgetMaxValue", 10.0);
    map.set("widgetMinorTicksPerInterval", 1e12);
    // from() builds the scale from a property map, capping a huge minor count at
    // maxMinorPerInterval and turning a negative one into 0.
    EXPECT_EQ(SliderScale::from(map).minorPerInterval, SliderScale::maxMinorPerInterval);
    map.set("widgetMinorTicksPerInterval", -3);
    EXPECT_EQ(SliderScale::from(map).minorPerInterval, 0);
}

TEST(SliderView, AnEmptyRangeDrawsAndIgnoresPresses)
{
    Slider s;
    // Max 0 leaves an empty range. The view must still paint, must not accept a press at its min
    // end, and must send no edit on a key.
    s.record->properties().set("widgetMaxValue", 0.0);
    s.view->redraw();
    EXPECT_FALSE(s.image().isNull());
    s.mouse(QEvent::MouseButtonPress, s.view->minEnd());
    EXPECT_FALSE(s.lastAccepted);
    s.key(Qt::Key_Right);
    EXPECT_TRUE(s.edits.empty());
}

TEST(SliderView, ADragOverAHugeRangeWithATinyStepMovesWithThePointer)
{
    Slider s;
    s.record->properties().set("widgetMaxValue", 1e300);
    s.record->properties().set("widgetStepSize", 1e-300);
    s.record->properties().set("widgetValue", 0.0);
    s.view->redraw();
    s.mouse(QEvent::MouseButtonPress, s.view->pointOf(0));
    const QPointF a = s.view->minEnd(), b = s.view->maxEnd();
    // Pointer positions at a quarter and half of the track must store the same fractions of 1e300
    // to within 1%, so the drag follows the pointer instead of a grid.
    for (double f : {0.25, 0.5}) {
        s.mouse(QEvent::MouseMove, a + (b - a) * f);
        EXPECT_NEAR(s.stored() / 1e300, f, 0.01) << f;
    }
    s.mouse(QEvent::MouseButtonRelease, a + (b - a) * 0.5);
    ASSERT_EQ(s.edits.size(), 1u);
    EXPECT_NEAR(*s.edits[0].value.toDouble() / 1e300, 0.5, 0.01);
    // Its labels read their values.
    s.record->properties().set("widgetLabelInterval", 2.5e299);
    s.view->redraw();
    QStringList texts;
    for (const auto& label : s.view->shownLabels())
        texts << label.text;
    ASSERT_GE(texts.size(), 2);
    EXPECT_EQ(texts.front(), "0");
    EXPECT_EQ(texts.back(), "1e+300");
    for (const QString& t : texts)
        EXPECT_TRUE(t == "0" || t.contains("e+299") || t == "1e+300") << t.toStdString();
}

// Whether two label boxes keep the free space between them.
bool apart(const QRectF& a, const QRectF& b)
{
    // Box a is widened by 2 pixels on every side, so boxes closer than that count as touching.
    return !a.adjusted(-2, -2, 2, 2).intersects(b);
}

TEST(SliderView, LabelsThatWouldOverlapAreLeftOutButTheFirstAndTheLast)
{
    // Each case gives the orientation, the view size, the font size and the allowed range for the
    // number of labels kept. The label at 0 is always kept, and 160 is kept whenever more than one
    // label shows.
    struct Case {
        bool vertical;
        QSize size;
        double fontSize;
        std::size_t atLeast, atMost;
    };
    // The default labels 0, 20, ... 160; 9 fit only where there is room.
    const Case cases[] = {
        {true, {300, 100}, 14, 3, 5},  {true, {100, 300}, 14, 9, 9}, {false, {300, 100}, 14, 9, 9},
        {false, {120, 100}, 14, 3, 5}, {true, {300, 60}, 14, 2, 2},  {false, {300, 100}, 40, 2, 5},
        {true, {100, 40}, 14, 1, 2},
    };
    for (const Case& c : cases) {
        Slider s(c.vertical, c.size);
        s.record->properties().set("widgetFontSize", c.fontSize);
        s.view->redraw();
        SCOPED_TRACE(testing::Message()
                     << c.vertical << " " << c.size.width() << "x" << c.size.height() << " " << c.fontSize);
        const auto labels = s.view->shownLabels();
        ASSERT_GE(labels.size(), c.atLeast);
        EXPECT_LE(labels.size(), c.atMost);
        EXPECT_EQ(labels.front().text, "0");
        if (labels.size() > 1) {
            EXPECT_EQ(labels.back().text, "160");
        }
        // Every pair of kept labels is checked, not only neighbours.
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_TRUE(apart(labels[i].box, labels[j].box))
                    << labels[i].text.toStdString() << " and " << labels[j].text.toStdString();
        // Those between the first and the last are evenly spaced.
        for (std::size_t i = 3; i + 1 < labels.size(); ++i)
            EXPECT_DOUBLE_EQ(labels[i].value - labels[i - 1].value, labels[2].value - labels[1].value);
    }
    // The picture shows ink only where a kept label stands.
    Slider s(true, {300, 100});
    s.view->redraw();
    const QImage img = s.image();
    const auto labels = s.view->shownLabels();
    // A vertical slider in a 300x100 box cannot fit all nine labels, so some must have been
    // dropped.
    ASSERT_LT(labels.size(), 9u);
    // The top-left pixel is taken as the background colour.
    const QRgb ground = img.pixel(0, 0);
    const double left = labels.front().box.left();
    // The scan covers columns from just right of the first label's left edge. Any pixel that is
    // not background there must fall within a kept label's box widened by one pixel, so dropped
    // labels leave no ink.
    for (int y = 0; y < img.height(); ++y)
        for (int x = int(left) + 1; x < img.width(); ++x) {
            if (img.pixel(x, y) == ground)
                continue;
            const bool inLabel = std::any_of(labels.begin(), labels.end(), [&](const SliderView::Label& l) {
                return l.box.adjusted(-1, -1, 1, 1).contains(QPointF(x, y));
            });
            ASSERT_TRUE(inLabel) << x << "," << y;
        }
}

} // namespace
