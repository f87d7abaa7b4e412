// Opens the designer on a form with a chart, a journal, an object table and
// a pop-up container, for a screenshot (not a test):
//   containershot <seconds>
#include "rootappsupport.h"

#include "model/chartwidgets.h"
#include "model/consolelog.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? QString(argv[1]).toInt() : 10;
    setConsoleLogSink([](const QString&) {});
    QTemporaryDir dir;
    RootApp root(nullptr);
    QString nextForm;
    // Forms made through File > New > Form take the name held in nextForm, so it is set before
    // each trigger.
    scriptNewProject(root, dir, &nextForm);
    MainPage& page = root.mainPage();
    page.resize(1280, 1000);
    page.show();
    triggerMenu(root, {"File", "New", "Project"});
    DesignerStore& store = *root.vars().designerStore;
    nextForm = "Window-popUp";
    triggerMenu(root, {"File", "New", "Form"});
    // The pop-up form gets a green background and a label before the editor moves on to Main.
    store.add(SetWidgetPropertyEvent{"formBackgroundColor", Color{0xFF4CAF50}, {"Window-popUp", 0}});
    store.add(AddWidgetEvent{createWidgetRecord(WidgetType::labelWidget)});
    store.flush();
    nextForm = "Main";
    triggerMenu(root, {"File", "New", "Form"});
    addWidget(store, std::make_shared<CartesianChartWidget>("line"), 10, 10, 500, 300);
    addWidget(store, createWidgetRecord(WidgetType::journalTableWidget), 530, 10, 520, 300);
    addWidget(store, createWidgetRecord(WidgetType::objectTableWidget), 10, 330, 500, 300);
    // Only the first container, whose id is kept in pop, gets the pop-up form list and starts
    // visible; the second stays empty for comparison.
    const int pop =
        addWidget(store, createWidgetRecord(WidgetType::popUpContainerWidget), 530, 330, 300, 250);
    addWidget(store, createWidgetRecord(WidgetType::popUpContainerWidget), 850, 330, 200, 200);
    store.add(
        SetWidgetPropertyEvent{"widgetListOfPopUpForms", makeTextList({"Window-popUp"}), {"Main", pop}});
    store.add(SetWidgetPropertyEvent{"widgetInitialPopUpVisible", 1, {"Main", pop}});
    store.flush();
    settle(root);
    // A seconds argument that is not a number reads as 0, so the program quits as soon as its loop
    // runs.
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    return app.exec();
}
