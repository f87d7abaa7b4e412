/*
 * Tests the channel editor page against a channel tree store: the tree model's rows, texts and
 * colours; the property sheet shown for each kind of selected node; field commits with their
 * refusal messages; node menus and folder renames; and deletion and project changes. On a laid-out
 * page it also checks captions, colours, pane sizes, focus and the row delegate's parts. Each test
 * builds a small tree in SetUp, acts through the page, a field or the store, and flushes the store
 * before checking what the page, the tree and the recorded states show.
 */
#include "channeleditor/channeleditorpage.h"
#include "channeleditor/channelnodemenu.h"
#include "channeleditor/channelpropertyfield.h"
#include "channeleditor/channelrowdelegate.h"
#include "channeleditor/channeltoolbar.h"
#include "channeleditor/channeltreemodel.h"
#include "channels/channelpropertycommit.h"
#include "channels/channeltreenodefactory.h"

#include "model/messagesink.h"
#include "support/contrast.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Records every message the page shows instead of displaying it, so a test can compare the exact
// refusal texts and their count.
struct RecordedMessages : MessageSink {
    void showMessage(const QString& text) override { texts << text; }
    QStringList texts;
};

// A new project's tree with a connection "PLC" holding a folder "Pumps" with
// two Modbus channels, a virtual channel and a constant.
class ChannelEditorTest : public ::testing::Test {
protected:
    // A fresh tree has the constants folder at child 0 and the virtual channels folder at child 1.
    // The connection added here becomes child 2, which the model test and the deletion test rely
    // on.
    void SetUp() override
    {
        root = newProjectChannelTree(values.counters);
        // treeRoot reads the fixture's root at each call, so a test that resets or replaces root
        // changes what the store, the page and the model see next.
        values.treeRoot = [this] { return root; };
        constants = root->children->at(0);
        virtuals = root->children->at(1);
        connection = addConnectionNode(values.counters, *root, "PLC");
        // A reconnect pause of 7000 gives the connection sheet a known value to show, and a value
        // that refused commits must leave standing.
        connection->reconnectPause = 7000;
        folder = addConnectionFolderNode(values.counters, *connection, "Pumps");
        modbus = addModbusChannelNode(values.counters, *folder);
        second = addModbusChannelNode(values.counters, *folder);
        virtualChannel = addVirtualChannelNode(values.counters, *virtuals);
        constant = addConstantChannelNode(values.counters, *constants);
        store = std::make_unique<ChannelTreeStore>(values);
        page = std::make_unique<ChannelEditorPage>(*store, values, messages);
        // The subscription comes before the clear, so only states from the test body stay recorded
        // and anything sent while the page was built is dropped.
        store->subscribe(&context, [this](const auto& s) { states.push_back(s); });
        states.clear();
    }

    void select(const ChannelTreeNodePtr& node)
    {
        // Selecting goes through the tree view's current index, as a click would, and the flush
        // then delivers the resulting state to the page and the recorder.
        page->treeView()->setCurrentIndex(page->treeModel()->indexOfKey(node->key));
        store->flush();
    }
    ChannelPropertyField* field(const QString& key) const
    {
        // Null when the row has no editor, or its editor is a menu, combo or button rather than a
        // ChannelPropertyField.
        return qobject_cast<ChannelPropertyField*>(page->editorOf(key));
    }
    // Types the text into the row's field and presses Enter.
    void submit(const QString& key, const QString& text)
    {
        auto* f = field(key);
        ASSERT_NE(f, nullptr) << key.toStdString();
        f->setText(text);
        // Emitting returnPressed directly commits without keyboard focus; the laid-out tests drive
        // real key presses separately.
        emit f->returnPressed();
        store->flush();
    }
    QString shown(const QString& key) const
    {
        auto* f = field(key);
        // A placeholder text makes a missing field fail the comparison with a readable value
        // instead of crashing on null.
        return f ? f->text() : QStringLiteral("<no field>");
    }
    template <class S> bool lastIs() const
    {
        // True only when some state was recorded and the newest one holds alternative S.
        return !states.empty() && std::holds_alternative<S>(*states.back());
    }

    ChannelEditorValues values;
    ChannelTreeNodePtr root, constants, virtuals, connection, folder, modbus, second, virtualChannel,
        constant;
    RecordedMessages messages;
    std::unique_ptr<ChannelTreeStore> store;
    std::unique_ptr<ChannelEditorPage> page;
    QObject context;
    std::vector<ChannelTreeStore::StatePtr> states;
};

TEST_F(ChannelEditorTest, ModelShowsTheRootAloneOnTopWithKeysTextsAndColours)
{
    // A separate model fed the same root, so it reloads only when this test calls reload.
    ChannelTreeModel model([this] { return root; });
    ASSERT_EQ(model.rowCount(), 1);
    const QModelIndex top = model.index(0, 0);
    EXPECT_EQ(model.data(top, Qt::UserRole).toLongLong(), root->key);
    // Under the root sit constants, virtual channels and the PLC connection, so the connection is
    // row 2.
    EXPECT_EQ(model.rowCount(top), 3);
    const QModelIndex plc = model.indexOfKey(connection->key);
    EXPECT_EQ(model.parent(plc), top);
    EXPECT_EQ(plc.row(), 2);
    EXPECT_EQ(model.data(plc).toString(), "PLC");
    EXPECT_EQ(model.data(plc, Qt::ForegroundRole).value<QColor>(), QColor(0xFFFFEB3B));
    modbus->channel->alias = "a";
    const QModelIndex channel = model.indexOfKey(modbus->key);
    // With an alias set, a channel row reads alias~name.
    EXPECT_EQ(model.data(channel).toString(), "a~" + modbus->channel->name);
    EXPECT_EQ(model.data(channel, Qt::ForegroundRole).value<QColor>(), QColor(0xFF90CAF9));
    EXPECT_EQ(model.data(model.indexOfKey(virtualChannel->key), Qt::ForegroundRole).value<QColor>(),
              QColor(0xFF4CAF50));
    EXPECT_EQ(model.data(model.indexOfKey(constant->key), Qt::ForegroundRole).value<QColor>(),
              QColor(0xFFF9A825));

    // The snapshot holds until the next reload.
    auto unnamed = addConnectionNode(values.counters, *root, QString());
    // The new connection is in the tree but not in the model, whose rows are a snapshot taken at
    // construction or reload.
    EXPECT_EQ(model.rowCount(top), 3);
    model.reload();
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 4);
    // After the reload the fourth row is the connection with an empty name, shown by its
    // placeholder text.
    EXPECT_EQ(model.data(model.indexOfKey(unnamed->key)).toString(), "not difined");
    // A model whose root getter yields null has no rows at all.
    EXPECT_FALSE(ChannelTreeModel([] { return ChannelTreeNodePtr(); }).rowCount());
}

