/*
 * Shows a fixed set of sample points as a column, line or step chart in a Qt Charts view, with a
 * row of period buttons beneath it. look() reads the widget's properties into a Look. refresh()
 * compares that Look with the current one and only then calls rebuild(), which clears the chart
 * and creates the series, the axes and the data-label group anew. Each time the plot area changes,
 * fitAxes() picks tick steps for the new size and placeLabels() moves each label onto its point;
 * both need the series and axes to be attached first. Hover signals feed showTip(), and an event
 * filter on the viewport stops the chart from hiding that tip.
 */
#include "cartesianchartview.h"

#include "niceinterval.h"
#include "periodbuttonrow.h"
#include "pressrim.h"
#include "viewvalues.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QGraphicsItemGroup>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLineSeries>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

using namespace ViewValues;

namespace {
// The x axis always spans these years and the y axis runs from 0 to valueTop, whatever values the
// points hold.
constexpr double firstYear = 2005, lastYear = 2020;
constexpr double valueTop = 90;
// Between a data label and its point.
constexpr double labelGap = 6;

Qt::Alignment legendAlignment(int place)
{
    switch (place) {
    case LegendPlace::left:
        return Qt::AlignLeft;
    case LegendPlace::right:
        return Qt::AlignRight;
    case LegendPlace::top:
        return Qt::AlignTop;
    default: // auto and bottom
        return Qt::AlignBottom;
    }
}

// Room each axis label takes, so that the labels never crowd.
constexpr double pixelsPerYearLabel = 70.0;
constexpr double pixelsPerValueLabel = 30.0;

// Grid lines at multiples of a nice step, as many as the axis has room
// for, each labelled with its exact value; years never take a fraction.
void fitTicks(QValueAxis* axis, double pixels, double pixelsPerLabel, bool whole)
{
    // Allows at least two labels. For example, a 280-pixel x axis at 70 pixels per label allows 4,
    // so the 15-year span asks for a step of at least 3.75.
    const double most = std::max(2.0, std::floor(pixels / pixelsPerLabel));
    double step = NiceInterval::atLeast((axis->max() - axis->min()) / most);
    // Years need a whole step, so nice steps with a fraction are passed over until one needs no
    // decimals.
    while (whole && NiceInterval::decimalsFor(step) > 0)
        step = NiceInterval::next(step);
    // Shows as many decimals as the step needs, for example "%.0f" for a whole step.
    const QString format = QStringLiteral("%.%1f").arg(NiceInterval::decimalsFor(step));
    // Leaves the axis alone when its ticks already match, since this runs on every plot-area
    // change.
    if (axis->tickType() == QValueAxis::TicksDynamic && axis->tickInterval() == step &&
        axis->labelFormat() == format)
        return;
    axis->setTickType(QValueAxis::TicksDynamic);
    // Anchored at zero, the ticks fall on multiples of the step rather than starting from the axis
    // minimum.
    axis->setTickAnchor(0.0);
    axis->setTickInterval(step);
    axis->setLabelFormat(format);
}
} // namespace

QList<ChartSamplePoint> CartesianChartWidgetState::makeChartSamplePoints()
{
    // The years 2013 to 2019 are absent, so the last sample stands after a gap.
    return {{2005, 21, 28}, {2006, 24, 44}, {2007, 36, 48}, {2008, 38, 50}, {2009, 54, 66},
            {2010, 57, 78}, {2011, 70, 84}, {2012, 60, 84}, {2020, 80, 84}};
}

