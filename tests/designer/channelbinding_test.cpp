/*
 * Tests the channel binding dialog and the aliased channel picker against a channel tree that each
 * test builds for itself. The fixture makes a new project tree, adds the connection "connection1"
 * and wraps the tree in a ChannelTreeStore. Each dialog is opened for a fresh widget record. A tap
 * on a tree row goes into the store, and only the store's flush delivers the new selection to the
 * dialog. The dialog then either accepts with a binding string, or sends one message to the
 * recording sink and stays open. A parameter table crosses widget kinds with channel kinds.
 * Further tests cover selections made before a dialog opens, the tree's look and buttons, the
 * scroll offset kept between openings, and the aliased list built from a ProjectSession.
 */
#include "propertieseditorfixture.h"

#include "designer/aliasedchannelpicker.h"
#include "designer/channelbindingdialog.h"
#include "designer/channelbindingrules.h"

#include "channeleditor/channeltreemodel.h"
#include "channeleditor/channeltreeview.h"
#include "channels/channeltreenodefactory.h"
#include "channels/channeltreestore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

namespace {

// A new project's tree with a connection "connection1" holding Modbus
// channels, a virtual channel and constants; the dialogs pick from it.
class BindingTest : public ::testing::Test {
protected:
    // The store is made last, after the tree exists and treeRoot is set, so the store reads the
    // same nodes that the helpers below add to.
    void SetUp() override
    {
        root = newProjectChannelTree(values.counters);
        // The lambda captures this rather than the pointer, so values.treeRoot always returns
        // whatever root the fixture holds at the time of the call.
        values.treeRoot = [this] { return root; };
        // The constants and virtuals folders are taken by position: child 0 and child 1 of the new
        // project tree.
        constants = root->children->at(0);
        virtuals = root->children->at(1);
        connection = addConnectionNode(values.counters, *root, "connection1");
        store = std::make_unique<ChannelTreeStore>(values);
    }
    // Each call adds one more Modbus channel under connection1 and gives it the same fixed period
    // and type. Only the name, the alias and the two journal fields vary, and those are the fields
    // the binding rules look at.
    ChannelTreeNodePtr modbus(const QString& name, const QString& alias = {},
                              std::optional<double> journalDelta = {}, std::optional<QString> timeout = {})
    {
        auto node = addModbusChannelNode(values.counters, *connection);
        node->channel->name = name;
        node->channel->alias = alias;
        node->channel->journalDelta = journalDelta;
        node->channel->journalTimeout = timeout;
        node->channel->period = 1000;
        node->channel->type = 3;
        // channelName is kept equal to channel->name. The rows show the channel name as their
        // text, and both fields are set together here.
        node->channelName = name;
        return node;
    }
    ChannelTreeNodePtr constant(const QString& name, const QString& alias = {})
    {
        auto node = addConstantChannelNode(values.counters, *constants);
        node->channel->name = name;
        node->channel->alias = alias;
        node->channelName = name;
        return node;
    }
    // The sink is part of the host, so every refusal message from a picker ends up in
    // messages.messages.
    ChannelPickerHost host() { return {store.get(), &values, &messages}; }
    // The widget record always has id 1. offset is passed in as well, and the scroll test expects
    // the dialog to write its final vertical offset back into this member.
    std::unique_ptr<ChannelBindingDialog> open(WidgetType kind)
    {
        auto dialog = std::make_unique<ChannelBindingDialog>(host(), createWidgetRecord(kind, 1), offset);
        // The flush right after construction hands the store's current state to the new picker
        // before the test taps anything. TheStoresEarlierSelectionNeverBinds checks that this
        // replay never binds.
        store->flush();
        return dialog;
    }
    // A tap on the node's row: it becomes current, or, when it is already,
    // the view tells of the click.
    static void tap(ChannelBindingDialog& dialog, const ChannelTreeNodePtr& node)
    {
        // The row is found by node key in the picker's own model, not in the channel editor's
        // model.
        ChannelTreeView* tree = dialog.picker()->tree();
        const QModelIndex index = dialog.picker()->model()->indexOfKey(node->key);
        // A repeated setCurrentIndex on the current index changes nothing in Qt. A second tap on
        // the same row therefore has to be sent as a clicked signal.
        if (index == tree->currentIndex())
            emit tree->clicked(index);
        else
            tree->setCurrentIndex(index);
    }

