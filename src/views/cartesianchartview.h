#pragma once

#include "widgetview.h"

#include <QColor>
#include <QList>

class PeriodButtonRow;
class QAbstractSeries;
class QChart;
class QChartView;
class QGraphicsItemGroup;

// One fixed sample of the design-time chart.
struct ChartSamplePoint {
    int year = 0;
    double first = 0;
    double second = 0;
};

// The chart's companion state: nine fixed samples, made once.
struct CartesianChartWidgetState {
    QList<ChartSamplePoint> points = makeChartSamplePoints();
    static QList<ChartSamplePoint> makeChartSamplePoints();
};

// A chart of the fixed samples, by the record's chart type: a line or a step
// line through the second values, else columns of the first values; under
// it the period buttons. Both backgrounds are see-through, so the default
// white series shows on the form.
class CartesianChartView : public WidgetView {
    Q_OBJECT
public:
    enum class SeriesKind { line, step, column };

    CartesianChartView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent = nullptr);

    static SeriesKind seriesKindFor(const std::optional<QString>& chartType);
    SeriesKind seriesKind() const { return m_look.kind; }
    QChart* chart() const { return m_chart; }
    QChartView* chartView() const { return m_chartView; }
    PeriodButtonRow* buttonRow() const { return m_buttons; }
    const CartesianChartWidgetState& state() const { return m_state; }
    // The data labels shown (line and step charts), one per sample.
    int labelCount() const;
    // Where those labels stand, in the chart's coordinates.
    QList<QRectF> labelRects() const;
    // The tooltip for a point of the series under the pointer.
    QString tipText(const QPointF& hovered) const;

    static constexpr int lineAnimationMs = 2500;
    static constexpr int columnAnimationMs = 1500;
    static constexpr double columnWidth = 0.8;

protected:
    void refresh() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Look {
        SeriesKind kind = SeriesKind::column;
        QString title;
        QColor axisFont, series, labelBack, labelFont;
        bool tooltips = false, legend = false, markers = false, labels = false;
        int legendPlace = 0;
        bool operator==(const Look&) const = default;
    };
    Look look() const;
    void rebuild();
    QAbstractSeries* makeSeries();
    void makeAxes(QAbstractSeries* series);
    void fitAxes();
    void showTip(const QPointF& point, bool state);
    void makeLabels();
    void placeLabels();

    CartesianChartWidgetState m_state;
    QChartView* m_chartView = nullptr;
    QChart* m_chart = nullptr;
    PeriodButtonRow* m_buttons = nullptr;
    QGraphicsItemGroup* m_labels = nullptr;
    Look m_look;
    bool m_built = false;
    QString m_tip; // the point's tip shown, empty when none
};
