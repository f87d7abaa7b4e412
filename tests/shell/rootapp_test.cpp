#include "rootappsupport.h"
#include "shell/rootapp.h"

#include "designer/formtabbody.h"
#include "designer/formview.h"
#include "designer/newformdialog.h"
#include "designer/paletteentry.h"
#include "designer/widgetpalette.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The canvas of a tab: it sits in the tab's viewer, not among its children.
FormView* canvasOfTab(QWidget* content)
{
    auto* body = qobject_cast<FormTabBody*>(content);
    return body ? body->formView() : nullptr;
}

// The whole road through the running program: new project, a form from the
// menu, widgets from the palette, a closed tab, close and reopen.
TEST(RootApp, ProjectRoadThroughTheMenuPaletteAndTabs)
{
    QTemporaryDir dir;
    RootApp root(std::make_unique<NoLauncher>());
    auto& seams = root.seams();
    seams.askNewProject = [] { return std::optional<ProjectRatio>(ProjectRatio{}); };
    seams.pickSaveFile = [&](const QString&) { return std::optional<QString>(dir.path() + "/Plant"); };
    seams.askNewForm = [] { return std::optional<NewFormChoice>(NewFormChoice{"Main", FormType::only}); };
    seams.later = [](int, std::function<void()> run) { QTimer::singleShot(0, std::move(run)); };
    MainPage& page = root.mainPage();
    page.resize(1000, 800);
    page.show();

    page.menu()->item({"File", "New", "Project"})->trigger();
    settle(root);
    EXPECT_EQ(page.titleText(), dir.path() + "/Plant.proj");
    ASSERT_TRUE(page.menu()->item({"File", "New", "Form"})->isEnabled());
    page.menu()->item({"File", "New", "Form"})->trigger();
    settle(root);
    ASSERT_EQ(page.formTabs()->count(), 1);
    EXPECT_EQ(page.formTabs()->tabText(0), "Main");

    auto* palette = page.findChild<WidgetPalette*>();
    ASSERT_TRUE(palette);
    ASSERT_TRUE(palette->showsEntries());
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(palette->entries()[i], Qt::LeftButton);
    settle(root);
    auto form = root.vars().designer.form("Main");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->layers().size(), 3u);
    auto* view = canvasOfTab(page.formTabs()->widget(0));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->frames().size(), 3u);

    page.menu()->item({"File", "Save UI"})->trigger();
    emit page.formTabs()->tabCloseRequested(0);
    settle(root);
    EXPECT_EQ(page.formTabs()->count(), 0);
    EXPECT_TRUE(root.vars().session()->currentFormName.isEmpty());

    page.menu()->item({"File", "Close project"})->trigger();
    settle(root);
    EXPECT_EQ(page.titleText(), "No opened project");
    EXPECT_FALSE(page.menu()->item({"File", "Save UI"})->isEnabled());

    seams.pickOpenFile = [&](const QString&) { return std::optional<QString>(dir.path() + "/Plant.proj"); };
    seams.askOpenForm = [](FormListHost host) {
        EXPECT_EQ(host.formNames(), QStringList{"Main"});
        return std::optional<QString>("Main");
    };
    page.menu()->item({"File", "Open", "Project"})->trigger();
    settle(root);
    page.menu()->item({"File", "Open", "Form"})->trigger();
    // Waits for the tab itself, however long a busy machine takes to get there;
    // the count is checked just below.
    (void)QTest::qWaitFor(
        [&] {
            settle(root);
            return page.formTabs()->count() == 1;
        },
        30000);
    ASSERT_EQ(page.formTabs()->count(), 1);
    auto* reopened = canvasOfTab(page.formTabs()->widget(0));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->frames().size(), 3u);
}

// New form from the menu, through the program's own dialog: it opens in its
// narrow box with the name field focused and its hint shown; typing replaces
// the hint and Submit makes the tab.
TEST(RootApp, NewFormDialogOpensNarrowWithItsHintShownUntilTyping)
{
    QTemporaryDir dir;
    RootApp root(std::make_unique<NoLauncher>());
    const auto askNewForm = root.seams().askNewForm;
    const QString unused;
    scriptNewProject(root, dir, &unused);
    root.seams().askNewForm = askNewForm;
    MainPage& page = root.mainPage();
    page.resize(1000, 800);
    page.show();
    triggerMenu(root, {"File", "New", "Project"});

    // The field drawn with and without its hint text: the same picture means
    // the hint is not shown.
    const auto hintShown = [](QLineEdit* field) {
        const QString hint = field->placeholderText();
        const QImage with = field->grab().toImage();
        field->setPlaceholderText(QString());
        const QImage without = field->grab().toImage();
        field->setPlaceholderText(hint);
        return with != without;
    };
    bool checked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<NewFormDialog*>(QApplication::activeModalWidget());
        // The focus arrives with the window's activation, on a busy machine
        // a few turns after it shows.
        if (!dialog || !dialog->isVisible() || !dialog->isActiveWindow())
            return;
        poll.stop();
        checked = true;
        auto* box = dialog->findChild<QWidget*>("newFormBox");
        ASSERT_TRUE(box);
        EXPECT_EQ(box->width(), 150);
        EXPECT_EQ(box->height(), 400);
        EXPECT_LE(dialog->width(), 150);
        QLineEdit* name = dialog->nameInput();
        EXPECT_TRUE(name->hasFocus());
        EXPECT_EQ(name->placeholderText(), "enter a form name");
        EXPECT_TRUE(hintShown(name));
        QTest::keyClicks(name, "Pump");
        EXPECT_FALSE(hintShown(name));
        auto* submit = dialog->findChild<QPushButton*>();
        ASSERT_TRUE(submit);
        EXPECT_EQ(submit->text(), "Submit");
        submit->click();
    });
    poll.start(10);
    // A dialog still open when the check failed is closed, so nothing hangs.
    QTimer::singleShot(30000, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    triggerMenu(root, {"File", "New", "Form"});
    EXPECT_TRUE(checked);
    ASSERT_EQ(page.formTabs()->count(), 1);
    EXPECT_EQ(page.formTabs()->tabText(0), "Pump");
}

} // namespace
