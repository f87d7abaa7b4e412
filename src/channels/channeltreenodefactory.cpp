/*
 * Builds channel tree nodes of each kind. The create functions set a node's fields and give every
 * node that may hold children an empty list. Channel nodes get no id and no list, and a null
 * record is replaced by a default one. The add functions first check that the parent can take a
 * child. Except for channels, they then take a fresh id from the counters, build the child's path
 * from the parent's path plus the parent's id, and append the child to the parent.
 * newProjectChannelTree uses them to build a root with its two standard folders.
 */
#include "channeltreenodefactory.h"

namespace {

ChannelTreeNodePtr makeNode(NodeType type, std::optional<qint64> id, IdPath parentIdPath, qint64 key)
{
    auto node = std::make_shared<ChannelTreeNode>();
    node->key = key;
    node->nodeType = type;
    node->id = id;
    node->parentIdPath = std::move(parentIdPath);
    return node;
}

// "constants" is matched in any case, but "Virtual channels" only exactly. So a folder read with
// type "folder" and the name "CONSTANTS" becomes a Constants node.
NodeType typeForFolderName(NodeType given, const QString& folderName)
{
    if (folderName.toLower() == QLatin1String("constants"))
        return NodeType::Constants;
    if (folderName == QLatin1String("Virtual channels"))
        return NodeType::VirtualChannels;
    return given;
}

// The record must not be null. Without an id a channel node fails canHoldChildren. A missing
// displayMode becomes 1 on every non-constant record, including those read from a file, so saving
// writes 1 back. channelName is copied from the record's name once, at creation.
ChannelTreeNodePtr makeChannelNode(NodeType type, IdPath parentIdPath, qint64 key,
                                   std::optional<QString> connectionName, ChannelRecordPtr record)
{
    auto node = makeNode(type, std::nullopt, std::move(parentIdPath), key);
    node->connectionName = std::move(connectionName);
    if (record->kind() != ChannelKind::Constant && !record->displayMode)
        record->displayMode = 1;
    node->channelName = record->name;
    node->channel = std::move(record);
    return node;
}

// The number is the key counter's value at the time of the call, after the add functions have
// taken the node's key.
template <class Record>
std::shared_ptr<Record> defaultRecord(const char* namePrefix, const ChannelCounters& counters)
{
    auto record = std::make_shared<Record>();
    record->name = QLatin1String(namePrefix) + QString::number(counters.nodeKeyCounter);
    return record;
}

// Needs parent.id, which the add functions ensure through canHoldChildren. For example, a parent
// with path [1, 4] and id 9 gives [1, 4, 9].
IdPath childPath(const ChannelTreeNode& parent)
{
    IdPath path = parent.parentIdPath;
    path.append(*parent.id);
    return path;
}

ChannelTreeNodePtr appendTo(ChannelTreeNode& parent, ChannelTreeNodePtr child)
{
    parent.children->append(child);
    return child;
}

} // namespace

// connectionName is set to an empty string rather than none, so folders are saved with an empty
// "connectionName".
ChannelTreeNodePtr createFolderNode(std::optional<qint64> id, IdPath parentIdPath, qint64 key,
                                    NodeType nodeType, const QString& folderName)
{
    auto node = makeNode(typeForFolderName(nodeType, folderName), id, std::move(parentIdPath), key);
    node->folderName = folderName;
    node->connectionName = QString();
    node->children.emplace();
    return node;
}

ChannelTreeNodePtr createConnectionNode(std::optional<qint64> id, IdPath parentIdPath, qint64 key,
                                        std::optional<QString> connectionName, const QString& connectionIP,
                                        qint64 connectionPort, qint64 reconnectPause)
{
    auto node = makeNode(NodeType::Connection, id, std::move(parentIdPath), key);
    node->connectionName = std::move(connectionName);
    node->connectionIP = connectionIP;
    node->connectionPort = connectionPort;
    node->reconnectPause = reconnectPause;
    node->children.emplace();
    return node;
}

// The parameters come in a different order from the other constructors: name first, then the key
// before the path.
ChannelTreeNodePtr createConnectionFolderNode(std::optional<QString> connectionName, std::optional<qint64> id,
                                              qint64 key, IdPath parentIdPath,
                                              std::optional<QString> folderName)
{
    auto node = makeNode(NodeType::FolderInConnection, id, std::move(parentIdPath), key);
    node->connectionName = std::move(connectionName);
    node->folderName = std::move(folderName);
    node->children.emplace();
    return node;
}

