#include "channeleditor/channeltoolbar.h"
#include "channels/channeltreenodefactory.h"

#include "model/messagesink.h"

#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

struct RecordedMessages : MessageSink {
    void showMessage(const QString& text) override { texts << text; }
    QStringList texts;
};

using B = ChannelToolbar;

class ChannelToolbarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = newProjectChannelTree(values.counters);
        values.treeRoot = [this] { return root; };
        virtuals = root->children->at(1);
        connection = addConnectionNode(values.counters, *root, "PLC");
        first = addModbusChannelNode(values.counters, *connection);
        second = addModbusChannelNode(values.counters, *connection);
        for (auto& node : {first, second})
            node->channel->type = 3;
        store = std::make_unique<ChannelTreeStore>(values);
        ChannelToolbar::Seams seams;
        seams.channelsFilePath = [this] { return path; };
        seams.showCheckDialog = [this](const ChannelCheckReport&) { ++dialogs; };
        toolbar = std::make_unique<ChannelToolbar>(*store, values, messages, seams);
    }
    void run(ChannelTreeEvent event)
    {
        store->add(std::move(event));
        store->flush();
    }
    void selectChannel(const ChannelTreeNodePtr& node)
    {
        run(SelectChannelEvent{node, channelKindTag(node->channel->kind()), node->channel});
    }
    void press(B::Button button)
    {
        toolbar->press(button);
        store->flush();
    }
    QString lit() const
    {
        QString flags;
        for (int i = 0; i < B::ButtonCount; ++i)
            flags += toolbar->flag(B::Button(i)) ? '1' : '0';
        return flags;
    }

    ChannelEditorValues values;
    ChannelTreeNodePtr root, virtuals, connection, first, second;
    RecordedMessages messages;
    std::unique_ptr<ChannelTreeStore> store;
    std::unique_ptr<ChannelToolbar> toolbar;
    QString path;
    int dialogs = 0;
};

TEST_F(ChannelToolbarTest, ButtonsCarryTheirTooltipsAndStartGreyAndInert)
{
    EXPECT_EQ(toolbar->button(B::NewModbusChannel)->toolTip(), "New modbus chammel");
    EXPECT_EQ(toolbar->button(B::Delete)->accessibleName(), "Delete");
    EXPECT_EQ(B::flagName(B::InsertAfter), "insertAfter");
    EXPECT_EQ(lit(), "00000000000");
    const auto children = root->children->size();
    for (auto b : {B::NewFolder, B::NewConnection, B::PasteChannel, B::Delete, B::CopyChannel})
        press(b);
    EXPECT_EQ(root->children->size(), children);
}

TEST_F(ChannelToolbarTest, SelectionsLightTheirButtons)
{
    //                 save,newFolder,newConnection,newInner,newModbus,newVirtual,copy,paste,before,after,delete
    run(SelectFolderEvent{root->key, root});
    EXPECT_EQ(lit(), "01100000000");
    run(SelectFolderEvent{virtuals->key, virtuals});
    EXPECT_EQ(lit(), "00000000000");
    auto named = addFolderNode(values.counters, *root, "x");
    named->folderName = "Virtual channels";
    run(SelectFolderEvent{named->key, named});
    EXPECT_EQ(lit(), "01000100000");
    run(SelectConnectionEvent{connection, "PLC", "", 0});
    EXPECT_EQ(lit(), "00011100001");
    selectChannel(first);
    EXPECT_EQ(lit(), "00001110001");
    run(TreeEditedEvent{});
    EXPECT_EQ(lit(), "10001110001");
    // Delete needs the index of the latest selection state.
    press(B::Delete);
    EXPECT_EQ(connection->children->size(), 2);
}

TEST_F(ChannelToolbarTest, CopiedChannelGoesBeforeAfterOrToTheEnd)
{
    selectChannel(second);
    press(B::CopyChannel);
    ASSERT_TRUE(toolbar->flag(B::PasteChannel));
    selectChannel(second);
    EXPECT_TRUE(toolbar->flag(B::InsertBefore));
    press(B::InsertBefore);
    ASSERT_EQ(connection->children->size(), 3);
    EXPECT_NE(connection->children->at(1), second);
    EXPECT_EQ(connection->children->at(2), second);
    // Once in the tree the copy is not offered again.
    EXPECT_FALSE(toolbar->flag(B::PasteChannel));

    selectChannel(first);
    press(B::CopyChannel);
    selectChannel(first);
    press(B::InsertAfter);
    EXPECT_EQ(connection->children->size(), 4);
    EXPECT_NE(connection->children->at(1), second);
    EXPECT_EQ(connection->children->at(0), first);

    selectChannel(first);
    press(B::CopyChannel);
    press(B::PasteChannel);
    EXPECT_EQ(connection->children->size(), 5);
    EXPECT_EQ(connection->children->last()->parentIdPath, (IdPath{1, *connection->id}));
}

TEST_F(ChannelToolbarTest, NewNodesTakeFreshIdsAndPaths)
{
    run(SelectFolderEvent{root->key, root});
    press(B::NewFolder);
    const auto folder = root->children->last();
    EXPECT_EQ(folder->folderName, "Folder Name");
    EXPECT_GT(*folder->id, *virtuals->id);
    EXPECT_GT(*folder->id, *connection->id);
    EXPECT_EQ(folder->parentIdPath, IdPath{1});
    // A grey New still adds: a Modbus channel under a folder takes its empty connection name.
    run(SelectFolderEvent{folder->key, folder});
    press(B::NewModbusChannel);
    ASSERT_EQ(folder->children->size(), 1);
    EXPECT_EQ(folder->children->at(0)->connectionName, QString());

    run(SelectConnectionEvent{connection, "PLC", "", 0});
    press(B::NewInnerFolder);
    EXPECT_EQ(connection->children->last()->nodeType, NodeType::FolderInConnection);
    EXPECT_EQ(connection->children->last()->connectionName, "PLC");
    run(SelectConnectionEvent{connection, "PLC", "", 0});
    press(B::Delete);
    EXPECT_FALSE(root->children->contains(connection));
}

TEST_F(ChannelToolbarTest, SaveChecksThenWritesAndClearsTheFlag)
{
    QTemporaryDir dir;
    path = dir.filePath("channels.mdb");
    run(TreeEditedEvent{});
    second->channelName = first->channelName;
    press(B::Save);
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(toolbar->flag(B::Save));
    EXPECT_FALSE(QFile::exists(path));

    second->channelName = "other";
    press(B::Save);
    EXPECT_FALSE(toolbar->flag(B::Save));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(messages.texts.last(), "Channels config has been saved successfully");
    EXPECT_TRUE(std::holds_alternative<TreeSavedState>(*store->latest()));

    // A failed write is told, never reported as success.
    path = dir.filePath("missing/folder/channels.mdb");
    press(B::Save);
    EXPECT_NE(messages.texts.last(), "Channels config has been saved successfully");
}

} // namespace
