#pragma once

#include "channelcounters.h"
#include "channeltreenode.h"

// Constructors: each makes a fresh node with the given key (taken by the
// caller from the key counter).

// The type follows the name: a name equal to "constants" ignoring case makes a
// constants group, the exact name "Virtual channels" a virtual-channels group;
// any other name keeps the given type.
ChannelTreeNodePtr createFolderNode(std::optional<qint64> id, IdPath parentIdPath, qint64 key,
                                    NodeType nodeType = NodeType::Folder,
                                    const QString& folderName = QStringLiteral("Folder Name"));
ChannelTreeNodePtr createConnectionNode(std::optional<qint64> id, IdPath parentIdPath, qint64 key,
                                        std::optional<QString> connectionName = QString(),
                                        const QString& connectionIP = QStringLiteral("0.0.0.0"),
                                        qint64 connectionPort = 502, qint64 reconnectPause = 10000);
ChannelTreeNodePtr
createConnectionFolderNode(std::optional<QString> connectionName, std::optional<qint64> id, qint64 key,
                           IdPath parentIdPath,
                           std::optional<QString> folderName = QStringLiteral("Folder Name"));

// Without a record each makes one with its default name, which ends with the
// key counter as it stands (so after the node's key was taken). A Modbus or
// virtual record without displayMode gets 1.
ChannelTreeNodePtr createModbusChannelNode(const ChannelCounters& counters, IdPath parentIdPath, qint64 key,
                                           std::optional<QString> connectionName,
                                           std::shared_ptr<ModbusChannel> record = {});
ChannelTreeNodePtr createVirtualChannelNode(const ChannelCounters& counters, IdPath parentIdPath, qint64 key,
                                            std::shared_ptr<VirtualChannel> record = {});
ChannelTreeNodePtr createConstantChannelNode(const ChannelCounters& counters, IdPath parentIdPath, qint64 key,
                                             std::shared_ptr<ConstantChannel> record = {});

// Add operations: each appends a new node as the last child of the parent and
// returns it; the path is the parent's path followed by its id, the key comes
// from the key counter, and folder-like and connection nodes take a raised id.
// A parent without id or children list takes nothing, nor does a folder or
// connection once no id is left (ChannelCounters::takeId): the result is null
// and no counter moves.
ChannelTreeNodePtr addFolderNode(ChannelCounters& counters, ChannelTreeNode& parent, const QString& name,
                                 NodeType nodeType = NodeType::Folder);
ChannelTreeNodePtr addConnectionNode(ChannelCounters& counters, ChannelTreeNode& parent,
                                     const QString& connectionName);
ChannelTreeNodePtr addConnectionFolderNode(ChannelCounters& counters, ChannelTreeNode& parent,
                                           const QString& folderName);
ChannelTreeNodePtr addModbusChannelNode(ChannelCounters& counters, ChannelTreeNode& parent);
ChannelTreeNodePtr addVirtualChannelNode(ChannelCounters& counters, ChannelTreeNode& parent);
ChannelTreeNodePtr addConstantChannelNode(ChannelCounters& counters, ChannelTreeNode& parent);

// The tree of a new project: root "root" (id 1) with the groups "Constants"
// (id 2) and "Virtual channels" (id 3); sets the id counter to match.
ChannelTreeNodePtr newProjectChannelTree(ChannelCounters& counters);
