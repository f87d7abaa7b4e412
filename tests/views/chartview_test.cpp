/*
 * Tests CartesianChartView against its QtCharts output: which series a chart type gets, the points
 * built from the record's nine default samples from 2005 to 2020, how edits replace series and
 * settings, and rendering details such as axis labels, data labels, step markers and tooltips.
 * chart() makes a record of a given type, seriesPoints reads the line of a line series or the
 * upper line of an area series, and gridLabels rebuilds where QtCharts draws grid lines and the
 * text it writes at each one. Views take their context from a ViewProbe, whose log records what
 * the period buttons report.
 */
#include "viewtestsupport.h"

#include "views/cartesianchartview.h"
#include "views/periodbuttonrow.h"

#include "model/chartwidgets.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QLegend>
#include <QLineSeries>
#include <QPointer>
#include <QPushButton>
#include <QValueAxis>
#include <gtest/gtest.h>

namespace {

// Every chart gets id 1, and the type string is what seriesKindFor reads.
std::shared_ptr<CartesianChartWidget> chart(const QString& type)
{
    return std::make_shared<CartesianChartWidget>(type, 1);
}

// Columns are drawn as an area series, so their comb of points lies on its upper line. Any other
// series type yields an empty list.
QList<QPointF> seriesPoints(const CartesianChartView& view)
{
    QAbstractSeries* s = view.chart()->series().value(0);
    if (auto* line = qobject_cast<QLineSeries*>(s))
        return line->points();
    if (auto* area = qobject_cast<QAreaSeries*>(s))
        return area->upperSeries()->points();
    return {};
}

// Only the exact lower-case "line" and "step" pick their own kinds. Anything else, including
// "pie", an unset type or "Line", falls back to column.
TEST(CartesianChartView, TheChartTypeOfTheRecordChoosesTheSeries)
{
    using Kind = CartesianChartView::SeriesKind;
    const std::pair<std::optional<QString>, Kind> cases[] = {
        {"line", Kind::line},  {"step", Kind::step},         {"column", Kind::column},
        {"pie", Kind::column}, {std::nullopt, Kind::column}, {"Line", Kind::column},
    };
    for (const auto& [type, kind] : cases)
        EXPECT_EQ(CartesianChartView::seriesKindFor(type), kind) << type.value_or("unset").toStdString();

    ViewProbe probe;
    CartesianChartView line(chart("line"), probe.context);
    QList<double> ys;
    for (const QPointF& p : seriesPoints(line))
        ys << p.y();
    EXPECT_EQ(ys, (QList<double>{28, 44, 48, 50, 66, 78, 84, 84, 84}));
    EXPECT_EQ(seriesPoints(line).first().x(), 2005);
    EXPECT_EQ(line.labelCount(), 9);

    CartesianChartView step(chart("step"), probe.context);
    const auto stepPoints = seriesPoints(step);
    // 17 is 2 times 9 minus 1: each of the eight later samples adds a corner point at its own
    // year, holding the previous value, before its own point.
    ASSERT_EQ(stepPoints.size(), 17);
    EXPECT_EQ(stepPoints[1], QPointF(2006, 28)); // holds the value until the next year
    EXPECT_EQ(stepPoints[16], QPointF(2020, 84));

    CartesianChartView column(chart("column"), probe.context);
    ASSERT_TRUE(qobject_cast<QAreaSeries*>(column.chart()->series().value(0)));
    const auto comb = seriesPoints(column);
    // Four points per column over nine columns give 36. Indices 1, 5, 9 and so on are each
    // column's left top corner, and the point after each is its right top corner, so the gap
    // between them is the column width.
    ASSERT_EQ(comb.size(), 36);
    QList<double> heights;
    for (int i = 1; i < comb.size(); i += 4)
        heights << comb[i].y();
    EXPECT_EQ(heights, (QList<double>{21, 24, 36, 38, 54, 57, 70, 60, 80}));
    EXPECT_NEAR(comb[2].x() - comb[1].x(), CartesianChartView::columnWidth, 1e-9);
    EXPECT_EQ(column.labelCount(), 0);
    EXPECT_FALSE(column.chart()->legend()->isVisible());
}

// A colour edit replaces the series, so the old upper line must be deleted with it, and destroying
// the view must delete the current one. QPointer turns null once its object is deleted.
TEST(CartesianChartView, TheLineUnderTheColumnsGoesWithTheChart)
{
    ViewProbe probe;
    auto record = chart("column");
    QPointer<QLineSeries> first, second;
    {
        CartesianChartView view(record, probe.context);
        first = qobject_cast<QAreaSeries*>(view.chart()->series().value(0))->upperSeries();
        editProperty(view, "widgetChartColor", Color{0xFFFF0000}); // a new series
        second = qobject_cast<QAreaSeries*>(view.chart()->series().value(0))->upperSeries();
        ASSERT_TRUE(second);
        EXPECT_TRUE(first.isNull()) << "the replaced column series left its line behind";
    }
    EXPECT_TRUE(second.isNull()) << "the chart left its column line behind";
}

TEST(CartesianChartView, ADefaultLineChartShowsItsWhiteSeriesAndLabelsOnTheFormColour)
{
    ViewProbe probe;
    auto record = chart("line");
    CartesianChartView view(record, probe.context);
    const QColor blue(0x21, 0x96, 0xF3);
    // The view is painted over blue, so any pixel it leaves see-through shows blue. The counts
    // then look for bright white series pixels and near-black text.
    const QImage image = renderOn(view, {500, 300}, blue);
    // Both backgrounds are see-through: the form's blue fills the corners.
    EXPECT_EQ(image.pixel(2, 2), blue.rgba());
    EXPECT_EQ(image.pixel(495, 150), blue.rgba());
    const int white =
        countPixels(image, [](QRgb c) { return qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240; });
    const int dark =
        countPixels(image, [](QRgb c) { return qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) < 40; });
    EXPECT_GT(white, 500) << "the white series";
    EXPECT_GT(dark, 200) << "title, axis labels and legend in black";
    EXPECT_EQ(view.chart()->title(), "Chart Name");
    EXPECT_EQ(view.chart()->legend()->alignment(), Qt::AlignBottom);
}

