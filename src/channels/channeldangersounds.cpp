/*
 * Gathers the distinct danger sound paths under a node; the seen set passed down the recursion
 * keeps each path at its first depth-first place.
 */
#include "channeldangersounds.h"

#include <QSet>

namespace {

constexpr int maxWalkDepth = 1000;

void collect(const ChannelTreeNode& node, QStringList& sounds, QSet<QString>& seen, int depth)
{
    // A constant node's children are never walked, and neither are nodes past the depth cap;
    // Modbus and virtual children are read, not descended into.
    if (node.nodeType == NodeType::ConstantChannel || !node.children || depth > maxWalkDepth)
        return;
    for (const auto& child : *node.children) {
        const bool soundChannel =
            child->nodeType == NodeType::ModbusChannel || child->nodeType == NodeType::VirtualChannel;
        if (!soundChannel) {
            collect(*child, sounds, seen, depth + 1);
            continue;
        }
        if (child->channel && child->channel->dangerSound && !seen.contains(*child->channel->dangerSound)) {
            seen.insert(*child->channel->dangerSound);
            sounds.append(*child->channel->dangerSound);
        }
    }
}

} // namespace

QStringList collectDangerSounds(const ChannelTreeNode& node)
{
    QStringList sounds;
    QSet<QString> seen;
    collect(node, sounds, seen, 0);
    return sounds;
}
