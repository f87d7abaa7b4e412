#include "widgetbench.h"

#include "designer/designerstore.h"
#include "designer/formcontentlist.h"
#include "designer/formview.h"
#include "designer/layerframe.h"
#include "designer/propertiespanel.h"
#include "designer/widgetplacement.h"

#include "model/consolelog.h"
#include "model/messagesink.h"
#include "model/widgetrecords.h"

#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

namespace {

const WidgetType kinds[] = {WidgetType::labelWidget, WidgetType::dynamicTextWidget,
                            WidgetType::voiceButtonWidget, WidgetType::editableTextWidget,
                            WidgetType::sliderWidget};

struct NoMessages : MessageSink {
    void showMessage(const QString&) override {}
};

// The form editor as the user has it: the canvas of one form beside the
// form content list and the properties panel, all shown. The form holds the
// given number of widgets; the last one, a label, is the one dragged.
struct Editor {
    explicit Editor(int widgetCount)
    {
        setConsoleLogSink([](const QString&) {});
        context.projectSession = newProjectSession(QStringLiteral("/nowhere/Bench"), ProjectRatio{});
        context.currentEditor = WindowOfEditor::form;
        store.add(AddFormEvent{initFormTab(QStringLiteral("Main")), FormType::only});
        store.flush();
        form = context.form(QStringLiteral("Main"));
        form->properties().set(QStringLiteral("formWidth"), 1000.0);
        form->properties().set(QStringLiteral("formHeight"), 800.0);
        for (int i = 0; i < widgetCount; ++i) {
            const WidgetType kind =
                i + 1 == widgetCount ? WidgetType::labelWidget : kinds[i % std::size(kinds)];
            const auto layer = placeNewWidget(*form, createWidgetRecord(kind), false);
            layer->setLeft(10.0 + 60.0 * (i % 16));
            layer->setTop(10.0 + 35.0 * (i / 16 % 20));
            layer->setWidth(55.0);
            layer->setHeight(30.0);
        }
        // The dragged one in the middle, where it moves 150 px either way.
        form->layers().back()->setLeft(450.0);
        form->layers().back()->setTop(380.0);
        auto* side = new QWidget;
        auto* sideLayout = new QVBoxLayout(side);
        sideLayout->addWidget(new FormContentList(store));
        sideLayout->addWidget(new PropertiesPanel(store, messages, {}));
        side->setFixedWidth(320);
        view = new FormView(form, store, context);
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(side);
        layout->addWidget(view);
        store.add(SelectedTabChangedEvent{});
        store.flush();
        window.resize(1400, 900);
        window.show();
        paintNow();
    }
    ~Editor() { setConsoleLogSink({}); }

    static void paintNow()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    DesignerContext context;
    DesignerStore store{context};
    NoMessages messages;
    FormRecordPtr form;
    QWidget window;
    FormView* view = nullptr;
};

// One pointer step of dragging one widget: the move, the store's answers
// reaching the canvas, the content list and the properties panel, and the
// repaint. Run with the form's widget count and whether assistive tools
// listen; a form of one widget is the reference.
void BM_DragStepWithPanels(benchmark::State& state)
{
    QAccessible::setActive(state.range(1) != 0);
    Editor e(int(state.range(0)));
    LayerFrame* frame = e.view->frames().back();
    const QPointF grip(20, 16); // inside the box, clear of the handles
    sendMouse(frame, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    sendMouse(frame, QEvent::MouseButtonRelease, grip, Qt::LeftButton, Qt::NoButton);
    e.store.flush();
    sendMouse(frame, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    Editor::paintNow();
    int step = 0;
    for (auto _ : state) {
        // Back and forth over 150 pixels, 3 pixels a step.
        const double dx = (step++ / 50) % 2 == 0 ? 3.0 : -3.0;
        sendMouse(frame, QEvent::MouseMove, grip + QPointF(dx, 0.0), Qt::NoButton, Qt::LeftButton);
        e.store.flush();
        Editor::paintNow();
    }
    sendMouse(frame, QEvent::MouseButtonRelease, grip, Qt::LeftButton, Qt::NoButton);
    QAccessible::setActive(false);
}
BENCHMARK(BM_DragStepWithPanels)
    ->ArgNames({"widgets", "assistive"})
    ->Args({1, 0})
    ->Args({320, 0})
    ->Args({1, 1})
    ->Args({320, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
