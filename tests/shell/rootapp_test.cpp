#include "rootappsupport.h"
#include "shell/rootapp.h"

#include "designer/formtabbody.h"
#include "designer/formview.h"
#include "designer/paletteentry.h"
#include "designer/widgetpalette.h"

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

} // namespace
