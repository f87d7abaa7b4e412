#pragma once

#include "channelrecord.h"

#include "model/propertyvalue.h"

// The rows of the property sheet with the values at the moment of selection;
// a field without value gives a null.

// By the kind tag a channel row sends ("ModbusChannel", "VirtualChannel",
// "ConstantChannel"); an unknown tag gives an empty map.
PropertyMap channelPropertyMap(const QString& kindTag, const ChannelRecord* record);

// "connectionName", "connectionIp", "connectionPort" (as decimal text) and
// "reconnectPause" (no value).
PropertyMap connectionPropertyMap(const QString& name, const QString& ip, qint64 port);
