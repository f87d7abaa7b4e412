/*
 * Events about the channel tree, gathered in one variant so a receiver can handle each kind in
 * turn. Selection events carry the node together with the values a view shows. Insert and delete
 * events name a parent and an optional position, and insert adds a mode for where the node goes
 * relative to that position.
 */
#pragma once

#include "channeltreenode.h"

#include <optional>
#include <variant>

struct TreeEditedEvent {};
struct TreeSavedEvent {};
struct SelectFolderEvent {
    qint64 key = 0;
    ChannelTreeNodePtr node;
};
struct SelectChannelEvent {
    ChannelTreeNodePtr node;
    QString kindTag; // "VirtualChannel", "ModbusChannel" or "ConstantChannel"
    ChannelRecordPtr channel;
};
struct SelectConnectionEvent {
    ChannelTreeNodePtr node;
    QString connectionName;
    QString connectionIp;
    qint64 connectionPort = 0;
};
struct CopyChannelEvent {
    ChannelTreeNodePtr node;
};
enum class InsertMode { toEnd, before, after };
struct InsertNodeEvent {
    ChannelTreeNodePtr node;
    ChannelTreeNodePtr parent;
    std::optional<int> index;
    InsertMode mode = InsertMode::toEnd;
};
struct DeleteNodeEvent {
    ChannelTreeNodePtr parent;
    std::optional<int> index;
};

using ChannelTreeEvent =
    std::variant<TreeEditedEvent, TreeSavedEvent, SelectFolderEvent, SelectChannelEvent,
                 SelectConnectionEvent, CopyChannelEvent, InsertNodeEvent, DeleteNodeEvent>;
