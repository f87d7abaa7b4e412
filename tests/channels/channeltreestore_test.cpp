/*
 * Drives ChannelTreeStore with events and checks the states it publishes to subscribers. The
 * fixture builds a project tree into a ChannelEditorValues, gives the store a lambda that returns
 * the root, and records every published state. Events go in through add and are handled only by
 * flush, so the tests call run to do both. Copy, insert and delete events share the values' copy
 * buffer and current channel node. A copy must therefore come first so that an insert has
 * something to place, and a successful insert empties the buffer.
 */
#include "channels/channeltreenodefactory.h"
#include "channels/channeltreesearch.h"
#include "channels/channeltreestore.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// A new project's tree with a connection (id 4) holding a folder (id 5) with
// three Modbus channels, and a virtual channel in the virtual-channels group.
class ChannelStoreTest : public ::testing::Test {
protected:
    // Also called again at the start of each InsertPositions case to rebuild the tree and the
    // store.
    void SetUp() override
    {
        root = newProjectChannelTree(values.counters);
        // The store reaches the tree through this lambda, which reads the root member each time it
        // is called.
        values.treeRoot = [this] { return root; };
        constants = root->children->at(0);
        virtuals = root->children->at(1);
        connection = addConnectionNode(values.counters, *root, "PLC");
        folder = addConnectionFolderNode(values.counters, *connection, "Pumps");
        for (int i = 0; i < 3; ++i)
            channels.push_back(addModbusChannelNode(values.counters, *folder));
        virtualChannel = addVirtualChannelNode(values.counters, *virtuals);
        store = std::make_unique<ChannelTreeStore>(values);
        store->subscribe(&context, [this](const auto& s) { states.push_back(s); });
        // subscribe replays the latest state at once, so clearing here leaves only the states
        // caused by the test's own events.
        states.clear();
    }

    // Returns the latest recorded state if it holds alternative S, and null otherwise.
    template <class S> const S* last() const
    {
        return states.empty() ? nullptr : std::get_if<S>(states.back().get());
    }
    // add only queues the event and flush answers the queue, so both are needed before states can
    // be checked.
    void run(ChannelTreeEvent event)
    {
        store->add(std::move(event));
        store->flush();
    }
    // Returns the node from the latest state. If the copy publishes nothing while an earlier
    // ChannelCopiedState is still the last state, that older node is returned.
    ChannelTreeNodePtr copyOf(const ChannelTreeNodePtr& node)
    {
        run(CopyChannelEvent{node});
        auto* copied = last<ChannelCopiedState>();
        return copied ? copied->node : nullptr;
    }
    // The channel names of the folder's children in order, used to show that a refused insert
    // changed nothing.
    QStringList folderNames() const
    {
        QStringList names;
        for (const auto& child : *folder->children)
            names << *child->channelName;
        return names;
    }

    ChannelEditorValues values;
    ChannelTreeNodePtr root, constants, virtuals, connection, folder, virtualChannel;
    std::vector<ChannelTreeNodePtr> channels;
    std::unique_ptr<ChannelTreeStore> store;
    QObject context;
    std::vector<ChannelTreeStore::StatePtr> states;
};

// States are not deduplicated: two equal edit events produce two distinct state objects in event
// order, and a later subscriber is given the last one.
TEST_F(ChannelStoreTest, EventsAreQueuedAndEachIsAnsweredInOrderEvenWhenEqual)
{
    store->add(TreeEditedEvent{});
    store->add(TreeEditedEvent{});
    store->add(TreeSavedEvent{});
    EXPECT_TRUE(states.empty());
    store->flush();
    ASSERT_EQ(states.size(), 3u);
    EXPECT_TRUE(std::holds_alternative<TreeEditedState>(*states[0]));
    EXPECT_TRUE(std::holds_alternative<TreeEditedState>(*states[1]));
    EXPECT_NE(states[0].get(), states[1].get());
    EXPECT_TRUE(std::holds_alternative<TreeSavedState>(*states[2]));
    // A subscriber made now gets the latest state at once.
    QObject late;
    const ChannelTreeState* replayed = nullptr;
    store->subscribe(&late, [&](const auto& s) { replayed = s.get(); });
    EXPECT_EQ(replayed, states[2].get());
}

