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

struct Edit {
    QString key;
    PropertyValue value;
    int id;
};

// A slider view of its own record with the edits and log lines it makes.
struct Slider {
    WidgetRecordPtr record = createWidgetRecord(WidgetType::sliderWidget, 4);
    ViewContextPtr context = std::make_shared<ViewContext>();
    std::vector<Edit> edits;
    QStringList log;
    std::unique_ptr<SliderView> view;

    explicit Slider(bool vertical = false, QSize size = {300, 100})
    {
        setConsoleLogSink([this](const QString& line) { log << line; });
        context->sendEdit = [this](const QString& k, const PropertyValue& v, int id) {
            edits.push_back({k, v, id});
        };
        record->properties().set("widgetIsVertical", vertical);
        view.reset(static_cast<SliderView*>(createView(record, context)));
        view->resize(size);
    }
    ~Slider() { setConsoleLogSink({}); }

    void mouse(QEvent::Type type, QPointF at)
    {
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent e(type, at, at, Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        e.setAccepted(true);
        QCoreApplication::sendEvent(view.get(), &e);
        lastAccepted = e.isAccepted();
    }
    void key(int k)
    {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(view.get(), &e);
    }
    double stored() const { return record->properties().value("widgetValue").toDouble().value_or(NAN); }
    QImage image() const { return view->grab().toImage().convertToFormat(QImage::Format_ARGB32); }
    bool lastAccepted = false;
};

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
    const int thumbX = int(s.view->pointOf(80).x());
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
    s.mouse(QEvent::MouseButtonPress, s.view->pointOf(10));
    for (double v : {22.0, 31.0, 38.0, 50.0})
        s.mouse(QEvent::MouseMove, s.view->pointOf(v));
    EXPECT_EQ(s.stored(), 50.0);
    EXPECT_TRUE(s.edits.empty());
    s.mouse(QEvent::MouseButtonRelease, s.view->pointOf(50));
    // Step 10: 22 -> 20, 31 -> 30, 38 -> 40; each change is logged once.
    EXPECT_EQ(s.log, QStringList({"newValue-->20.0", "newValue-->30.0", "newValue-->40.0", "newValue-->50.0",
                                  "50.0"}));
    ASSERT_EQ(s.edits.size(), 1u);
    EXPECT_EQ(s.edits[0].key, "widgetValue");
    EXPECT_EQ(s.edits[0].value, PropertyValue(50.0));
    EXPECT_EQ(s.edits[0].id, 4);
    EXPECT_FALSE(s.view->isDragging());
}

TEST(SliderView, APressAwayFromTheTrackIsLeftToTheCanvas)
{
    Slider s;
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
    EXPECT_EQ(s.stored(), 20.0);
    ASSERT_EQ(s.edits.size(), 3u);
    EXPECT_EQ(s.edits[2].value, PropertyValue(20.0));
    s.record->properties().set("widgetValue", 160.0);
    s.view->redraw();
    s.key(Qt::Key_Right);
    EXPECT_EQ(s.edits.size(), 3u);
    // The canvas nudge keys stay with the slider while it has focus.
    QKeyEvent over(QEvent::ShortcutOverride, Qt::Key_Left, Qt::NoModifier);
    over.ignore();
    QCoreApplication::sendEvent(s.view.get(), &over);
    EXPECT_TRUE(over.isAccepted());
}

TEST(SliderView, AStepSizeEditIsWrittenBackAsSent)
{
    Slider s;
    s.record->properties().set("widgetStepSize", 2.0); // the canvas' truncated copy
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
    const Case cases[] = {
        {0, 160, 10, 14.9, 10}, {0, 160, 10, 15, 20}, {0, 160, 10, -5, 0},  {0, 160, 10, 1e9, 160},
        {0, 155, 10, 154, 150}, {5, 25, 10, 11, 15},  {0, 10, 0, 3.3, 3.3}, {0, 10, -1, 3.3, 3.3},
        {0, 10, 2.5, 3.6, 2.5}, {10, 10, 1, 7, 10},   {10, 0, 1, 7, 10},
    };
    for (const Case& c : cases) {
        SliderScale s{c.min, c.max, c.step, 20, 1};
        EXPECT_DOUBLE_EQ(s.snapped(c.value), c.snapped)
            << c.min << " " << c.max << " " << c.step << " " << c.value;
    }
    struct Ticks {
        double interval;
        int minor;
        size_t majors, minors;
    };
    const Ticks ticks[] = {
        {20, 1, 9, 8},   {0, 1, 0, 0},   {-5, 3, 0, 0},
        {1e-9, 1, 0, 0}, {50, 4, 4, 12}, {20, SliderScale::maxMinorPerInterval, 9, 400},
    };
    for (const Ticks& t : ticks) {
        SliderScale s{0, 160, 10, t.interval, t.minor};
        EXPECT_EQ(s.majorTicks().size(), t.majors) << t.interval;
        EXPECT_EQ(s.minorTicks().size(), t.minors) << t.interval;
    }
    PropertyMap map;
    map.set("widgetMaxValue", 10.0);
    map.set("widgetMinorTicksPerInterval", 1e12);
    EXPECT_EQ(SliderScale::from(map).minorPerInterval, SliderScale::maxMinorPerInterval);
    map.set("widgetMinorTicksPerInterval", -3);
    EXPECT_EQ(SliderScale::from(map).minorPerInterval, 0);
}

TEST(SliderView, AnEmptyRangeDrawsAndIgnoresPresses)
{
    Slider s;
    s.record->properties().set("widgetMaxValue", 0.0);
    s.view->redraw();
    EXPECT_FALSE(s.image().isNull());
    s.mouse(QEvent::MouseButtonPress, s.view->minEnd());
    EXPECT_FALSE(s.lastAccepted);
    s.key(Qt::Key_Right);
    EXPECT_TRUE(s.edits.empty());
}

} // namespace
