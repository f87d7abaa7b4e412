/*
 * Copies a Modbus channel node in two halves, the tree node and the channel record, which the
 * caller puts together.
 */
#include "channelnodecopy.h"

ChannelTreeNodePtr copyTreeNode(const ChannelTreeNode& source, qint64 key)
{
    auto node = std::make_shared<ChannelTreeNode>();
    node->key = key;
    // Builds a new IdPath from the source's elements, so the copy's path is its own.
    node->parentIdPath = IdPath(source.parentIdPath.begin(), source.parentIdPath.end());
    node->nodeType = source.nodeType;
    node->folderName = source.folderName;
    node->connectionName = source.connectionName;
    node->connectionIP = source.connectionIP;
    node->connectionPort = source.connectionPort;
    node->reconnectPause = source.reconnectPause;
    return node;
}

std::shared_ptr<ModbusChannel> copyChannelFields(const ModbusChannel& source, ChannelCounters& counters)
{
    auto copy = std::make_shared<ModbusChannel>(source);
    // Example: name "temp" with the copy counter at 3 becomes "temp(3)" and leaves the counter at
    // 4.
    copy->name =
        source.name + QLatin1Char('(') + QString::number(counters.takeCopyNumber()) + QLatin1Char(')');
    return copy;
}
