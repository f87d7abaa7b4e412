#include "rootappsupport.h"
#include "shell/mainpage.h"
#include "shell/pageswitcher.h"
#include "shell/rootapp.h"

#include "channeleditor/channeleditorpage.h"
#include "channeleditor/channeltoolbar.h"
#include "model/consolelog.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The channel editor in the running window, reached by keys alone.
class ChannelFocusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setConsoleLogSink([](const QString&) {});
        scriptNewProject(root, dir, &formName);
        const auto shown = showChannelEditor(root, dir, {1200, 900}, true);
        ASSERT_TRUE(shown);
        sample = *shown;
        editor = root.mainPage().findChild<ChannelEditorPage*>();
        toolbar = root.mainPage().findChild<ChannelToolbar*>();
        ASSERT_TRUE(editor && toolbar);
    }
    void TearDown() override { setConsoleLogSink({}); }
    void settle() { EXPECT_TRUE(settleSlide(root)); }
    // The widgets the focus passes through, key by key, from the tree.
    QList<QWidget*> chainFromTree(Qt::KeyboardModifiers modifiers, int presses)
    {
        editor->treeView()->setFocus(Qt::TabFocusReason);
        ::settle(root);
        QList<QWidget*> chain;
        for (int i = 0; i < presses; ++i) {
            QWidget* from = QApplication::focusWidget();
            if (!from)
                break;
            QTest::keyClick(from, Qt::Key_Tab, modifiers);
            ::settle(root);
            chain << QApplication::focusWidget();
        }
        return chain;
    }
    static std::string describe(QWidget* w)
    {
        if (!w)
            return "(none)";
        return std::string(w->metaObject()->className()) + " '" + w->objectName().toStdString() + "' '" +
               w->accessibleName().toStdString() + "'";
    }
    bool onShownPage(QWidget* w)
    {
        QWidget* page = root.mainPage().body()->currentWidget();
        return w && page && page->isAncestorOf(w);
    }

    QTemporaryDir dir;
    RootApp root{std::make_unique<NoLauncher>()};
    const QString formName = QStringLiteral("Main");
    SampleChannels sample;
    ChannelEditorPage* editor = nullptr;
    ChannelToolbar* toolbar = nullptr;
};

// Tab goes from the tree to the sheet's fields in row order, then the
// toolbar's buttons, then the window's own side tabs, and round to the tree
// again; Shift+Tab goes the same way back. Every stop is in sight, and none
// belongs to the form editor's page behind the channel page.
TEST_F(ChannelFocusTest, TabGoesTreeSheetToolbarThroughStopsInSightOnly)
{
    editor->tapNode(sample.modbus);
    settle();
    ASSERT_TRUE(editor->sheetShown());
    QList<QWidget*> expected;
    for (const QString& key : editor->rowKeys()) {
        QWidget* field = editor->editorOf(key);
        if (!field)
            continue;
        QList<QWidget*> inside{field};
        inside += field->findChildren<QWidget*>();
        for (QWidget* w : inside)
            if (w->focusPolicy() & Qt::TabFocus && w->window() == &root.mainPage())
                expected << w;
    }
    ASSERT_GT(expected.size(), 10);
    for (int i = 0; i < ChannelToolbar::ButtonCount; ++i)
        expected << toolbar->button(ChannelToolbar::Button(i));

    const int presses = 2 * int(expected.size()) + 10;
    const QList<QWidget*> forth = chainFromTree(Qt::NoModifier, presses);
    const QList<QWidget*> back = chainFromTree(Qt::ShiftModifier, presses);
    std::string seen;
    for (QWidget* w : forth)
        seen += describe(w) + "\n";
    SCOPED_TRACE(seen);
    ASSERT_EQ(forth.size(), presses);
    ASSERT_EQ(back.size(), presses);

    for (const QList<QWidget*>* chain : {&forth, &back}) {
        for (QWidget* w : *chain) {
            ASSERT_TRUE(w);
            EXPECT_TRUE(w->isVisible()) << describe(w);
            EXPECT_FALSE(w->visibleRegion().isEmpty()) << describe(w);
            // Inside the body only the page in front; beside it, the window's own controls.
            if (root.mainPage().body()->isAncestorOf(w)) {
                EXPECT_TRUE(onShownPage(w)) << describe(w);
            }
        }
    }
    // The sheet's first field right after the tree, the toolbar after the last.
    EXPECT_EQ(forth.mid(0, expected.size()), expected);
    const qsizetype round = forth.indexOf(editor->treeView()) + 1;
    ASSERT_GT(round, expected.size());
    for (QWidget* w : forth.mid(expected.size(), round - 1 - expected.size()))
        EXPECT_FALSE(root.mainPage().body()->isAncestorOf(w)) << describe(w);
    for (qsizetype i = 0; i + round < forth.size(); ++i)
        EXPECT_EQ(forth[i], forth[i + round]) << i;
    // Back: the same stops in the opposite order.
    for (qsizetype i = 0; i < round - 1; ++i)
        EXPECT_EQ(back[i], forth[round - 2 - i]) << i;
    EXPECT_EQ(back[round - 1], editor->treeView());
}

} // namespace
