/*
 * Checks the level and radial indicator views and the radial scale layout in two ways. Pure static
 * helpers (bar height and colour, sweep, value angle, ring test, step and label text) are compared
 * against tables. Views are built from widget records, resized, and drawn to images whose pixels
 * are then checked. A view learns of an edit only when a notice reaches the context's bus, so each
 * test sets the property map first and then notifies. `gauge` builds a layout input whose text
 * sizes do not depend on the font. `expectReadable` holds the layout rules that several tests
 * share.
 */
#include "views/levelindicatorview.h"
#include "views/radialindicatorview.h"
#include "views/radialscale.h"
#include "views/viewfactory.h"

#include "viewtestsupport.h"

#include "model/widgetrecords.h"

#include <QImage>
#include <QPainter>
#include <QtMath>
#include <gtest/gtest.h>

#include <limits>

namespace {

// The scale is 0..150 on a 250-pixel widget, and a full bar is expected to be 248 pixels, so value
// 100 gives 248 * 100 / 150 ≈ 165.33. With bounds 80 and 140, the value 80 is still low and 140 is
// still mid, but 140.5 is high. Values outside the scale clamp: -5 gives 0 and 200 gives the full
// 248.
TEST(LevelIndicatorView, BarHeightAndColourByValue)
{
    struct Case {
        double value;
        double height;
        QRgb color;
    } cases[] = {
        {100.0, 248.0 * 100.0 / 150.0, LevelIndicatorView::midColor},
        {80.0, 248.0 * 80.0 / 150.0, LevelIndicatorView::lowColor},
        {140.0, 248.0 * 140.0 / 150.0, LevelIndicatorView::midColor},
        {140.5, 248.0 * 140.5 / 150.0, LevelIndicatorView::highColor},
        {-5.0, 0.0, LevelIndicatorView::lowColor},
        {200.0, 248.0, LevelIndicatorView::highColor},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(LevelIndicatorView::barHeight(250, 0, 150, c.value), c.height) << c.value;
        EXPECT_EQ(LevelIndicatorView::barColor(c.value, 80, 140), c.color) << c.value;
    }
    // An empty or inverted scale divides by nothing.
    EXPECT_EQ(LevelIndicatorView::barHeight(250, 10, 10, 10), 0.0);
    // On an empty scale, a value above the single point gives the full 248 rather than 0.
    EXPECT_EQ(LevelIndicatorView::barHeight(250, 10, 10, 11), 248.0);
    EXPECT_EQ(LevelIndicatorView::barHeight(250, 10, 5, 7), 0.0);
    // A widget 1 pixel high has no room once the 2 pixels seen above are taken, so the bar is 0.
    EXPECT_EQ(LevelIndicatorView::barHeight(1, 0, 150, 100), 0.0);
}

// The default record draws mid colour up to row 85, which fits a value of 100 on the default
// 0..150 scale.
TEST(LevelIndicatorView, DrawsTheDefaultGreenBarFromTheBottom)
{
    auto rec = createWidgetRecord(WidgetType::levelIndicatorWidget, 1);
    std::unique_ptr<WidgetView> view(createView(rec, std::make_shared<ViewContext>()));
    ASSERT_NE(dynamic_cast<LevelIndicatorView*>(view.get()), nullptr);
    view->resize(20, 250);
    QImage image(20, 250, QImage::Format_ARGB32);
    image.fill(Qt::black);
    // The image is first filled with opaque black, so any pixel the bar does not cover reads
    // 0xFF000000.
    view->render(&image, {}, {}, QWidget::DrawChildren);
    // 165.33 pixels high: from row 85 down.
    EXPECT_EQ(image.pixel(10, 249), LevelIndicatorView::midColor);
    EXPECT_EQ(image.pixel(0, 86), LevelIndicatorView::midColor);
    EXPECT_EQ(image.pixel(19, 200), LevelIndicatorView::midColor);
    EXPECT_EQ(image.pixel(10, 83), 0xFF000000u);
}

// A notice carries its kind, the widget id, the property key and the new value. Only notices with
// id 2 belong to this record.
TEST(LevelIndicatorView, OwnEditsKeepRangesAndBoundsInStep)
{
    auto rec = createWidgetRecord(WidgetType::levelIndicatorWidget, 2);
    auto context = std::make_shared<ViewContext>();
    LevelIndicatorView view(rec, context);
    auto& map = rec->properties();
    map.set("widgetMaxValue", 200.0);
    // Another widget's edit changes nothing here.
    context->bus->notify({ViewNotice::Kind::propertyChanged, 3, "widgetMaxValue", 200.0});
    EXPECT_EQ(map.value("widgetRanges"), PropertyValue(makeList({0.0, 80.0, 140.0, 150.0})));
    // A max edit rewrites only the last entry of `widgetRanges`, here from 150 to 200.
    context->bus->notify({ViewNotice::Kind::propertyChanged, 2, "widgetMaxValue", 200.0});
    EXPECT_EQ(map.value("widgetRanges"), PropertyValue(makeList({0.0, 80.0, 140.0, 200.0})));
    map.set("widgetRanges", makeList({0.0, 50.0, 100.0, 150.0}));
    // A ranges edit copies entries 1 and 2 into the two bounds. The last entry is forced back to
    // the max, so 150 becomes 200.
    context->bus->notify({ViewNotice::Kind::propertyChanged, 2, "widgetRanges", map.value("widgetRanges")});
    EXPECT_EQ(map.value("widgetEndOfMinvalue"), PropertyValue(50.0));
    EXPECT_EQ(map.value("widgetEndOfMidleValue"), PropertyValue(100.0));
    EXPECT_EQ(map.value("widgetRanges"), PropertyValue(makeList({0.0, 50.0, 100.0, 200.0})));
    // A list that is not four numbers is rebuilt from the bounds.
    map.set("widgetRanges", makeList({1.0, "x"}));
    // The notice's own value is 0, yet the list is rebuilt from the bounds kept in the map: min 0,
    // then 50, 100 and max 200.
    context->bus->notify({ViewNotice::Kind::propertyChanged, 2, "widgetRanges", 0});
    EXPECT_EQ(map.value("widgetRanges"), PropertyValue(makeList({0.0, 50.0, 100.0, 200.0})));
    // With the largest double as the value, the grab only has to finish; no pixels are checked.
    map.set("widgetValue", std::numeric_limits<double>::max());
    view.resize(20, 250);
    view.grab();
}

// The sweep is measured clockwise from start to end. 130 to 50 wraps to 280, and equal angles give
// a full 360 rather than 0.
TEST(RadialIndicatorView, AnglesRunClockwiseFromStartToEnd)
{
    struct Case {
        double start, end, sweep;
    } cases[] = {{130, 50, 280}, {0, 90, 90}, {90, 0, 270}, {45, 45, 360}, {-30, 30, 60}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RadialIndicatorView::sweep(c.start, c.end), c.sweep) << c.start << " " << c.end;
    // 75 is half of 0..150, so the needle sits at 130 + 280 / 2 = 270.
    EXPECT_DOUBLE_EQ(RadialIndicatorView::valueAngle(75, 0, 150, 130, 50), 270.0);
    EXPECT_DOUBLE_EQ(RadialIndicatorView::valueAngle(-10, 0, 150, 130, 50), 130.0);
    // Values clamp to the arc. 500 ends at 130 + 280 = 410, which is not wrapped to 50, and an
    // empty range 10..10 stays at the start.
    EXPECT_DOUBLE_EQ(RadialIndicatorView::valueAngle(500, 0, 150, 130, 50), 410.0);
    EXPECT_DOUBLE_EQ(RadialIndicatorView::valueAngle(5, 10, 10, 130, 50), 130.0);
}

// The default low bound is 80. A selection notice leaves it as it is.
TEST(RadialIndicatorView, AnyEditRaisesTheLowBoundToTheScalesLowerEnd)
{
    auto rec = createWidgetRecord(WidgetType::radialIndicatorWidget, 1);
    auto context = std::make_shared<ViewContext>();
    std::unique_ptr<WidgetView> view(createView(rec, context));
    ASSERT_NE(dynamic_cast<RadialIndicatorView*>(view.get()), nullptr);
    auto& map = rec->properties();
    map.set("widgetMinValue", 90.0);
    context->bus->notify({.kind = ViewNotice::Kind::selectionChanged});
    EXPECT_EQ(map.value("widgetEndOfMinvalue"), PropertyValue(80.0));
    // A property notice from another widget, about an unrelated key, still raises the low bound to
    // the minimum of 90.
    context->bus->notify({ViewNotice::Kind::propertyChanged, 7, "widgetText", "x"});
    EXPECT_EQ(map.value("widgetEndOfMinvalue"), PropertyValue(90.0));
    context->bus->notify({ViewNotice::Kind::propertyChanged, 1, "widgetMinValue", 90.0});
    EXPECT_EQ(map.value("widgetEndOfMinvalue"), PropertyValue(90.0));
    // Only the list's first entry follows the minimum; 80, 140 and 150 stay as they were.
    EXPECT_EQ(map.value("widgetRanges"), PropertyValue(makeList({90.0, 80.0, 140.0, 150.0})));
}

// Angles grow clockwise on screen, so 140 degrees lies on the low range near the arc's start. 90
// degrees is at the bottom, in the gap between 50 and 130 where no arc is drawn.
TEST(RadialIndicatorView, RangesColourTheArcOnlyWhenShown)
{
    auto rec = createWidgetRecord(WidgetType::radialIndicatorWidget, 1);
    auto& map = rec->properties();
    map.set("widgetAxisColor", Color{0xFF112233});
    map.set("widgetLowRangeColor", Color{0xFF0000FF});
    auto context = std::make_shared<ViewContext>();
    RadialIndicatorView view(rec, context);
    view.resize(150, 150);
    const double r = view.scale().radius;
    const QPoint low = RadialIndicatorView::pointAt({75, 75}, r - 5, 140).toPoint();
    const QPoint gap = RadialIndicatorView::pointAt({75, 75}, r - 5, 90).toPoint();
    QImage image = view.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(image.pixel(low), 0xFF0000FFu);
    EXPECT_NE(image.pixel(gap), 0xFF112233u);
    map.set("widgetShowRanges", false);
    // An empty notice is enough to make the view reread `widgetShowRanges`. After that the low
    // range spot shows the plain axis colour.
    context->bus->notify({});
    image = view.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(image.pixel(low), 0xFF112233u);
    // Zero, tiny and very flat sizes only have to lay out and draw without failing.
    for (QSize size : {QSize(0, 0), QSize(5, 5), QSize(300, 20)}) {
        view.resize(size);
        view.grab();
    }
}

// A gauge's box, its range and its default value text, with texts measured
// at fixed widths so that the table holds on any font.
RadialScaleInput gauge(QSizeF size, double min, double max)
{
    // The arc starts at 130 degrees and runs 280 degrees to 50, leaving an 80-degree gap at the
    // bottom. This matches the ring test below.
    RadialScaleInput in;
    in.min = min;
    in.max = max;
    in.box = QRectF(QPointF(), size);
    in.startAngle = 130;
    in.sweep = 280;
    in.valueText = "100.0";
    in.valuePx = 14;
    // Each character is 0.55 of the pixel size wide (0.65 when bold), and a line is 1.2 of it
    // high. So "100.0" at 14 px measures 38.5 by 16.8.
    in.measure = [](const QString& t, double px, bool bold) {
        return QSizeF((bold ? 0.65 : 0.55) * px * t.size(), 1.2 * px);
    };
    return in;
}

QStringList texts(const RadialScale& scale)
{
    QStringList out;
    // Labels are taken in layout order, so joined texts can be compared with the tables.
    for (const auto& l : scale.labels)
        out << l.text;
    return out;
}

double distance(const QPointF& p, const QRectF& box)
{
    // Each axis takes the largest of the gap before the box, zero, and the gap after it. A point
    // inside gives 0, and a point 3 left of and 4 above a corner gives 5.
    const double dx = std::max({box.left() - p.x(), 0.0, p.x() - box.right()});
    const double dy = std::max({box.top() - p.y(), 0.0, p.y() - box.bottom()});
    return std::hypot(dx, dy);
}

// What every layout keeps to: the first label present when any is, no two
// labels touching, none on the value text, the knob or the arc, everything
// inside the box.
void expectReadable(const RadialScaleInput& in, const RadialScale& s, const std::string& what)
{
    // ASSERT stops here, because with no positive radius the knob and ring checks below mean
    // nothing.
    ASSERT_GT(s.radius, 0.0) << what;
    EXPECT_GT(s.axisWidth, 0.0) << what;
    if (!s.labels.empty()) {
        EXPECT_EQ(s.labels.front().value, in.min) << what;
    }
    for (std::size_t i = 0; i < s.labels.size(); ++i) {
        const QRectF& box = s.labels[i].box;
        EXPECT_TRUE(in.box.contains(box)) << what;
        // Staying strictly further than the knob radius from the centre keeps a label off the knob
        // disc.
        EXPECT_GT(distance(s.centre, box), s.knobRadius) << what;
        // The band from radius minus axis width to radius, over the arc's angles, is the drawn
        // axis. Labels must stay clear of it.
        EXPECT_FALSE(RadialScaleLayout::ringMeets(box, s.centre, s.radius - s.axisWidth, s.radius,
                                                  in.startAngle, in.sweep))
            << what;
        // A `valuePx` of 0 means the value text is left out, so there is no value box to check.
        if (s.valuePx > 0) {
            EXPECT_FALSE(box.intersects(s.valueBox)) << what << " " << s.labels[i].text.toStdString();
        }
        for (std::size_t j = i + 1; j < s.labels.size(); ++j)
            EXPECT_FALSE(box.intersects(s.labels[j].box)) << what;
    }
    if (s.valuePx > 0) {
        EXPECT_TRUE(in.box.contains(s.valueBox)) << what;
        EXPECT_GT(distance(s.centre, s.valueBox), s.knobRadius) << what;
        EXPECT_FALSE(RadialScaleLayout::ringMeets(s.valueBox, s.centre, s.radius - s.axisWidth, s.radius,
                                                  in.startAngle, in.sweep))
            << what;
    }
}

std::string describe(QSizeF size, double min, double max)
{
    // For example, "150x150 0..150" is added to each failure message.
    return QStringLiteral("%1x%2 %3..%4")
        .arg(size.width())
        .arg(size.height())
        .arg(min)
        .arg(max)
        .toStdString();
}

// Each range is laid out at six sizes. The 20 and 30 pixel gauges expect no labels, and 300 x 80
// expects the same labels as 80 x 80.
TEST(RadialScale, LabelsForEveryRangeAndSizeStartAtTheMinimum)
{
    // Labels by gauge side: 80 (and 300 x 80, whose gauge is as large),
    // 150 and 300. At 20 and 30 pixels no label fits.
    struct Case {
        double min, max;
        QString at80, at150, at300;
    } cases[] = {
        {0, 150, "0 50 100", "0 20 40 60 80 100 120 140", "0 10 20 30 40 50 60 70 80 90 100 110 120 130 140"},
        {0, 160, "0 50 100 150", "0 20 40 60 80 100 120 140",
         "0 10 20 30 40 50 60 70 80 90 100 110 120 130 140 150"},
        {90, 150, "90 120 140", "90 100 110 120 130 140", "90 95 100 105 110 115 120 125 130 135 140 145"},
        {90, 200, "90 125 150 175", "90 120 140 160 180", "90 100 110 120 130 140 150 160 170 180 190"},
        {95, 300, "95 150 200 250", "95 150 200 250",
         "95 110 120 130 140 150 160 170 180 190 200 210 220 230 240 250 260 270 280 290"},
        {-50, 50, "-50 -20 0 20 40", "-50 -20 0 20 40", "-50 -40 -30 -20 -10 0 10 20 30 40"},
        {0, 1, "0 0.2 0.4 0.6 0.8", "0 0.2 0.4 0.6 0.8",
         "0 0.05 0.1 0.15 0.2 0.25 0.3 0.35 0.4 0.45 0.5 0.55 0.6 0.65 0.7 0.75 0.8 0.85 0.9 0.95"},
        {0, 1e6, "0 500000", "0 250000 500000 750000",
         "0 100000 200000 300000 400000 500000 600000 700000 800000 900000"},
    };
    for (const auto& c : cases) {
        const std::pair<QSizeF, QString> sizes[] = {{{20, 20}, ""},        {{30, 30}, ""},
                                                    {{80, 80}, c.at80},    {{300, 80}, c.at80},
                                                    {{150, 150}, c.at150}, {{300, 300}, c.at300}};
        for (const auto& [size, labels] : sizes) {
            const auto in = gauge(size, c.min, c.max);
            const RadialScale s = RadialScaleLayout::layout(in);
            const std::string what = describe(size, c.min, c.max);
            EXPECT_EQ(texts(s).join(' '), labels) << what;
            expectReadable(in, s, what);
            // The value text stays wherever the gauge has room for it.
            EXPECT_EQ(s.valuePx > 0, size.height() >= 80) << what;
            // At exactly 80 pixels high the value text is shown but shrunk below the requested 14
            // px. Only taller gauges keep the full size.
            EXPECT_EQ(s.valuePx == in.valuePx, size.height() > 80) << what;
        }
    }
}

// Covers empty, inverted, enormous and tiny ranges and boxes. The label and major tick counts must
// stay bounded whatever the range. A zero-width box is skipped because it can have no positive
// radius.
TEST(RadialScale, ScalesWithoutRoomOrRangeKeepTheArc)
{
    struct Case {
        QSizeF size;
        double min, max;
    } cases[] = {{{150, 150}, 40, 40},
                 {{150, 150}, 50, 40},
                 {{150, 150}, 0, 1e300},
                 {{150, 150}, -1e308, 1e308},
                 {{150, 150}, 1e15, 1e15 + 1},
                 {{0, 0}, 0, 150},
                 {{1, 1}, 0, 150},
                 {{5000, 5000}, 0, 1e-3}};
    for (const auto& c : cases) {
        const auto in = gauge(c.size, c.min, c.max);
        const RadialScale s = RadialScaleLayout::layout(in);
        const std::string what = describe(c.size, c.min, c.max);
        EXPECT_LE(s.labels.size(), 101u) << what;
        EXPECT_LE(s.majors.size(), 103u) << what;
        if (c.size.width() > 0)
            expectReadable(in, s, what);
    }
}

TEST(RadialScale, RingMeetsBoxesOnTheArcOnly)
{
    const QPointF c(0, 0);
    struct Case {
        QRectF box;
        bool meets;
    } cases[] = {
        {{-2, -2, 4, 4}, false},      // inside the inner circle
        {{-60, -60, 120, 120}, true}, // the whole ring inside the box
        {{45, -1, 10, 2}, true},      // across the ring at 0 degrees
        {{-1, 45, 2, 10}, false},     // in the gap at the bottom
        {{-52, -2, 4, 4}, true},      // inside the ring at 180 degrees
        {{60, 60, 5, 5}, false},      // outside the outer circle
        {{30, 30, 3, 3}, true},       // a corner of the 50 degree end
    };
    // The ring here has inner radius 40 and outer radius 50 around the origin, on the same
    // 130-degree, 280-degree arc as `gauge`.
    for (const auto& k : cases)
        EXPECT_EQ(RadialScaleLayout::ringMeets(k.box, c, 40, 50, 130, 280), k.meets)
            << k.box.x() << "," << k.box.y();
}

TEST(RadialScale, NiceIntervalsAndLabelTexts)
{
    const std::pair<double, double> intervals[] = {{0.7, 1},     {1.2, 2},      {2.1, 2.5},
                                                   {3, 5},       {6, 10},       {13, 20},
                                                   {0.03, 0.05}, {0.021, 0.05}, {0.001, 0.01}};
    // These cases pin the chosen steps, such as 2.1 to 2.5 and 13 to 20.
    for (const auto& [x, nice] : intervals)
        EXPECT_DOUBLE_EQ(RadialScaleLayout::niceIntervalAtLeast(x), nice) << x;
    const std::pair<double, const char*> labels[] = {{0, "0"},           {-0.001, "0"}, {0.25, "0.25"},
                                                     {0.1 + 0.2, "0.3"}, {100, "100"},  {1e6, "1000000"},
                                                     {-50, "-50"}};
    // Label texts print near-zero values as "0" and 0.1 + 0.2 as "0.3" without float noise. A
    // million is written out in full digits.
    for (const auto& [v, text] : labels)
        EXPECT_EQ(RadialScaleLayout::labelText(v), text) << v;
}

// The scale here comes from the view's own layout on the real font. `gauge` is used only to give
// `expectReadable` the box and the arc angles.
TEST(RadialIndicatorView, DrawnScalesStayReadableOnTheRealFont)
{
    auto rec = createWidgetRecord(WidgetType::radialIndicatorWidget, 1);
    for (QSize size :
         {QSize(20, 20), QSize(30, 30), QSize(80, 80), QSize(150, 150), QSize(300, 300), QSize(300, 80)})
        for (auto [min, max] : {std::pair{0.0, 150.0},
                                {0.0, 160.0},
                                {90.0, 150.0},
                                {90.0, 200.0},
                                {95.0, 300.0},
                                {-50.0, 50.0},
                                {0.0, 1.0},
                                {0.0, 1e6}}) {
            rec->properties().set("widgetMinValue", min);
            rec->properties().set("widgetMaxValue", max);
            RadialIndicatorView view(rec, std::make_shared<ViewContext>());
            view.resize(size);
            RadialScaleInput in = gauge(size, min, max);
            const RadialScale s = view.scale();
            const std::string what = describe(size, min, max);
            expectReadable(in, s, what);
            // Any gauge at least 80 pixels high must show at least two labels and the value text.
            if (size.height() >= 80) {
                EXPECT_GE(s.labels.size(), 2u) << what;
                EXPECT_GT(s.valuePx, 0.0) << what;
            }
        }
}

// Pixels inside a box of a gauge rendered on black that are mostly of one
// pure colour (antialiased edges too).
int pixelsIn(const QImage& image, const QRectF& box, QRgb rgb)
{
    int n = 0;
    // Only the part of the box that lies on the image is scanned.
    const QRect r = box.toAlignedRect().intersected(image.rect());
    // A channel counts as on when it is above 80 and as off when it is below 40. On black this
    // still counts blended edge pixels. For 0xFF00FF00, red and blue must be below 40 and green
    // above 80.
    auto near = [](int channel, int want) { return want ? channel > 80 : channel < 40; };
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            n += near(qRed(c), qRed(rgb)) && near(qGreen(c), qGreen(rgb)) && near(qBlue(c), qBlue(rgb)) ? 1
                                                                                                        : 0;
        }
    return n;
}