TEST_F(ChannelEditorTest, BeforeAnySelectionThereIsNoSheetAndTheLinesSayNothingIsSelected)
{
    EXPECT_FALSE(page->sheetShown());
    EXPECT_TRUE(page->rowKeys().isEmpty());
    EXPECT_TRUE(page->selectionLine().startsWith("selected object is no channel selected"));
    EXPECT_EQ(page->bufferLine(), "Object in buffer is none");
    // Every node is expanded.
    EXPECT_TRUE(page->treeView()->isExpanded(page->treeModel()->indexOfKey(folder->key)));
}

TEST_F(ChannelEditorTest, TreeSelectionSendsTheEventOfTheNodeKindAndShowsItsSheet)
{
    // Selecting a Modbus channel records a channel selection, marks it as the highlighted channel,
    // and shows its 15-row sheet with a selection line naming its folder and connection.
    select(modbus);
    ASSERT_TRUE(lastIs<ChannelSelectedState>());
    EXPECT_EQ(values.highlightedChannelKey, modbus->key);
    EXPECT_EQ(page->headerText(), "Channel properties");
    EXPECT_EQ(page->mode(), ChannelEditorMode::Channel);
    EXPECT_EQ(page->rowKeys().size(), 15);
    EXPECT_EQ(shown("channelName"), modbus->channel->name);
    EXPECT_TRUE(page->selectionLine().contains("parentOfSelected folder Pumps"));
    EXPECT_TRUE(page->selectionLine().endsWith("connection PLC"));
    // The selected channel's row gets the dark grey background.
    EXPECT_EQ(page->treeModel()
                  ->data(page->treeModel()->indexOfKey(modbus->key), Qt::BackgroundRole)
                  .value<QColor>(),
              QColor(0xFF212121));

    select(virtualChannel);
    // A virtual channel's sheet has 12 rows and no address, and its selection line ends with an
    // empty connection name.
    EXPECT_EQ(page->rowKeys().size(), 12);
    EXPECT_FALSE(page->rowKeys().contains("address"));
    EXPECT_TRUE(page->selectionLine().contains("parentOfSelected folder Virtual channels"));
    EXPECT_TRUE(page->selectionLine().endsWith("connection "));

    select(constant);
    EXPECT_EQ(page->mode(), ChannelEditorMode::Constant);
    EXPECT_EQ(page->rowKeys(), (QStringList{"channelName", "alias", "textValue"}));

    // A folder selection hides the sheet. The folder row turns blue, the constant (the last
    // channel selected) keeps the channel grey, and the Modbus row has no background role at all.
    select(virtuals);
    ASSERT_TRUE(lastIs<FolderSelectedState>());
    EXPECT_FALSE(page->sheetShown());
    const auto model = page->treeModel();
    EXPECT_EQ(model->data(model->indexOfKey(virtuals->key), Qt::BackgroundRole).value<QColor>(),
              QColor(0xFF0D47A1));
    EXPECT_EQ(model->data(model->indexOfKey(constant->key), Qt::BackgroundRole).value<QColor>(),
              QColor(0xFF212121));
    EXPECT_FALSE(model->data(model->indexOfKey(modbus->key), Qt::BackgroundRole).isValid());

    select(connection);
    ASSERT_TRUE(lastIs<ConnectionSelectedState>());
    EXPECT_EQ(page->headerText(), "Connection properties");
    EXPECT_EQ(page->rowKeys(),
              (QStringList{"connectionName", "connectionIp", "connectionPort", "reconnectPause"}));
    EXPECT_EQ(shown("connectionName"), "PLC");
    EXPECT_EQ(shown("connectionIp"), "0.0.0.0");
    // The port shows 502, which the setup never set, and reconnectPause shows the 7000 set in
    // SetUp.
    EXPECT_EQ(shown("connectionPort"), "502");
    EXPECT_EQ(shown("reconnectPause"), "7000");
}

// One row of a commit table: the key of the field, the text typed into it, the message the page
// must show (empty when the value is stored), and what the field shows after the commit.
struct CommitCase {
    const char* key;
    const char* text;
    const char* message; // empty when stored
    const char* shownAfter;
};

