// Opens the designer on a zoomed form with an object table, a chart, a
// dropdown list, a slider and a navigation list, and opens one of their
// pop-ups (or holds the slider's thumb, which shows its value tip, or swipes
// a card away, which asks to delete it) for a screenshot (not a test):
//   shell_viewpopupsshot cell|picker|dropdown|slider|navdelete|resize|still <seconds> [zoom]
// resize drags the slider's top handle up by 40 view pixels, one at a time;
// still opens nothing (the picture before it).
#include "rootappsupport.h"

#include "designer/formtabbody.h"
#include "designer/layerframe.h"
#include "model/chartwidgets.h"
#include "model/consolelog.h"
#include "model/widgetrecords.h"
#include "views/cartesianchartview.h"
#include "views/dropdownlistview.h"
#include "views/navscrollview.h"
#include "views/objecttableview.h"
#include "views/periodbuttonrow.h"
#include "views/sliderview.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "uikit/swiperow.h"

namespace {

// A press and a move of the pointer at form points, through the viewer.
void holdThumb(FormTabBody* body, FormView* canvas, SliderView* slider, double from, double to)
{
    QWidget* viewport = body->viewport();
    const auto send = [&](QEvent::Type type, double value, Qt::MouseButton button) {
        const QPointF form = QPointF(slider->mapTo(canvas, QPoint(0, 0))) + slider->pointOf(value);
        const QPointF at = body->viewportPointOf(form);
        QMouseEvent event(type, at, viewport->mapTo(viewport->window(), at), viewport->mapToGlobal(at),
                          button, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton);
}

// The slider's top handle dragged up one view pixel per move.
void dragTopHandle(FormTabBody* body, const LayerBox& box, int pixels)
{
    QWidget* viewport = body->viewport();
    const QPoint from = body->viewportPointOf({box.left + box.width / 2, box.top - 3}).toPoint();
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), viewport->mapTo(viewport->window(), QPointF(at)),
                          viewport->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    QPoint at = from;
    for (int i = 0; i < pixels; ++i) {
        at.ry() -= 1;
        send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
    }
    send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString what = argc > 1 ? QString(argv[1]) : QStringLiteral("cell");
    const int seconds = argc > 2 ? QString(argv[2]).toInt() : 10;
    const double zoom = argc > 3 ? QString(argv[3]).toDouble() : 1.5;
    setConsoleLogSink([](const QString&) {});
    QTemporaryDir dir;
    RootApp root(nullptr);
    const QString formName = QStringLiteral("Main");
    scriptNewProject(root, dir, &formName);
    showWithNewForm(root, 1280, 1000);
    DesignerStore& store = *root.vars().designerStore;
    const int table = addWidget(store, createWidgetRecord(WidgetType::objectTableWidget), 10, 10, 420, 260);
    const int chart = addWidget(store, std::make_shared<CartesianChartWidget>("line"), 10, 290, 420, 260);
    auto dropdownRecord = createWidgetRecord(WidgetType::dropdownListWidget);
    dropdownRecord->properties().set("widgetItemsList", makeTextList({"Pump on", "Pump off", "Standby"}));
    const int dropdown = addWidget(store, dropdownRecord, 450, 10, 180, 50);
    auto sliderRecord = createWidgetRecord(WidgetType::sliderWidget);
    sliderRecord->properties().set("widgetEnableTooltip", true);
    const int slider = addWidget(store, sliderRecord, 450, 80, 300, 100);
    const int nav = addWidget(store, createWidgetRecord(WidgetType::navScrollWidget), 450, 200, 300, 330);
    store.add(AddWidgetEvent{createWidgetRecord(WidgetType::popUpContainerWidget)});
    store.flush();
    settle(root);

    DesignerContext& designer = root.vars().designer;
    auto* body = qobject_cast<FormTabBody*>(designer.selectedTab()->content.data());
    if (!body)
        return 1;
    // The resize pictures look at the slider, the others at the table.
    const bool resizing = what == QLatin1String("resize") || what == QLatin1String("still");
    const QPointF anchor = resizing ? QPointF(560, 110) : QPointF(200, 200);
    body->setZoom(zoom, body->viewportPointOf(anchor));
    settle(root);
    FormView* canvas = body->formView();
    QTimer::singleShot(300, [&] {
        if (what == QLatin1String("cell")) {
            if (auto* view = dynamic_cast<ObjectTableView*>(canvas->viewOf(table)))
                view->editObjectTableCell(1, 1);
        } else if (what == QLatin1String("picker")) {
            if (auto* view = dynamic_cast<CartesianChartView*>(canvas->viewOf(chart)))
                view->buttonRow()->button("Y")->click();
        } else if (what == QLatin1String("navdelete")) {
            if (auto* view = dynamic_cast<NavScrollView*>(canvas->viewOf(nav));
                view && view->rows().size() > 1)
                view->rows()[1]->swipeBy(view->rows()[1]->width());
        } else if (what == QLatin1String("slider")) {
            if (auto* view = dynamic_cast<SliderView*>(canvas->viewOf(slider)))
                holdThumb(body, canvas, view, view->value(), 90);
        } else if (what == QLatin1String("resize")) {
            if (LayerFrame* frame = canvas->frameOf(slider))
                dragTopHandle(body, frame->box(), 40);
        } else if (what == QLatin1String("still")) {
        } else if (auto* view = dynamic_cast<DropdownListView*>(canvas->viewOf(dropdown))) {
            view->menuButton()->click();
        }
    });
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    return app.exec();
}