    // The values are shared by the tree helpers, the store and every dialog. counters numbers new
    // nodes, and highlightedChannelKey records which node the last tap selected.
    ChannelEditorValues values;
    ChannelTreeNodePtr root, constants, virtuals, connection;
    std::unique_ptr<ChannelTreeStore> store;
    RecordingSink messages;
    // The scroll offset handed to each dialog. It starts at 0, and a dialog that binds or closes
    // writes it back.
    int offset = 0;
};

// One row of the rule table: the widget kind, the channel kind with its alias and journal fields,
// the expected binding (null when the pick is refused) and the expected message (empty when there
// is none).
struct RuleCase {
    const char* name;
    WidgetType widget;
    NodeType channel;
    const char* alias;
    std::optional<double> journalDelta;
    std::optional<QString> journalTimeout;
    const char* binding; // null: the pick goes on
    const char* message; // empty: none
};

// A Modbus channel binds as "connection1_" followed by its name, with a "~" in front when it has
// an alias. A constant binds by its bare name. Journal and chart widgets need a journalled
// channel: a delta of 0 alone, or no journal fields at all, is refused, while a delta of 0.5 or
// 2.0, or a timeout, is accepted. Virtual rows expect neither a binding nor a message.
const RuleCase ruleCases[] = {
    {"label_modbus",
     WidgetType::labelWidget,
     NodeType::ModbusChannel,
     "",
     {},
     {},
     "connection1_channel 1",
     ""},
    {"label_aliased_modbus",
     WidgetType::labelWidget,
     NodeType::ModbusChannel,
     "A1",
     {},
     {},
     "~connection1_channel 1",
     ""},
    {"button_modbus",
     WidgetType::buttonWidget,
     NodeType::ModbusChannel,
     "",
     {},
     {},
     "connection1_channel 1",
     ""},
    {"journal_delta_0",
     WidgetType::journalTableWidget,
     NodeType::ModbusChannel,
     "",
     0.0,
     {},
     nullptr,
     "channel is not defined to store in journal!"},
    {"journal_no_fields",
     WidgetType::journalTableWidget,
     NodeType::ModbusChannel,
     "",
     {},
     {},
     nullptr,
     "channel is not defined to store in journal!"},
    {"journal_delta_half",
     WidgetType::journalTableWidget,
     NodeType::ModbusChannel,
     "",
     0.5,
     {},
     "connection1_channel 1",
     ""},
    {"chart_timeout", WidgetType::cartesianChartWidget, NodeType::ModbusChannel, "", 0.0, QString("1 min"),
     "connection1_channel 1", ""},
    {"chart_unjournalled",
     WidgetType::cartesianChartWidget,
     NodeType::ModbusChannel,
     "A1",
     {},
     {},
     nullptr,
     "channel is not defined to store in journal!"},
    {"chart_aliased_journalled",
     WidgetType::cartesianChartWidget,
     NodeType::ModbusChannel,
     "A1",
     2.0,
     {},
     "~connection1_channel 1",
     ""},
    {"label_constant", WidgetType::labelWidget, NodeType::ConstantChannel, "", {}, {}, "channel 1", ""},
    {"label_aliased_constant",
     WidgetType::labelWidget,
     NodeType::ConstantChannel,
     "A1",
     {},
     {},
     nullptr,
     "Channels with alias cant be binded here!"},
    {"button_constant",
     WidgetType::buttonWidget,
     NodeType::ConstantChannel,
     "",
     {},
     {},
     nullptr,
     "Constant channels can be binded to LabelWidget only!"},
    {"journal_constant",
     WidgetType::journalTableWidget,
     NodeType::ConstantChannel,
     "",
     {},
     {},
     nullptr,
     "Constant channels can be binded to LabelWidget only!"},
    {"label_virtual", WidgetType::labelWidget, NodeType::VirtualChannel, "", {}, {}, nullptr, ""},
    {"chart_virtual", WidgetType::cartesianChartWidget, NodeType::VirtualChannel, "", 1.0, {}, nullptr, ""},
};

// Combines the fixture with one RuleCase per test instance.
class BindingRules : public BindingTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(BindingRules, APickBindsOrIsRefusedWithItsMessage)
{
    const RuleCase& c = GetParam();
    ChannelTreeNodePtr node;
    if (c.channel == NodeType::ModbusChannel) {
        node = modbus("channel 1", c.alias, c.journalDelta, c.journalTimeout);
    } else if (c.channel == NodeType::ConstantChannel) {
        node = constant("channel 1", c.alias);
    } else {
        // A virtual channel gets only the journal delta from the case. Its name and alias stay as
        // addVirtualChannelNode made them.
        node = addVirtualChannelNode(values.counters, *virtuals);
        node->channel->journalDelta = c.journalDelta;
    }
    auto dialog = open(c.widget);
    // The tap only goes into the store. The flush is what delivers it to the dialog, so the result
    // is checked after the flush.
    tap(*dialog, node);
    store->flush();