// Selecting the root gives no parent and no index. Other nodes report their parent and their
// position among its children, for example constants at index 0 of the root.
TEST_F(ChannelStoreTest, FolderSelectionCarriesParentAndIndex)
{
    run(SelectFolderEvent{root->key, root});
    auto* rootState = last<FolderSelectedState>();
    ASSERT_TRUE(rootState);
    EXPECT_EQ(rootState->node, root);
    EXPECT_EQ(rootState->parent, nullptr);
    EXPECT_FALSE(rootState->index.has_value());

    run(SelectFolderEvent{constants->key, constants});
    auto* groupState = last<FolderSelectedState>();
    ASSERT_TRUE(groupState);
    EXPECT_EQ(groupState->key, constants->key);
    EXPECT_EQ(groupState->parent, root);
    EXPECT_EQ(groupState->index, 0);

    run(SelectFolderEvent{folder->key, folder});
    EXPECT_EQ(last<FolderSelectedState>()->parent, connection);
    EXPECT_EQ(last<FolderSelectedState>()->index, 0);
}

// Selecting a Modbus channel publishes its properties as an ordered map with fifteen keys and
// makes that channel the current channel node.
TEST_F(ChannelStoreTest, ModbusSelectionGivesTheFifteenRowsInOrder)
{
    auto node = channels[1];
    auto* record = static_cast<ModbusChannel*>(node->channel.get());
    record->address = 40;
    record->journalDelta = 0.5;
    run(SelectChannelEvent{node, "ModbusChannel", node->channel});
    auto* state = last<ChannelSelectedState>();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->parent, folder);
    // channels[1] is the second child of the folder, so its index is 1.
    EXPECT_EQ(state->index, 1);
    EXPECT_EQ(state->channel, node->channel);
    EXPECT_EQ(state->properties.keys(),
              QStringList({"channelName", "alias", "period", "address", "type", "fractionSize", "displayMode",
                           "readFormula", "writeFormula", "journalDelta", "journalTimeout", "dangerFormula",
                           "checkDangerPeriod", "dangerSound", "dangerSoundPause"}));
    EXPECT_EQ(state->properties.value("channelName"), PropertyValue(record->name));
    EXPECT_EQ(state->properties.value("address"), PropertyValue(qint64(40)));
    EXPECT_EQ(state->properties.value("period"), PropertyValue(qint64(1000)));
    EXPECT_EQ(state->properties.value("journalDelta"), PropertyValue(0.5));
    // type was never set, so its property is null rather than zero.
    EXPECT_TRUE(state->properties.value("type").isNull());
    EXPECT_EQ(values.currentChannelNode, node);
}

// Each kind has its own key list: virtual channels drop address, type and displayMode, and
// constants keep only name, alias and text value. The connection's map follows the event's values,
// so the port appears as text and the reconnect pause, which the event does not give, is null.
TEST_F(ChannelStoreTest, VirtualConstantAndConnectionMaps)
{
    run(SelectChannelEvent{virtualChannel, "VirtualChannel", virtualChannel->channel});
    auto* virtualState = last<ChannelSelectedState>();
    ASSERT_TRUE(virtualState);
    EXPECT_EQ(virtualState->parent, virtuals);
    EXPECT_EQ(virtualState->properties.keys(),
              QStringList({"channelName", "alias", "period", "fractionSize", "readFormula", "writeFormula",
                           "journalDelta", "journalTimeout", "dangerFormula", "checkDangerPeriod",
                           "dangerSound", "dangerSoundPause"}));

    auto constant = addConstantChannelNode(values.counters, *constants);
    static_cast<ConstantChannel*>(constant->channel.get())->textValue = "42";
    run(SelectChannelEvent{constant, "ConstantChannel", constant->channel});
    auto* constantState = last<ChannelSelectedState>();
    ASSERT_TRUE(constantState);
    EXPECT_EQ(constantState->properties.keys(), QStringList({"channelName", "alias", "textValue"}));
    EXPECT_EQ(constantState->properties.value("textValue"), PropertyValue("42"));

    run(SelectConnectionEvent{connection, "PLC", "0.0.0.0", 502});
    auto* connectionState = last<ConnectionSelectedState>();
    ASSERT_TRUE(connectionState);
    EXPECT_EQ(connectionState->parent, root);
    // The connection is the root's third child after the two groups, so its index is 2.
    EXPECT_EQ(connectionState->index, 2);
    EXPECT_EQ(connectionState->properties.keys(),
              QStringList({"connectionName", "connectionIp", "connectionPort", "reconnectPause"}));
    EXPECT_EQ(connectionState->properties.value("connectionPort"), PropertyValue("502"));
    EXPECT_TRUE(connectionState->properties.value("reconnectPause").isNull());
}

