// The form editor with a slider's properties in the running window, for a
// look under Xvfb (not a test): formeditorshot [wide]
// The window goes to the channel editor and back first, as a user would.
#include "rootappsupport.h"
#include "shell/rootapp.h"
#include "shell/sidetabbutton.h"
#include "shell/theme.h"
#include "shell/windowsetup.h"

#include "designer/designerevents.h"
#include "model/indicatorwidgets.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    applyDarkTheme(app);
    QTemporaryDir dir;
    RootApp root(std::make_unique<NoLauncher>());
    WidgetWindowControl window(&root.mainPage());
    setUpWindow(window);
    const QString formName = QStringLiteral("Main");
    scriptNewProject(root, dir, &formName);
    MainPage& page = root.mainPage();
    if (argc > 1)
        QTimer::singleShot(300, [&page] { page.setGeometry(0, 0, 1280, 1000); });
    QTimer::singleShot(500, [&] {
        page.menu()->item({"File", "New", "Project"})->trigger();
        settle(root);
        page.menu()->item({"File", "New", "Form"})->trigger();
        settle(root);
        page.paletteTab()->click();
        auto& store = *root.vars().designerStore;
        store.add(AddStatefulWidgetEvent{std::make_shared<SliderWidget>()});
        settle(root);
        page.menu()->item({"Channel Editor"})->trigger();
    });
    QTimer::singleShot(1500, [&] { page.menu()->item({"Form Editor"})->trigger(); });
    QTimer::singleShot(2200, [&] { root.vars().designerStore->add(ShowWidgetPropertiesEvent{"Main", 1}); });
    return app.exec();
}