TEST_F(ChannelEditorTest, ChannelFieldsStoreOrRefuseWithTheirMessages)
{
    // The cases run in order on one channel, so each shownAfter is the last stored value, and a
    // refused entry shows the value stored by an earlier case. For period: it starts at 1000, 100
    // is refused so 1000 stays, 101 is stored, abc is refused so 101 stays, and 0x100 is read as
    // hex and stored as 256.
    const CommitCase cases[] = {
        {"period", "100", "period must be >100", "1000"},
        {"period", "101", "", "101"},
        {"period", "abc", "Not a digital input value!", "101"},
        {"period", "0x100", "", "256"},
        {"address", "65535", "", "65535"},
        {"address", "65536", "address must be 0...65535", "65535"},
        {"address", "-1", "address must be 0...65535", "65535"},
        {"address", "1.5", "Not a int value!", "65535"},
        {"fractionSize", "5", "", "5"},
        {"fractionSize", "6", "fractionSize must be 0...5", "5"},
        {"fractionSize", "-1", "fractionSize must be 0...5", "5"},
        {"fractionSize", "x", "Not a int value!", "5"},
        {"readFormula", "val*10", "", "val*10"},
        {"readFormula", "10*2", "Expression must f(val) format", "val*10"},
        {"readFormula", "val>1", "Expression must f(val) format", "val*10"},
        {"readFormula", "val/(val-1)", "Wrong expression! Must f(val) format", "val*10"},
        {"readFormula", "", "", ""},
        {"writeFormula", "val/100", "", "val/100"},
        {"dangerFormula", "val > 100", "", "val > 100"},
        {"dangerFormula", "val = 1", "Expression must f(val) logical condition", "val > 100"},
        {"dangerFormula", "1 > 0", "Expression must f(val) logical condition", "val > 100"},
        {"journalDelta", "0", "journalDelta must be > 0", "0.0"},
        {"journalDelta", "NaN", "journalDelta must be > 0", "0.0"},
        {"journalDelta", "zero", "Not a digital input value!", "0.0"},
        {"journalDelta", "Infinity", "journalDelta must be a finite number > 0", "0.0"},
        {"journalDelta", "0.5", "", "0.5"},
        {"checkDangerPeriod", "0", "", "0"},
        {"checkDangerPeriod", "1000", "", "1000"},
        {"checkDangerPeriod", "10000", "", "10000"},
        {"checkDangerPeriod", "999", "checkDangerPeriod must be >=1000  and <= 10000 or 0", "10000"},
        {"checkDangerPeriod", "10001", "checkDangerPeriod must be >=1000  and <= 10000 or 0", "10000"},
        {"checkDangerPeriod", "a", "Not a digital input value!", "10000"},
        {"dangerSoundPause", "60000", "", "60000"},
        {"dangerSoundPause", "60001", "dangerSoundPause must be >=1000  and <= 60000 or 0", "60000"},
        {"dangerSoundPause", "999", "dangerSoundPause must be >=1000  and <= 60000 or 0", "60000"},
    };
    // A period of 1000 and an unset journal delta give the first cases a known value to keep; an
    // unset delta is shown as 0.0.
    modbus->channel->period = 1000;
    modbus->channel->journalDelta.reset();
    select(modbus);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " <- " + c.text);
        messages.texts.clear();
        states.clear();
        submit(c.key, c.text);
        // A stored value shows no message, and a refused one shows exactly its message, once.
        EXPECT_EQ(messages.texts, QString(c.message).isEmpty() ? QStringList() : QStringList{c.message});
        // Every commit ends with an edit event; the field shows the stored value again.
        EXPECT_TRUE(lastIs<TreeEditedState>());
        EXPECT_EQ(shown(c.key), c.shownAfter);
    }
    EXPECT_EQ(page->headerText(), "");
    EXPECT_EQ(page->rowKeys().size(), 15);
    // The empty readFormula case stored an empty formula, and 0.5 is the only journalDelta the
    // table lets through.
    EXPECT_EQ(modbus->channel->readFormula, QString());
    EXPECT_EQ(modbus->channel->journalDelta, 0.5);
}

TEST_F(ChannelEditorTest, NameAndAliasAreTrimmedAndTheRowFollows)
{
    select(modbus);
    // A blank name is stored as noName. Names and aliases are trimmed, and the node's display name
    // is rebuilt as alias~name, which the tree row shows too.
    submit("channelName", "   ");
    EXPECT_EQ(modbus->channel->name, "noName");
    submit("alias", " a ");
    EXPECT_EQ(modbus->channel->alias, "a");
    EXPECT_EQ(modbus->channelName, "a~noName");
    EXPECT_EQ(page->treeModel()->data(page->treeModel()->indexOfKey(modbus->key)).toString(), "a~noName");
    submit("channelName", " pump ");
    EXPECT_EQ(modbus->channelName, "a~pump");
    // A blank alias is stored empty, and none of these commits shows a message.
    submit("alias", "  ");
    EXPECT_EQ(modbus->channel->alias, "");
    EXPECT_TRUE(messages.texts.isEmpty());

    select(constant);
    submit("textValue", "  on  ");
    // textValue belongs to ConstantChannel, so the node's channel is cast to reach it.
    EXPECT_EQ(static_cast<ConstantChannel&>(*constant->channel).textValue, "on");
}

TEST_F(ChannelEditorTest, RegionMenuToCoilsEmptiesTheFormulasAndHidesTheirFields)
{
    modbus->channel->readFormula = "val*2";
    select(modbus);
    // The type row is a menu button, not a text field; its menu offers the four regions, coils
    // first.
    auto* button = page->editorOf("type")->findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    auto actions = button->menu()->actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), "coils");
    actions[0]->trigger();
    store->flush();
    // Choosing coils stores type 1 and empties both formulas. Their rows stay in the sheet but
    // have no editor, and the type label names the new region.
    EXPECT_EQ(modbus->channel->type, 1);
    EXPECT_EQ(modbus->channel->readFormula, QString());
    EXPECT_EQ(modbus->channel->writeFormula, QString());
    EXPECT_TRUE(page->rowKeys().contains("readFormula"));
    EXPECT_EQ(page->editorOf("readFormula"), nullptr);
    EXPECT_EQ(page->editorOf("writeFormula"), nullptr);
    EXPECT_TRUE(page->editorOf("type")->findChild<QLabel*>()->text().contains("coils"));

    auto* modes = page->editorOf("displayMode")->findChild<QToolButton*>();
    // The fifth display-mode entry is stored as 5, and the label then names float32.
    modes->menu()->actions().at(4)->trigger();
    store->flush();
    EXPECT_EQ(modbus->channel->displayMode, 5);
    EXPECT_TRUE(page->editorOf("displayMode")->findChild<QLabel*>()->text().contains("float32"));
}

TEST_F(ChannelEditorTest, JournalNoneRemovesTheTimeoutAndTheSoundPickerSetsThePath)
{
    // The picker captures picked by reference, so changing picked later changes what the next pick
    // returns without setting a new picker.
    modbus->channel->journalTimeout = "1 min";
    QString picked;
    page->setSoundPicker([&picked] { return picked; });
    select(modbus);
    auto* combo = page->editorOf("journalTimeout")->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "1 min");
    // Activating item 0 removes the timeout entirely instead of storing a text, and the commit
    // still ends with an edit state.
    emit combo->activated(0);
    store->flush();
    EXPECT_FALSE(modbus->channel->journalTimeout.has_value());
    EXPECT_TRUE(lastIs<TreeEditedState>());

    states.clear();
    // An empty pick records no state and changes nothing; a non-empty path is stored as the danger
    // sound.
    page->pickDangerSound();
    store->flush();
    EXPECT_TRUE(states.empty());
    picked = "/sounds/alarm.mp3";
    page->pickDangerSound();
    store->flush();
    EXPECT_EQ(modbus->channel->dangerSound, "/sounds/alarm.mp3");
    EXPECT_TRUE(lastIs<TreeEditedState>());
}