TEST(RadialIndicatorView, DefaultGaugeDrawsItsFirstLabelAndValueText)
{
    auto rec = createWidgetRecord(WidgetType::radialIndicatorWidget, 1);
    rec->properties().set("widgetTickColor", Color{0xFF00FF00});
    rec->properties().set("widgetValueFontColor", Color{0xFFFF00FF});
    RadialIndicatorView view(rec, std::make_shared<ViewContext>());
    const QImage image = renderOn(view, {150, 150}, Qt::black);
    const RadialScale s = view.scale();
    ASSERT_FALSE(s.labels.empty());
    EXPECT_EQ(s.labels.front().text, "0");
    // The first label "0" is drawn in the tick colour and must leave more than three green pixels
    // inside its box.
    EXPECT_GT(pixelsIn(image, s.labels.front().box, 0xFF00FF00), 3);
    ASSERT_GT(s.valuePx, 0.0);
    EXPECT_GT(pixelsIn(image, s.valueBox, 0xFFFF00FF), 10);
}

TEST(RadialIndicatorView, SmallGaugesDrawArcAndNeedleAndLeaveOutTheValueText)
{
    auto rec = createWidgetRecord(WidgetType::radialIndicatorWidget, 1);
    auto& map = rec->properties();
    map.set("widgetShowRanges", false);
    map.set("widgetAxisColor", Color{0xFF0000FF});
    map.set("widgetNeelleColor", Color{0xFFFF0000});
    map.set("widgetValueFontColor", Color{0xFFFF00FF});
    // A fresh view is built for each side, with ranges hidden so the arc is drawn in the axis
    // colour alone.
    for (int side : {20, 30}) {
        RadialIndicatorView view(rec, std::make_shared<ViewContext>());
        const QImage image = renderOn(view, {side, side}, Qt::black);
        const QRectF all(0, 0, side, side);
        // The arc is blue and must give more blue pixels than the side length. The needle must
        // give at least three red pixels.
        EXPECT_GT(pixelsIn(image, all, 0xFF0000FF), side) << side;
        EXPECT_GT(pixelsIn(image, all, 0xFFFF0000), 2) << side;
        // No value text over the arc: none of its colour, not even blended.
        EXPECT_EQ(pixelsIn(image, all, 0xFFFF00FF), 0) << side;
    }
}

} // namespace
