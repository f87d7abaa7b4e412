#include "shell/projectcommands.h"

#include "channeleditor/channeltoolbar.h"
#include "model/messagesink.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Sink : MessageSink {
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

    run([&] { vars.channelTreeStore->add(TreeEditedEvent{}); });
    run([&] { commands.openProject(); });
    ASSERT_TRUE(vars.session());
    EXPECT_FALSE(saveLit());
    run([&] { vars.channelTreeStore->add(TreeEditedEvent{}); });
    run([&] { commands.closeProject(); });
    EXPECT_FALSE(saveLit());
}

} // namespace
