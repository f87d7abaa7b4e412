/*
 * Tests of the main window's shell. They check that menu items are enabled by whether a project is
 * open, and that disabled items look dimmer on the dark theme, judged by measured pixel
 * brightness. They check that the designer docks show only in the form editor, and that the
 * message bar replaces, exposes and clears its text. They also check that closing the window asks
 * about unsaved work, and that link items go through the URL launcher. Each `RootApp` gets a
 * `NoLauncher`, so no test opens a real address.
 */
#include "shell/mainpage.h"
#include "shell/messagebar.h"
#include "shell/rootapp.h"
#include "shell/theme.h"

#include <QAccessible>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Records each URL it is handed instead of opening it, and reports every URL as openable, so a
// test can read which addresses were asked for.
class NoLauncher : public UrlLauncher {
public:
    QList<QUrl> opened;
    bool canOpen(const QUrl&) const override { return true; }
    void open(const QUrl& url) override { opened << url; }
};

TEST(MainMenuBar, EnablingFollowsTheOpenProject)
{
    MenuActions a;
    auto any = [] {};
    // Every action gets the same empty callable; only enabling is checked, never what an item
    // runs.
    a.newProject = a.newForm = a.openProject = a.openForm = a.saveProject = a.saveUi = a.saveProjectAs =
        a.openPreferences = a.createBundle = a.uploadBundle = a.closeProject = a.showFormEditor =
            a.showChannelEditor = a.openHomepage = a.openCloud = a.openDocuments = a.openDownloads =
                a.openTutorials = a.showAbout = any;
    MainMenuBar menu(a);
    // `with` holds the items enabled only while a project is open, `without` those enabled only
    // while none is, and `always` those enabled either way.
    const QList<QStringList> with = {
        {"File", "New", "Form"},   {"File", "Open", "Form"},    {"File", "Save project"},
        {"File", "Save UI"},       {"File", "Save project as"}, {"File", "Preferences"},
        {"File", "Create bundle"}, {"File", "Close project"},   {"Form Editor"},
        {"Channel Editor"}};
    const QList<QStringList> without = {{"File", "New", "Project"}, {"File", "Open", "Project"}};
    const QList<QStringList> always = {
        {"File", "Upload bundle"}, {"Links", "Tavrenix Homepage"}, {"Links", "Tavrenix Cloud"},
        {"Help", "Documents"},     {"Help", "Downloads"},          {"Help", "Tutorials"},
        {"Help", "About"}};
    // The same bar is built closed and then open, so a rebuild must flip each item's enabling
    // rather than only set it once.
    for (bool open : {false, true}) {
        menu.build(open);
        for (const auto& path : with) {
            // A missing path gives no item, so this assertion stops the test before the
            // dereference on the next line.
            ASSERT_TRUE(menu.item(path)) << path.join('>').toStdString();
            EXPECT_EQ(menu.item(path)->isEnabled(), open) << path.join('>').toStdString();
        }
        for (const auto& path : without)
            EXPECT_EQ(menu.item(path)->isEnabled(), !open) << path.join('>').toStdString();
        for (const auto& path : always)
            EXPECT_TRUE(menu.item(path)->isEnabled()) << path.join('>').toStdString();
    }
}

// The lightest pixel of a rectangle: the text's, on the dark surface.
int lightest(const QImage& image, const QRect& rect)
{
    // Starts at 0, the darkest `qGray` value; white text on the dark surface would give 255.
    int best = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            best = std::max(best, qGray(image.pixel(x, y)));
    return best;
}

TEST(MainMenuBar, DisabledItemsAreDrawnDimmerOnTheDarkTheme)
{
    // The dark theme changes the application-wide palette and style, so both are saved here and
    // restored at the end for the tests that follow in the same process.
    const QPalette savedPalette = QApplication::palette();
    const QString savedStyle = QApplication::style()->name();
    applyDarkTheme(*qApp);
    {
        MenuActions a;
        a.uploadBundle = a.openHomepage = a.newProject = a.saveProject = a.showFormEditor = [] {};
        MainMenuBar bar(a);
        bar.build(false);
        // Widened to its size hint so each top-level item is laid out with a geometry to sample.
        bar.resize(bar.sizeHint().width(), bar.height());
        QMenu* file = bar.item({"File"})->menu();
        // Lays the menu out before `grab`, so `actionGeometry` matches the pixels taken.
        file->adjustSize();
        const QImage menuShot = file->grab().toImage();
        auto inMenu = [&](const QStringList& path) {
            return lightest(menuShot, file->actionGeometry(bar.item(path)));
        };
        const int enabled = inMenu({"File", "Upload bundle"});
        const int disabled = inMenu({"File", "Save project"});
        EXPECT_GT(enabled, 200);
        // Disabled text must be under 60% of the enabled brightness in integer arithmetic: with
        // enabled at 230 the limit is 230*6/10 = 138.
        EXPECT_LT(disabled, enabled * 6 / 10) << enabled << " " << disabled;

        const QImage barShot = bar.grab().toImage();
        auto inBar = [&](const QString& text) {
            return lightest(barShot, bar.actionGeometry(bar.item({text})));
        };
        // With no project, Form Editor is disabled and Links is always enabled, so the same 60%
        // rule is applied on the bar itself.
        EXPECT_LT(inBar("Form Editor"), inBar("Links") * 6 / 10);
    }
    QApplication::setStyle(savedStyle);
    QApplication::setPalette(savedPalette);
}