CartesianChartView::CartesianChartView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent)
    : WidgetView(std::move(record), std::move(context), parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_chart = new QChart;
    m_chart->setBackgroundVisible(false);
    m_chart->setPlotAreaBackgroundVisible(false);
    m_chartView = new QChartView(m_chart, this);
    m_chartView->setObjectName(QStringLiteral("chart"));
    m_chartView->setAccessibleName(tr("Chart"));
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setFrameShape(QFrame::NoFrame);
    m_chartView->setStyleSheet(QStringLiteral("background: transparent"));
    m_chartView->setBackgroundBrush(Qt::NoBrush);
    column->addWidget(m_chartView, 1);
    const ViewContextPtr ctx = contextPtr();
    // The period buttons read the current time from the view context at each call.
    m_buttons = new PeriodButtonRow([ctx] { return ctx->currentDateTime(); }, true, this);
    column->addWidget(m_buttons);
    // The plot area moves with the size, title and legend, so ticks and labels are fitted again
    // each time.
    connect(m_chart, &QChart::plotAreaChanged, this, [this] {
        fitAxes();
        placeLabels();
    });
    // m_look must be set before rebuild(), which reads every part of it.
    m_look = look();
    rebuild();
    // The plot does nothing in the designer: a press there is the frame's.
    new PressRim(this, {m_chartView});
    // The chart's scene answers the toolkit's tooltip request (once the
    // pointer has rested) by hiding any tip it has no item for.
    m_chartView->viewport()->installEventFilter(this);
    listen();
}

bool CartesianChartView::eventFilter(QObject* watched, QEvent* event)
{
    // Only while a point's tip is showing; otherwise tooltip events go on as usual.
    if (watched == m_chartView->viewport() && event->type() == QEvent::ToolTip && !m_tip.isEmpty()) {
        // The point's tip stays as long as any tooltip does.
        event->accept();
        return true;
    }
    return WidgetView::eventFilter(watched, event);
}

CartesianChartView::SeriesKind CartesianChartView::seriesKindFor(const std::optional<QString>& type)
{
    if (type == QLatin1String("line"))
        return SeriesKind::line;
    if (type == QLatin1String("step"))
        return SeriesKind::step;
    // Any other type, and no type at all, gives columns.
    return SeriesKind::column;
}

CartesianChartView::Look CartesianChartView::look() const
{
    const PropertyMap& map = properties();
    Look l;
    l.kind = seriesKindFor(record()->chartType());
    // The chart lays its title out at every paint, in one row: no more than
    // its box shows.
    l.title = seenPart(text(map, QStringLiteral("widgetTitle")), QFont(), recordBox(map), false);
    l.axisFont = color(map, QStringLiteral("widgetAxisFontColor"), Qt::black);
    l.series = color(map, QStringLiteral("widgetChartColor"), Qt::white);
    l.tooltips = flag(map, QStringLiteral("widgetToShowTooltips"));
    // Legend, markers and data labels apply to line and step charts only; a column chart leaves
    // them at the Look's defaults.
    if (l.kind != SeriesKind::column) {
        l.legend = flag(map, QStringLiteral("widgetLegendIsVisible"));
        l.legendPlace = enumIndex(map, QStringLiteral("widgetLegendPosition"), EnumType::LegendPlace)
                            .value_or(LegendPlace::bottom);
        l.markers = flag(map, QStringLiteral("widgetMarkerIsVisible"));
        l.labels = flag(map, QStringLiteral("widgetLabelIsVisible"));
        l.labelBack = color(map, QStringLiteral("widgetLabelColor"));
        l.labelFont = color(map, QStringLiteral("widgetLabelFontColor"), Qt::black);
    }
    return l;
}

void CartesianChartView::refresh()
{
    Look next = look();
    // Comparing whole Looks keeps a property change that alters nothing drawn from rebuilding the
    // series and axes.
    if (next == m_look)
        return;
    m_look = std::move(next);
    rebuild();
}

void CartesianChartView::rebuild()
{
    const bool line = m_look.kind != SeriesKind::column;
    // Only the first drawing animates.
    m_chart->setAnimationOptions(m_built ? QChart::NoAnimation : QChart::SeriesAnimations);
    m_chart->setAnimationDuration(line ? lineAnimationMs : columnAnimationMs);
    m_built = true;
    // The series whose point the tip names goes.
    showTip({}, false);
    m_chart->removeAllSeries();
    // Each axis is removed and then deleted here, because removeAxis gives ownership back to the
    // caller.
    for (QAbstractAxis* axis : m_chart->axes()) {
        m_chart->removeAxis(axis);
        delete axis;
    }
    m_chart->setTitle(m_look.title);
    m_chart->setTitleBrush(m_look.axisFont);
    // The legend shows only for line and step charts, and only when asked for.
    m_chart->legend()->setVisible(line && m_look.legend);
    m_chart->legend()->setAlignment(legendAlignment(m_look.legendPlace));
    m_chart->legend()->setLabelColor(m_look.axisFont);
    QAbstractSeries* series = makeSeries();
    // The legend shows the series name, so the series takes the chart's title.
    series->setName(m_look.title);
    m_chart->addSeries(series);
    makeAxes(series);
    makeLabels();
}