TEST_F(ChannelEditorTest, ConnectionFieldsStoreOnTheNodeAndSelectTheConnectionAgain)
{
    // Same table shape as the channel cases; again a refused value leaves the last stored one
    // showing.
    const CommitCase cases[] = {
        {"connectionPort", "502", "", "502"},
        {"connectionPort", "0", "Connection port must be > 0 and < 65536", "502"},
        {"connectionPort", "65536", "Connection port must be > 0 and < 65536", "502"},
        {"connectionPort", "port", "Not a digital input value!", "502"},
        {"connectionPort", "65535", "", "65535"},
        {"reconnectPause", "0", "Connection reconnectPause must be > 0 and < 65536", "7000"},
        {"reconnectPause", "x", "Not a digital input value!", "7000"},
        {"reconnectPause", "2000", "", "2000"},
        {"connectionIp", "not an address", "", "not an address"},
        {"connectionName", "PLC 2", "", "PLC 2"},
    };
    // All cases run on one selected connection, in order.
    select(connection);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " <- " + c.text);
        messages.texts.clear();
        states.clear();
        submit(c.key, c.text);
        EXPECT_EQ(messages.texts, QString(c.message).isEmpty() ? QStringList() : QStringList{c.message});
        // A stored value is a change (Save lights); a refused one is not.
        const bool stored = QString(c.message).isEmpty();
        // A stored value records two states, the edit and then the connection selected again; a
        // refused one records only the reselection, so nothing is marked as changed.
        ASSERT_EQ(states.size(), stored ? 2u : 1u);
        EXPECT_EQ(std::holds_alternative<TreeEditedState>(*states.front()), stored);
        EXPECT_TRUE(lastIs<ConnectionSelectedState>());
        EXPECT_EQ(shown(c.key), c.shownAfter);
    }
    // 65535 is the last port stored. Renaming the connection to PLC 2 left the channels' stored
    // connection name as it was.
    EXPECT_EQ(connection->connectionPort, 65535);
    // The channels keep the connection name they were made with.
    EXPECT_EQ(modbus->connectionName, "PLC");

    // An edit keeps the connection's fields, as it keeps a channel's.
    store->add(TreeEditedEvent{});
    // A bare edit event keeps the connection sheet: the port field is still there with its stored
    // text.
    store->flush();
    ASSERT_NE(field("connectionPort"), nullptr);
    EXPECT_EQ(field("connectionPort")->text(), "65535");
    // A connection field does nothing once another node's sheet is shown.
    auto* f = field("connectionPort");
    // f was taken from the connection sheet; after a channel is selected, submitting it must
    // record no state and leave the port untouched.
    select(modbus);
    states.clear();
    f->setText("1");
    f->submit();
    store->flush();
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(connection->connectionPort, 65535);
}

TEST_F(ChannelEditorTest, ClosedProjectEmptiesThePage)
{
    // Dropping the fixture's root, which treeRoot returns, stands for a closed project; the next
    // edit event must empty both the sheet and the model.
    select(modbus);
    root.reset();
    store->add(TreeEditedEvent{});
    store->flush();
    EXPECT_TRUE(page->rowKeys().isEmpty());
    EXPECT_EQ(page->treeModel()->rowCount(), 0);
}

TEST(ChannelNumberText, IntegersAreDecimalOrHexNeverOctal)
{
    // A leading zero stays decimal, not octal; 0x means hex, with or without a sign; surrounding
    // blanks and a plus sign are accepted.
    EXPECT_EQ(parseChannelInteger("010"), 10);
    EXPECT_EQ(parseChannelInteger("0x1F"), 31);
    EXPECT_EQ(parseChannelInteger("-0x10"), -16);
    EXPECT_EQ(parseChannelInteger(" +5 "), 5);
    EXPECT_FALSE(parseChannelInteger("1.5"));
    EXPECT_FALSE(parseChannelInteger("0x"));
    EXPECT_FALSE(parseChannelInteger(""));
    // A number beyond the integer range is refused, not wrapped or clamped.
    EXPECT_FALSE(parseChannelInteger("99999999999999999999"));
    EXPECT_EQ(parseChannelReal("1e3"), 1000.0);
    EXPECT_EQ(parseChannelReal(".5"), 0.5);
    // Reals accept an exponent and a leading point, but not a comma or an infinity.
    EXPECT_FALSE(parseChannelReal("1,5"));
    EXPECT_FALSE(parseChannelReal("inf"));
    // A tab counts as text for hasNonBlankText, while spaces alone do not.
    EXPECT_TRUE(hasNonBlankText("\t"));
    EXPECT_FALSE(hasNonBlankText("   "));
}

} // namespace

namespace {

TEST_F(ChannelEditorTest, NodeMenusOfferTheirItemsAndAddUnderTheNode)
{
    // The offered items depend on the node kind: the root and a folder in a connection may be
    // renamed, the constants and virtual groups and the connection may not, and a channel has no
    // menu.
    EXPECT_EQ(channelNodeMenuItems(*root, root), (QStringList{"Add new folder", "Add connection", "Rename"}));
    EXPECT_EQ(channelNodeMenuItems(*constants, root), QStringList{"Add new constant"});
    EXPECT_EQ(channelNodeMenuItems(*virtuals, root),
              (QStringList{"Add new folder", "Add new Virtual channel"}));
    EXPECT_EQ(channelNodeMenuItems(*connection, root), (QStringList{"Add new folder", "Add modbus channel"}));
    EXPECT_EQ(channelNodeMenuItems(*folder, root),
              (QStringList{"Add new folder", "Add modbus channel", "Rename"}));
    EXPECT_TRUE(channelNodeMenuItems(*modbus, root).isEmpty());

    states.clear();
    // Adding a folder records exactly two states: the tree edit, then the new folder selected.
    page->runNodeMenuItem(virtuals, "Add new folder");
    store->flush();
    const auto sub = virtuals->children->last();
    // The tree is edited, then the folder just added is selected.
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<TreeEditedState>(*states[0]));
    const auto* selected = std::get_if<FolderSelectedState>(states[1].get());
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->node, sub);
    // A folder under the virtual group takes the group's node type, is named folder 1, and, unlike
    // the group, can be renamed.
    EXPECT_EQ(sub->nodeType, NodeType::VirtualChannels);
    EXPECT_EQ(sub->folderName, "folder 1");
    EXPECT_EQ(channelNodeMenuItems(*sub, root).last(), "Rename");

    page->runNodeMenuItem(root, "Add connection");
    // A connection added from the root's menu has no name, so its row reads the placeholder text.
    EXPECT_EQ(page->treeModel()->data(page->treeModel()->indexOfKey(root->children->last()->key)).toString(),
              "not difined");
    page->runNodeMenuItem(connection, "Add modbus channel");
    page->runNodeMenuItem(connection, "Add modbus channel");
    const auto& kids = *connection->children;
    // Two channels added in a row get different names, and each carries its connection's name.
    EXPECT_NE(kids.at(kids.size() - 1)->channel->name, kids.at(kids.size() - 2)->channel->name);
    EXPECT_EQ(kids.last()->connectionName, "PLC");
}

