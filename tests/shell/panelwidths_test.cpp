/*
 * Checks the main window's side panels: form content and properties on the left, palette and logo
 * on the right, the right ones opened from edge tabs. Each test starts with an 800 by 700 window
 * showing a new project and form, with seams that reopen Plant.proj from the temporary folder and
 * discard unsaved changes. The tests switch editors, close and reopen projects, resize the window
 * and drag separators, and expectKeptWidths then checks that every visible panel is within its
 * range and at the width the page keeps for its side. settle waits out stores, timers and the
 * page's slide between steps.
 */
#include "rootappsupport.h"
#include "shell/mainpage.h"
#include "shell/pageswitcher.h"
#include "shell/rootapp.h"
#include "shell/sidetabbutton.h"

#include "designer/paletteentry.h"
#include "designer/widgetpalette.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDockWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The running window at its start-up size with a project, a form and a label.
class PanelWidthsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scriptNewProject(root, dir, &formName);
        auto& seams = root.seams();
        seams.pickOpenFile = [this](const QString&) {
            return std::optional<QString>(dir.path() + "/Plant.proj");
        };
        // Discarding means Close project and Open never stop on a question.
        seams.askUnsavedChanges = [](const UnsavedParts&) { return UnsavedAnswer::discard; };
        page().resize(800, 700);
        page().show();
        // Up to 30 s for the window to be on screen, before dock geometry and mouse positions are
        // used.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page(), 30000));
        choose({"File", "New", "Project"});
        choose({"File", "New", "Form"});
    }

    MainPage& page() { return root.mainPage(); }

    // A menu item, then everything it starts: stores, the 50 ms wait, the page's slide.
    void choose(const QStringList& item)
    {
        QAction* action = page().menu()->item(item);
        // A missing or disabled item fails the step, naming its menu path joined by '>'.
        ASSERT_TRUE(action && action->isEnabled()) << item.join('>').toStdString();
        action->trigger();
        settle();
    }
    void settle()
    {
        // Three rounds, each settling the stores, waiting 20 ms and then up to 30 s for the slide
        // to end; 3 × 20 ms gives the 50 ms wait time to fire.
        for (int i = 0; i < 3; ++i) {
            ::settle(root);
            QTest::qWait(20);
            EXPECT_TRUE(QTest::qWaitFor([this] { return !page().body()->isAnimating(); }, 30000));
        }
    }
    // The range is checked against the content widget's width, while expectKeptWidths compares the
    // dock's own width with the kept width.
    static int contentWidth(QDockWidget* dock) { return dock->widget()->width(); }

    static void expectInRange(QDockWidget* dock, const PanelWidthRange& range)
    {
        SCOPED_TRACE(dock->windowTitle().toStdString());
        EXPECT_GE(contentWidth(dock), range.minimum);
        EXPECT_LE(contentWidth(dock), range.maximum);
    }

    // Every shown panel within its range, and at the width it keeps.
    void expectKeptWidths(const std::string& when)
    {
        SCOPED_TRACE(when);
        // Each side lists its docks with the width the page keeps for it; hidden docks are
        // skipped.
        const std::pair<QList<QDockWidget*>, int> sides[] = {
            {{page().formContentDock(), page().propertiesDock()}, page().leftPanelWidth()},
            {{page().paletteDock(), page().logoDock()}, page().rightPanelWidth()}};
        const PanelWidthRange ranges[] = {MainPage::leftPanelRange, MainPage::rightPanelRange};
        for (int side = 0; side < 2; ++side) {
            for (auto* dock : sides[side].first) {
                if (!dock->isVisible())
                    continue;
                expectInRange(dock, ranges[side]);
                EXPECT_EQ(dock->width(), sides[side].second);
            }
        }
    }

    QTemporaryDir dir;
    const QString formName = QStringLiteral("Main");
    RootApp root{std::make_unique<NoLauncher>()};
};

