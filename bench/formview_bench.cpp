/*
 * Times the form canvas over a form of 1,000 widgets laid out 40 to a row. One benchmark builds a
 * FormView and paints it for the first time; the other times one step of dragging a widget.
 * Designer holds the context and the store that each FormView is built over. A view is shown only
 * after a SelectedTabChangedEvent has been flushed. PaintArea is an application-wide event filter
 * that adds up the area of each paint event during the drag, and the totals are reported per step
 * next to the view's own area.
 */
#include "widgetbench.h"

#include "designer/designerstore.h"
#include "designer/formview.h"
#include "designer/layerframe.h"

#include "model/consolelog.h"
#include "model/widgetrecords.h"

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

namespace {

constexpr int widgetCount = 1000;
constexpr int columns = 40;

const WidgetType kinds[] = {WidgetType::labelWidget, WidgetType::dynamicTextWidget,
                            WidgetType::voiceButtonWidget, WidgetType::editableTextWidget,
                            WidgetType::sliderWidget};

// An open project with one form of 1,000 widgets on a grid, its tab in front.
struct Designer {
    Designer()
    {
        setConsoleLogSink([](const QString&) {});
        context.projectSession = newProjectSession(QStringLiteral("/nowhere/Bench"), ProjectRatio{});
        store.add(AddFormEvent{initFormTab(QStringLiteral("Main")), FormType::only});
        store.flush();
        form = context.form(QStringLiteral("Main"));
        // The size fits the grid. The last column starts at 10 + 100 × 39 = 3,910 and ends at
        // 4,000. The 25th row starts at 10 + 60 × 24 = 1,450 and ends at 1,500.
        form->properties().set(QStringLiteral("formWidth"), 4000.0);
        form->properties().set(QStringLiteral("formHeight"), 1600.0);
        for (int i = 0; i < widgetCount; ++i)
            store.add(AddWidgetEvent{createWidgetRecord(kinds[i % std::size(kinds)])});
        store.flush();
        int i = 0;
        for (const auto& layer : form->layers()) {
            // Each widget goes to column i % 40 and row i / 40; for example, i 40 lands at left
            // 10, top 70.
            layer->setLeft(10.0 + 100.0 * (i % columns));
            layer->setTop(10.0 + 60.0 * (i / columns));
            layer->setWidth(90.0);
            layer->setHeight(50.0);
            ++i;
        }
    }
    ~Designer() { setConsoleLogSink({}); }

    DesignerContext context;
    DesignerStore store{context};
    FormRecordPtr form;
};

struct PaintArea : QObject {
    qint64 pixels = 0;
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only paints of widgets are counted. The filter returns false, so every event still
        // reaches its target.
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const QRect r = static_cast<QPaintEvent*>(event)->region().boundingRect();
            // The bounding rect can overstate a region: two 10 by 10 boxes at opposite corners of
            // a 100 by 100 area count as 10,000 pixels.
            pixels += qint64(r.width()) * r.height();
            ++paints;
        }
        return false;
    }
};

void paintNow()
{
    // Delivers the queued posted events, then processes the events they cause, including the
    // paints.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Making the canvas of the form, its 1,000 frames and views, and painting it
// for the first time.
void BM_BuildAndFirstPaint(benchmark::State& state)
{
    Designer d;
    for (auto _ : state) {
        auto* view = new FormView(d.form, d.store, d.context);
        d.store.add(SelectedTabChangedEvent{});
        d.store.flush();
        view->show();
        view->repaint();
        paintNow();
        benchmark::DoNotOptimize(view->frames().size());
        // Deleting the view and handling the events that follow are kept out of the measured time.
        state.PauseTiming();
        delete view;
        paintNow();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildAndFirstPaint)->Unit(benchmark::kMillisecond);

// One pointer step of dragging one selected widget across the full form:
// the move, the store's answer reaching all 1,000 frames and views, and the
// repaint of what changed.
void BM_DragOneWidgetStep(benchmark::State& state)
{
    Designer d;
    auto* view = new FormView(d.form, d.store, d.context);
    d.store.add(SelectedTabChangedEvent{});
    d.store.flush();
    view->show();
    view->repaint();
    paintNow();
    LayerFrame* frame = view->frames()[size_t(widgetCount / 2)];
    const QPointF grip(30, 30); // inside the box, clear of the handles
    // The first press and release select the widget, and the flush lets the store apply the
    // selection. The second press starts the drag that the moves continue.
    sendMouse(frame, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    sendMouse(frame, QEvent::MouseButtonRelease, grip, Qt::LeftButton, Qt::NoButton);
    d.store.flush();
    sendMouse(frame, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    paintNow();

    PaintArea area;
    qApp->installEventFilter(&area);
    int step = 0;
    for (auto _ : state) {
        // Back and forth over 400 pixels, 3 pixels a step.
        const double dx = (step++ / 133) % 2 == 0 ? 3.0 : -3.0;
        // The 1 px y offset follows the sign of dx, so each step moves the widget diagonally.
        sendMouse(frame, QEvent::MouseMove, grip + QPointF(dx, 1.0 * (dx > 0 ? 1 : -1)), Qt::NoButton,
                  Qt::LeftButton);
        d.store.flush();
        paintNow();
    }
    qApp->removeEventFilter(&area);
    // Gives the average painted pixels and paint events per step; formPx is the view's whole area
    // for comparison.
    state.counters["paintedPx/step"] = benchmark::Counter(double(area.pixels) / double(state.iterations()));
    state.counters["paints/step"] = benchmark::Counter(double(area.paints) / double(state.iterations()));
    state.counters["formPx"] = benchmark::Counter(double(view->width()) * view->height());
    delete view;
}
BENCHMARK(BM_DragOneWidgetStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
