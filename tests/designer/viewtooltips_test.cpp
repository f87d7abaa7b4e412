#include "viewerfixture.h"

#include "model/chartwidgets.h"
#include "uikit/plaintooltip.h"
#include "views/cartesianchartview.h"
#include "views/journalgridsource.h"
#include "views/journaltableview.h"

#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLineSeries>
#include <QTableView>
#include <QToolTip>

namespace {

const double zooms[] = {0.5, 1.0, 2.0};

// Tooltips of views on the zoomed canvas, asked for as the toolkit asks once
// the pointer rests: a help event where the viewer shows the point.
class ViewTooltips : public ViewerFixture {
protected:
    void zoomAt(double zoom, QPointF formPoint)
    {
        body->resetView();
        body->setZoom(zoom, body->viewportPointOf(formPoint));
    }
    QPointF formPointOf(const QWidget* inside, QPointF local) const
    {
        return QPointF(inside->mapTo(canvas, local.toPoint()));
    }
    // The pointer comes to rest at a form point, and the toolkit asks there.
    void restAt(QPointF formPoint, bool moveThere = true)
    {
        if (moveThere)
            mouse(QEvent::MouseMove, at(formPoint), Qt::NoButton, Qt::NoButton);
        QWidget* vp = body->viewport();
        QHelpEvent help(QEvent::ToolTip, at(formPoint), vp->mapToGlobal(at(formPoint)));
        QApplication::sendEvent(vp, &help);
        flush();
    }
    static QString tipShown() { return QToolTip::isVisible() ? QToolTip::text() : QString(); }
    // A hidden tip fades out first: gone for good before the next is asked.
    static void hideTip()
    {
        QToolTip::hideText();
        ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 30000));
    }
    void setFont(int id, double size) { run(SetWidgetPropertyEvent{"widgetFontSize", size, {"Main", id}}); }
};

// A point's tip stays while the pointer rests on it: the chart's own scene,
// asked for a tooltip, must not take it away.
TEST_F(ViewTooltips, AChartPointsTipStaysWhileThePointerRests)
{
    auto chart = std::make_shared<CartesianChartWidget>("line");
    chart->properties().set("widgetToShowTooltips", true);
    run(AddStatefulWidgetEvent{chart});
    auto layer = context.currentForm()->findLayer(chart->id().value_or(-1));
    place(layer, 40, 40, 500, 300);
    auto* view = static_cast<CartesianChartView*>(canvas->viewOf(layer->id()));
    ASSERT_TRUE(view);
    auto* series = qobject_cast<QLineSeries*>(view->chart()->series().value(0));
    ASSERT_TRUE(series);
    // The line stands still under the resting pointer (no first-draw animation).
    view->chart()->setAnimationOptions(QChart::NoAnimation);
    const QPointF sample(2009, 66);
    // The offscreen platform hides the first tip window it makes once; one
    // shown before keeps that out of the checks.
    QToolTip::showText(host->mapToGlobal(QPoint(5, 5)), "warm", host);
    hideTip();
    for (double zoom : zooms) {
        SCOPED_TRACE(zoom);
        const QPointF inScene = view->chart()->mapToPosition(sample, series);
        const QPointF point =
            formPointOf(view->chartView()->viewport(), view->chartView()->mapFromScene(inScene));
        zoomAt(zoom, point);
        mouse(QEvent::MouseMove, at(point), Qt::NoButton, Qt::NoButton);
        emit series->hovered(sample, true);
        EXPECT_EQ(tipShown(), "2009: 66");
        restAt(point, false);
        // A hidden tip goes after a short fade: a while later it still shows.
        QTest::qWait(700);
        EXPECT_EQ(tipShown(), "2009: 66") << "kept when the pointer rests";
        emit series->hovered(sample, false);
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 30000))
            << "gone when the pointer leaves the line";
    }
}

// In a narrow journal the cut cells and headers show whole in a tooltip;
// in a wide one the texts that fit show none.
TEST_F(ViewTooltips, ACutJournalTextShowsWholeInATooltip)
{
    auto journal = addWidget(WidgetType::journalTableWidget);
    auto* view = static_cast<JournalTableView*>(canvas->viewOf(journal->id()));
    ASSERT_TRUE(view);
    QTableView* grid = view->grid();
    QHeaderView* header = grid->horizontalHeader();
    const struct {
        double width, font;
        bool narrow;
    } journals[] = {{240, 18, true}, {700, 12, false}};
    for (const auto& j : journals) {
        place(journal, 40, 40, j.width, 300);
        setFont(journal->id(), j.font);
        const QFontMetrics metrics(grid->model()->index(0, 0).data(Qt::FontRole).value<QFont>());
        const auto cut = [&](const QString& text, int width) {
            return metrics.horizontalAdvance(text) > width - 2 * JournalTableView::cellPadding;
        };
        for (double zoom : zooms) {
            SCOPED_TRACE(testing::Message() << "width " << j.width << " zoom " << zoom);
            int cutTexts = 0, wholeTexts = 0;
            for (int column = 0; column < 4; ++column) {
                const QModelIndex cell = grid->model()->index(0, column);
                const QString text = cell.data().toString();
                const QRect box = grid->visualRect(cell);
                const QPointF point = formPointOf(grid->viewport(), box.center());
                zoomAt(zoom, point);
                hideTip();
                restAt(point);
                const bool isCut = cut(text, box.width());
                (isCut ? cutTexts : wholeTexts) += 1;
                if (isCut)
                    EXPECT_EQ(tipShown(), plainToolTip(text)) << text.toStdString();
                else
                    EXPECT_EQ(tipShown(), "") << text.toStdString();
            }
            const int value = 2;
            const QString title = grid->model()->headerData(value, Qt::Horizontal).toString();
            const QPointF headerPoint =
                formPointOf(header->viewport(),
                            QPointF(header->sectionViewportPosition(value) + header->sectionSize(value) / 2.0,
                                    header->height() / 2.0));
            hideTip();
            restAt(headerPoint);
            if (cut(title, header->sectionSize(value)))
                EXPECT_EQ(tipShown(), plainToolTip(title));
            else
                EXPECT_EQ(tipShown(), "");
            if (j.narrow)
                EXPECT_GE(cutTexts, 3) << "narrow enough to cut";
            else
                EXPECT_EQ(wholeTexts, 4) << "wide enough for every text";
        }
    }
    QToolTip::hideText();
}

// Rows and headers grow with the font and shrink with it again.
TEST_F(ViewTooltips, JournalRowsFollowTheFont)
{
    auto journal = addWidget(WidgetType::journalTableWidget);
    place(journal, 40, 40, 600, 400);
    auto* view = static_cast<JournalTableView*>(canvas->viewOf(journal->id()));
    ASSERT_TRUE(view);
    QTableView* grid = view->grid();
    const auto rowFor = [&](double size) {
        setFont(journal->id(), size);
        QFont font;
        font.setPixelSize(int(size));
        return std::pair(grid->rowHeight(0), QFontMetrics(font).height());
    };
    const auto [small, smallFont] = rowFor(10);
    const auto [large, largeFont] = rowFor(40);
    const auto [again, againFont] = rowFor(10);
    EXPECT_GE(large, largeFont);
    EXPECT_GE(small, smallFont);
    EXPECT_LT(small, largeFont) << "a small font gives low rows";
    EXPECT_EQ(again, small) << "back to the small font, back to low rows";
    EXPECT_LT(grid->horizontalHeader()->height(), largeFont) << "the headers too";
}

} // namespace