TEST_F(PanelWidthsTest, RightPanelStartsClosedAndItsTabsOpenOneAtATime)
{
    // At the start only the left panel shows, and both right tabs are visible and unchecked.
    EXPECT_TRUE(page().formContentDock()->isVisible());
    EXPECT_FALSE(page().paletteDock()->isVisible());
    EXPECT_FALSE(page().logoDock()->isVisible());
    SideTabButton* palette = page().paletteTab();
    SideTabButton* logo = page().logoTabButton();
    ASSERT_TRUE(palette && logo);
    EXPECT_TRUE(palette->isVisible());
    EXPECT_TRUE(logo->isVisible());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(palette)->text(QAccessible::Name), "Palette");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(logo)->text(QAccessible::Name), "Tavrenix");
    EXPECT_FALSE(palette->isChecked());

    QTest::mouseClick(palette, Qt::LeftButton);
    settle();
    EXPECT_TRUE(page().paletteDock()->isVisible());
    EXPECT_FALSE(page().logoDock()->isVisible());
    EXPECT_TRUE(palette->isChecked());
    // The palette first opens at the start of the right range.
    EXPECT_EQ(page().paletteDock()->width(), MainPage::rightPanelRange.start);
    expectKeptWidths("palette open");

    // Opening the logo panel closes the palette: one right panel at a time.
    QTest::mouseClick(logo, Qt::LeftButton);
    settle();
    EXPECT_FALSE(page().paletteDock()->isVisible());
    EXPECT_TRUE(page().logoDock()->isVisible());
    EXPECT_FALSE(palette->isChecked());
    EXPECT_TRUE(logo->isChecked());
    expectKeptWidths("logo open");

    // A second click on the open one closes it.
    QTest::mouseClick(logo, Qt::LeftButton);
    settle();
    EXPECT_FALSE(page().logoDock()->isVisible());
    EXPECT_FALSE(logo->isChecked());

    // Closed by its own title bar, its tab follows.
    QTest::mouseClick(palette, Qt::LeftButton);
    settle();
    ASSERT_TRUE(palette->isChecked());
    // Closing the dock directly unchecks its tab, and the next click opens it again.
    page().paletteDock()->close();
    settle();
    EXPECT_FALSE(palette->isChecked());
    QTest::mouseClick(palette, Qt::LeftButton);
    settle();
    EXPECT_TRUE(page().paletteDock()->isVisible());
}