TEST(CartesianChartView, LegendMarkersAndLabelsFollowTheirKeys)
{
    ViewProbe probe;
    auto record = chart("line");
    CartesianChartView view(record, probe.context);
    EXPECT_TRUE(view.chart()->legend()->isVisible());
    editProperty(view, "widgetLegendIsVisible", false);
    EXPECT_FALSE(view.chart()->legend()->isVisible());
    editProperty(view, "widgetLabelIsVisible", false);
    EXPECT_EQ(view.labelCount(), 0);
    editProperty(view, "widgetMarkerIsVisible", false);
    EXPECT_FALSE(qobject_cast<QLineSeries*>(view.chart()->series().value(0))->pointsVisible());
    editProperty(view, "widgetChartColor", Color{0xFFFF0000});
    EXPECT_EQ(qobject_cast<QLineSeries*>(view.chart()->series().value(0))->color(), QColor(Qt::red));
    // Only the first drawing animates.
    EXPECT_EQ(view.chart()->animationOptions(), QChart::NoAnimation);
}

// The M, D and m buttons open no picker and log nothing, while Y and h each open exactly one
// dialog. A rejected year picker logs nothingPicked, and each accepted picker logs its result.
TEST(CartesianChartView, PeriodButtonsLogOnlyTheirPickerResults)
{
    ViewProbe probe;
    CartesianChartView view(chart("line"), probe.context);
    view.show();
    PeriodButtonRow* row = view.buttonRow();
    for (const char* idle : {"M", "D", "m"})
        row->button(idle)->click();
    EXPECT_TRUE(openDialogs().isEmpty());
    EXPECT_TRUE(probe.log.isEmpty());
    // An ASSERT inside this lambda returns only from the lambda, so the test keeps running after a
    // failure there.
    const auto pick = [&](const char* button, bool accept) {
        row->button(button)->click();
        auto dialogs = openDialogs();
        ASSERT_EQ(dialogs.size(), 1) << button;
        accept ? dialogs.back()->accept() : dialogs.back()->reject();
    };
    pick("Y", false);
    pick("Y", true);
    pick("h", true);
    EXPECT_EQ(probe.log, (QStringList{PeriodButtonRow::nothingPicked, "2024-03-05", "09:05"}));
}

