#pragma once

#include "channeltreenode.h"

#include <QStringList>

// The danger sound paths of the Modbus and virtual channels under the node,
// in depth-first order, each path once (the order the bundle adds them in).
// Constant channels and channels without a sound add nothing.
QStringList collectDangerSounds(const ChannelTreeNode& node);
