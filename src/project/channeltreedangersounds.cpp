/*
 * Hands the tree's root to collectDangerSounds, or gives an empty list without one.
 */
#include "channeltreedangersounds.h"

#include "channels/channeldangersounds.h"

QStringList ChannelTreeDangerSounds::dangerSounds() const
{
    return m_root ? collectDangerSounds(*m_root) : QStringList();
}
