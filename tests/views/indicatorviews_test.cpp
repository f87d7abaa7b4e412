#include "views/levelindicatorview.h"
#include "views/radialindicatorview.h"
#include "views/viewfactory.h"

#include "model/widgetrecords.h"

#include <QImage>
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
    context->bus->notify({ViewNotice::Kind::selectionChanged});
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

} // namespace
