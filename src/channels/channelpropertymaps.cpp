/*
 * Builds the property sheet rows of a channel or a connection. channelPropertyMap chooses one of
 * three builders by the kind tag; the Modbus and virtual builders share the formula and journal
 * rows, and any unset optional field becomes a Null row.
 */
#include "channelpropertymaps.h"

namespace {

template <class T> PropertyValue valueOf(const std::optional<T>& field)
{
    return field ? PropertyValue(*field) : PropertyValue(Null{});
}

// The address lives on the subclasses, so a record of another class gives a Null row.
template <class Channel> PropertyValue addressOf(const ChannelRecord* record)
{
    const auto* channel = dynamic_cast<const Channel*>(record);
    return channel ? valueOf(channel->address) : PropertyValue(Null{});
}

void setFormulaAndJournalRows(PropertyMap& map, const ChannelRecord& r)
{
    map.set("readFormula", valueOf(r.readFormula));
    map.set("writeFormula", valueOf(r.writeFormula));
    map.set("journalDelta", valueOf(r.journalDelta));
    map.set("journalTimeout", valueOf(r.journalTimeout));
    map.set("dangerFormula", valueOf(r.dangerFormula));
    map.set("checkDangerPeriod", valueOf(r.checkDangerPeriod));
    map.set("dangerSound", valueOf(r.dangerSound));
    map.set("dangerSoundPause", valueOf(r.dangerSoundPause));
}

// Virtual channels get no address, type or displayMode rows, though their records have an address
// field.
PropertyMap virtualMap(const ChannelRecord& r)
{
    PropertyMap map;
    map.set("channelName", r.name);
    map.set("alias", r.alias);
    map.set("period", valueOf(r.period));
    map.set("fractionSize", valueOf(r.fractionSize));
    setFormulaAndJournalRows(map, r);
    return map;
}

PropertyMap modbusMap(const ChannelRecord& r)
{
    PropertyMap map;
    map.set("channelName", r.name);
    map.set("alias", r.alias);
    map.set("period", valueOf(r.period));
    map.set("address", addressOf<ModbusChannel>(&r));
    map.set("type", valueOf(r.type));
    map.set("fractionSize", valueOf(r.fractionSize));
    map.set("displayMode", valueOf(r.displayMode));
    setFormulaAndJournalRows(map, r);
    return map;
}

PropertyMap constantMap(const ChannelRecord& r)
{
    PropertyMap map;
    map.set("channelName", r.name);
    map.set("alias", r.alias);
    const auto* constant = dynamic_cast<const ConstantChannel*>(&r);
    map.set("textValue", constant ? PropertyValue(constant->textValue) : PropertyValue(Null{}));
    return map;
}

} // namespace

// Chooses by the tag the row sent, not by the record's kind, so the tag alone decides which rows
// are built. A null record gives an empty map.
PropertyMap channelPropertyMap(const QString& kindTag, const ChannelRecord* record)
{
    if (!record)
        return {};
    if (kindTag == channelKindTag(ChannelKind::Modbus))
        return modbusMap(*record);
    if (kindTag == channelKindTag(ChannelKind::Virtual))
        return virtualMap(*record);
    if (kindTag == channelKindTag(ChannelKind::Constant))
        return constantMap(*record);
    return {};
}

// The port becomes decimal text; reconnectPause is always a Null row whatever the node holds.
PropertyMap connectionPropertyMap(const QString& name, const QString& ip, qint64 port)
{
    PropertyMap map;
    map.set("connectionName", name);
    map.set("connectionIp", ip);
    map.set("connectionPort", QString::number(port));
    map.set("reconnectPause", Null{});
    return map;
}
