/*
 * Compares an ObjectTableView over an n by n object table with QTableView over a model of the same
 * size, for n of 100 and 200. One pair of benchmarks times building the view and drawing its first
 * picture; the other times drawing after one step of the vertical scroll bar. Each view is drawn
 * into a 500 by 300 offscreen image through QWidget::render, without being shown. The object table
 * benchmarks discard console logging from their start and clear the sink at their end.
 */
#include "widgetbench.h"

#include "views/objecttableview.h"

#include "model/chartwidgets.h"
#include "model/consolelog.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <benchmark/benchmark.h>

namespace {

// The reference: Qt's own table over a model that makes no data either.
class CountsModel : public QAbstractTableModel {
public:
    // n is used as both the row count and the column count.
    explicit CountsModel(int n) : m_n(n) {}
    int rowCount(const QModelIndex& = {}) const override { return m_n; }
    int columnCount(const QModelIndex& = {}) const override { return m_n; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Every cell returns the same text for the display role, and an empty QVariant for every
        // other role, so the model itself does almost no work.
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("Cell")) : QVariant();
    }

private:
    int m_n;
};

std::shared_ptr<ObjectTableWidget> tableOf(int n)
{
    auto record = std::make_shared<ObjectTableWidget>(1);
    // Sets both counts to n, which gives the table n × n cells.
    record->properties().set(QStringLiteral("widgetColumnsCount"), n);
    record->properties().set(QStringLiteral("widgetRowsCount"), n);
    return record;
}

void paint(QWidget& w, QImage& image)
{
    // The painter ends when p goes out of scope, before the caller reads the image's bits.
    QPainter p(&image);
    w.render(&p);
}

// The view as the canvas makes it (counts, titles, both arrays) and its
// first picture.
void BM_ObjectTableBuildAndFirstPaint(benchmark::State& state)
{
    setConsoleLogSink([](const QString&) {});
    const int n = int(state.range(0));
    // The image is made once and reused, so its allocation is not timed.
    QImage image(500, 300, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        ObjectTableView view(tableOf(n), std::make_shared<ViewContext>());
        view.resize(500, 300);
        paint(view, image);
        benchmark::DoNotOptimize(image.bits());
    }
    setConsoleLogSink({});
}
BENCHMARK(BM_ObjectTableBuildAndFirstPaint)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// One wheel step down and the repaint it causes.
void BM_ObjectTableScrollStep(benchmark::State& state)
{
    setConsoleLogSink([](const QString&) {});
    const int n = int(state.range(0));
    ObjectTableView view(tableOf(n), std::make_shared<ViewContext>());
    view.resize(500, 300);
    QImage image(500, 300, QImage::Format_ARGB32_Premultiplied);
    QScrollBar* bar = view.grid()->verticalScrollBar();
    for (auto _ : state) {
        // Steps down by singleStep and wraps to 0 once the next step would pass the maximum, so
        // the loop can run for any number of iterations.
        bar->setValue(bar->value() + bar->singleStep() > bar->maximum() ? 0
                                                                        : bar->value() + bar->singleStep());
        paint(view, image);
        benchmark::DoNotOptimize(image.bits());
    }
    setConsoleLogSink({});
}
BENCHMARK(BM_ObjectTableScrollStep)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_QTableViewBuildAndFirstPaint(benchmark::State& state)
{
    const int n = int(state.range(0));
    QImage image(500, 300, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        CountsModel model(n);
        QTableView view;
        view.setModel(&model);
        view.resize(500, 300);
        paint(view, image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_QTableViewBuildAndFirstPaint)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_QTableViewScrollStep(benchmark::State& state)
{
    const int n = int(state.range(0));
    CountsModel model(n);
    QTableView view;
    view.setModel(&model);
    view.resize(500, 300);
    QImage image(500, 300, QImage::Format_ARGB32_Premultiplied);
    QScrollBar* bar = view.verticalScrollBar();
    for (auto _ : state) {
        // Moves the bar by 1 each time; in QTableView's default per-item scroll mode, that is one
        // row.
        bar->setValue(bar->value() + 1 > bar->maximum() ? 0 : bar->value() + 1);
        paint(view, image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_QTableViewScrollStep)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