QAbstractSeries* CartesianChartView::makeSeries()
{
    const bool tips = m_look.tooltips;
    if (m_look.kind == SeriesKind::column) {
        // Columns on a numeric axis: one comb of boxes, 0.8 of a year wide.
        // An area series does not own its line, so the line is its child.
        auto* area = new QAreaSeries;
        auto* comb = new QLineSeries(area);
        for (const ChartSamplePoint& p : m_state.points) {
            // Four points per sample go up from zero, across at the value and back down, so the
            // area under the comb fills one box per year.
            const double half = columnWidth / 2;
            *comb << QPointF(p.year - half, 0) << QPointF(p.year - half, p.first)
                  << QPointF(p.year + half, p.first) << QPointF(p.year + half, 0);
        }
        area->setUpperSeries(comb);
        area->setColor(m_look.series);
        area->setBorderColor(m_look.series);
        if (tips)
            connect(area, &QAreaSeries::hovered, this, &CartesianChartView::showTip);
        return area;
    }
    auto* series = new QLineSeries;
    const auto& pts = m_state.points;
    for (qsizetype i = 0; i < pts.size(); ++i) {
        *series << QPointF(pts[i].year, pts[i].second);
        // A step line holds each value flat until the next sample's year and adds a corner point
        // there. For example: (2005,28), then (2006,28), then (2006,44).
        if (m_look.kind == SeriesKind::step && i + 1 < pts.size())
            *series << QPointF(pts[i + 1].year, pts[i].second);
    }
    QPen pen(m_look.series, 2);
    series->setPen(pen);
    series->setColor(m_look.series);
    series->setPointsVisible(m_look.markers);
    series->setMarkerSize(7);
    // A step line's corners are no samples: markers only at the samples.
    if (m_look.kind == SeriesKind::step)
        for (qsizetype i = 1; i < series->count(); i += 2)
            series->setPointConfiguration(i, {{QXYSeries::PointConfiguration::Visibility, false}});
    if (tips)
        connect(series, &QLineSeries::hovered, this, &CartesianChartView::showTip);
    return series;
}

void CartesianChartView::makeAxes(QAbstractSeries* series)
{
    const bool line = m_look.kind != SeriesKind::column;
    auto* x = new QValueAxis;
    auto* y = new QValueAxis;
    // Columns reach half a column past the first and last years.
    const double pad = line ? 0.0 : columnWidth / 2;
    x->setRange(firstYear - pad, lastYear + pad);
    y->setRange(0, valueTop);
    // Only line and step charts colour their axis labels; columns keep the axis default.
    if (line) {
        x->setLabelsColor(m_look.axisFont);
        y->setLabelsColor(m_look.axisFont);
    }
    m_chart->addAxis(x, Qt::AlignBottom);
    m_chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    // Ticks are fitted at once for the current plot area, and again whenever it changes.
    fitAxes();
}

void CartesianChartView::fitAxes()
{
    const QRectF plot = m_chart->plotArea();
    for (QAbstractAxis* axis : m_chart->axes()) {
        auto* values = qobject_cast<QValueAxis*>(axis);
        if (!values)
            continue;
        // The x axis counts years, so it gets whole steps and wider room per label; the y axis may
        // take fractions.
        if (axis->orientation() == Qt::Horizontal)
            fitTicks(values, plot.width(), pixelsPerYearLabel, true);
        else
            fitTicks(values, plot.height(), pixelsPerValueLabel, false);
    }
}

