/*
 * Times the designer store on a form of labels: adding 1,000 of them one event each, pasting one
 * copied widget 1,000 times, and pasting 1,000 copied widgets at once. Every timed iteration
 * builds a fresh Designer while timing is paused, so each run starts from an empty form. Each
 * batch of events ends with a flush. The counters turn the fixed count of events per iteration
 * into a rate per second.
 */
#include "designer/designerstore.h"

#include "model/consolelog.h"
#include "model/widgetrecords.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int widgetCount = 1000;

struct Designer {
    Designer()
    {
        context.projectSession = newProjectSession(QStringLiteral("/nowhere/Bench"), ProjectRatio{});
        store.add(AddFormEvent{initFormTab(QStringLiteral("Main")), FormType::only});
        store.flush();
        form = context.form(QStringLiteral("Main"));
    }
    void addWidgets(int count)
    {
        for (int i = 0; i < count; ++i)
            store.add(AddWidgetEvent{createWidgetRecord(WidgetType::labelWidget)});
        store.flush();
    }
    void copy(int count)
    {
        // Selects ids 1 through count, so copy(1) takes one widget and copy(widgetCount) takes as
        // many as addWidgets made.
        for (int id = 1; id <= count; ++id)
            (*context.selectedWidgets)[id] = true;
        store.add(ClipboardEvent{KeybShortcat::ctrlC});
        store.flush();
    }

    DesignerContext context;
    DesignerStore store{context};
    FormRecordPtr form;
};

void reportEvents(benchmark::State& state, int eventsPerIteration)
{
    // kIsIterationInvariantRate multiplies the value by the iterations and divides by the elapsed
    // time, so 1,000 events per iteration are reported as events per second.
    state.counters["events/s"] =
        benchmark::Counter(double(eventsPerIteration), benchmark::Counter::kIsIterationInvariantRate);
}

// 1,000 palette adds to one form, each its own event.
void BM_AddThousandWidgets(benchmark::State& state)
{
    for (auto _ : state) {
        // Building the designer is kept out of the measured time.
        state.PauseTiming();
        Designer designer;
        state.ResumeTiming();
        designer.addWidgets(widgetCount);
        // DoNotOptimize keeps the widget count in use, so the compiler cannot drop the adds.
        benchmark::DoNotOptimize(designer.form->widgets().size());
    }
    reportEvents(state, widgetCount);
}

// 1,000 pastes of one copied widget onto a form of 1,000 widgets.
void BM_PasteThousandCopies(benchmark::State& state)
{
    for (auto _ : state) {
        // The setup, including 1,000 adds and the copy, is untimed; only the pastes and their
        // flush are measured.
        state.PauseTiming();
        Designer designer;
        designer.addWidgets(widgetCount);
        designer.copy(1);
        state.ResumeTiming();
        for (int i = 0; i < widgetCount; ++i)
            designer.store.add(ClipboardEvent{KeybShortcat::ctrlV});
        designer.store.flush();
        benchmark::DoNotOptimize(designer.form->widgets().size());
    }
    reportEvents(state, widgetCount);
}

// One paste of a clipboard holding all 1,000 widgets.
void BM_PasteThousandAtOnce(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Designer designer;
        designer.addWidgets(widgetCount);
        designer.copy(widgetCount);
        state.ResumeTiming();
        designer.store.add(ClipboardEvent{KeybShortcat::ctrlV});
        designer.store.flush();
        benchmark::DoNotOptimize(designer.form->widgets().size());
    }
    // There is one paste event here, so the rate counts copied widgets rather than events.
    state.counters["copies/s"] =
        benchmark::Counter(double(widgetCount), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_AddThousandWidgets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteThousandCopies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteThousandAtOnce)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Every log message is discarded during the runs.
    setConsoleLogSink([](const QString&) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
