#include "views/levelindicatorview.h"
#include "views/radialindicatorview.h"
#include "views/radialscale.h"
#include "views/viewfactory.h"

#include "model/widgetrecords.h"

#include <QImage>
#include <QtMath>
#include <gtest/gtest.h>

#include <limits>

namespace {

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
    EXPECT_EQ(LevelIndicatorView::barHeight(250, 10, 10, 11), 248.0);
    EXPECT_EQ(LevelIndicatorView::barHeight(250, 10, 5, 7), 0.0);
    EXPECT_EQ(LevelIndicatorView::barHeight(1, 0, 150, 100), 0.0);
}

TEST(LevelIndicatorView, DrawsTheDefaultGreenBarFromTheBottom)
{
    auto rec = createWidgetRecord(WidgetType::levelIndicatorWidget, 1);
    std::unique_ptr<WidgetView> view(createView(rec, std::make_shared<ViewContext>()));
    ASSERT_NE(dynamic_cast<LevelIndicatorView*>(view.get()), nullptr);
    view->resize(20, 250);
    QImage image(20, 250, QImage::Format_ARGB32);
    image.fill(Qt::black);
    view->render(&image, {}, {}, QWidget::DrawChildren);
    // 165.33 pixels high: from row 85 down.
    EXPECT_EQ(image.pixel(10, 249), LevelIndicatorView::midColor);
    EXPECT_EQ(image.pixel(0, 86), LevelIndicatorView::midColor);
    EXPECT_EQ(image.pixel(19, 200), LevelIndicatorView::midColor);
    EXPECT_EQ(image.pixel(10, 83), 0xFF000000u);
}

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
    context->bus->notify({ViewNotice::Kind::propertyChanged, 2, "widgetMaxValue", 200.0});
    EXPECT_EQ(map.value("widgetRanges"), PropertyValue(makeList({0.0, 80.0, 140.0, 200.0})));
    map.set("widgetRanges", makeList({0.0, 50.0, 100.0, 150.0}));
    context->bus->notify({ViewNotice::Kind::propertyChanged, 2, "widgetRanges", map.value("widgetRanges")});
    EXPECT_EQ(map.value("widgetEndOfMinvalue"), PropertyValue(50.0));
    EXPECT_EQ(map.value("widgetEndOfMidleValue"), PropertyValue(100.0));
    EXPECT_EQ(map.value("widgetRanges"), PropertyValue(makeList({0.0, 50.0, 100.0, 200.0})));
    // A list that is not four numbers is rebuilt from the bounds.
    map.set("widgetRanges", makeList({1.0, "x"}));
    context->bus->notify({ViewNotice::Kind::propertyChanged, 2, "widgetRanges", 0});
    EXPECT_EQ(map.value("widgetRanges"), PropertyValue(makeList({0.0, 50.0, 100.0, 200.0})));
    map.set("widgetValue", std::numeric_limits<double>::max());
    view.resize(20, 250);
    view.grab();
}

TEST(RadialIndicatorView, AnglesRunClockwiseFromStartToEnd)
{
    struct Case {
        double start, end, sweep;
    } cases[] = {{130, 50, 280}, {0, 90, 90}, {90, 0, 270}, {45, 45, 360}, {-30, 30, 60}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RadialIndicatorView::sweep(c.start, c.end), c.sweep) << c.start << " " << c.end;
    EXPECT_DOUBLE_EQ(RadialIndicatorView::valueAngle(75, 0, 150, 130, 50), 270.0);
    EXPECT_DOUBLE_EQ(RadialIndicatorView::valueAngle(-10, 0, 150, 130, 50), 130.0);
    EXPECT_DOUBLE_EQ(RadialIndicatorView::valueAngle(500, 0, 150, 130, 50), 410.0);
    EXPECT_DOUBLE_EQ(RadialIndicatorView::valueAngle(5, 10, 10, 130, 50), 130.0);
}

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
    context->bus->notify({ViewNotice::Kind::propertyChanged, 7, "widgetText", "x"});
    EXPECT_EQ(map.value("widgetEndOfMinvalue"), PropertyValue(90.0));
    context->bus->notify({ViewNotice::Kind::propertyChanged, 1, "widgetMinValue", 90.0});
    EXPECT_EQ(map.value("widgetEndOfMinvalue"), PropertyValue(90.0));
    EXPECT_EQ(map.value("widgetRanges"), PropertyValue(makeList({90.0, 80.0, 140.0, 150.0})));
}

TEST(RadialIndicatorView, RangesColourTheArcOnlyWhenShown)
{
    auto rec = createWidgetRecord(WidgetType::radialIndicatorWidget, 1);
    auto& map = rec->properties();
    map.set("widgetAxisColor", Color{0xFF112233});
    map.set("widgetLowRangeColor", Color{0xFF0000FF});
    auto context = std::make_shared<ViewContext>();
    RadialIndicatorView view(rec, context);
    view.resize(150, 150);
    const double r = view.radius();
    const QPoint low = RadialIndicatorView::pointAt({75, 75}, r - 5, 140).toPoint();
    const QPoint gap = RadialIndicatorView::pointAt({75, 75}, r - 5, 90).toPoint();
    QImage image = view.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(image.pixel(low), 0xFF0000FFu);
    EXPECT_NE(image.pixel(gap), 0xFF112233u);
    map.set("widgetShowRanges", false);
    context->bus->notify({});
    image = view.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(image.pixel(low), 0xFF112233u);
    for (QSize size : {QSize(0, 0), QSize(5, 5), QSize(300, 20)}) {
        view.resize(size);
        view.grab();
    }
}

