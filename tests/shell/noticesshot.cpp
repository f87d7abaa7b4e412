// Opens the designer with a dialog over it, for a screenshot (not a test):
//   noticesshot bundle <seconds>   the bundle report after Create bundle
//   noticesshot picker <seconds>   the pop-up container picker of a pointer
#include "rootappsupport.h"

#include "shell/theme.h"

#include "designer/designerevents.h"
#include "model/consolelog.h"
#include "model/widgetrecords.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

int add(DesignerStore& store, WidgetType kind, double left, double top)
{
    return addWidget(store, createWidgetRecord(kind), left, top);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    applyDarkTheme(app);
    const QString what = argc > 1 ? QString(argv[1]) : QStringLiteral("bundle");
    const int seconds = argc > 2 ? QString(argv[2]).toInt() : 10;
    setConsoleLogSink([](const QString&) {});
    QTemporaryDir dir;
    RootApp root(nullptr);
    const QString formName = QStringLiteral("Main");
    scriptNewProject(root, dir, &formName);
    MainPage& page = showWithNewForm(root, 1280, 1000);
    DesignerStore& store = *root.vars().designerStore;
    // Whatever dialog is open then is closed, and the program ends.
    QTimer::singleShot(seconds * 1000, &app, [&app] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
                dialog->reject();
        QTimer::singleShot(0, &app, &QApplication::quit);
    });
    if (what == QLatin1String("picker")) {
        for (double left : {60.0, 400.0, 740.0})
            add(store, WidgetType::popUpContainerWidget, left, 300);
        const int pointer = add(store, WidgetType::popUpPointerWidget, 60, 60);
        store.add(ShowWidgetPropertiesEvent{"Main", pointer});
        settle(root);
        auto* cell = page.findChild<QPushButton*>("value:widgetTargetPopUpContainer");
        if (!cell)
            return 1;
        QTimer::singleShot(0, cell, &QPushButton::click);
        return app.exec();
    }
    root.vars().session()->project->mainForm = "Main";
    const QStringList images{dir.path() + "/pump.png", dir.path() + "/passwd.png", dir.path() + "/plans",
                             dir.path() + "/valve.jpg"};
    QFile::link("/etc/passwd", images[1]);
    QFile plans(images[2]);
    plans.open(QIODevice::WriteOnly);
    plans.write("not an image");
    plans.close();
    for (int i = 0; i < int(images.size()); ++i) {
        const int id = add(store, WidgetType::imageWidget, 60 + 200 * i, 60);
        // Straight into the record: the editor itself refuses a path it cannot read.
        root.vars().designer.form("Main")->findLayer(id)->child()->properties().set("widgetImage", images[i]);
    }
    settle(root);
    page.menu()->item({"File", "Save project"})->trigger();
    settle(root);
    QTimer::singleShot(0, &page, [&page] { page.menu()->item({"File", "Create bundle"})->trigger(); });
    return app.exec();
}