// The values of an axis's grid lines and the labels QtCharts writes at them.
std::vector<std::pair<double, QString>> gridLabels(const QValueAxis* axis)
{
    // With dynamic ticks, the grid lines sit at anchor plus k times the interval, starting from
    // the first k not below min. The 1e-9 slack keeps lines that lie exactly on min or max, and at
    // most 100 lines are listed. With fixed ticks, min..max is split evenly, so 5 ticks over
    // 0..100 give 0, 25, 50, 75 and 100.
    std::vector<double> at;
    if (axis->tickType() == QValueAxis::TicksDynamic) {
        const double step = axis->tickInterval();
        for (double k = std::ceil((axis->min() - axis->tickAnchor()) / step - 1e-9);
             axis->tickAnchor() + k * step <= axis->max() + 1e-9 && at.size() < 100; ++k)
            at.push_back(axis->tickAnchor() + k * step);
    } else {
        for (int i = 0; i < axis->tickCount(); ++i)
            at.push_back(axis->min() + i * (axis->max() - axis->min()) / (axis->tickCount() - 1));
    }
    std::vector<std::pair<double, QString>> out;
    const QByteArray format = axis->labelFormat().toLatin1();
    for (double v : at) {
        // A format ending in d or i needs an integer argument, so the value is passed as a qint64
        // in that case.
        const bool integral = format.endsWith('d') || format.endsWith('i');
        out.emplace_back(v, integral ? QString::asprintf(format.constData(), qint64(v))
                                     : QString::asprintf(format.constData(), v));
    }
    return out;
}

// For each of three types at three sizes, every axis label read back as a number must equal its
// grid value within 1e-9. On the x axis the step must also be a whole number of years, and each
// label needs at least 50 pixels of plot width, so a 400-pixel plot may hold at most 8 labels.
TEST(CartesianChartView, EveryAxisLabelReadsTheValueOfItsGridLine)
{
    ViewProbe probe;
    for (const char* type : {"line", "step", "column"})
        for (QSize size : {QSize(500, 300), QSize(250, 160), QSize(1200, 700)}) {
            CartesianChartView view(chart(type), probe.context);
            view.resize(size);
            view.show();
            QCoreApplication::processEvents();
            for (QAbstractAxis* a : view.chart()->axes()) {
                auto* axis = qobject_cast<QValueAxis*>(a);
                ASSERT_TRUE(axis);
                const auto labels = gridLabels(axis);
                const std::string what = std::string(type) + " " + std::to_string(size.width()) +
                                         (axis->orientation() == Qt::Horizontal ? " x" : " y");
                EXPECT_GE(labels.size(), 2u) << what;
                for (const auto& [value, text] : labels)
                    EXPECT_NEAR(text.toDouble(), value, 1e-9) << what << ": " << text.toStdString();
                if (axis->orientation() == Qt::Horizontal) {
                    // Years without fractions, and never closer than a label's width.
                    EXPECT_EQ(std::fmod(axis->tickInterval(), 1.0), 0.0) << what;
                    EXPECT_GE(view.chart()->plotArea().width() / double(labels.size()), 50.0) << what;
                }
            }
        }
}