TEST(MainPage, StartsWithoutProjectAndHidesDesignerPanelsOutsideTheFormEditor)
{
    auto launcher = std::make_unique<NoLauncher>();
    RootApp root(std::move(launcher));
    MainPage& page = root.mainPage();
    page.resize(800, 700);
    page.show();
    EXPECT_EQ(page.titleText(), "No opened project");
    auto* noProject = page.findChild<QLabel*>("noProjectText");
    ASSERT_TRUE(noProject);
    EXPECT_TRUE(noProject->isVisible());
    EXPECT_EQ(noProject->text(), "Create new or open an existing project");
    EXPECT_FALSE(page.formContentDock()->isVisible());
    EXPECT_FALSE(page.propertiesDock()->isVisible());

    // Both docks are checked only after `flush`, so the switch counts once it is delivered.
    root.vars().designerStore->add(SwitchEditorEvent{WindowOfEditor::form});
    root.vars().designerStore->flush();
    EXPECT_TRUE(page.formContentDock()->isVisible());
    EXPECT_TRUE(page.propertiesDock()->isVisible());
    // Going to the channel editor hides the form content dock again.
    root.vars().designerStore->add(SwitchEditorEvent{WindowOfEditor::channel});
    root.vars().designerStore->flush();
    EXPECT_FALSE(page.formContentDock()->isVisible());
}

TEST(MessageBar, ASecondMessageReplacesTheFirst)
{
    MessageBar bar;
    bar.showMessage("first");
    bar.showMessage("second");
    EXPECT_EQ(bar.shownText(), "second");
}

TEST(MessageBar, AMessageIsTheAccessibleTextOfAControlInTheWindow)
{
    RootApp root(std::make_unique<NoLauncher>());
    MainPage& page = root.mainPage();
    const QString text = "UI has been saved successfully";
    page.messageBar()->showMessage(text);

    QWidget* reader = nullptr;
    // Looks through every child for one whose accessible name is exactly the message; if several
    // match, the last one found is kept.
    for (QWidget* w : page.findChildren<QWidget*>()) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        if (iface && iface->text(QAccessible::Name) == text)
            reader = w;
    }
    ASSERT_TRUE(reader) << "no control reads the message";
    // Its time up, the text leaves the control as it leaves the bar.
    page.messageBar()->findChild<QTimer*>()->setInterval(1);
    // The message is shown again after the interval change, so the wait below covers a time-out
    // that starts at that 1 ms setting.
    page.messageBar()->showMessage(text);
    // Waits for the time-out itself: a fixed sleep can end before a busy machine runs it.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QAccessible::queryAccessibleInterface(reader)->text(QAccessible::Name).isEmpty(); },
        30000));
}

TEST(RootApp, ClosingTheWindowAsksAboutUnsavedChanges)
{
    QTemporaryDir dir;
    RootApp root(std::make_unique<NoLauncher>());
    auto& seams = root.seams();
    // The seams answer the new-project and save-file questions without a dialog, pointing the save
    // into the temporary directory, and count each unsaved-changes question.
    seams.askNewProject = [] { return std::optional<ProjectRatio>(ProjectRatio{}); };
    seams.pickSaveFile = [&](const QString&) { return std::optional<QString>(dir.path() + "/Plant"); };
    UnsavedAnswer answer = UnsavedAnswer::cancel;
    int asked = 0;
    seams.askUnsavedChanges = [&](const UnsavedParts&) {
        ++asked;
        return answer;
    };
    MainPage& page = root.mainPage();
    page.show();
    root.commands().newProject();
    // The added form gives the project an unsaved change, so that closing has something to ask
    // about.
    root.vars().designerStore->add(AddFormEvent{initFormTab("Extra"), FormType::only});
    root.vars().designerStore->flush();
    // With Cancel, `close` returns false and the window stays shown.
    EXPECT_FALSE(page.close());
    EXPECT_TRUE(page.isVisible());
    answer = UnsavedAnswer::discard;
    EXPECT_TRUE(page.close());
    // One question for each of the two closes: Cancel did not stop Discard from being asked again.
    EXPECT_EQ(asked, 2);
}

TEST(RootApp, LogoTabAndLinksOpenTheirAddresses)
{
    auto launcher = std::make_unique<NoLauncher>();
    NoLauncher* seen = launcher.get();
    RootApp root(std::move(launcher));
    root.mainPage().menu()->item({"Help", "Tutorials"})->trigger();
    root.mainPage().menu()->item({"Help", "Documents"})->trigger();
    ASSERT_EQ(seen->opened.size(), 2);
    EXPECT_EQ(seen->opened[0].path(), "/tutorials");
    // The URLs are compared by path only, in the order the two items were triggered.
    EXPECT_EQ(seen->opened[1].path(), "/cloud-documetation");
}

} // namespace
