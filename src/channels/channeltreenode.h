#pragma once

#include "channelrecord.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The kinds of node; nodeTypeText gives the exact text stored in the file.
enum class NodeType {
    Root,
    Constants,
    VirtualChannels,
    Folder,
    Connection,
    FolderInConnection,
    ModbusChannel,
    VirtualChannel,
    ConstantChannel,
};

QString nodeTypeText(NodeType type);
// The type whose text equals the given one exactly, or none.
std::optional<NodeType> nodeTypeFromText(const QString& text);
// Root, constants, virtual channels and folder share one constructor and row.
bool isFolderLike(NodeType type);
bool isChannelNodeType(NodeType type);

using IdPath = QList<qint64>;

struct ChannelTreeNode;
using ChannelTreeNodePtr = std::shared_ptr<ChannelTreeNode>;
using ChannelTreeNodeList = QList<ChannelTreeNodePtr>;

// One node of the channel tree. Plain shared data: the editor changes it in
// place. A field without value is std::nullopt; children is none on channel
// nodes and a (possibly empty) list on every node that may hold children.
struct ChannelTreeNode {
    qint64 key = 0; // unique over the tree; not stored in the file
    NodeType nodeType = NodeType::Folder;
    std::optional<qint64> id; // channel nodes have none
    IdPath parentIdPath;      // ancestors' ids from the root down; empty for the root
    std::optional<QString> folderName;
    std::optional<QString> connectionName;
    std::optional<QString> connectionIP;
    std::optional<qint64> connectionPort;
    std::optional<qint64> reconnectPause;
    std::optional<QString> channelName;
    ChannelRecordPtr channel;
    std::optional<ChannelTreeNodeList> children;
    // What the rename dialog shows; kept when a dialog is closed unsubmitted.
    QString renameText;

    // Only such nodes can take a new child (the add operations need both).
    bool canHoldChildren() const { return id.has_value() && children.has_value(); }
    bool isChannelNode() const { return isChannelNodeType(nodeType); }
};
