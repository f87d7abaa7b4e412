#pragma once

#include "dangersoundsource.h"

#include <memory>

struct ChannelTreeNode;

// The danger sounds of a project's channel tree (none without a tree).
class ChannelTreeDangerSounds : public DangerSoundSource {
public:
    explicit ChannelTreeDangerSounds(std::shared_ptr<ChannelTreeNode> root) : m_root(std::move(root)) {}
    QStringList dangerSounds() const override;

private:
    std::shared_ptr<ChannelTreeNode> m_root;
};
