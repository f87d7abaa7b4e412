#include "canvasfixture.h"
#include "scriptedpropertyseams.h"

#include "designer/propertiespanel.h"
#include "model/messagesink.h"
#include "views/levelindicatorview.h"

#include <QCoreApplication>
#include <QImage>

namespace {

struct NoMessages : MessageSink {
    void showMessage(const QString&) override {}
};

class IndicatorCanvas : public CanvasFixture {
protected:
    // The rows of one canvas column between two rows that show the level
    // bar's green (the selection border has the same colour).
    static std::pair<int, int> greenRows(FormView* canvas, int x, int from, int to)
    {
        const QImage image = canvas->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        int first = -1, count = 0;
        for (int y = from; y < to; ++y)
            if (image.pixel(x, y) == LevelIndicatorView::midColor) {
                first = first < 0 ? y : first;
                ++count;
            }
        return {first, count};
    }
};

TEST_F(IndicatorCanvas, LevelBarIsScaledFromTheRecordsHeightSelectedOrNot)
{
    FormView* canvas = openForm("Tank");
    auto level = addWidget(WidgetType::levelIndicatorWidget);
    ASSERT_TRUE(level);
    place(level, 100, 50, 20, 250);
    run(SelectionChangedEvent{{}, true});
    ASSERT_FALSE(level->selected());
    // 248 x 100 / 150 = 165.33 pixels, from the box's inner bottom edge at
    // 50 + 250 - 1 up to 133.67.
    const auto [top, rows] = greenRows(canvas, 110, 53, 299);
    EXPECT_EQ(top, 134);
    EXPECT_EQ(rows, 165);
    tapAt(canvas, {110, 200});
    ASSERT_TRUE(level->selected());
    // Inside the thicker border, whose rows 297 to 299 are green too: the
    // bar's top stays and only the border covers its two lowest rows.
    const auto [selectedTop, selectedRows] = greenRows(canvas, 110, 53, 297);
    EXPECT_EQ(selectedTop, top);
    EXPECT_EQ(selectedRows, rows - 2);
}

TEST_F(IndicatorCanvas, PropertiesPanelShowsTheBoundsAViewClamped)
{
    context.currentEditor = WindowOfEditor::form;
    openForm("Gauges");
    auto gauge = addWidget(WidgetType::radialIndicatorWidget);
    ASSERT_TRUE(gauge);
    NoMessages sink;
    PropertiesPanel panel(*store, sink,
                          {std::make_shared<ScriptedImageFiles>(), std::make_shared<ScriptedColors>(),
                           std::make_shared<ScriptedDialogs>()});
    run(SetWidgetPropertyEvent{"widgetMinValue", 90.0, inFront(gauge->id())});
    QCoreApplication::sendPostedEvents();
    auto shown = [&](const QString& key) {
        const auto& list = panel.shownList();
        for (std::size_t i = 0; i + 1 < list.size(); i += 2)
            if (list[i].text() == key)
                return list[i + 1];
        return PropertyValue{};
    };
    // The low bound is raised to the new lower end at once, as in the record.
    EXPECT_EQ(number(gauge, "widgetEndOfMinvalue"), 90.0);
    EXPECT_EQ(shown("widgetEndOfMinvalue"), PropertyValue(90.0));
    EXPECT_EQ(shown("widgetRanges"), PropertyValue(makeList({90.0, 80.0, 140.0, 150.0})));
    EXPECT_EQ(shown("widgetMinValue"), PropertyValue(90.0));
}

} // namespace
