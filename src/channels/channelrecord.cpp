/*
 * Turns a channel kind into its tag and builds a record's row label.
 */
#include "channelrecord.h"

QString channelKindTag(ChannelKind kind)
{
    switch (kind) {
    case ChannelKind::Modbus:
        return QStringLiteral("ModbusChannel");
    case ChannelKind::Virtual:
        return QStringLiteral("VirtualChannel");
    case ChannelKind::Constant:
        return QStringLiteral("ConstantChannel");
    }
    // Reached only for a value outside the three enumerators, giving the empty text.
    return {};
}

QString channelLabel(const ChannelRecord& record)
{
    if (record.alias.isEmpty())
        return record.name;
    return record.alias + QLatin1Char('~') + record.name;
}