TEST(CartesianChartView, DataLabelsStayInsideThePlotClearOfTheTitle)
{
    ViewProbe probe;
    for (const char* type : {"line", "step"})
        for (QSize size : {QSize(400, 280), QSize(500, 300), QSize(250, 160), QSize(1200, 700)}) {
            CartesianChartView view(chart(type), probe.context);
            view.resize(size);
            view.show();
            QCoreApplication::processEvents();
            const QRectF plot = view.chart()->plotArea();
            // labelRects gives one rectangle for each of the nine samples, whatever the size.
            const QList<QRectF> labels = view.labelRects();
            ASSERT_EQ(labels.size(), 9);
            for (const QRectF& r : labels) {
                const std::string what = std::string(type) + " " + std::to_string(size.width());
                // The samples of 84 sit near the top; their labels used to reach into the title.
                EXPECT_GE(r.top(), plot.top()) << what;
                // A plot of a few pixels has no room for a label either way.
                if (plot.height() >= 60) {
                    EXPECT_LE(r.bottom(), plot.bottom()) << what;
                }
            }
        }
}

TEST(CartesianChartView, AStepChartMarksItsSamplesButNotItsCorners)
{
    ViewProbe probe;
    auto record = chart("step");
    // The line and its markers are red, and data labels are off, so red pixels near a sample come
    // only from the series.
    record->properties().set("widgetChartColor", Color{0xFFFF0000});
    record->properties().set("widgetLabelIsVisible", false);
    CartesianChartView view(record, probe.context);
    // Drawn at once: the first drawing's animation would start with no line.
    view.chart()->setAnimationOptions(QChart::NoAnimation);
    view.resize(600, 400);
    view.show();
    QCoreApplication::processEvents();
    const QImage image = renderOn(view, {600, 400}, Qt::black);
    QAbstractSeries* series = view.chart()->series().value(0);
    // mapToPosition gives a point in the chart's own coordinates, and adding the chart view's
    // offset inside the view turns it into the rendered image's pixels. dx then shifts the sample
    // sideways.
    auto pixelAt = [&](double year, double value, int dx) {
        const QPointF at =
            view.chart()->mapToPosition({year, value}, series) + view.chartView()->mapTo(&view, QPoint(0, 0));
        return image.pixel(qRound(at.x()) + dx, qRound(at.y()));
    };
    auto red = [](QRgb c) { return qRed(c) > 120 && qGreen(c) < 80 && qBlue(c) < 80; };
    const auto& pts = view.state().points;
    for (qsizetype i = 0; i + 1 < pts.size(); ++i) {
        // Steps of a few pixels only would put the marker at the corner too.
        if (std::abs(pts[i + 1].second - pts[i].second) < 5)
            continue;
        // Left of a sample that the line reaches from below: its marker.
        EXPECT_TRUE(red(pixelAt(pts[i + 1].year, pts[i + 1].second, -3))) << pts[i + 1].year;
        // Right of the corner where the line turns up: nothing.
        EXPECT_FALSE(red(pixelAt(pts[i + 1].year, pts[i].second, 3))) << "corner " << pts[i + 1].year;
    }
}

// The tip names the nearest sample's year and that sample's own value, not the hovered value, so
// 2010.3 on the line gives "2010: 78". For columns the hovered height does not matter: heights of
// 12 and 3 still name the 2010 and 2020 columns.
TEST(CartesianChartView, TooltipsShowTheNearestSample)
{
    ViewProbe probe;
    const struct {
        const char* type;
        QPointF hovered;
        QString tip;
    } cases[] = {
        {"line", {2010.3, 77.6613}, "2010: 78"}, {"line", {2016.5, 84}, "2020: 84"},
        {"step", {2009.2, 66}, "2009: 66"},      {"step", {2005, 28}, "2005: 28"},
        {"column", {2010.3, 12}, "2010: 57"},    {"column", {2019.7, 3}, "2020: 80"},
    };
    for (const auto& c : cases) {
        CartesianChartView view(chart(c.type), probe.context);
        view.resize(500, 300);
        view.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(view.tipText(c.hovered), c.tip) << c.type << " " << c.hovered.x();
    }
}

} // namespace