// Copying a Modbus channel makes a new node with a fresh key, the name with "(n)" appended from
// the copy-name counter, and the same record fields and parent path. The copy is held only in the
// copy buffer and not in the tree, and the source is left unchanged.
TEST_F(ChannelStoreTest, CopyMakesANewlyNamedNodeOutsideTheTree)
{
    auto source = channels[0];
    const QString sourceName = source->channel->name;
    const qint64 sourceKey = source->key;
    static_cast<ModbusChannel*>(source->channel.get())->address = 7;

    auto first = copyOf(source);
    ASSERT_TRUE(first);
    // The counter has already moved past the number it handed out, so one is subtracted.
    const qint64 number = values.counters.copyNameCounter - 1;
    EXPECT_EQ(first->channel->name, sourceName + "(" + QString::number(number) + ")");
    EXPECT_EQ(first->channelName, first->channel->name);
    EXPECT_EQ(static_cast<ModbusChannel*>(first->channel.get())->address, 7);
    EXPECT_EQ(first->parentIdPath, source->parentIdPath);
    EXPECT_EQ(first->nodeType, NodeType::ModbusChannel);
    EXPECT_NE(first->key, sourceKey);
    EXPECT_FALSE(treeContains(root, first.get()));
    EXPECT_EQ(values.copyBuffer, first);
    EXPECT_EQ(source->channel->name, sourceName);
    EXPECT_EQ(source->key, sourceKey);

    auto second = copyOf(source);
    // Each copy takes the next number, so (n) is followed by (n+1).
    EXPECT_EQ(second->channel->name, sourceName + "(" + QString::number(number + 1) + ")");
    EXPECT_NE(second->key, first->key);
    // Only Modbus channels are copied; the others get no state at all.
    const auto before = store->emitCount();
    run(CopyChannelEvent{virtualChannel});
    EXPECT_EQ(store->emitCount(), before);
}

// The index counts among the target's current children: before i puts the node at i, after i puts
// it at i + 1, and toEnd ignores the index. With three children, after 2 gives position 3.
TEST_F(ChannelStoreTest, InsertPositions)
{
    struct Case {
        InsertMode mode;
        std::optional<int> index;
        int expectedPosition;
    };
    const Case cases[] = {
        {InsertMode::toEnd, std::nullopt, 3},
        {InsertMode::before, 0, 0},
        {InsertMode::before, 2, 2},
        {InsertMode::after, 0, 1},
        {InsertMode::after, 2, 3},
    };
    for (const auto& c : cases) {
        // Each case rebuilds the tree and the store, so the folder holds three channels before the
        // insert.
        SetUp();
        auto copy = copyOf(channels[0]);
        run(InsertNodeEvent{copy, folder, c.index, c.mode});
        ASSERT_TRUE(last<NodeInsertedState>());
        ASSERT_EQ(folder->children->size(), 4);
        EXPECT_EQ(folder->children->at(c.expectedPosition), copy)
            << int(c.mode) << " " << c.index.value_or(-9);
        EXPECT_EQ(findParentNode(root, *copy), folder);
        // A successful insert empties the copy buffer.
        EXPECT_EQ(values.copyBuffer, nullptr);
    }
}

// When the target parent is a different node, the parent path becomes the target's own path plus
// the target's id, here {1, connection id}.
TEST_F(ChannelStoreTest, InsertIntoAnotherParentRewritesThePathToNameIt)
{
    auto copy = copyOf(channels[0]);
    run(InsertNodeEvent{copy, connection, std::nullopt, InsertMode::toEnd});
    EXPECT_EQ(connection->children->back(), copy);
    EXPECT_EQ(copy->parentIdPath, (IdPath{1, *connection->id}));
    EXPECT_EQ(findParentNode(root, *copy), connection);
}

