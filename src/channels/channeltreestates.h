#pragma once

#include "channeltreenode.h"

#include "model/propertyvalue.h"

#include <optional>
#include <variant>

struct ChannelTreeInitialState {};
struct TreeEditedState {};
struct TreeSavedState {};
// Parent and index are none for the root.
struct FolderSelectedState {
    qint64 key = 0;
    ChannelTreeNodePtr node;
    ChannelTreeNodePtr parent;
    std::optional<int> index;
};
struct ChannelSelectedState {
    ChannelTreeNodePtr node;
    ChannelTreeNodePtr parent;
    PropertyMap properties;
    ChannelRecordPtr channel;
    std::optional<int> index;
};
struct ConnectionSelectedState {
    ChannelTreeNodePtr node;
    ChannelTreeNodePtr parent;
    std::optional<int> index;
    PropertyMap properties;
};
// The copy to be pasted; not in the tree yet.
struct ChannelCopiedState {
    ChannelTreeNodePtr node;
};
// The node now in the tree; none when the insert was refused.
struct NodeInsertedState {
    ChannelTreeNodePtr node;
};
// Whether a node left the tree.
struct NodeDeletedState {
    bool removed = false;
};

using ChannelTreeState = std::variant<ChannelTreeInitialState, TreeEditedState, TreeSavedState,
                                      FolderSelectedState, ChannelSelectedState, ConnectionSelectedState,
                                      ChannelCopiedState, NodeInsertedState, NodeDeletedState>;