    if (c.binding) {
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(dialog->binding(), QString(c.binding));
    } else {
        EXPECT_EQ(dialog->result(), QDialog::Rejected); // still open: no result yet
        EXPECT_FALSE(dialog->binding());
    }
    // An empty message means the sink must not have received anything. Otherwise it must hold
    // exactly that one line.
    EXPECT_EQ(messages.messages, QString(c.message).isEmpty() ? QStringList() : QStringList{c.message});
    // The tap is the channel editor's own selection.
    ASSERT_TRUE(std::holds_alternative<ChannelSelectedState>(*store->latest()));
    // Refused taps also highlight the node, so the editor's selection does not depend on whether
    // the pick binds.
    EXPECT_EQ(values.highlightedChannelKey, node->key);
}

// Each instance is named after its row, so a failure reports a suffix such as /chart_timeout
// instead of an index.
INSTANTIATE_TEST_SUITE_P(WidgetKindsByChannelKinds, BindingRules, ::testing::ValuesIn(ruleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first tap is refused because "raw" has no journal fields. The dialog stays open, and the
// second tap binds "kept", whose delta is 0.5. Only one message is recorded, from the refused tap.
TEST_F(BindingTest, ARefusedPickLeavesThePickerOpenForAnother)
{
    auto unjournalled = modbus("raw");
    auto journalled = modbus("kept", {}, 0.5);
    auto dialog = open(WidgetType::journalTableWidget);
    tap(*dialog, unjournalled);
    store->flush();
    EXPECT_FALSE(dialog->binding());
    tap(*dialog, journalled);
    store->flush();
    EXPECT_EQ(dialog->binding(), "connection1_kept");
    EXPECT_EQ(messages.messages, QStringList{"channel is not defined to store in journal!"});
}

TEST_F(BindingTest, TheStoresEarlierSelectionNeverBinds)
{
    auto node = modbus("channel 1");
    // Selected in the channel editor before the dialog opens: the store
    // replays it to the new picker.
    tapChannelNode(*store, values, node);
    store->flush();
    ASSERT_TRUE(std::holds_alternative<ChannelSelectedState>(*store->latest()));
    auto dialog = open(WidgetType::labelWidget);
    // Lets any queued delivery reach the dialog before the test checks that nothing was bound.
    QApplication::processEvents();
    EXPECT_FALSE(dialog->binding());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);

    // Other states after the opening do not bind either.
    store->add(TreeEditedEvent{});
    store->flush();
    EXPECT_FALSE(dialog->binding());

    // A second dialog opened after the first was closed ignores its pick too.
    tap(*dialog, node);
    store->flush();
    EXPECT_EQ(dialog->binding(), "connection1_channel 1");
    // open flushes, so the new dialog receives the store's latest state, which is the selection
    // left by the tap above. It must not bind from that state.
    auto next = open(WidgetType::labelWidget);
    EXPECT_FALSE(next->binding());
}

// A folder with one channel inside it checks that the picker starts with every node expanded and
// shows rows with the editor's own row text.
TEST_F(BindingTest, ThePickerShowsTheEditorsTreeAllExpandedWithItsControls)
{
    auto folder = addConnectionFolderNode(values.counters, *connection, "pumps");
    auto inner = addModbusChannelNode(values.counters, *folder);
    auto dialog = open(WidgetType::labelWidget);
    ChannelTreeView* tree = dialog->picker()->tree();
    ChannelTreeModel* model = dialog->picker()->model();
    // The test fixes these view settings: indentation 10, 20 by 20 icons and a horizontal scroll
    // bar that is always on.
    EXPECT_EQ(tree->indentation(), 10);
    EXPECT_EQ(tree->iconSize(), QSize(20, 20));
    EXPECT_EQ(tree->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(tree->isExpanded(model->indexOfKey(folder->key)));
    EXPECT_EQ(model->indexOfKey(inner->key).data().toString(), channelRowText(*inner));

    // The buttons are found by object name, so renaming them breaks this test.
    auto* collapse = dialog->findChild<QAbstractButton*>("collapse");
    auto* expand = dialog->findChild<QAbstractButton*>("expand");
    ASSERT_TRUE(collapse && expand);
    EXPECT_EQ(collapse->toolTip(), "collapse");
    EXPECT_EQ(expand->toolTip(), "expand");
    collapse->click();
    EXPECT_FALSE(tree->isExpanded(model->indexOfKey(folder->key)));
    EXPECT_FALSE(tree->isExpanded(model->indexOfKey(root->key)));
    // A state in between keeps what the user collapsed.
    store->add(TreeEditedEvent{});
    store->flush();
    EXPECT_FALSE(tree->isExpanded(model->indexOfKey(root->key)));
    expand->click();
    EXPECT_TRUE(tree->isExpanded(model->indexOfKey(folder->key)));

    // Every control carries its visible text or tooltip for assistive tools.
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
        EXPECT_FALSE(b->accessibleName().isEmpty());
        EXPECT_TRUE(b->accessibleName() == b->text() || b->accessibleName() == b->toolTip());
    }
    EXPECT_EQ(dialog->accessibleName(), dialog->windowTitle());
    EXPECT_FALSE(tree->accessibleName().isEmpty());
}

// 80 channels make the tree taller than the dialog, so the vertical bar has a range to scroll
// through.
TEST_F(BindingTest, TheScrollOffsetIsKeptFromOneOpeningToTheNext)
{
    std::vector<ChannelTreeNodePtr> nodes;
    for (int i = 0; i < 80; ++i)
        nodes.push_back(modbus(QStringLiteral("channel %1").arg(i)));
    auto first = open(WidgetType::labelWidget);
    first->show();
    QApplication::processEvents();
    QScrollBar* bar = first->picker()->tree()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 20);
    // Two page steps leave the bar well away from 0, so a restored offset can be told apart from a
    // fresh one.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    const int scrolled = bar->value();
    ASSERT_GT(scrolled, 0);
    // The user clicks a row in sight.
    ChannelTreeView* tree = first->picker()->tree();
    // The row at the viewport's center is in sight after the scroll. Clicking it with the mouse
    // goes through the view's normal click handling.
    const QModelIndex inSight = tree->indexAt(tree->viewport()->rect().center());
    const ChannelTreeNodePtr picked = first->picker()->model()->nodeAt(inSight);
    // The center row must be a channel, not a folder, for the click to bind.
    ASSERT_TRUE(picked && picked->channel);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(inSight).center());
    store->flush();
    // Binding writes the scrolled value into the fixture's offset, and the next open receives it.
    EXPECT_EQ(offset, scrolled);
    ASSERT_EQ(first->binding(), "connection1_" + picked->channel->name);
    // The first dialog is destroyed before the second opens, so only the stored offset carries
    // over.
    first.reset();

