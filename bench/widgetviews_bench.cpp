#include "designer/designerstore.h"
#include "designer/formview.h"

#include "model/consolelog.h"
#include "model/widgetrecords.h"

#include <QApplication>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <benchmark/benchmark.h>

namespace {

constexpr int columns = 30;
const WidgetType kinds[] = {WidgetType::navScrollWidget, WidgetType::sliderWidget,
                            WidgetType::radioButtonsWidget};

// An open project with one form holding n navigation lists, n sliders and n
// radio groups on a grid, its tab in front.
struct Designer {
    explicit Designer(int perKind)
    {
        setConsoleLogSink([](const QString&) {});
        context.projectSession = newProjectSession(QStringLiteral("/nowhere/Bench"), ProjectRatio{});
        store.add(AddFormEvent{initFormTab(QStringLiteral("Main")), FormType::only});
        store.flush();
        form = context.form(QStringLiteral("Main"));
        const int rows = (3 * perKind + columns - 1) / columns;
        form->properties().set(QStringLiteral("formWidth"), 10.0 + 130.0 * columns);
        form->properties().set(QStringLiteral("formHeight"), 10.0 + 130.0 * rows);
        for (int i = 0; i < 3 * perKind; ++i) {
            auto record = createWidgetRecord(kinds[i % 3]);
            store.add(AddStatefulWidgetEvent{record});
        }
        store.flush();
        int i = 0;
        for (const auto& layer : form->layers()) {
            layer->setLeft(10.0 + 130.0 * (i % columns));
            layer->setTop(10.0 + 130.0 * (i / columns));
            layer->setWidth(120.0);
            layer->setHeight(120.0);
            ++i;
        }
    }
    ~Designer() { setConsoleLogSink({}); }

    DesignerContext context;
    DesignerStore store{context};
    FormRecordPtr form;
};

void paintNow()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Making the canvas with all its views and painting it for the first time.
void BM_ControlsCanvasBuildAndFirstPaint(benchmark::State& state)
{
    Designer d(int(state.range(0)));
    for (auto _ : state) {
        auto* view = new FormView(d.form, d.store, d.context);
        d.store.add(SelectedTabChangedEvent{});
        d.store.flush();
        view->show();
        view->repaint();
        paintNow();
        benchmark::DoNotOptimize(view->frames().size());
        state.PauseTiming();
        delete view;
        paintNow();
        state.ResumeTiming();
    }
    state.counters["views"] = double(3 * state.range(0));
}
BENCHMARK(BM_ControlsCanvasBuildAndFirstPaint)->Arg(100)->Arg(334)->Unit(benchmark::kMillisecond);

// One property edit of one slider: the store's answer reaching every frame
// and view (each re-reads its map), and the repaint of what changed.
void BM_ControlsCanvasOneState(benchmark::State& state)
{
    Designer d(int(state.range(0)));
    auto* view = new FormView(d.form, d.store, d.context);
    d.store.add(SelectedTabChangedEvent{});
    d.store.flush();
    view->show();
    view->repaint();
    paintNow();
    const int sliderId = d.form->layers()[1]->id();
    double value = 0;
    for (auto _ : state) {
        value = value >= 150 ? 0 : value + 10;
        d.store.add(
            SetWidgetPropertyEvent{QStringLiteral("widgetValue"), value, {d.form->formName(), sliderId}});
        d.store.flush();
        paintNow();
    }
    state.counters["views"] = double(3 * state.range(0));
    delete view;
}
BENCHMARK(BM_ControlsCanvasOneState)->Arg(100)->Arg(334)->Unit(benchmark::kMillisecond);

// The reference: Qt's own slider, list and radio buttons, as many, built and
// painted in a plain widget.
void BM_QtControlsBuildAndFirstPaint(benchmark::State& state)
{
    const int perKind = int(state.range(0));
    for (auto _ : state) {
        auto* page = new QWidget;
        const int rows = (3 * perKind + columns - 1) / columns;
        page->setFixedSize(10 + 130 * columns, 10 + 130 * rows);
        for (int i = 0; i < 3 * perKind; ++i) {
            QWidget* w = nullptr;
            if (i % 3 == 0) {
                auto* list = new QListWidget(page);
                for (int j = 0; j < 10; ++j)
                    list->addItem(QStringLiteral("%1) define the Label text here").arg(j));
                w = list;
            } else if (i % 3 == 1) {
                auto* slider = new QSlider(Qt::Horizontal, page);
                slider->setRange(0, 160);
                slider->setTickPosition(QSlider::TicksBelow);
                w = slider;
            } else {
                w = new QWidget(page);
                for (int j = 0; j < 3; ++j)
                    (new QRadioButton(QStringLiteral("Option %1").arg(j + 1), w))->move(0, 30 * j);
            }
            w->setGeometry(10 + 130 * (i % columns), 10 + 130 * (i / columns), 120, 120);
        }
        page->show();
        page->repaint();
        paintNow();
        state.PauseTiming();
        delete page;
        paintNow();
        state.ResumeTiming();
    }
    state.counters["views"] = double(3 * perKind);
}
BENCHMARK(BM_QtControlsBuildAndFirstPaint)->Arg(100)->Arg(334)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