// The edge tabs without a click: the accessible toggle action and Space on a
// focused tab open and close their panel as a click does.
TEST_F(PanelWidthsTest, TheEdgeTabsToggleWithoutAClick)
{
    // Two ways to press a tab, each run over both right tabs.
    const std::pair<const char*, std::function<void(SideTabButton*)>> ways[] = {
        {"toggle action",
         [](SideTabButton* tab) {
             QAccessibleInterface* face = QAccessible::queryAccessibleInterface(tab);
             ASSERT_TRUE(face && face->actionInterface());
             ASSERT_TRUE(
                 face->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
             face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
         }},
        {"Space",
         [](SideTabButton* tab) {
             // Space reaches the tab only once it has focus.
             tab->setFocus(Qt::TabFocusReason);
             QTest::keyClick(tab, Qt::Key_Space);
         }},
    };
    for (const auto& [way, press] : ways) {
        SCOPED_TRACE(way);
        const std::pair<SideTabButton*, QDockWidget*> tabs[] = {{page().paletteTab(), page().paletteDock()},
                                                                {page().logoTabButton(), page().logoDock()}};
        for (const auto& [tab, dock] : tabs) {
            SCOPED_TRACE(tab->text().toStdString());
            // The other right panel, which must be hidden while this one is open.
            QDockWidget* other = dock == page().paletteDock() ? page().logoDock() : page().paletteDock();
            press(tab);
            settle();
            EXPECT_TRUE(tab->isChecked());
            EXPECT_TRUE(dock->isVisible());
            EXPECT_FALSE(other->isVisible());
            expectKeptWidths("opened");
            press(tab);
            settle();
            EXPECT_FALSE(tab->isChecked());
            EXPECT_FALSE(dock->isVisible());
        }
        // From one open panel straight to the other.
        press(page().paletteTab());
        settle();
        press(page().logoTabButton());
        settle();
        EXPECT_FALSE(page().paletteDock()->isVisible());
        EXPECT_FALSE(page().paletteTab()->isChecked());
        EXPECT_TRUE(page().logoDock()->isVisible());
        press(page().logoTabButton());
        settle();
        EXPECT_FALSE(page().logoDock()->isVisible());
    }
}

TEST_F(PanelWidthsTest, PanelsKeepTheirWidthsThroughSwitchesProjectsAndResizes)
{
    QTest::mouseClick(page().paletteTab(), Qt::LeftButton);
    settle();
    auto* palette = page().findChild<WidgetPalette*>();
    ASSERT_TRUE(palette && palette->showsEntries());
    // With the palette open and its first entry clicked, both sides are at the start of their
    // ranges.
    QTest::mouseClick(palette->entries()[0], Qt::LeftButton);
    settle();
    EXPECT_EQ(page().formContentDock()->width(), MainPage::leftPanelRange.start);
    EXPECT_EQ(page().paletteDock()->width(), MainPage::rightPanelRange.start);
    expectKeptWidths("at start");

    // Five round trips: the left panel hides in the channel editor and comes back at its start
    // width.
    for (int round = 1; round <= 5; ++round) {
        choose({"Channel Editor"});
        EXPECT_FALSE(page().formContentDock()->isVisible());
        expectKeptWidths("channel editor " + std::to_string(round));
        choose({"Form Editor"});
        ASSERT_TRUE(page().formContentDock()->isVisible());
        EXPECT_EQ(page().formContentDock()->width(), MainPage::leftPanelRange.start);
        EXPECT_EQ(page().paletteDock()->width(), MainPage::rightPanelRange.start);
        expectKeptWidths("form editor " + std::to_string(round));
        // The channel editor's needs, asked for while the form page waited
        // to slide in, once widened the window.
        EXPECT_EQ(page().width(), 800) << round;
    }

    choose({"File", "Save project"});
    choose({"File", "Close project"});
    expectKeptWidths("after close");
    // Reopened through pickOpenFile, then back to the form editor, where the left panel is again
    // at its start width.
    choose({"File", "Open", "Project"});
    choose({"Form Editor"});
    EXPECT_EQ(page().formContentDock()->width(), MainPage::leftPanelRange.start);
    expectKeptWidths("after open");

    // Three window sizes, the last being the start size.
    for (const QSize size : {QSize(1280, 1000), QSize(1920, 1080), QSize(800, 700)}) {
        page().resize(size);
        settle();
        expectKeptWidths("window " + std::to_string(size.width()));
    }
    // The least window leaves the body less than both panels' starting widths
    // ask; they give way within their ranges and come back after.
    page().resize(600, 600);
    settle();
    // At 600 by 600 only the ranges are checked, not the kept widths.
    for (auto* dock : {page().formContentDock(), page().propertiesDock()})
        expectInRange(dock, MainPage::leftPanelRange);
    expectInRange(page().paletteDock(), MainPage::rightPanelRange);
    page().resize(800, 700);
    settle();
    expectKeptWidths("window back at 800");
    // Back at 800 by 700, the kept widths and the start width return.
    EXPECT_EQ(page().formContentDock()->width(), MainPage::leftPanelRange.start);
}

TEST_F(PanelWidthsTest, AWidthTheUserDragsStays)
{
    // A larger window, so both panels have room to grow.
    page().resize(1280, 1000);
    QTest::mouseClick(page().paletteTab(), Qt::LeftButton);
    settle();
    // The separator beside each panel, half way down: the left one widens to
    // the right, the right one to the left, each by less than its range allows.
    const std::pair<QDockWidget*, int> drags[] = {{page().formContentDock(), 100},
                                                  {page().paletteDock(), -15}};
    for (const auto& [dock, dx] : drags) {
        SCOPED_TRACE(dock->windowTitle().toStdString());
        const int before = dock->width();
        const QRect box = dock->geometry();
        // 2 px outside the dock's edge, at mid height: right of a left dock when dx is positive,
        // left of a right dock when it is negative.
        const QPoint from(dx > 0 ? box.right() + 2 : box.left() - 2, box.center().y());
        QTest::mousePress(&page(), Qt::LeftButton, {}, from);
        // The window moves the separator on its next turn of the event loop.
        for (int step = 1; step <= 10; ++step) {
            // Ten moves of a tenth each; for dx −15 integer division gives −1, −3, −4, −6, −7, −9,
            // −10, −12, −13, −15.
            QTest::mouseMove(&page(), from + QPoint(dx * step / 10, 0));
            QTest::qWait(10);
        }
        QTest::mouseRelease(&page(), Qt::LeftButton, {}, from + QPoint(dx, 0));
        settle();
        // Growth must exceed half the drag: over 50 px for 100, over 7 px for −15.
        EXPECT_GT(dock->width(), before + std::abs(dx) / 2);
    }
    const int left = page().formContentDock()->width();
    const int right = page().paletteDock()->width();
    // The page's kept widths follow the drag.
    EXPECT_EQ(page().leftPanelWidth(), left);
    EXPECT_EQ(page().rightPanelWidth(), right);

    // The dragged widths survive an editor round trip and a resize to 1000 by 800.
    choose({"Channel Editor"});
    choose({"Form Editor"});
    EXPECT_EQ(page().formContentDock()->width(), left);
    EXPECT_EQ(page().paletteDock()->width(), right);
    page().resize(1000, 800);
    settle();
    EXPECT_EQ(page().formContentDock()->width(), left);
    EXPECT_EQ(page().paletteDock()->width(), right);
    expectKeptWidths("after the drags");
}

// The separator between "Form content" and "Properties", dragged down, stays
// where the user left it through trips to the channel editor.
TEST_F(PanelWidthsTest, TheLeftSplitTheUserDragsStays)
{
    QDockWidget* content = page().formContentDock();
    QDockWidget* properties = page().propertiesDock();
    const int startHeight = content->height();
    // Middle of the content dock, halfway between its bottom and the properties' top: on the
    // separator.
    const QPoint from(content->geometry().center().x(),
                      (content->geometry().bottom() + properties->geometry().top() + 1) / 2);
    const int dy = 120;
    QTest::mousePress(&page(), Qt::LeftButton, {}, from);
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(&page(), from + QPoint(0, dy * step / 10));
        QTest::qWait(10);
    }
    QTest::mouseRelease(&page(), Qt::LeftButton, {}, from + QPoint(0, dy));
    settle();
    const int top = content->height(), bottom = properties->height();
    // The content dock must have grown by more than 60 px.
    ASSERT_GT(top, startHeight + dy / 2);

    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        choose({"Channel Editor"});
        ASSERT_FALSE(content->isVisible());
        choose({"Form Editor"});
        ASSERT_TRUE(content->isVisible());
        // Within 1 px after each round trip.
        EXPECT_NEAR(content->height(), top, 1);
        EXPECT_NEAR(properties->height(), bottom, 1);
    }
}

