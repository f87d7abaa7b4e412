#pragma once

#include "channeltreenode.h"

#include <optional>

// The node a parentIdPath leads to from the root, or null. The path's first
// element stands for the root and is not compared; when siblings repeat an
// id, the last match in depth-first order wins.
ChannelTreeNodePtr findNodeByPath(const ChannelTreeNodePtr& root, const IdPath& path);

// The node's parent in the tree (by its parentIdPath), or null for the root
// and for a path that leads nowhere.
ChannelTreeNodePtr findParentNode(const ChannelTreeNodePtr& root, const ChannelTreeNode& node);

// The position of the first child of the parent whose key equals the node's
// key, or -1.
int indexInParent(const ChannelTreeNode& parent, const ChannelTreeNode& node);

// Whether this very node object stands anywhere in the tree under the root
// (the root included).
bool treeContains(const ChannelTreeNodePtr& root, const ChannelTreeNode* node);

// The root's first child of the type: the tree's constants or virtual-channels
// group. Any other node of that type, whatever its name, is a plain folder.
ChannelTreeNodePtr fixedGroup(const ChannelTreeNodePtr& root, NodeType type);

// The root and its two groups, which cannot be made again: never deleted or
// renamed. Known by their place in the tree, never by their names.
bool isFixedNode(const ChannelTreeNodePtr& root, const ChannelTreeNode& node);
