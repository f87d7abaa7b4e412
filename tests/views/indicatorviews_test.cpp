#include "views/levelindicatorview.h"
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

} // namespace
