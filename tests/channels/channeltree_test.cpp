/*
 * Checks the channel tree's node factory, the texts for node types and channel kinds, the search
 * helpers that find fixed nodes, and the collector of danger sounds. Each test builds a tree from
 * a fresh ChannelCounters with newProjectChannelTree and grows it with the add* helpers, which
 * take ids and keys from those shared counters. The tests then assert on the resulting ids, keys,
 * parent id paths, connection names and default channel fields. The order of add* calls matters,
 * because every call can advance the counters and the expected numbers are traced from that order.
 */
#include "channels/channeldangersounds.h"
#include "channels/channeltreenodefactory.h"
#include "channels/channeltreesearch.h"

#include <gtest/gtest.h>

#include <QSet>

#include <functional>

namespace {

// Pairs a node type with the one exact text that must convert to it and back.
struct TypeCase {
    NodeType type;
    const char* text;
};

// Conversion is exact in both directions: each listed text round-trips, while variants that differ
// only in case or by a leading space, and the empty text, give no type.
TEST(ChannelTree, NodeTypeTextsAreExactBothWays)
{
    const TypeCase cases[] = {
        {NodeType::Root, "root"},
        {NodeType::Constants, "constants"},
        {NodeType::VirtualChannels, "Virtual channels"},
        {NodeType::Folder, "folder"},
        {NodeType::Connection, "connection"},
        {NodeType::FolderInConnection, "folderInConnection"},
        {NodeType::ModbusChannel, "Modbus channel"},
        {NodeType::VirtualChannel, "Virtual channel"},
        {NodeType::ConstantChannel, "constantChannel"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nodeTypeText(c.type), QString::fromUtf8(c.text));
        EXPECT_EQ(nodeTypeFromText(QString::fromUtf8(c.text)), c.type) << c.text;
    }
    // nodeTypeFromText yields an empty result for unknown text, which EXPECT_FALSE tests here.
    for (const char* other : {"Root", "virtual channels", "Constants", "modbus channel", "", " root"})
        EXPECT_FALSE(nodeTypeFromText(QString::fromUtf8(other))) << other;
}

// Kind tags are fixed strings, and the label puts the alias and a tilde in front of the name only
// when an alias is set.
TEST(ChannelTree, KindTagsAndLabel)
{
    EXPECT_EQ(channelKindTag(ChannelKind::Modbus), "ModbusChannel");
    EXPECT_EQ(channelKindTag(ChannelKind::Virtual), "VirtualChannel");
    EXPECT_EQ(channelKindTag(ChannelKind::Constant), "ConstantChannel");

    ModbusChannel record;
    record.name = QStringLiteral("Pump");
    EXPECT_EQ(channelLabel(record), "Pump");
    // With alias "a" and name "Pump" the label becomes "a~Pump", while an empty alias leaves just
    // the name.
    record.alias = QStringLiteral("a");
    EXPECT_EQ(channelLabel(record), "a~Pump");
    // A plain default ConstantChannel already has type 10 and fraction size 0, without going
    // through any factory.
    EXPECT_EQ(ConstantChannel().type, 10);
    EXPECT_EQ(ConstantChannel().fractionSize, 0);
}

// A new project tree restarts ids no matter what the counter held: root, Constants and Virtual
// channels take ids 1, 2 and 3, which leaves the counter at 3.
TEST(ChannelTree, NewProjectTree)
{
    ChannelCounters counters;
    counters.nodeIdCounter = 40; // left from a project opened before
    const auto root = newProjectChannelTree(counters);
    EXPECT_EQ(root->nodeType, NodeType::Root);
    EXPECT_EQ(root->folderName, "root");
    EXPECT_EQ(root->id, 1);
    EXPECT_TRUE(root->parentIdPath.isEmpty());
    EXPECT_EQ(root->connectionName, "");
    ASSERT_EQ(root->children->size(), 2);
    const auto& constants = *root->children->at(0);
    const auto& virtuals = *root->children->at(1);
    EXPECT_EQ(constants.nodeType, NodeType::Constants);
    EXPECT_EQ(constants.folderName, "Constants");
    EXPECT_EQ(constants.id, 2);
    // A group's parent path lists the ids from the root down to its parent, which here is only the
    // root's 1.
    EXPECT_EQ(constants.parentIdPath, IdPath{1});
    EXPECT_EQ(virtuals.nodeType, NodeType::VirtualChannels);
    EXPECT_EQ(virtuals.folderName, "Virtual channels");
    EXPECT_EQ(virtuals.id, 3);
    EXPECT_EQ(virtuals.parentIdPath, IdPath{1});
    EXPECT_TRUE(constants.children->isEmpty());
    EXPECT_EQ(counters.nodeIdCounter, 3);
    // Keys come from a counter separate from ids, so only their distinctness is checked.
    EXPECT_NE(root->key, constants.key);
    EXPECT_NE(constants.key, virtuals.key);
}

// Given type, folder name, and the type that the factory must settle on.
struct FolderNameCase {
    NodeType given;
    const char* name;
    NodeType expected;
};

// createFolderNode replaces the given type when the name matches a group name: "constants" matches
// in any case but only as the whole name, "Virtual channels" matches only with exact case, and a
// name matching neither leaves the given type as it was.
TEST(ChannelTree, FolderTypeFollowsItsName)
{
    const FolderNameCase cases[] = {
        {NodeType::Folder, "CONSTANTS", NodeType::Constants},
        {NodeType::Folder, "Constants", NodeType::Constants},
        {NodeType::VirtualChannels, "constants", NodeType::Constants}, // constants is tested first
        {NodeType::Folder, " constants", NodeType::Folder},
        {NodeType::Folder, "constants1", NodeType::Folder},
        {NodeType::Folder, "Virtual channels", NodeType::VirtualChannels},
        {NodeType::Folder, "virtual channels", NodeType::Folder},
        {NodeType::Root, "Virtual Channels", NodeType::Root},
        {NodeType::VirtualChannels, "folder 1", NodeType::VirtualChannels},
    };
    for (const auto& c : cases) {
        // The arguments are id 4, parent path {1}, key 9, then the given type and the name.
        const auto node = createFolderNode(4, {1}, 9, c.given, QString::fromUtf8(c.name));
        EXPECT_EQ(node->nodeType, c.expected) << c.name;
        EXPECT_EQ(node->folderName, QString::fromUtf8(c.name));
    }
    // A folder in a connection never changes type by its name.
    EXPECT_EQ(createConnectionFolderNode(QString(), 5, 9, {1}, QStringLiteral("constants"))->nodeType,
              NodeType::FolderInConnection);
}

TEST(ChannelTree, ConstructorDefaults)
{
    const auto folder = createFolderNode(4, {1}, 7);
    EXPECT_EQ(folder->folderName, "Folder Name");
    EXPECT_EQ(folder->nodeType, NodeType::Folder);
    EXPECT_EQ(folder->connectionName, "");
    EXPECT_EQ(folder->key, 7);

    const auto connection = createConnectionNode(5, {1}, 8);
    EXPECT_EQ(connection->nodeType, NodeType::Connection);
    EXPECT_EQ(connection->connectionName, "");
    EXPECT_EQ(connection->connectionIP, "0.0.0.0");
    EXPECT_EQ(connection->connectionPort, 502);
    EXPECT_EQ(connection->reconnectPause, 10000);
    EXPECT_TRUE(connection->children && connection->children->isEmpty());
    // A connection node carries no folder name at all, so the optional stays empty rather than
    // holding an empty string.
    EXPECT_FALSE(connection->folderName);

    // The connection-folder factory takes the connection name first, then the id, key and parent
    // path.
    const auto inConnection = createConnectionFolderNode(QStringLiteral("PLC"), 6, 9, {1, 5});
    EXPECT_EQ(inConnection->folderName, "Folder Name");
    EXPECT_EQ(inConnection->connectionName, "PLC");
}

// Each channel takes one key, and its default name uses the key counter as it stands afterwards.
// With keys from 12, the tree takes 12 to 14 and the connection 15, so the Modbus node gets key 16
// and name "Modbus Channel 17". The next channel gets key 17 and the name 18.
TEST(ChannelTree, DefaultChannelsTakeTheCounterAfterTheirKey)
{
    ChannelCounters counters;
    counters.nodeKeyCounter = 12;
    auto root = newProjectChannelTree(counters);                                 // keys 12, 13, 14
    auto connection = addConnectionNode(counters, *root, QStringLiteral("PLC")); // key 15
    const qint64 idsBefore = counters.nodeIdCounter;

    const auto modbus = addModbusChannelNode(counters, *connection);
    EXPECT_EQ(modbus->key, 16);
    EXPECT_EQ(modbus->channel->name, "Modbus Channel 17");
    EXPECT_EQ(modbus->channelName, "Modbus Channel 17");
    EXPECT_EQ(modbus->nodeType, NodeType::ModbusChannel);
    EXPECT_EQ(modbus->connectionName, "PLC");
    // Channel nodes carry neither an id nor a child list.
    EXPECT_FALSE(modbus->id);
    EXPECT_FALSE(modbus->children);
    EXPECT_EQ(modbus->channel->kind(), ChannelKind::Modbus);
    EXPECT_EQ(modbus->channel->period, 1000);
    EXPECT_EQ(modbus->channel->fractionSize, 0);
    EXPECT_EQ(modbus->channel->displayMode, 1);
    EXPECT_EQ(modbus->channel->alias, "");
    // Fields left unset stay empty optionals rather than being set to zero.
    EXPECT_FALSE(modbus->channel->type);
    EXPECT_FALSE(modbus->channel->journalDelta);
    EXPECT_FALSE(std::static_pointer_cast<ModbusChannel>(modbus->channel)->address);

    const auto second = addModbusChannelNode(counters, *connection);
    EXPECT_EQ(second->channel->name, "Modbus Channel 18");
    EXPECT_NE(second->key, modbus->key);
    EXPECT_EQ(counters.nodeIdCounter, idsBefore) << "channel nodes take no id";

    const auto virt = addVirtualChannelNode(counters, *root->children->at(1));
    EXPECT_EQ(virt->channel->name, "Virtual Channel 19");
    EXPECT_EQ(virt->nodeType, NodeType::VirtualChannel);
    EXPECT_EQ(virt->connectionName, "");
    EXPECT_EQ(virt->channel->period, 1000);
    EXPECT_EQ(virt->channel->displayMode, 1);

    const auto constant = addConstantChannelNode(counters, *root->children->at(0));
    EXPECT_EQ(constant->channel->name, "Constant Channel 20");
    EXPECT_EQ(constant->nodeType, NodeType::ConstantChannel);
    EXPECT_EQ(constant->channel->type, 10);
    EXPECT_EQ(constant->channel->fractionSize, 0);
    // Constants differ from the other kinds: type 10 is preset and no display mode is set.
    EXPECT_FALSE(constant->channel->displayMode);
    EXPECT_EQ(std::static_pointer_cast<ConstantChannel>(constant->channel)->textValue, "");
}

// A record passed in is used as is: the node points to that same object, display mode 4 is kept
// and no default period is added. Display mode 1 is filled in only when the record has none.
TEST(ChannelTree, GivenRecordKeepsItsFieldsAndGetsDisplayModeOnlyWhenNone)
{
    ChannelCounters counters;
    auto record = std::make_shared<ModbusChannel>();
    record->name = QStringLiteral("X");
    record->displayMode = 4;
    const auto node = createModbusChannelNode(counters, {1, 5}, 3, QStringLiteral("C"), record);
    EXPECT_EQ(node->channel, record);
    EXPECT_EQ(record->displayMode, 4);
    EXPECT_EQ(node->channelName, "X");
    EXPECT_FALSE(record->period);

    auto bare = std::make_shared<VirtualChannel>();
    createVirtualChannelNode(counters, {1}, 4, bare);
    EXPECT_EQ(bare->displayMode, 1);
}

// Each node's parent path is its parent's path plus the parent's id, and each non-channel node
// takes a fresh id, so a walk over the whole tree meets no repeated id or key.
TEST(ChannelTree, PathsFollowTheParentsAndIdsStayUnique)
{
    ChannelCounters counters;
    auto root = newProjectChannelTree(counters);
    auto folder = addFolderNode(counters, *root, QStringLiteral("folder 1")); // id 4
    auto connection = addConnectionNode(counters, *folder, QString());        // id 5
    auto inConnection = addConnectionFolderNode(counters, *connection, QStringLiteral("f"));
    auto deeper = addConnectionFolderNode(counters, *inConnection, QStringLiteral("g"));
    auto channel = addModbusChannelNode(counters, *deeper);
    auto sub = addFolderNode(counters, *root->children->at(1), QStringLiteral("folder 1"),
                             NodeType::VirtualChannels);

    EXPECT_EQ(folder->parentIdPath, (IdPath{1}));
    EXPECT_EQ(connection->parentIdPath, (IdPath{1, 4}));
    EXPECT_EQ(inConnection->parentIdPath, (IdPath{1, 4, 5}));
    // Trace: root 1, folder 4, connection 5, then connection folders 6 and 7, so the channel under
    // the deeper folder gets {1, 4, 5, 6, 7}.
    EXPECT_EQ(channel->parentIdPath, (IdPath{1, 4, 5, 6, 7}));
    EXPECT_EQ(sub->nodeType, NodeType::VirtualChannels);
    EXPECT_EQ(sub->parentIdPath, (IdPath{1, 3}));
    // Nested connection folders pass on the connection's name, which is empty here.
    EXPECT_EQ(deeper->connectionName, QString());
    // A new child is appended at the end of its parent's list.
    EXPECT_EQ(folder->children->last(), connection);

    QSet<qint64> ids;
    QSet<qint64> keys;
    // The walk is held in a std::function so that the lambda can call itself by name.
    std::function<void(const ChannelTreeNode&)> walk = [&](const ChannelTreeNode& n) {
        EXPECT_FALSE(keys.contains(n.key));
        keys.insert(n.key);
        if (n.id) {
            EXPECT_FALSE(ids.contains(*n.id)) << *n.id;
            ids.insert(*n.id);
        }
        if (n.children)
            for (const auto& c : *n.children)
                walk(*c);
    };
    walk(*root);
    // Eight ids: the root, two groups, the folder, the connection, two connection folders and the
    // sub-folder, while channels add none.
    EXPECT_EQ(ids.size(), 8);
}

// The connection name is copied into each node when that node is created, so renaming the
// connection affects only nodes added afterwards.
TEST(ChannelTree, ConnectionRenameIsNotCopiedToEarlierNodes)
{
    ChannelCounters counters;
    auto root = newProjectChannelTree(counters);
    auto connection = addConnectionNode(counters, *root, QStringLiteral("old"));
    auto folder = addConnectionFolderNode(counters, *connection, QStringLiteral("f"));
    auto channel = addModbusChannelNode(counters, *connection);
    connection->connectionName = QStringLiteral("new");
    EXPECT_EQ(folder->connectionName, "old");
    EXPECT_EQ(channel->connectionName, "old");
    EXPECT_EQ(addModbusChannelNode(counters, *connection)->connectionName, "new");
}

// Adding under a channel, or under a node without an id, returns null and leaves both counters as
// they were, so a refused add uses up no key or id.
TEST(ChannelTree, AddRefusesParentsThatCannotHoldChildren)
{
    ChannelCounters counters;
    auto root = newProjectChannelTree(counters);
    auto channel = addConstantChannelNode(counters, *root->children->at(0));
    // A snapshot of the counters, used to show that refused adds advance neither counter.
    const ChannelCounters before = counters;
    EXPECT_EQ(addFolderNode(counters, *channel, QStringLiteral("x")), nullptr);
    EXPECT_EQ(addModbusChannelNode(counters, *channel), nullptr);
    auto idless = createFolderNode(std::nullopt, {}, 99);
    EXPECT_EQ(addConnectionNode(counters, *idless, QString()), nullptr);
    EXPECT_EQ(counters.nodeKeyCounter, before.nodeKeyCounter);
    EXPECT_EQ(counters.nodeIdCounter, before.nodeIdCounter);
}

// Sounds are gathered depth first in child order, skipping channels without a sound, the sounds of
// constants and repeats of a path already collected.
TEST(ChannelTree, DangerSoundsComeDepthFirstOnceEach)
{
    ChannelCounters counters;
    auto root = newProjectChannelTree(counters);
    auto setSound = [](const ChannelTreeNodePtr& n, const char* path) {
        n->channel->dangerSound = QString::fromUtf8(path);
    };
    auto constant = addConstantChannelNode(counters, *root->children->at(0));
    setSound(constant, "/s/constant.wav"); // constants never add a sound
    setSound(addVirtualChannelNode(counters, *root->children->at(1)), "/s/v.wav");
    auto folder = addFolderNode(counters, *root, QStringLiteral("f"));
    auto connection = addConnectionNode(counters, *folder, QStringLiteral("c"));
    auto inConnection = addConnectionFolderNode(counters, *connection, QStringLiteral("g"));
    setSound(addModbusChannelNode(counters, *inConnection), "/s/deep.mp3");
    addModbusChannelNode(counters, *connection); // no sound
    setSound(addModbusChannelNode(counters, *connection), "/s/v.wav");
    setSound(addModbusChannelNode(counters, *connection), "/s/last.mp3");

    // The order follows the walk: the virtual group's channel comes before the folder's nested
    // channel, and the second "/s/v.wav" is dropped as a repeat.
    EXPECT_EQ(collectDangerSounds(*root), (QStringList{"/s/v.wav", "/s/deep.mp3", "/s/last.mp3"}));
    // Starting from a constant channel yields nothing, even though that channel has a sound set.
    EXPECT_TRUE(collectDangerSounds(*constant).isEmpty());
}

// The root and its two groups are fixed by their place, whatever they are
// called; a folder of the same name elsewhere is an ordinary one.
TEST(ChannelTree, FixedNodesAreTheRootAndItsFirstGroupOfEachType)
{
    ChannelCounters counters;
    auto root = newProjectChannelTree(counters);
    const auto constants = root->children->at(0);
    const auto virtuals = root->children->at(1);
    // A normal folder renamed after creation is still not fixed, because only position decides.
    auto plain = addFolderNode(counters, *root, "folder 1");
    plain->folderName = "Virtual channels";
    auto sub = addFolderNode(counters, *virtuals, "Virtual channels", NodeType::VirtualChannels);
    // A second group of the type, as a reopened file makes of a folder renamed so.
    auto again = addFolderNode(counters, *root, "Virtual channels");
    // The factory made this folder a VirtualChannels group because of its name, but it is not the
    // root's first group of that type.
    ASSERT_EQ(again->nodeType, NodeType::VirtualChannels);
    auto nested = addFolderNode(counters, *plain, "Constants");
    ASSERT_EQ(nested->nodeType, NodeType::Constants);
    // Renaming the real group does not stop it being fixed.
    virtuals->folderName = "Renamed by hand";

    const std::pair<ChannelTreeNodePtr, bool> cases[] = {
        {root, true}, {constants, true}, {virtuals, true}, {plain, false},
        {sub, false}, {again, false},    {nested, false},
    };
    for (const auto& [node, fixed] : cases) {
        SCOPED_TRACE(node->folderName.value_or("").toStdString());
        EXPECT_EQ(isFixedNode(root, *node), fixed);
    }
    // fixedGroup returns the root's first group of the type, not a later group of the same type.
    EXPECT_EQ(fixedGroup(root, NodeType::VirtualChannels), virtuals);
    EXPECT_EQ(fixedGroup(root, NodeType::Constants), constants);
    // A null root gives neither a group nor a fixed node.
    EXPECT_EQ(fixedGroup(nullptr, NodeType::Constants), nullptr);
    EXPECT_FALSE(isFixedNode(nullptr, *root));
}

} // namespace