// The palette has nothing to show beside the channel editor: there neither
// it nor its tab takes room, and back in the form editor it is as it was.
TEST_F(PanelWidthsTest, ThePaletteShowsInTheFormEditorOnlyAndComesBackAsItWas)
{
    // Once with the palette open, once with it closed.
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open);
        // Clicks only when needed to reach the wanted state.
        if (page().paletteDock()->isVisible() != open)
            QTest::mouseClick(page().paletteTab(), Qt::LeftButton);
        settle();
        ASSERT_EQ(page().paletteDock()->isVisible(), open);
        choose({"Channel Editor"});
        EXPECT_FALSE(page().paletteDock()->isVisible());
        EXPECT_FALSE(page().paletteTab()->isVisible());
        EXPECT_TRUE(page().logoTabButton()->isVisible());
        // The page takes all the width beside the edge tabs.
        EXPECT_EQ(page().body()->width() + page().findChild<QToolBar*>("rightPanelTabs")->width(),
                  page().width());
        choose({"Form Editor"});
        EXPECT_TRUE(page().paletteTab()->isVisible());
        EXPECT_EQ(page().paletteTab()->isChecked(), open);
        EXPECT_EQ(page().paletteDock()->isVisible(), open);
        expectKeptWidths("back in the form editor");
        // The window is still 800 wide after the trip.
        EXPECT_EQ(page().width(), 800);
    }
}

} // namespace
