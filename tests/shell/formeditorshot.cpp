// The form editor with a slider's properties in the running window, for a
// look under Xvfb (not a test): formeditorshot [wide]
// The window goes to the channel editor and back first, as a user would.
#include "shell/rootapp.h"
#include "shell/sidetabbutton.h"
#include "shell/theme.h"
#include "shell/windowsetup.h"

#include "designer/designerevents.h"
#include "model/indicatorwidgets.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

namespace {

class NoLinks : public UrlLauncher {
public:
    bool canOpen(const QUrl&) const override { return false; }
    void open(const QUrl&) override {}
};

void settle(RootApp& root)
{
    for (int i = 0; i < 5; ++i) {
        root.vars().designerStore->flush();
        root.vars().projectTitleStore->flush();
        root.vars().channelTreeStore->flush();
        QCoreApplication::processEvents();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    applyDarkTheme(app);
    QTemporaryDir dir;
    RootApp root(std::make_unique<NoLinks>());
    WidgetWindowControl window(&root.mainPage());
    setUpWindow(window);
    auto& seams = root.seams();
    seams.askNewProject = [] { return std::optional<ProjectRatio>(ProjectRatio{}); };
    seams.pickSaveFile = [&dir](const QString&) { return std::optional<QString>(dir.filePath("Plant")); };
    seams.askNewForm = [] { return std::optional<NewFormChoice>(NewFormChoice{"Main", FormType::only}); };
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
