#pragma once

#include "channelcounters.h"
#include "channeltreenode.h"

#include "model/jsonio.h"

// The channels config file (".mdb"): the whole tree as one JSON object.

// The stored object of a channel record, keys in the file's order; fields
// without value are left out. A journalDelta that is not finite counts as
// none: JSON cannot hold it, and a file holding null there could not be read.
Json channelRecordToJson(const ChannelRecord& record);
// The stored object of a node with its children and channel nested in it.
Json channelTreeToJson(const ChannelTreeNode& node);

// Builds a node and, recursively, its children from a decoded node object.
// Every node takes a fresh key; the id counter is raised to the largest id
// read. Fails, naming the node, on a missing required member or a member of
// the wrong type (also an integer that does not fit 64 bits).
Result<ChannelTreeNodePtr> readChannelTree(const Json& object, ChannelCounters& counters);

// Writes the tree whole (atomically); empty on success, else the reason.
QString writeChannelsFile(const QString& path, const ChannelTreeNode& root);
// Reads a channels file as Open project does: the id counter is set to 0,
// raised by the reader, then raised by one. On failure it keeps its old value.
Result<ChannelTreeNodePtr> readChannelsFile(const QString& path, ChannelCounters& counters);