// A refused insert publishes no state and leaves the copy in the buffer. The refusals cover a node
// already in the tree, indexes outside 0 to size minus 1, a missing index with before or after, a
// parent that has left the tree or is a channel, a null node or parent, and a node that would end
// up below itself.
TEST_F(ChannelStoreTest, RefusedInsertsChangeNothing)
{
    auto copy = copyOf(channels[0]);
    run(InsertNodeEvent{copy, folder, std::nullopt, InsertMode::toEnd});
    const QStringList afterFirst = folderNames();
    // The same node a second time, anywhere.
    run(InsertNodeEvent{copy, folder, std::nullopt, InsertMode::toEnd});
    run(InsertNodeEvent{copy, connection, std::nullopt, InsertMode::toEnd});
    run(InsertNodeEvent{copy, folder, 0, InsertMode::before});
    EXPECT_EQ(folderNames(), afterFirst);
    EXPECT_EQ(connection->children->size(), 1);
    // The last state is still the first insert's, so none of the refusals published a state.
    EXPECT_TRUE(last<NodeInsertedState>());

    struct Case {
        InsertMode mode;
        std::optional<int> index;
    };
    const Case badIndexes[] = {{InsertMode::before, -1},
                               {InsertMode::after, -1},
                               {InsertMode::before, 4},
                               {InsertMode::after, 4},
                               {InsertMode::before, std::nullopt},
                               {InsertMode::after, 99}};
    for (const auto& c : badIndexes) {
        auto fresh = copyOf(channels[1]);
        run(InsertNodeEvent{fresh, folder, c.index, c.mode});
        EXPECT_EQ(folderNames(), afterFirst) << int(c.mode) << " " << c.index.value_or(-9);
        EXPECT_EQ(values.copyBuffer, fresh);
    }

    // A parent that has left the tree, a channel as parent, nothing at all.
    auto fresh = copyOf(channels[1]);
    // Removes child 0 of the connection, which is the folder, so the folder leaves the tree and
    // inserts into it are refused afterwards.
    run(DeleteNodeEvent{connection, 0});
    run(InsertNodeEvent{fresh, folder, std::nullopt, InsertMode::toEnd});
    EXPECT_EQ(folder->children->size(), 4);
    run(InsertNodeEvent{fresh, channels[2], std::nullopt, InsertMode::toEnd});
    run(InsertNodeEvent{nullptr, root, std::nullopt, InsertMode::toEnd});
    run(InsertNodeEvent{fresh, nullptr, std::nullopt, InsertMode::toEnd});
    EXPECT_FALSE(treeContains(root, fresh.get()));
    // The root cannot go under one of its own descendants.
    run(InsertNodeEvent{root, constants, std::nullopt, InsertMode::toEnd});
    EXPECT_TRUE(constants->children->isEmpty());
}

// A delete names a parent and an index. An index out of range, negative or missing is refused, and
// so is a channel given as the parent. Deleting the connection at index 2 removes its whole
// subtree.
TEST_F(ChannelStoreTest, DeleteRemovesTheSubtreeAndRefusesBadPlaces)
{
    run(SelectChannelEvent{channels[0], "ModbusChannel", channels[0]->channel});
    run(DeleteNodeEvent{root, 5});
    run(DeleteNodeEvent{root, -1});
    run(DeleteNodeEvent{root, std::nullopt});
    run(DeleteNodeEvent{channels[1], 0});
    EXPECT_EQ(root->children->size(), 3);
    EXPECT_TRUE(last<NodeDeletedState>());

    run(DeleteNodeEvent{root, 2});
    EXPECT_EQ(root->children->size(), 2);
    EXPECT_FALSE(treeContains(root, channels[0].get()));
    // The selected channel was inside the removed subtree, so the current channel node is cleared.
    EXPECT_EQ(values.currentChannelNode, nullptr);
    // The folder under the removed connection is gone too: deleting in it
    // changes nothing anywhere.
    run(DeleteNodeEvent{folder, 0});
    EXPECT_EQ(folder->children->size(), 3);
}

// The first path element is never compared with the root's id. For siblings sharing an id, the
// path ending there gives twin2, while the longer path into twin1's child still finds deep.
TEST(FindNodeByPath, WalksIdsBelowTheRoot)
{
    ChannelCounters counters;
    auto root = newProjectChannelTree(counters);
    auto a = addFolderNode(counters, *root, "A");
    auto twin1 = addFolderNode(counters, *a, "B");
    auto twin2 = addFolderNode(counters, *a, "B2");
    twin2->id = twin1->id; // a stored file can repeat an id among siblings
    auto deep = addFolderNode(counters, *twin1, "C");

    const IdPath path{1, *a->id, *twin1->id};
    struct Case {
        IdPath path;
        ChannelTreeNodePtr expected;
    };
    const Case cases[] = {
        {{1}, root},
        {{}, root},
        {{99}, root}, // the root's id is not compared
        {{1, 2}, root->children->at(0)},
        {{1, *a->id}, a},
        {path, twin2},
        {{1, *a->id, *twin1->id, *deep->id}, deep},
        {{1, 77}, nullptr},
        {{1, *a->id, *deep->id}, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findNodeByPath(root, c.path), c.expected) << c.path.size();
    // A null root gives null for any path.
    EXPECT_EQ(findNodeByPath(nullptr, path), nullptr);
}

} // namespace