TEST_F(ChannelEditorTest, FolderRenameRefusesConstantsButNotInAConnection)
{
    // The name constants is refused whatever its case and surrounding blanks, and an empty name is
    // refused. A name that is allowed keeps its blanks.
    EXPECT_EQ(submitFolderName(" CONSTANTS ", true, messages), std::nullopt);
    EXPECT_EQ(messages.texts, QStringList{"name \"constants\" is not alowed"});
    EXPECT_EQ(submitFolderName("constants1", true, messages), "constants1");
    EXPECT_EQ(submitFolderName(" kept blanks ", true, messages), " kept blanks ");
    EXPECT_EQ(submitFolderName("", true, messages), std::nullopt);
    // With false the same name is accepted, matching a folder inside a connection.
    EXPECT_EQ(submitFolderName("constants", false, messages), "constants");

    std::optional<QString> answer = "Virtual channels";
    // The ask is replaced so no dialog opens; renaming a plain folder to the virtual group's name
    // leaves it a plain folder.
    page->setFolderNameAsk([&answer](ChannelTreeNode&, bool) { return answer; });
    auto plain = addFolderNode(values.counters, *root, "folder 1");
    page->runNodeMenuItem(plain, "Rename");
    EXPECT_EQ(plain->folderName, "Virtual channels");
    EXPECT_EQ(plain->nodeType, NodeType::Folder);
    // A cancelled ask leaves the name as it was, yet an edit state is still recorded.
    answer.reset();
    states.clear();
    page->runNodeMenuItem(folder, "Rename");
    store->flush();
    EXPECT_EQ(folder->folderName, "Pumps");
    EXPECT_TRUE(lastIs<TreeEditedState>());
}

} // namespace