// A gauge's box and what its value text takes, with labels measured at a
// fixed 7 pixels a character so that the table holds on any font.
RadialScaleInput gauge(double side, double min, double max)
{
    RadialScaleInput in;
    in.min = min;
    in.max = max;
    in.centre = QPointF(side / 2, side / 2);
    in.radius = 0.95 * side / 2;
    in.startAngle = 130;
    in.sweep = 280;
    in.measure = [](const QString& t) { return QSizeF(7.0 * t.size(), 14.0); };
    in.keepClear = QRectF(QPointF(), QSizeF(40, 18));
    in.keepClear.moveCenter(in.centre + QPointF(0, in.radius / 2));
    return in;
}

QStringList texts(const RadialScale& scale)
{
    QStringList out;
    for (const auto& l : scale.labels)
        out << l.text;
    return out;
}

TEST(RadialScale, LabelsChosenForRangeAndSizeNeverOverlap)
{
    struct Case {
        double side, min, max;
        QStringList labels;
    } cases[] = {
        // The default gauge: the first label is left out only where it would
        // touch the value text.
        {150, 0, 160, {"0", "20", "40", "60", "80", "100", "120", "140"}},
        {150, 90, 150, {"100", "110", "120", "130", "140"}},
        {150, -50, 50, {"-40", "-20", "0", "20", "40"}},
        {150, 0, 1, {"0", "0.2", "0.4", "0.6", "0.8"}},
        {150, 0, 1e6, {"0", "250000", "500000", "750000"}},
        // No scale at all: no labels.
        {150, 40, 40, {}},
        {150, 50, 40, {}},
        // A small gauge has room for few.
        {80, 0, 160, {"100"}},
        {80, 90, 150, {"100"}},
        {80, -50, 50, {"0"}},
        {80, 0, 1, {"0.5"}},
        {80, 0, 1e6, {"500000"}},
        {80, 40, 40, {}},
    };
    for (const auto& c : cases) {
        const auto in = gauge(c.side, c.min, c.max);
        const RadialScale scale = RadialScaleLayout::layout(in);
        const QString what = QStringLiteral("%1 px, %2..%3").arg(c.side).arg(c.min).arg(c.max);
        EXPECT_EQ(texts(scale), c.labels)
            << what.toStdString() << ": " << texts(scale).join(' ').toStdString();
        // None touches another or the value text.
        for (std::size_t i = 0; i < scale.labels.size(); ++i) {
            EXPECT_FALSE(scale.labels[i].box.intersects(in.keepClear)) << what.toStdString();
            for (std::size_t j = i + 1; j < scale.labels.size(); ++j)
                EXPECT_FALSE(scale.labels[i].box.intersects(scale.labels[j].box)) << what.toStdString();
        }
        // At most 5 labels per 100 pixels of arc.
        const double arc = in.radius * qDegreesToRadians(in.sweep);
        EXPECT_LE(double(scale.labels.size()), std::max(1.0, arc * 5 / 100)) << what.toStdString();
    }
}

TEST(RadialScale, NiceIntervalsAndLabelTexts)
{
    const std::pair<double, double> intervals[] = {{0.7, 1},     {1.2, 2},      {2.1, 2.5},
                                                   {3, 5},       {6, 10},       {13, 20},
                                                   {0.03, 0.05}, {0.021, 0.05}, {0.001, 0.01}};
    for (const auto& [x, nice] : intervals)
        EXPECT_DOUBLE_EQ(RadialScaleLayout::niceIntervalAtLeast(x), nice) << x;
    const std::pair<double, const char*> labels[] = {{0, "0"},           {-0.001, "0"}, {0.25, "0.25"},
                                                     {0.1 + 0.2, "0.3"}, {100, "100"},  {1e6, "1000000"},
                                                     {-50, "-50"}};
    for (const auto& [v, text] : labels)
        EXPECT_EQ(RadialScaleLayout::labelText(v), text) << v;
}

TEST(RadialIndicatorView, DrawnLabelsNeverOverlapOnTheRealFont)
{
    auto rec = createWidgetRecord(WidgetType::radialIndicatorWidget, 1);
    for (QSize size : {QSize(150, 150), QSize(80, 80), QSize(300, 200)})
        for (auto [min, max] : {std::pair{0.0, 160.0}, {90.0, 150.0}, {-50.0, 50.0}, {0.0, 1e6}}) {
            rec->properties().set("widgetMinValue", min);
            rec->properties().set("widgetMaxValue", max);
            RadialIndicatorView view(rec, std::make_shared<ViewContext>());
            view.resize(size);
            const RadialScale scale = view.scale();
            ASSERT_FALSE(scale.majors.empty());
            const QRectF value = view.valueTextBox(QRectF(view.rect()).center(), view.radius());
            for (std::size_t i = 0; i < scale.labels.size(); ++i) {
                EXPECT_FALSE(scale.labels[i].box.intersects(value));
                for (std::size_t j = i + 1; j < scale.labels.size(); ++j)
                    EXPECT_FALSE(scale.labels[i].box.intersects(scale.labels[j].box));
            }
        }
}

} // namespace
