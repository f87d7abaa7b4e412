#pragma once

#include "channelcounters.h"
#include "channeltreenode.h"

// The two halves of copying a Modbus channel node.

// A new node with the given key and the source's path (a list of its own),
// type, folder and connection fields; no children and no channel yet.
ChannelTreeNodePtr copyTreeNode(const ChannelTreeNode& source, qint64 key);

// Every field of the source, named after it with "(" + the copy number + ")"
// appended; the copy counter is raised.
std::shared_ptr<ModbusChannel> copyChannelFields(const ModbusChannel& source, ChannelCounters& counters);
