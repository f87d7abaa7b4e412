// Opens the designer on a form with a chart, a journal, an object table and
// a pop-up container, for a screenshot (not a test):
//   containershot <seconds>
#include "shell/rootapp.h"

#include "designer/designerevents.h"
#include "model/chartwidgets.h"
#include "model/consolelog.h"
#include "model/widgetrecords.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

namespace {

void settle(RootApp& root)
{
    for (int i = 0; i < 5; ++i) {
        root.vars().designerStore->flush();
        root.vars().projectTitleStore->flush();
        QCoreApplication::processEvents();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? QString(argv[1]).toInt() : 10;
    setConsoleLogSink([](const QString&) {});
    QTemporaryDir dir;
    RootApp root(nullptr);
    auto& seams = root.seams();
    QString nextForm;
    seams.askNewProject = [] { return std::optional<ProjectRatio>(ProjectRatio{}); };
    seams.pickSaveFile = [&](const QString&) { return std::optional<QString>(dir.path() + "/Plant"); };
    seams.askNewForm = [&] { return std::optional<NewFormChoice>(NewFormChoice{nextForm, FormType::only}); };
    seams.later = [](int, std::function<void()> run) { QTimer::singleShot(0, std::move(run)); };
    MainPage& page = root.mainPage();
    page.resize(1280, 1000);
    page.show();
    page.menu()->item({"File", "New", "Project"})->trigger();
    settle(root);
    DesignerStore& store = *root.vars().designerStore;
    const auto add = [&](WidgetRecordPtr record, double left, double top, double width, double height) {
        store.add(AddStatefulWidgetEvent{record});
        store.flush();
        const int id = record->id().value_or(0);
        for (const auto& [key, value] : std::initializer_list<std::pair<const char*, double>>{
                 {"widgetLeft", left}, {"widgetTop", top}, {"widgetWidth", width}, {"widgetHeight", height}})
            store.add(SetWidgetPropertyEvent{key, value, {"Main", id}});
        store.flush();
        return id;
    };
    nextForm = "Window-popUp";
    page.menu()->item({"File", "New", "Form"})->trigger();
    settle(root);
    store.add(SetWidgetPropertyEvent{"formBackgroundColor", Color{0xFF4CAF50}, {"Window-popUp", 0}});
    store.add(AddWidgetEvent{createWidgetRecord(WidgetType::labelWidget)});
    store.flush();
    nextForm = "Main";
    page.menu()->item({"File", "New", "Form"})->trigger();
    settle(root);
    add(std::make_shared<CartesianChartWidget>("line"), 10, 10, 500, 300);
    add(createWidgetRecord(WidgetType::journalTableWidget), 530, 10, 520, 300);
    add(createWidgetRecord(WidgetType::objectTableWidget), 10, 330, 500, 300);
    const int pop = add(createWidgetRecord(WidgetType::popUpContainerWidget), 530, 330, 300, 250);
    add(createWidgetRecord(WidgetType::popUpContainerWidget), 850, 330, 200, 200);
    store.add(
        SetWidgetPropertyEvent{"widgetListOfPopUpForms", makeTextList({"Window-popUp"}), {"Main", pop}});
    store.add(SetWidgetPropertyEvent{"widgetInitialPopUpVisible", 1, {"Main", pop}});
    store.flush();
    settle(root);
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    return app.exec();
}