namespace {

TEST_F(ChannelEditorTest, NothingShowsOrEditsADeletedNode)
{
    // Deleting the folder that holds the selected channel empties the sheet, drops its fields, and
    // clears the selection line of the folder's name.
    select(modbus);
    store->add(DeleteNodeEvent{folder, 0});
    store->add(TreeEditedEvent{});
    store->flush();
    EXPECT_TRUE(page->rowKeys().isEmpty());
    EXPECT_FALSE(page->sheetShown());
    EXPECT_EQ(field("period"), nullptr);
    EXPECT_TRUE(page->selectionLine().startsWith("selected object is no channel selected"));
    EXPECT_FALSE(page->selectionLine().contains("Pumps"));

    // A connection taken out with its channels, while a field of it is still on screen.
    select(connection);
    auto* stale = field("connectionName");
    ASSERT_NE(stale, nullptr);
    // Child 2 of the root is the connection; deleting it removes its channels from the model too,
    // even while one of its fields is still on screen.
    store->add(DeleteNodeEvent{root, 2});
    store->add(TreeEditedEvent{});
    store->flush();
    EXPECT_TRUE(page->rowKeys().isEmpty());
    EXPECT_EQ(page->treeModel()->indexOfKey(second->key), QModelIndex());
}

TEST_F(ChannelEditorTest, BufferAndSelectionLinesFollowTheStore)
{
    // Copying puts a copy in the buffer, which the buffer line names; inserting that copy empties
    // the buffer again.
    store->add(CopyChannelEvent{modbus});
    store->flush();
    ASSERT_NE(values.copyBuffer, nullptr);
    const QString copyName = values.copyBuffer->channel->name;
    EXPECT_EQ(page->bufferLine(), "Object in buffer is " + copyName);
    store->add(InsertNodeEvent{values.copyBuffer, folder, std::nullopt, InsertMode::toEnd});
    store->flush();
    EXPECT_EQ(page->bufferLine(), "Object in buffer is none");

    // Another project: nothing of the closed one is named or shown.
    select(second);
    store->add(CopyChannelEvent{second});
    store->flush();
    // Replacing root and saving stands for another project: the selection, the buffer and the
    // sheet are all cleared.
    auto other = newProjectChannelTree(values.counters);
    root = other;
    store->add(TreeSavedEvent{});
    store->flush();
    EXPECT_TRUE(page->selectionLine().startsWith("selected object is no channel selected"));
    EXPECT_FALSE(page->selectionLine().contains("Pumps"));
    EXPECT_EQ(page->bufferLine(), "Object in buffer is none");
    EXPECT_EQ(values.copyBuffer, nullptr);
    EXPECT_FALSE(page->sheetShown());
    EXPECT_TRUE(page->rowKeys().isEmpty());
}

// A page laid out at a real size, on the program's dark surface.
class LaidOutChannelEditorTest : public ChannelEditorTest {
protected:
    // The dark palette is set before the base SetUp so the page is built with it. TearDown
    // destroys the page before restoring the palette.
    void SetUp() override
    {
        saved = QApplication::palette();
        QPalette dark = saved;
        dark.setColor(QPalette::Window, QColor(0xFF121212));
        dark.setColor(QPalette::Base, QColor(0xFF121212));
        dark.setColor(QPalette::WindowText, Qt::white);
        QApplication::setPalette(dark);
        ChannelEditorTest::SetUp();
        // The screen size, not only the page size, sets the pane sizes checked below.
        page->setScreenSize(QSize(1280, 1000));
        page->resize(1280, 900);
        page->show();
    }
    void TearDown() override
    {
        page.reset();
        QApplication::setPalette(saved);
    }
    QLabel* caption(const QString& key) const
    {
        // A caption is a visible label whose text is the row key; labels hidden by earlier sheets
        // are skipped.
        for (auto* label : page->findChildren<QLabel*>())
            if (label->text() == key && label->isVisible())
                return label;
        return nullptr;
    }
    QPalette saved;
};

TEST_F(LaidOutChannelEditorTest, CaptionsStayBesideTheirFieldsAfterRebuilds)
{
    // Node kinds alternate and some repeat, so each selection rebuilds the sheet from a different
    // layout.
    for (const auto& node : {connection, modbus, constant, connection, modbus, virtualChannel, modbus}) {
        select(node);
        QApplication::processEvents();
        for (const QString& key : page->rowKeys()) {
            QWidget* editor = page->editorOf(key);
            QLabel* label = caption(key);
            if (!editor || !label)
                continue;
            // Each caption's vertical middle, in page coordinates, must fall inside its editor's
            // box.
            const int labelMiddle = label->mapTo(page.get(), label->rect().center()).y();
            const QRect editorBox(editor->mapTo(page.get(), QPoint()), editor->size());
            EXPECT_GE(labelMiddle, editorBox.top()) << key.toStdString();
            EXPECT_LE(labelMiddle, editorBox.bottom()) << key.toStdString();
        }
    }
}

TEST_F(LaidOutChannelEditorTest, CaptionsAreBlackOnTheSheetGrey)
{
    select(modbus);
    QApplication::processEvents();
    const QImage shot = page->grab().toImage();
    for (const QString& key : {QStringLiteral("channelName"), QStringLiteral("dangerSound")}) {
        QLabel* label = caption(key);
        ASSERT_NE(label, nullptr);
        // Inside the caption's left padding, where no glyph is drawn.
        const QPoint at = label->mapTo(page.get(), QPoint(2, label->height() / 2));
        EXPECT_EQ(shot.pixelColor(at), QColor(0xFFBDBDBD)) << key.toStdString();
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
    // The sheet's grey behind the header too.
    EXPECT_EQ(shot.pixelColor(page->findChild<QWidget*>("channelSheet")->mapTo(page.get(), QPoint(2, 2))),
              QColor(0xFFBDBDBD));
}

TEST_F(LaidOutChannelEditorTest, PanesTakeTheirSizesFromTheScreen)
{
    select(modbus);
    QApplication::processEvents();
    // On a 1280 by 1000 screen, the tree pane is 780 by 800 and the sheet's table box is 750 high.
    EXPECT_EQ(page->treeView()->size(), QSize(780, 800));
    auto* sheet = page->findChild<QWidget*>("channelSheet");
    EXPECT_GE(sheet->width(), 300);
    EXPECT_LE(sheet->height(), 800);
    EXPECT_EQ(page->findChild<QScrollArea*>("sheetTableBox")->height(), 750);

    // A page too narrow for both: the tree yields, the sheet keeps its least
    // width, and nothing is squeezed or scrolled out of sight beside its caption.
    page->setScreenSize(QSize(1280, 700));
    // At 1090 wide the tree gives up width while the sheet keeps at least 300, and no field or
    // caption is squeezed below its size or pushed past the viewport.
    page->resize(1090, 700);
    QApplication::processEvents();
    EXPECT_LT(page->treeView()->width(), 780);
    EXPECT_GE(sheet->width(), 300);
    auto* box = page->findChild<QScrollArea*>("sheetTableBox");
    EXPECT_FALSE(box->horizontalScrollBar()->isVisible());
    for (const QString& key : page->rowKeys()) {
        if (QLabel* label = caption(key)) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << key.toStdString();
        }
        if (auto* f = field(key)) {
            EXPECT_GE(f->width(), f->minimumWidth()) << key.toStdString();
            // The field's right edge must fall within the viewport, so nothing is hidden to the
            // right.
            EXPECT_LE(f->mapTo(box->viewport(), QPoint(f->width() - 1, 0)).x(), box->viewport()->width() - 1)
                << key.toStdString();
        }
    }
}

TEST_F(LaidOutChannelEditorTest, FocusStaysInTheSheetFromFieldToField)
{
    QApplication::setActiveWindow(page.get());
    select(modbus);
    QApplication::processEvents();
    field("period")->setFocus();
    // Typing into period and pressing Enter commits, and the rebuilt sheet must hand focus back to
    // the period field.
    QTest::keyClicks(field("period"), "0");
    QTest::keyClick(field("period"), Qt::Key_Return);
    store->flush();
    QApplication::processEvents();
    auto* focused = qobject_cast<ChannelPropertyField*>(QApplication::focusWidget());
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->key(), "period");
    states.clear();
    // Tab then moves focus to address, the next field, with the sheet still shown.
    QTest::keyClick(focused, Qt::Key_Tab);
    store->flush();
    focused = qobject_cast<ChannelPropertyField*>(QApplication::focusWidget());
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->key(), "address");
    EXPECT_TRUE(page->sheetShown());
    // The folder just added is selected, never the row whose menu added it.
    for (const auto& state : states)
        if (const auto* s = std::get_if<FolderSelectedState>(state.get()))
            EXPECT_EQ(s->node, folder->children->last());
    // The tree, reached by Tab, keeps the channel current instead of taking the root.
    page->treeView()->setFocus(Qt::TabFocusReason);
    store->flush();
    // Focusing the tree by Tab must leave the channel current instead of moving the current index
    // to the root.
    EXPECT_EQ(page->treeView()->currentIndex(), page->treeModel()->indexOfKey(modbus->key));
    EXPECT_TRUE(page->sheetShown());
}

