/*
 * Checks how the channel editor handles a channels file that already holds an id at or near
 * ChannelCounters::largestReadId. NearTheLastId creates a project through the menu, appends a
 * connection with the chosen id straight into the channels file, and reopens the project so the
 * session loads that file. The test then adds one folder from the toolbar and one from the root's
 * node menu, saves, reopens, and compares the largest id in the tree with the value its case table
 * expects after each step.
 */
#include "rootappsupport.h"

#include "channeleditor/channeleditorpage.h"
#include "channeleditor/channeltoolbar.h"
#include "channels/channelsfile.h"
#include "model/consolelog.h"
#include "shell/messagebar.h"

#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Walks the whole tree depth first and returns the largest id; a node without an id counts as 0,
// so a tree with no ids at all gives 0.
qint64 largestId(const ChannelTreeNode& node)
{
    qint64 largest = node.id.value_or(0);
    if (node.children)
        for (const auto& child : *node.children)
            largest = std::max(largest, largestId(*child));
    return largest;
}

// The running window over a project whose channels file holds a connection
// with the given id, opened through the menu.
struct NearTheLastId {
    // The order is needed: the project must exist and be written before its channels file is read
    // and edited, and it must be reopened afterwards so the session holds the edited tree rather
    // than the one made with the project.
    explicit NearTheLastId(qint64 id)
    {
        scriptNewProject(root, dir, &formName);
        // Open always picks this project, so every reopen() loads the file edited here or written
        // by Save.
        root.seams().pickOpenFile = [this](const QString&) { return std::optional<QString>(projectPath()); };
        root.mainPage().resize(1200, 900);
        root.mainPage().show();
        choose({"File", "New", "Project"});
        ChannelCounters counters;
        auto tree = readChannelsFile(channelsPath(), counters);
        EXPECT_TRUE(tree) << tree.error().toStdString();
        // If the read fails, the file is left as the new project wrote it and no reopen happens.
        if (!tree)
            return;
        (*tree)->children->append(createConnectionNode(id, {1}, counters.takeKey(), QString("PLC")));
        EXPECT_EQ(writeChannelsFile(channelsPath(), **tree), QString());
        reopen();
    }
    QString projectPath() const { return dir.filePath("Plant.proj"); }
    QString channelsPath() const { return dir.filePath("Plant.mdb"); }
    void settle() { EXPECT_TRUE(settleSlide(root)); }
    void choose(const QStringList& item)
    {
        root.mainPage().menu()->item(item)->trigger();
        settle();
    }
    void reopen()
    {
        choose({"File", "Close project"});
        choose({"File", "Open", "Project"});
    }
    ChannelTreeNodePtr tree()
    {
        auto* session = root.vars().session();
        // Null when no project is open.
        return session ? session->channelTreeRoot : nullptr;
    }
    QString shownMessage() { return root.mainPage().messageBar()->shownText(); }

    QTemporaryDir dir;
    RootApp root{std::make_unique<NoLauncher>()};
    const QString formName = QStringLiteral("Main");
};

class ChannelIdLimit : public ::testing::Test {
protected:
    void SetUp() override
    {
        setConsoleLogSink([](const QString&) {});
    }
    void TearDown() override { setConsoleLogSink({}); }
};

// A channels file at or just below the largest id opens; a new folder takes
// an id the reader accepts or is refused with a message, and whatever Save
// writes opens again.
TEST_F(ChannelIdLimit, NodesAddedNearTheLastIdSaveAndOpenAgain)
{
    constexpr qint64 last = ChannelCounters::largestReadId;
    // 2^53 - 1 is the largest integer a double holds exactly.
    static_assert(last == (qint64(1) << 53) - 1);
    // Where a column repeats the value before it, that add was refused and the no-id message must
    // show. For example, last - 2 becomes last after the toolbar add, so the menu add is refused;
    // last - 4 becomes last - 2, then last - 1.
    const struct Case {
        qint64 inFile;
        // The largest id after a toolbar add and a menu add.
        qint64 afterToolbar, afterMenu;
    } cases[] = {
        {last, last, last},
        {last - 1, last - 1, last - 1},
        {last - 2, last, last},
        {last - 4, last - 2, last - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inFile);
        // A fresh directory and window for each case, so no case sees another's ids.
        NearTheLastId w(c.inFile);
        ASSERT_TRUE(w.tree()) << w.shownMessage().toStdString();
        EXPECT_EQ(largestId(*w.tree()), c.inFile);
        w.choose({"Channel Editor"});
        auto* editor = w.root.mainPage().findChild<ChannelEditorPage*>();
        auto* toolbar = w.root.mainPage().findChild<ChannelToolbar*>();
        ASSERT_TRUE(editor && toolbar);

        editor->tapNode(w.tree());
        w.settle();
        QTest::mouseClick(toolbar->button(ChannelToolbar::NewFolder), Qt::LeftButton);
        w.settle();
        EXPECT_EQ(largestId(*w.tree()), c.afterToolbar);
        // An unchanged largest id means the toolbar add was refused, and the message bar must say
        // why.
        if (c.afterToolbar == c.inFile)
            EXPECT_EQ(w.shownMessage(), ChannelCounters::noIdLeftMessage());

        editor->runNodeMenuItem(w.tree(), "Add new folder");
        w.settle();
        EXPECT_EQ(largestId(*w.tree()), c.afterMenu);
        if (c.afterMenu == c.afterToolbar)
            EXPECT_EQ(w.shownMessage(), ChannelCounters::noIdLeftMessage());

        w.choose({"File", "Save project"});
        EXPECT_EQ(w.shownMessage(), "Project has been saved successfully");
        // Reopening proves that what Save wrote reads back with the same largest id.
        w.reopen();
        ASSERT_TRUE(w.tree()) << w.shownMessage().toStdString();
        EXPECT_EQ(largestId(*w.tree()), c.afterMenu);
    }
}

} // namespace