    auto second = open(WidgetType::labelWidget);
    second->show();
    QApplication::processEvents();
    // The vertical position comes back, and the horizontal one starts at 0.
    EXPECT_EQ(second->picker()->tree()->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(second->picker()->tree()->horizontalScrollBar()->value(), 0);

    // "Close" stores the offset too and gives no result.
    second->picker()->tree()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    second->findChild<QAbstractButton*>("closeButton")->click();
    EXPECT_EQ(offset, 0);
    EXPECT_FALSE(second->binding());
    EXPECT_EQ(second->result(), QDialog::Rejected);
}

// The aliased list over a session whose tree the test builds.
class AliasedTest : public BindingTest {
protected:
    // The session shares the fixture's root, so the channels the helpers add are the ones the
    // picker reads.
    void SetUp() override
    {
        BindingTest::SetUp();
        session = std::make_shared<ProjectSession>();
        session->channelTreeRoot = root;
    }
    // Hides BindingTest::open. This picker is built straight from the session and the record,
    // without the store or the offset.
    std::unique_ptr<AliasedChannelPicker> open(WidgetType kind)
    {
        return std::make_unique<AliasedChannelPicker>(session, createWidgetRecord(kind, 1));
    }
    std::shared_ptr<ProjectSession> session;
};

// The channel "pressure" appears twice with aliases B and C. The constant "limit" appears twice
// with K and L. "plain" and "free" have no alias.
TEST_F(AliasedTest, NamesOnceInTheCheckOrderAndConstantsInGreyForLabelsOnly)
{
    modbus("pressure", "B");
    modbus("flow", "A");
    modbus("pressure", "C"); // another alias, the same name
    modbus("plain");
    auto virtualNode = addVirtualChannelNode(values.counters, *virtuals);
    virtualNode->channel->name = "level";
    virtualNode->channel->alias = "V";
    virtualNode->channel->period = 1000;
    constant("limit", "K");
    constant("limit", "L");
    constant("free");

    auto forLabel = open(WidgetType::labelWidget);
    EXPECT_FALSE(forLabel->closedAtOnce());
    // Each name appears once even when it has several aliases. Only aliased channels are listed,
    // so "plain" and "free" are absent.
    EXPECT_EQ(forLabel->names(), (QStringList{"level", "pressure", "flow", "limit"}));
    EXPECT_EQ(forLabel->aliasedCount(), 3);
    // Three aliased Modbus channels plus the aliased virtual channel give four map entries. The
    // two aliased constants add none.
    EXPECT_EQ(session->aliasedChannels.size(), size_t(4));
    // Buttons are named by their 1-based position in the list: "name:4" is "limit", a constant,
    // drawn grey, and "name:1" is "level", drawn without the grey.
    auto* grey = forLabel->findChild<QAbstractButton*>("name:4");
    auto* white = forLabel->findChild<QAbstractButton*>("name:1");
    ASSERT_TRUE(grey && white);
    EXPECT_TRUE(grey->styleSheet().contains("#9E9E9E"));
    EXPECT_FALSE(white->styleSheet().contains("#9E9E9E"));

    auto forButton = open(WidgetType::buttonWidget);
    EXPECT_EQ(forButton->names(), (QStringList{"level", "pressure", "flow"}));

    // "name:2" is "pressure". A click accepts the dialog and makes the name the pick.
    forLabel->findChild<QAbstractButton*>("name:2")->click();
    EXPECT_EQ(forLabel->picked(), "pressure");
    EXPECT_EQ(forLabel->result(), QDialog::Accepted);
}

// Two channels named "twin" on one connection fail the check. The picker closes as soon as it is
// built and picks nothing.
TEST_F(AliasedTest, CheckErrorsCloseItAtOnce)
{
    modbus("twin");
    modbus("twin"); // two channels of one connection share a name
    modbus("pressure", "A");
    // The map is emptied first, so the entry found afterwards can only come from this opening's
    // check.
    session->aliasedChannels.clear();
    auto picker = open(WidgetType::labelWidget);
    EXPECT_TRUE(picker->closedAtOnce());
    EXPECT_FALSE(picker->picked());
    // The check still refilled the project's map.
    EXPECT_EQ(session->aliasedChannels.count("Apressure"), size_t(1));
}

// With no aliased channel the list stays empty and the "noChannels" label shows. Closing gives no
// pick and rejects.
TEST_F(AliasedTest, WithoutAliasedChannelsItSaysSo)
{
    modbus("plain");
    constant("free");
    auto picker = open(WidgetType::labelWidget);
    EXPECT_FALSE(picker->closedAtOnce());
    EXPECT_TRUE(picker->names().isEmpty());
    auto* empty = picker->findChild<QLabel*>("noChannels");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->text(), "no channels to select");
    picker->findChild<QAbstractButton*>("closeButton")->click();
    EXPECT_FALSE(picker->picked());
    EXPECT_EQ(picker->result(), QDialog::Rejected);
}

} // namespace