ChannelTreeNodePtr createModbusChannelNode(const ChannelCounters& counters, IdPath parentIdPath, qint64 key,
                                           std::optional<QString> connectionName,
                                           std::shared_ptr<ModbusChannel> record)
{
    if (!record) {
        record = defaultRecord<ModbusChannel>("Modbus Channel ", counters);
        record->period = 1000;
        record->fractionSize = 0;
    }
    return makeChannelNode(NodeType::ModbusChannel, std::move(parentIdPath), key, std::move(connectionName),
                           std::move(record));
}

ChannelTreeNodePtr createVirtualChannelNode(const ChannelCounters& counters, IdPath parentIdPath, qint64 key,
                                            std::shared_ptr<VirtualChannel> record)
{
    if (!record) {
        record = defaultRecord<VirtualChannel>("Virtual Channel ", counters);
        record->period = 1000;
        record->fractionSize = 0;
    }
    return makeChannelNode(NodeType::VirtualChannel, std::move(parentIdPath), key, QString(),
                           std::move(record));
}

ChannelTreeNodePtr createConstantChannelNode(const ChannelCounters& counters, IdPath parentIdPath, qint64 key,
                                             std::shared_ptr<ConstantChannel> record)
{
    if (!record)
        record = defaultRecord<ConstantChannel>("Constant Channel ", counters);
    return makeChannelNode(NodeType::ConstantChannel, std::move(parentIdPath), key, QString(),
                           std::move(record));
}

// Returns null and leaves the tree unchanged if the parent cannot hold children or no id is
// available. The id is taken before the key.
ChannelTreeNodePtr addFolderNode(ChannelCounters& counters, ChannelTreeNode& parent, const QString& name,
                                 NodeType nodeType)
{
    if (!parent.canHoldChildren())
        return nullptr;
    const auto id = counters.takeId();
    if (!id)
        return nullptr;
    return appendTo(parent, createFolderNode(id, childPath(parent), counters.takeKey(), nodeType, name));
}

ChannelTreeNodePtr addConnectionNode(ChannelCounters& counters, ChannelTreeNode& parent,
                                     const QString& connectionName)
{
    if (!parent.canHoldChildren())
        return nullptr;
    const auto id = counters.takeId();
    if (!id)
        return nullptr;
    return appendTo(parent, createConnectionNode(id, childPath(parent), counters.takeKey(), connectionName));
}

ChannelTreeNodePtr addConnectionFolderNode(ChannelCounters& counters, ChannelTreeNode& parent,
                                           const QString& folderName)
{
    if (!parent.canHoldChildren())
        return nullptr;
    const auto id = counters.takeId();
    if (!id)
        return nullptr;
    // The folder inherits its parent's connection name.
    return appendTo(parent, createConnectionFolderNode(parent.connectionName, id, counters.takeKey(),
                                                       childPath(parent), folderName));
}

// Channel nodes take a key but no id.
ChannelTreeNodePtr addModbusChannelNode(ChannelCounters& counters, ChannelTreeNode& parent)
{
    if (!parent.canHoldChildren())
        return nullptr;
    const qint64 key = counters.takeKey();
    return appendTo(parent, createModbusChannelNode(counters, childPath(parent), key, parent.connectionName));
}

ChannelTreeNodePtr addVirtualChannelNode(ChannelCounters& counters, ChannelTreeNode& parent)
{
    if (!parent.canHoldChildren())
        return nullptr;
    const qint64 key = counters.takeKey();
    return appendTo(parent, createVirtualChannelNode(counters, childPath(parent), key));
}

ChannelTreeNodePtr addConstantChannelNode(ChannelCounters& counters, ChannelTreeNode& parent)
{
    if (!parent.canHoldChildren())
        return nullptr;
    const qint64 key = counters.takeKey();
    return appendTo(parent, createConstantChannelNode(counters, childPath(parent), key));
}

// The root gets the fixed id 1, and the counter is set to 1 before the two folders take their ids.
// Both names then pass through typeForFolderName, which gives them the Constants and
// VirtualChannels types.
ChannelTreeNodePtr newProjectChannelTree(ChannelCounters& counters)
{
    auto root = createFolderNode(1, {}, counters.takeKey(), NodeType::Root, QStringLiteral("root"));
    counters.nodeIdCounter = 1;
    addFolderNode(counters, *root, QStringLiteral("Constants"));
    addFolderNode(counters, *root, QStringLiteral("Virtual channels"));
    return root;
}