TEST_F(ChannelEditorTest, SoundPathAndMenuEntriesAreNamedByTheirTexts)
{
    // The long sound path is the button's whole accessible name, and the region menu's entries are
    // named by their own texts.
    modbus->channel->dangerSound = "/sounds/a very long folder name/alarm.mp3";
    select(modbus);
    auto* sound = qobject_cast<QPushButton*>(page->editorOf("dangerSound"));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->accessibleName(), "/sounds/a very long folder name/alarm.mp3");
    auto* region = page->findChild<QToolButton*>("menu:type");
    ASSERT_NE(region, nullptr);
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(region->menu());
    ASSERT_NE(menu, nullptr);
    QStringList names;
    for (int i = 0; i < menu->childCount(); ++i)
        names << menu->child(i)->text(QAccessible::Name);
    EXPECT_EQ(names, (QStringList{"coils", "discretes", "holdings", "inputs"}));
}

// The row parts the delegate computes for an index, from an option set up as the tree would paint
// that row.
ChannelRowDelegate::Parts partsOf(QTreeView* tree, const QModelIndex& index)
{
    QStyleOptionViewItem option;
    option.initFrom(tree);
    option.rect = tree->visualRect(index);
    return ChannelRowDelegate::rowParts(option, index);
}

// Separate runs of the colour down one pixel column.
int runsOf(const QImage& image, int x, int top, int bottom, const QColor& colour)
{
    // A run starts at each matching pixel below a non-matching one: for match, match, miss, match
    // the count is 2.
    int runs = 0;
    bool inside = false;
    for (int y = top; y <= bottom; ++y) {
        const bool hit = image.pixelColor(x, y) == colour;
        runs += hit && !inside;
        inside = hit;
    }
    return runs;
}

TEST_F(LaidOutChannelEditorTest, RowsCarryMenuButtonsMarkersAndThePartsLooks)
{
    auto* tree = page->treeView();
    auto* model = page->treeModel();
    select(virtuals);
    QApplication::processEvents();
    const auto rootParts = partsOf(tree, model->indexOfKey(root->key));
    // Group rows get a 36 by 36 menu button and a 24 by 24 marker. The root's label starts right
    // after the button, a connection's 10 pixels after it.
    EXPECT_EQ(rootParts.menuButton.size(), QSize(36, 36));
    EXPECT_EQ(rootParts.marker.size(), QSize(24, 24));
    EXPECT_EQ(rootParts.label.left(), rootParts.menuButton.right() + 1);
    const auto connectionParts = partsOf(tree, model->indexOfKey(connection->key));
    EXPECT_EQ(connectionParts.label.left() - connectionParts.menuButton.right() - 1, 10);
    const auto channelParts = partsOf(tree, model->indexOfKey(modbus->key));
    // Channel rows have neither a button nor a marker.
    EXPECT_TRUE(channelParts.menuButton.isNull());
    EXPECT_TRUE(channelParts.marker.isNull());

    // The selected group is blue 900 although the tree's current row; an
    // unselected folder keeps the pane's grey; a tapped channel is grey 900.
    select(modbus);
    select(virtuals);
    QApplication::processEvents();
    QImage shot = tree->viewport()->grab().toImage();
    auto corner = [](const ChannelRowDelegate::Parts& p) { return p.label.topLeft() + QPoint(1, 1); };
    EXPECT_EQ(shot.pixelColor(corner(partsOf(tree, model->indexOfKey(virtuals->key)))), QColor(0xFF0D47A1));
    EXPECT_EQ(shot.pixelColor(corner(partsOf(tree, model->indexOfKey(constants->key)))), QColor(0xFF616161));
    EXPECT_EQ(shot.pixelColor(corner(partsOf(tree, model->indexOfKey(modbus->key)))), QColor(0xFF212121));

    // The selected row keeps its expand arrow, on the pane's grey.
    const QRect virtualsRow = tree->visualRect(model->indexOfKey(virtuals->key));
    // The indentation column left of the row is where the expand arrow is drawn: more than three
    // of its pixels differ from the grey, and none uses the style's highlight colour.
    int arrow = 0, highlight = 0;
    for (int x = virtualsRow.left() - tree->indentation(); x < virtualsRow.left(); ++x) {
        for (int y = virtualsRow.top(); y <= virtualsRow.bottom(); ++y) {
            const QColor c = shot.pixelColor(x, y);
            arrow += c != QColor(0xFF616161);
            highlight += c == tree->style()->standardPalette().color(QPalette::Highlight);
        }
    }
    EXPECT_GT(arrow, 3);
    EXPECT_EQ(highlight, 0);

    // Two underlines below a folder's name, none below a channel's.
    const auto text = rootParts.text;
    // Counting white runs from just below the root text's middle down to its bottom finds its two
    // underlines.
    EXPECT_EQ(runsOf(shot, text.center().x(), text.center().y() + 2, text.bottom(), Qt::white), 2);
    const auto channelText = partsOf(tree, model->indexOfKey(second->key)).text;
    EXPECT_EQ(runsOf(shot, channelText.center().x(), channelText.center().y() + 4, channelText.bottom(),
                     QColor(0xFF90CAF9)),
              0);
}

TEST_F(LaidOutChannelEditorTest, TheRowsMenuButtonOpensItsMenuWithoutSelectingTheRow)
{
    QStringList offered;
    // The chooser stands in for the popup: it records the offered items and always picks Add new
    // folder.
    page->setMenuChooser([&offered](const QStringList& items, const QPoint&) {
        offered = items;
        return std::optional<QString>("Add new folder");
    });
    select(modbus);
    QApplication::processEvents();
    states.clear();
    const auto parts = partsOf(page->treeView(), page->treeModel()->indexOfKey(folder->key));
    QTest::mouseClick(page->treeView()->viewport(), Qt::LeftButton, {}, parts.menuButton.center());
    store->flush();
    EXPECT_EQ(offered, (QStringList{"Add new folder", "Add modbus channel", "Rename"}));
    // A folder added inside the connection is named folder in connection 2.
    EXPECT_EQ(folder->children->last()->folderName, "folder in connection 2");
    // The folder just added is selected, never the row whose menu added it.
    for (const auto& state : states)
        if (const auto* s = std::get_if<FolderSelectedState>(state.get()))
            EXPECT_EQ(s->node, folder->children->last());
    // A channel row has no button: a click there selects it.
    const auto channel = partsOf(page->treeView(), page->treeModel()->indexOfKey(second->key));
    QTest::mouseClick(page->treeView()->viewport(), Qt::LeftButton, {}, channel.text.center());
    store->flush();
    EXPECT_TRUE(lastIs<ChannelSelectedState>());
}

