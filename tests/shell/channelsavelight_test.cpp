/*
 * Drives ProjectCommands and a ChannelToolbar directly over one ClientGlobalVars, with no window,
 * to check the toolbar's Save flag and the channel editor's tree model across new, open, close and
 * a failed open. Edits are imitated by adding TreeEditedEvent to the channel tree store, and each
 * step flushes both stores so their events have reached the toolbar before the flag is read.
 */
#include "shell/projectcommands.h"

#include "channeleditor/channeleditorpage.h"
#include "channeleditor/channeltoolbar.h"
#include "channeleditor/channeltreemodel.h"
#include "model/messagesink.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Sink : MessageSink {
    // Drops every message; these tests read state, not messages.
    void showMessage(const QString&) override {}
};

// The channel toolbar's Save light around the project commands: a project
// just made or opened has nothing to save.
TEST(ChannelSaveLight, OffAfterNewOpenAndCloseOnUntilWritten)
{
    QTemporaryDir dir;
    ClientGlobalVars vars;
    Sink sink;
    CommandSeams seams;
    seams.askNewProject = [] { return std::optional<ProjectRatio>(ProjectRatio{}); };
    seams.pickSaveFile = [&dir](const QString&) { return std::optional<QString>(dir.filePath("Plant")); };
    seams.pickOpenFile = [&dir](const QString&) {
        return std::optional<QString>(dir.filePath("Plant.proj"));
    };
    ProjectCommands commands(vars, sink, seams);
    ChannelToolbar::Seams toolbarSeams;
    toolbarSeams.channelsFilePath = [&vars] {
        return vars.session() ? vars.session()->channelsFilePath : QString();
    };
    ChannelToolbar toolbar(*vars.channelTreeStore, vars.channels, sink, toolbarSeams);
    // Every step is followed by flushing both stores, so the flag read next reflects that step.
    auto run = [&vars](auto command) {
        command();
        vars.designerStore->flush();
        vars.channelTreeStore->flush();
    };
    const auto saveLit = [&toolbar] { return toolbar.flag(ChannelToolbar::Save); };

    run([&] { commands.newProject(); });
    ASSERT_TRUE(vars.session());
    EXPECT_FALSE(saveLit());
    run([&] { vars.channelTreeStore->add(TreeEditedEvent{}); });
    EXPECT_TRUE(saveLit());
    run([&] { toolbar.press(ChannelToolbar::Save); });
    EXPECT_FALSE(saveLit());

    // Save is lit here; opening the project must turn it off.
    run([&] { vars.channelTreeStore->add(TreeEditedEvent{}); });
    run([&] { commands.openProject(); });
    ASSERT_TRUE(vars.session());
    EXPECT_FALSE(saveLit());
    // Likewise, closing with an unsaved edit must leave the flag off, not lit.
    run([&] { vars.channelTreeStore->add(TreeEditedEvent{}); });
    run([&] { commands.closeProject(); });
    EXPECT_FALSE(saveLit());
}

// A failed Open leaves no project: the channel editor shows none of the old one.
TEST(ChannelSaveLight, FailedOpenEmptiesTheChannelEditor)
{
    QTemporaryDir dir;
    ClientGlobalVars vars;
    Sink sink;
    CommandSeams seams;
    seams.askNewProject = [] { return std::optional<ProjectRatio>(ProjectRatio{}); };
    seams.pickSaveFile = [&dir](const QString&) { return std::optional<QString>(dir.filePath("Plant")); };
    seams.pickOpenFile = [&dir](const QString&) {
        return std::optional<QString>(dir.filePath("Broken.proj"));
    };
    // Text that is not a valid project, so openProject fails.
    QFile broken(dir.filePath("Broken.proj"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{ no project");
    broken.close();
    ProjectCommands commands(vars, sink, seams);
    ChannelEditorPage page(*vars.channelTreeStore, vars.channels, sink);
    commands.newProject();
    vars.designerStore->flush();
    vars.channelTreeStore->flush();
    // The new project's tree shows as one top-level row, which the failed open must remove.
    ASSERT_EQ(page.treeModel()->rowCount(), 1);
    commands.openProject();
    vars.designerStore->flush();
    vars.channelTreeStore->flush();
    EXPECT_FALSE(vars.session());
    EXPECT_EQ(page.treeModel()->rowCount(), 0);
}

} // namespace
