/*
 * Finds nodes in the channel tree: by a parent-id path, by parent, by key among siblings, by
 * object identity anywhere under the root, and the root's fixed groups. findParentNode builds on
 * findNodeByPath, and isFixedNode builds on fixedGroup. Every function takes the root as given and
 * only reads the tree.
 */
#include "channeltreesearch.h"

#include <vector>

namespace {

// Recursive descent that follows every child whose id equals path[next], not just the first. A
// later matching branch therefore overwrites found, and reaching the end of the path stores the
// current node.
void walkPath(const ChannelTreeNodePtr& node, const IdPath& path, qsizetype next, ChannelTreeNodePtr& found)
{
    if (next >= path.size()) {
        found = node;
        return;
    }
    // A node without a children list ends this branch and leaves found unchanged.
    if (!node->children)
        return;
    for (const auto& child : *node->children) {
        if (child && child->id == path[next])
            walkPath(child, path, next + 1, found);
    }
}

} // namespace

ChannelTreeNodePtr findNodeByPath(const ChannelTreeNodePtr& root, const IdPath& path)
{
    if (!root)
        return nullptr;
    ChannelTreeNodePtr found;
    // Starts at index 1 because path[0] stands for the root itself, so a path of length 0 or 1
    // yields the root. For example, path {1, 2} leads to the root's child with id 2.
    walkPath(root, path, 1, found);
    return found;
}

ChannelTreeNodePtr findParentNode(const ChannelTreeNodePtr& root, const ChannelTreeNode& node)
{
    if (node.nodeType == NodeType::Root)
        return nullptr;
    return findNodeByPath(root, node.parentIdPath);
}

int indexInParent(const ChannelTreeNode& parent, const ChannelTreeNode& node)
{
    if (!parent.children)
        return -1;
    const auto& children = *parent.children;
    for (qsizetype i = 0; i < children.size(); ++i) {
        // Matches by key, not by pointer, so a different object carrying the same key also counts.
        if (children[i] && children[i]->key == node.key)
            return int(i);
    }
    return -1;
}

bool treeContains(const ChannelTreeNodePtr& root, const ChannelTreeNode* node)
{
    if (!root || !node)
        return false;
    // Iterative, so that a deep tree read from a file cannot exhaust the stack.
    std::vector<const ChannelTreeNode*> pending{root.get()};
    while (!pending.empty()) {
        const ChannelTreeNode* current = pending.back();
        pending.pop_back();
        // Compared by address, so an equal copy of a node is not found.
        if (current == node)
            return true;
        if (current->children) {
            for (const auto& child : *current->children) {
                if (child)
                    pending.push_back(child.get());
            }
        }
    }
    return false;
}

ChannelTreeNodePtr fixedGroup(const ChannelTreeNodePtr& root, NodeType type)
{
    if (!root || !root->children)
        return nullptr;
    for (const auto& child : *root->children) {
        if (child && child->nodeType == type)
            return child;
    }
    return nullptr;
}

bool isFixedNode(const ChannelTreeNodePtr& root, const ChannelTreeNode& node)
{
    if (!root)
        return false;
    // The root is recognised by identity; a group must also be the root's first child of its type.
    if (&node == root.get())
        return true;
    for (NodeType type : {NodeType::Constants, NodeType::VirtualChannels}) {
        if (node.nodeType == type && fixedGroup(root, type).get() == &node)
            return true;
    }
    return false;
}
