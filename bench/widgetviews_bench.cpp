#include "widgetbench.h"

#include "designer/designerstore.h"
#include "designer/formview.h"

#include "model/consolelog.h"
#include "model/widgetrecords.h"

#include "views/embeddedform.h"
#include "views/gifview.h"
#include "views/viewfactory.h"

#include "../tests/support/gifbytes.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QListWidget>
#include <QMovie>
#include <QRadioButton>
#include <QSlider>
#include <benchmark/benchmark.h>

#include <unistd.h>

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

// The form's canvas made, brought to the front and painted once.
FormView* openCanvas(const FormRecordPtr& form, DesignerStore& store, DesignerContext& context)
{
    auto* view = new FormView(form, store, context);
    store.add(SelectedTabChangedEvent{});
    store.flush();
    view->show();
    view->repaint();
    paintNow();
    return view;
}

// Making the canvas with all its views and painting it for the first time.
void BM_ControlsCanvasBuildAndFirstPaint(benchmark::State& state)
{
    Designer d(int(state.range(0)));
    for (auto _ : state) {
        FormView* view = openCanvas(d.form, d.store, d.context);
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
    FormView* view = openCanvas(d.form, d.store, d.context);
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

// What the process holds in memory now.
double residentMB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1 << 20) : 0;
}

// A gif of 1920 x 1080 and 151 frames (a few kB of file), as the user might
// pick one.
const QByteArray& largeGif()
{
    static const QByteArray bytes = GifBytes::animated(1920, 1080, 151);
    return bytes;
}

// Steps a movie through every frame once, as playing it through would.
void playThrough(QMovie* movie)
{
    movie->setPaused(true);
    for (int i = 0; i < 151; ++i)
        movie->jumpToNextFrame();
}

// The memory three gif views hold once the large gif has played through in
// each (one run: what it measures is memory, not time).
void BM_GifViewsMemory(benchmark::State& state)
{
    for (auto _ : state) {
        const double before = residentMB();
        auto context = std::make_shared<ViewContext>();
        std::vector<std::unique_ptr<GifView>> views;
        for (int i = 1; i <= 3; ++i) {
            auto record = createWidgetRecord(WidgetType::gifWidget, i);
            record->properties().set(QStringLiteral("widgetAnimatedImage"),
                                     QStringLiteral("/picked/large.gif"));
            record->properties().set(QStringLiteral("widgetAnimatedMemoryImage"), MemoryImage{largeGif()});
            views.emplace_back(static_cast<GifView*>(createView(record, context)));
            views.back()->resize(300, 200);
            playThrough(views.back()->movie());
        }
        state.counters["rssAddedMB"] = residentMB() - before;
        state.counters["views"] = double(views.size());
    }
}
BENCHMARK(BM_GifViewsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// The reference: one movie keeping every frame, as a gif view did before
// (about 1.2 GB; one movie only, so that the run stays within memory).
void BM_GifCacheAllReferenceMemory(benchmark::State& state)
{
    for (auto _ : state) {
        const double before = residentMB();
        QBuffer buffer;
        buffer.setData(largeGif());
        buffer.open(QIODevice::ReadOnly);
        QMovie movie(&buffer);
        movie.setCacheMode(QMovie::CacheAll);
        movie.start();
        playThrough(&movie);
        state.counters["rssAddedMB"] = residentMB() - before;
        state.counters["views"] = 1;
    }
}
BENCHMARK(BM_GifCacheAllReferenceMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// A project whose form Main has one page list; with nesting, Main lists A
// 20 times, A lists B 20 times and B lists C 20 times.
struct NestedPages {
    explicit NestedPages(bool nested)
    {
        setConsoleLogSink([](const QString&) {});
        context.projectSession = newProjectSession(QStringLiteral("/nowhere/Bench"), ProjectRatio{});
        const QStringList names{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A"),
                                QStringLiteral("Main")};
        for (const QString& name : names)
            store.add(AddFormEvent{initFormTab(name), FormType::only});
        store.flush();
        for (int i = 1; i < names.size(); ++i) {
            auto form = context.form(names[i]);
            form->addWatermarkIfEmpty();
            auto list = createWidgetRecord(WidgetType::pageListWidget, 1);
            if (nested)
                list->properties().set(QStringLiteral("widgetPagesList"),
                                       makeTextList(QStringList(20, names[i - 1])));
            form->widgets().emplace_back(std::make_shared<WidgetLayer>(1, 400.0, 300.0, list, 10.0, 10.0));
        }
        context.selectedTabIndex = context.openFormTabs->indexOfTitle(QStringLiteral("Main"));
        main = context.form(QStringLiteral("Main"));
    }
    ~NestedPages() { setConsoleLogSink({}); }

    DesignerContext context;
    DesignerStore store{context};
    FormRecordPtr main;
};

// Opening Main on its tab: every view made and painted once. Argument 0 is
// the reference (the page list lists nothing), 1 the 20 x 20 x 20 nesting.
void BM_NestedPageListsOpen(benchmark::State& state)
{
    NestedPages d(state.range(0) != 0);
    qsizetype formViews = 0;
    for (auto _ : state) {
        FormView* view = openCanvas(d.main, d.store, d.context);
        formViews = view->findChildren<FormView*>().size();
        state.PauseTiming();
        delete view;
        paintNow();
        state.ResumeTiming();
    }
    state.counters["formViews"] = double(formViews);
    state.counters["bound"] = maxEmbeddedForms;
}
BENCHMARK(BM_NestedPageListsOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One designer state on Main with the nesting open (every edit costs this).
void BM_NestedPageListsOneState(benchmark::State& state)
{
    NestedPages d(state.range(0) != 0);
    FormView* view = openCanvas(d.main, d.store, d.context);
    for (auto _ : state) {
        d.store.add(SelectionChangedEvent{*d.context.selectedWidgets, true});
        d.store.flush();
        paintNow();
    }
    delete view;
}
BENCHMARK(BM_NestedPageListsOneState)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