QString CartesianChartView::tipText(const QPointF& hovered) const
{
    // The sample nearest to the pointer, not the point of the line under it;
    // a column is the sample of its year.
    QAbstractSeries* series = m_chart->series().value(0);
    const bool columns = m_look.kind == SeriesKind::column;
    // The pointer and the samples are compared in pixels through the first series' mapping, so the
    // distance is the one seen on screen.
    const QPointF at = series ? m_chart->mapToPosition(hovered, series) : hovered;
    const ChartSamplePoint* nearest = nullptr;
    double best = 0;
    for (const ChartSamplePoint& p : m_state.points) {
        const QPointF sample(p.year, columns ? p.first : p.second);
        const QPointF d = (series ? m_chart->mapToPosition(sample, series) : sample) - at;
        // Columns compare only across, so a pointer at any height within a column's year names
        // that year.
        const double distance = columns ? std::abs(d.x()) : std::hypot(d.x(), d.y());
        // When distances are equal, the earlier sample stays.
        if (!nearest || distance < best) {
            nearest = &p;
            best = distance;
        }
    }
    if (!nearest)
        return {};
    // For example, hovering near 2007 on a line gives "2007: 48"; on columns, "2007: 36".
    return QStringLiteral("%1: %2").arg(nearest->year).arg(columns ? nearest->first : nearest->second);
}

void CartesianChartView::showTip(const QPointF& point, bool state)
{
    if (state) {
        m_tip = tipText(point);
        // The text is kept so that a later leave, and the event filter, can tell this tip apart
        // from others.
        QToolTip::showText(QCursor::pos(), m_tip, this);
        return;
    }
    // Leaving the series takes its own tip away, not another one.
    if (QToolTip::isVisible() && QToolTip::text() == m_tip)
        QToolTip::hideText();
    m_tip.clear();
}

void CartesianChartView::makeLabels()
{
    // The old group goes with all its labels. When no labels are wanted, m_labels stays null and
    // placeLabels returns early.
    delete m_labels;
    m_labels = nullptr;
    if (m_look.kind == SeriesKind::column || !m_look.labels)
        return;
    m_labels = new QGraphicsItemGroup(m_chart);
    m_labels->setZValue(10);
    for (const ChartSamplePoint& p : m_state.points) {
        auto* box = new QGraphicsRectItem;
        box->setBrush(m_look.labelBack);
        box->setPen(Qt::NoPen);
        auto* label = new QGraphicsSimpleTextItem(QString::number(p.second), box);
        label->setBrush(m_look.labelFont);
        // The box pads the text by 3 pixels across and 1 pixel up and down.
        box->setRect(label->boundingRect().adjusted(-3, -1, 3, 1));
        // Each box keeps its sample in chart values, which placeLabels maps to pixels each time
        // the plot moves.
        box->setData(0, QPointF(p.year, p.second));
        m_labels->addToGroup(box);
    }
    placeLabels();
}

int CartesianChartView::labelCount() const
{
    return m_labels ? int(m_labels->childItems().size()) : 0;
}

void CartesianChartView::placeLabels()
{
    if (!m_labels || m_chart->series().isEmpty())
        return;
    // rebuild adds one series only, so the first one is the series the labels belong to.
    QAbstractSeries* series = m_chart->series().first();
    const double plotTop = m_chart->plotArea().top();
    for (QGraphicsItem* item : m_labels->childItems()) {
        const QPointF at = m_chart->mapToPosition(item->data(0).toPointF(), series);
        const QRectF r = static_cast<QGraphicsRectItem*>(item)->rect();
        // Above the point, unless that would reach over the title: then below it.
        double top = at.y() - labelGap - r.bottom();
        if (top + r.top() < plotTop)
            top = at.y() + labelGap - r.top();
        // Centred across on the point.
        item->setPos(at.x() - r.center().x(), top);
    }
}

QList<QRectF> CartesianChartView::labelRects() const
{
    QList<QRectF> rects;
    if (m_labels)
        for (QGraphicsItem* item : m_labels->childItems())
            rects << item->mapRectToItem(m_chart, static_cast<QGraphicsRectItem*>(item)->rect());
    return rects;
}

void CartesianChartView::resizeEvent(QResizeEvent* event)
{
    WidgetView::resizeEvent(event);
    // Labels are placed again after a resize, as well as on plot-area changes.
    placeLabels();
}
