#pragma once

#include "channelcounters.h"
#include "channeltreenode.h"

#include <functional>
#include <optional>

// The channel editor's program-wide values. One object is owned by the
// program-wide values and handed down by reference; tests make a fresh one.
struct ChannelEditorValues {
    ChannelCounters counters;
    // The open project's tree root, or null without a project. Filled by the
    // shell, which owns the project session.
    std::function<ChannelTreeNodePtr()> treeRoot;
    // The node of the last channel selection; cleared when it leaves the tree.
    ChannelTreeNodePtr currentChannelNode;
    // The copy waiting to be pasted; emptied once it stands in the tree.
    ChannelTreeNodePtr copyBuffer;
    // The key of the channel row tapped last.
    std::optional<qint64> highlightedChannelKey;

    ChannelTreeNodePtr root() const { return treeRoot ? treeRoot() : nullptr; }
};