// The group is known by its place: folders given its name keep their Rename
// and their Delete, the group itself has neither.
TEST_F(LaidOutChannelEditorTest, FoldersRenamedAsTheVirtualGroupAreRenamedBackAndDeleted)
{
    // The toolbar uses the same store, so its Delete flag follows the page's selection.
    ChannelToolbar toolbar(*store, values, messages, {});
    std::optional<QString> answer = "Virtual channels";
    page->setFolderNameAsk([&answer](ChannelTreeNode&, bool) { return answer; });
    QStringList offered;
    page->setMenuChooser([&offered](const QStringList& items, const QPoint&) -> std::optional<QString> {
        offered = items;
        if (items.contains("Rename"))
            return QString("Rename");
        return std::nullopt;
    });
    // Opens a node's menu through its row button; the chooser then answers Rename whenever it is
    // offered.
    auto openMenuOf = [this](const ChannelTreeNodePtr& node) {
        QApplication::processEvents();
        const auto parts = partsOf(page->treeView(), page->treeModel()->indexOfKey(node->key));
        QTest::mouseClick(page->treeView()->viewport(), Qt::LeftButton, {}, parts.menuButton.center());
        store->flush();
    };
    page->runNodeMenuItem(root, "Add new folder");
    page->runNodeMenuItem(virtuals, "Add new folder");
    store->flush();
    const auto plain = root->children->last();
    const auto sub = virtuals->children->last();
    for (const auto& node : {plain, sub}) {
        SCOPED_TRACE(nodeTypeText(node->nodeType).toStdString());
        // Each folder is renamed to the group's name, back to folder 2, then to the group's name
        // again, and must still offer Rename and be deletable.
        answer = "Virtual channels";
        openMenuOf(node);
        ASSERT_EQ(node->folderName, "Virtual channels");
        answer = "folder 2";
        openMenuOf(node);
        EXPECT_EQ(offered.last(), "Rename");
        EXPECT_EQ(node->folderName, "folder 2");
        answer = "Virtual channels";
        openMenuOf(node);
        select(node);
        EXPECT_TRUE(toolbar.flag(ChannelToolbar::Delete));
        toolbar.press(ChannelToolbar::Delete);
        store->flush();
        EXPECT_EQ(page->treeModel()->indexOfKey(node->key), QModelIndex());
    }
    EXPECT_FALSE(virtuals->children->contains(sub));
    EXPECT_FALSE(root->children->contains(plain));

    openMenuOf(virtuals);
    // The real group offers no Rename, its Delete flag is off, and pressing Delete leaves it in
    // the tree.
    EXPECT_EQ(offered, (QStringList{"Add new folder", "Add new Virtual channel"}));
    select(virtuals);
    EXPECT_FALSE(toolbar.flag(ChannelToolbar::Delete));
    toolbar.press(ChannelToolbar::Delete);
    store->flush();
    EXPECT_TRUE(root->children->contains(virtuals));
}

// Enter stores the value and leaves the keys in that field, whatever the node;
// Tab then goes on to the next field, which takes what is typed.
TEST_F(LaidOutChannelEditorTest, FocusStaysInTheCommittedFieldOfEveryKindOfNode)
{
    QApplication::setActiveWindow(page.get());
    // One commit per case: the node to select, the field's key, the text typed, and the key Tab
    // must reach next.
    struct Case {
        ChannelTreeNodePtr node;
        const char* key;
        const char* typed;
        const char* next; // none for the last field
    };
    const Case cases[] = {
        {connection, "connectionName", "PLC 2", "connectionIp"},
        {connection, "connectionIp", "10.0.0.5", "connectionPort"},
        {connection, "connectionPort", "503", "reconnectPause"},
        {connection, "reconnectPause", "2000", nullptr},
        {modbus, "period", "500", "address"},
        {virtualChannel, "period", "700", "fractionSize"},
        {constant, "textValue", "on", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        select(c.node);
        QApplication::processEvents();
        auto* f = field(c.key);
        ASSERT_NE(f, nullptr);
        f->setFocus();
        // selectAll makes the typed text replace the field's value instead of adding to it.
        f->selectAll();
        QTest::keyClicks(f, c.typed);
        QTest::keyClick(f, Qt::Key_Return);
        store->flush();
        QApplication::processEvents();
        EXPECT_EQ(shown(c.key), c.typed);
        auto* focused = qobject_cast<ChannelPropertyField*>(QApplication::focusWidget());
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->key(), c.key);
        if (!c.next)
            continue;
        QTest::keyClick(focused, Qt::Key_Tab);
        focused = qobject_cast<ChannelPropertyField*>(QApplication::focusWidget());
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->key(), c.next);
        const QString before = focused->text();
        // End then 9 appends to the next field's text, showing that the field takes what is typed.
        QTest::keyClick(focused, Qt::Key_End);
        QTest::keyClicks(focused, "9");
        EXPECT_EQ(field(c.next)->text(), before + "9");
    }
    EXPECT_EQ(connection->connectionName, "PLC 2");
    EXPECT_EQ(connection->connectionPort, 503);
}

// The open list of the journal drop-down is drawn on a face of its own, not on
// the theme's near-black: every item legible.
TEST_F(LaidOutChannelEditorTest, OpenJournalListIsLegible)
{
    select(modbus);
    QApplication::processEvents();
    auto* combo = page->findChild<QComboBox*>("value:journalTimeout");
    ASSERT_NE(combo, nullptr);
    combo->showPopup();
    QApplication::processEvents();
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(list->isVisible());
    const QImage shot = list->viewport()->grab().toImage();
    ASSERT_EQ(combo->count(), 5);
    for (int row = 0; row < combo->count(); ++row) {
        SCOPED_TRACE(combo->itemText(row).toStdString());
        const QRect box = list->visualRect(list->model()->index(row, 0));
        ASSERT_FALSE(box.isEmpty());
        // Each item's box, cut from the grab of the open list, must score at least 4.5 by
        // inkContrast.
        EXPECT_GE(inkContrast(shot.copy(box)), 4.5);
    }
    combo->hidePopup();
}

} // namespace
