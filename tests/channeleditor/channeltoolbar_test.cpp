/*
 * Drives ChannelToolbar through a ChannelTreeStore under GoogleTest. Each test feeds tree events
 * or button presses, flushes the store, then checks the tree, the toolbar's flags, the store's
 * latest state or the recorded messages. The fixture builds a project tree whose connection holds
 * two Modbus channels. It injects seams that fix the save path and count check reports instead of
 * showing a dialog. The last tests grab the rendered buttons and measure colour contrast between
 * faces, frames, icons and the strip behind them.
 */
#include "channeleditor/channeltoolbar.h"
#include "channels/channeltreenodefactory.h"

#include "model/messagesink.h"
#include "support/contrast.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Keeps every text the toolbar shows, in order, so save tests can read the last one.
struct RecordedMessages : MessageSink {
    void showMessage(const QString& text) override { texts << text; }
    QStringList texts;
};

using B = ChannelToolbar;

class ChannelToolbarTest : public ::testing::Test {
protected:
    // The tree and treeRoot are set in values before the store is built from values, and the store
    // exists before the toolbar that is bound to it.
    void SetUp() override
    {
        root = newProjectChannelTree(values.counters);
        // treeRoot is a callable, so a test can later point it at another tree, as the
        // closed-project test does.
        values.treeRoot = [this] { return root; };
        // The tests rely on the new project's second child being the virtual channel group; its
        // first child is the constants group.
        virtuals = root->children->at(1);
        connection = addConnectionNode(values.counters, *root, "PLC");
        first = addModbusChannelNode(values.counters, *connection);
        second = addModbusChannelNode(values.counters, *connection);
        for (auto& node : {first, second})
            node->channel->type = 3;
        store = std::make_unique<ChannelTreeStore>(values);
        ChannelToolbar::Seams seams;
        // Read at each save, so a test may set path after SetUp and change it between presses.
        seams.channelsFilePath = [this] { return path; };
        // Only counts the report; no dialog is shown, so tests assert on dialogs.
        seams.showCheckDialog = [this](const ChannelCheckReport&) { ++dialogs; };
        toolbar = std::make_unique<ChannelToolbar>(*store, values, messages, seams);
    }
    void run(ChannelTreeEvent event)
    {
        // Flushing right after adding makes the toolbar see the event before the next assertion.
        store->add(std::move(event));
        store->flush();
    }
    void selectChannel(const ChannelTreeNodePtr& node)
    {
        run(SelectChannelEvent{node, channelKindTag(node->channel->kind()), node->channel});
    }
    void press(B::Button button)
    {
        // Any events the press queues are flushed here, so the tree and flags are settled when the
        // test reads them.
        toolbar->press(button);
        store->flush();
    }
    QString lit() const
    {
        // One character per button in enum order: "01100000000" means only NewFolder and
        // NewConnection, at indices 1 and 2, are lit.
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
    // Number of check reports raised by save presses.
    int dialogs = 0;
};

TEST_F(ChannelToolbarTest, ButtonsCarryTheirTooltipsAndStartGreyAndInert)
{
    EXPECT_EQ(toolbar->button(B::NewModbusChannel)->toolTip(), "New modbus chammel");
    EXPECT_EQ(toolbar->button(B::Delete)->accessibleName(), "Delete");
    EXPECT_EQ(B::flagName(B::InsertAfter), "insertAfter");
    // Nothing is selected yet, so all eleven flags are off.
    EXPECT_EQ(lit(), "00000000000");
    // Grey buttons pressed with nothing selected must leave the root's child count unchanged.
    const auto children = root->children->size();
    for (auto b : {B::NewFolder, B::NewConnection, B::PasteChannel, B::Delete, B::CopyChannel})
        press(b);
    EXPECT_EQ(root->children->size(), children);
}

TEST_F(ChannelToolbarTest, SelectionsLightTheirButtons)
{
    //                 save,newFolder,newConnection,newInner,newModbus,newVirtual,copy,paste,before,after,delete
    run(SelectFolderEvent{root->key, root});
    // The root offers only new folder and new connection.
    EXPECT_EQ(lit(), "01100000000");
    run(SelectFolderEvent{virtuals->key, virtuals});
    // The group itself lights nothing, though the virtual channel test shows that pressing New
    // virtual channel there still adds.
    EXPECT_EQ(lit(), "00000000000");
    // A folder renamed as the group is an ordinary one: it can be deleted.
    auto named = addFolderNode(values.counters, *root, "x");
    named->folderName = "Virtual channels";
    run(SelectFolderEvent{named->key, named});
    // Lit: new folder, new virtual channel and delete.
    EXPECT_EQ(lit(), "01000100001");
    run(SelectConnectionEvent{connection, "PLC", "", 0});
    // Lit: new inner folder, new Modbus channel, new virtual channel and delete.
    EXPECT_EQ(lit(), "00011100001");
    selectChannel(first);
    // Lit: new Modbus channel, new virtual channel, copy and delete.
    EXPECT_EQ(lit(), "00001110001");
    run(TreeEditedEvent{});
    // An edit lights save on top of the channel's flags.
    EXPECT_EQ(lit(), "10001110001");
    // Delete needs the index of the latest selection state.
    press(B::Delete);
    // Delete is lit, but the latest state is now the edit rather than the selection, so both
    // channels remain.
    EXPECT_EQ(connection->children->size(), 2);
}

TEST_F(ChannelToolbarTest, CopiedChannelGoesBeforeAfterOrToTheEnd)
{
    selectChannel(second);
    press(B::CopyChannel);
    // Copying fills the buffer, which lights paste.
    ASSERT_TRUE(toolbar->flag(B::PasteChannel));
    // Reselect so that the latest state is a selection again before inserting relative to it.
    selectChannel(second);
    EXPECT_TRUE(toolbar->flag(B::InsertBefore));
    press(B::InsertBefore);
    ASSERT_EQ(connection->children->size(), 3);
    // Inserting before second puts the copy at index 1 and pushes second to index 2.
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
    // Inserting after first keeps first at index 0 and places the copy at index 1.
    EXPECT_EQ(connection->children->at(0), first);

    selectChannel(first);
    press(B::CopyChannel);
    // Pasting straight after the copy, with no reselect, appends to the connection; the new
    // child's path is the root's id 1 followed by the connection's id.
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
    // The new folder's id is above ids issued earlier, here the group's and the connection's.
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
    // An inner folder under a connection gets the in-connection node type and the connection's
    // name.
    EXPECT_EQ(connection->children->last()->nodeType, NodeType::FolderInConnection);
    EXPECT_EQ(connection->children->last()->connectionName, "PLC");
    // Reselecting is needed because the insert replaced the latest selection state that Delete
    // uses.
    run(SelectConnectionEvent{connection, "PLC", "", 0});
    press(B::Delete);
    EXPECT_FALSE(root->children->contains(connection));
}

TEST_F(ChannelToolbarTest, SaveChecksThenWritesAndClearsTheFlag)
{
    QTemporaryDir dir;
    path = dir.filePath("channels.mdb");
    run(TreeEditedEvent{});
    // Duplicate channel names make the check report: the dialog is counted, save stays lit and no
    // file is written.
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
    // A successful write leaves the store in the saved state.
    EXPECT_TRUE(std::holds_alternative<TreeSavedState>(*store->latest()));

    // A failed write is told, never reported as success.
    path = dir.filePath("missing/folder/channels.mdb");
    // The parent folders do not exist in the temporary directory, so this write fails.
    press(B::Save);
    EXPECT_NE(messages.texts.last(), "Channels config has been saved successfully");
}

TEST_F(ChannelToolbarTest, SaveStaysLitUntilTheFileIsWritten)
{
    QTemporaryDir dir;
    run(TreeEditedEvent{});
    path = dir.filePath("missing/folder/channels.mdb");
    // The write fails, so neither the flag nor the store's state records a save.
    press(B::Save);
    EXPECT_TRUE(toolbar->flag(B::Save));
    EXPECT_FALSE(std::holds_alternative<TreeSavedState>(*store->latest()));
    path = dir.filePath("channels.mdb");
    press(B::Save);
    EXPECT_FALSE(toolbar->flag(B::Save));
    EXPECT_TRUE(QFile::exists(path));
}

// The root and the two groups cannot be made again: their grey Delete does nothing.
TEST_F(ChannelToolbarTest, GreyDeleteOfTheRootAndGroupsDoesNothing)
{
    // constants is the new project's first child.
    const auto constants = root->children->at(0);
    for (const auto& node : {root, constants, virtuals}) {
        run(SelectFolderEvent{node->key, node});
        ASSERT_FALSE(toolbar->flag(B::Delete));
        press(B::Delete);
        EXPECT_TRUE(root->children->contains(constants));
        EXPECT_TRUE(root->children->contains(virtuals));
    }
    // Folders named as the groups are not the groups.
    auto folder = addFolderNode(values.counters, *root, "plain");
    folder->folderName = "Virtual channels";
    // A sub-folder inside the group is still deletable, even with the group's node type and name.
    auto sub = addFolderNode(values.counters, *virtuals, "Virtual channels", NodeType::VirtualChannels);
    for (const auto& [node, parent] : {std::pair{folder, root}, std::pair{sub, virtuals}}) {
        run(SelectFolderEvent{node->key, node});
        EXPECT_TRUE(toolbar->flag(B::Delete));
        press(B::Delete);
        EXPECT_FALSE(parent->children->contains(node));
    }
    EXPECT_TRUE(root->children->contains(virtuals));
}

TEST_F(ChannelToolbarTest, NewVirtualChannelGoesToTheVirtualFolderOrGroupAndIsSelected)
{
    auto named = addFolderNode(values.counters, *root, "x");
    named->folderName = "Virtual channels";
    auto inner = addConnectionFolderNode(values.counters, *connection, "in");
    auto sub = addFolderNode(values.counters, *virtuals, "folder 1", NodeType::VirtualChannels);
    auto subNamed = addFolderNode(values.counters, *sub, "Virtual channels", NodeType::VirtualChannels);
    auto inSub = addVirtualChannelNode(values.counters, *sub);
    // Each case pairs a selection with the parent that should receive the new virtual channel.
    struct Case {
        const char* what;
        ChannelTreeEvent select;
        ChannelTreeNodePtr parent;
    };
    // Selections in the group, or on a folder named as the group, add there; a virtual channel
    // adds beside itself; anything in a connection falls back to the group.
    const Case cases[] = {
        {"the group", SelectFolderEvent{virtuals->key, virtuals}, virtuals},
        {"a virtual sub-folder", SelectFolderEvent{sub->key, sub}, sub},
        {"a sub-folder named as the group", SelectFolderEvent{subNamed->key, subNamed}, subNamed},
        {"a virtual channel", SelectChannelEvent{inSub, "VirtualChannel", inSub->channel}, sub},
        {"folder named Virtual channels", SelectFolderEvent{named->key, named}, named},
        {"connection", SelectConnectionEvent{connection, "PLC", "", 0}, virtuals},
        {"folder in connection", SelectFolderEvent{inner->key, inner}, virtuals},
        {"Modbus channel", SelectChannelEvent{first, "ModbusChannel", first->channel}, virtuals},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        run(c.select);
        const auto before = c.parent->children->size();
        press(B::NewVirtualChannel);
        ASSERT_EQ(c.parent->children->size(), before + 1);
        const auto added = c.parent->children->last();
        EXPECT_EQ(added->nodeType, NodeType::VirtualChannel);
        // The expected path is the parent's own path followed by the parent's id.
        IdPath expected = c.parent->parentIdPath;
        expected.append(*c.parent->id);
        EXPECT_EQ(added->parentIdPath, expected);
        // The new channel becomes the selection, with its parent, and its key is highlighted.
        const auto* selected = std::get_if<ChannelSelectedState>(store->latest().get());
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(selected->node, added);
        EXPECT_EQ(selected->parent, c.parent);
        EXPECT_EQ(values.highlightedChannelKey, added->key);
    }
    // No virtual folder at hand: nothing is added anywhere.
    const auto constants = root->children->at(0);
    auto constant = addConstantChannelNode(values.counters, *constants);
    auto plain = addFolderNode(values.counters, *root, "plain");
    for (const auto& select :
         {ChannelTreeEvent{SelectFolderEvent{root->key, root}},
          ChannelTreeEvent{SelectFolderEvent{constants->key, constants}},
          ChannelTreeEvent{SelectFolderEvent{plain->key, plain}},
          ChannelTreeEvent{SelectChannelEvent{constant, "ConstantChannel", constant->channel}}}) {
        run(select);
        // An unchanged key counter shows that no node was even created.
        const auto keys = values.counters.nodeKeyCounter;
        press(B::NewVirtualChannel);
        EXPECT_EQ(values.counters.nodeKeyCounter, keys);
        EXPECT_FALSE(std::holds_alternative<NodeInsertedState>(*store->latest()));
    }
}

TEST_F(ChannelToolbarTest, NothingOfADeletedNodeOrAClosedProjectStaysSelected)
{
    selectChannel(first);
    press(B::Delete);
    ASSERT_FALSE(connection->children->contains(first));
    press(B::CopyChannel);
    EXPECT_EQ(values.copyBuffer, nullptr);

    selectChannel(second);
    press(B::CopyChannel);
    ASSERT_TRUE(toolbar->flag(B::PasteChannel));
    // A fresh tree plus TreeSavedEvent stands for a closed project; neither the copied channel nor
    // the selection may act on it.
    auto other = newProjectChannelTree(values.counters);
    values.treeRoot = [other] { return other; };
    run(TreeSavedEvent{});
    EXPECT_EQ(lit(), "00000000000");
    for (auto b : {B::PasteChannel, B::NewFolder, B::Delete, B::CopyChannel})
        press(b);
    // The fresh tree keeps just its two children.
    EXPECT_EQ(other->children->size(), 2);
}

namespace {

// The button's face (just inside its frame) and the colour of its icon
// (the pixel that differs most from the face).
std::pair<QColor, QColor> faceAndIcon(QToolButton* button)
{
    // grab renders the button as it is currently drawn, lit or grey.
    const QImage image = button->grab().toImage();
    // Sampled 4 px from the left edge at mid-height, just inside the frame.
    const QColor face = image.pixelColor(4, image.height() / 2);
    QColor icon = face;
    // Only a pixel with contrast above 1.0 replaces the face; a blank button returns the face
    // twice.
    double best = 1.0;
    // A 6 px margin keeps the frame out of the search.
    for (int y = 6; y < image.height() - 6; ++y) {
        for (int x = 6; x < image.width() - 6; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (const double k = contrast(c, face); k > best) {
                best = k;
                icon = c;
            }
        }
    }
    return {face, icon};
}

} // namespace

TEST_F(ChannelToolbarTest, LitAndGreyIconsStandOutFromTheirButtonsAndButtonsHaveFrames)
{
    // Sizing to the hint gives the buttons real geometry before they are grabbed.
    toolbar->resize(toolbar->sizeHint());
    run(SelectConnectionEvent{connection, "PLC", "", 0});
    // Colour of the toolbar strip behind the buttons, as this test compares it.
    const QColor strip(0xFF616161);
    for (int i = 0; i < B::ButtonCount; ++i) {
        SCOPED_TRACE(B::flagName(B::Button(i)).toStdString());
        auto* button = toolbar->button(B::Button(i));
        const auto [face, icon] = faceAndIcon(button);
        const double k = contrast(face, icon);
        // Lit icons need a contrast of 3.0 against their face, grey ones 1.5.
        if (toolbar->flag(B::Button(i)))
            EXPECT_GE(k, 3.0);
        else
            EXPECT_GE(k, 1.5);
        // The face itself stands apart from the strip, and the frame from the face.
        EXPECT_GE(contrast(face, strip), 1.5);
        const QImage image = button->grab().toImage();
        // Pixel column 0 lies on the frame, which must differ from the face by 1.5.
        EXPECT_GE(contrast(image.pixelColor(0, image.height() / 2), face), 1.5);
    }
    // Lit plainly brighter than grey: compare one button in both looks.
    const auto lit = contrast(faceAndIcon(toolbar->button(B::NewModbusChannel)).first,
                              faceAndIcon(toolbar->button(B::NewModbusChannel)).second);
    const auto off = faceAndIcon(toolbar->button(B::NewFolder));
    // For example, a grey ratio of 2.0 requires the lit ratio to be above 2.6.
    EXPECT_GT(lit, contrast(off.first, off.second) * 1.3);
}

} // namespace
namespace {

// Pixels of the button's icon drawn in (nearly) the icon's full colour: a
// glyph of dots or hairlines shows few of them and reads faint however strong
// its colour.
int solidIconPixels(QToolButton* button, QColor ink)
{
    // Same face sample and 6 px margin as faceAndIcon.
    const QImage image = button->grab().toImage();
    const QColor face = image.pixelColor(4, image.height() / 2);
    // full is the ink's contrast with the face, the most any icon pixel is expected to reach.
    const double full = contrast(face, ink);
    int solid = 0;
    for (int y = 6; y < image.height() - 6; ++y)
        for (int x = 6; x < image.width() - 6; ++x)
            solid += contrast(image.pixelColor(x, y), face) - 1 >= 0.75 * (full - 1);
    return solid;
}

} // namespace

// Every icon has as much solid ink as the plainest of the others (the thin
// arrows have 35 such pixels at 20 px), grey before a selection and lit or
// grey with a connection selected.
TEST_F(ChannelToolbarTest, EveryIconHasSolidInkGreyAndLit)
{
    // Sizing to the hint gives the buttons real geometry before they are grabbed.
    toolbar->resize(toolbar->sizeHint());
    for (bool selected : {false, true}) {
        if (selected)
            run(SelectConnectionEvent{connection, "PLC", "", 0});
        // NewVirtualChannel is grey before the selection and lit with the connection, so both
        // passes really differ.
        ASSERT_EQ(toolbar->flag(B::NewVirtualChannel), selected);
        for (int i = 0; i < B::ButtonCount; ++i) {
            SCOPED_TRACE(B::flagName(B::Button(i)).toStdString());
            // The expected ink follows the button's current flag, lit or grey.
            const QColor ink(toolbar->flag(B::Button(i)) ? 0xFF0D47A1 : 0xFF616161);
            EXPECT_GE(solidIconPixels(toolbar->button(B::Button(i)), ink), 30);
        }
    }
}
