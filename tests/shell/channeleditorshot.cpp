// The running program with a small channel tree, for a look under Xvfb (not
// a test): channeleditorshot <connection|modbus|journal|virtual|constant|preferences[-on]|back> [wide]
// ("journal" is the Modbus channel with its journal drop-down open; "back"
// is the form editor again, with the Palette opened before the switch)
#include "rootappsupport.h"
#include "shell/rootapp.h"
#include "shell/sidetabbutton.h"
#include "shell/theme.h"
#include "shell/windowsetup.h"

#include "channeleditor/channeleditorpage.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    applyDarkTheme(app);
    const QString step = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("modbus");
    QTemporaryDir dir;
    RootApp root(std::make_unique<NoLauncher>());
    WidgetWindowControl window(&root.mainPage());
    setUpWindow(window);
    root.seams().askNewProject = [] { return std::optional<ProjectRatio>(ProjectRatio{}); };
    root.seams().pickSaveFile = [&dir](const QString&) {
        return std::optional<QString>(dir.filePath("Plant"));
    };

    // A second word "wide" gives the window 1280 x 1000.
    if (argc > 2)
        QTimer::singleShot(300, [&root] { root.mainPage().setGeometry(0, 0, 1280, 1000); });
    QTimer::singleShot(500, [&] {
        root.mainPage().menu()->item({"File", "New", "Project"})->trigger();
        settle(root);
        const SampleChannels sample = addSampleChannels(root, dir);
        if (step == "back") {
            static const QString formName = QStringLiteral("Pumps");
            scriptNewProject(root, dir, &formName);
            root.mainPage().menu()->item({"File", "New", "Form"})->trigger();
            settle(root);
            root.mainPage().paletteTab()->click();
        }
        root.mainPage().menu()->item({"Channel Editor"})->trigger();
        settle(root);
        if (step == "back") {
            QTimer::singleShot(1000, [&root] { root.mainPage().menu()->item({"Form Editor"})->trigger(); });
            return;
        }
        auto* page = root.mainPage().findChild<ChannelEditorPage*>();
        if (step.startsWith("preferences")) {
            // "preferences-on" shows the journal switch on.
            root.vars().session()->project->toKeepJournal = step.endsWith("-on");
            QTimer::singleShot(0, [&root] {
                root.mainPage().menu()->item({"File", "Preferences"})->trigger();
            });
            return;
        }
        const auto node = step == "connection" ? sample.connection
                          : step == "virtual"  ? sample.virtualChannel
                          : step == "constant" ? sample.constant
                                               : sample.modbus;
        if (page)
            page->tapNode(node);
        settle(root);
        if (step == "journal" && page) {
            if (auto* combo = page->findChild<QComboBox*>(QStringLiteral("value:journalTimeout")))
                combo->showPopup();
        }
    });
    return app.exec();
}
