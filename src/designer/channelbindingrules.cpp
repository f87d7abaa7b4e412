/*
 * Decides, from the channel's kind and the widget's kind, whether a picked channel yields a
 * binding text, a refusal message, or nothing.
 */
#include "channelbindingrules.h"

bool isJournalled(const ChannelRecord& channel)
{
    // Example: a delta of 0 and no timeout is not journalled; a delta of 0 with a timeout is, and
    // so is a delta of 0.5 with no timeout.
    const bool noDelta = !channel.journalDelta || *channel.journalDelta == 0.0;
    return !(noDelta && !channel.journalTimeout);
}

ChannelBindingOutcome channelBindingFor(const WidgetRecord& widget, const ChannelTreeNode& node,
                                        const ChannelRecord& channel)
{
    switch (channel.kind()) {
    case ChannelKind::Modbus: {
        const bool keepsJournal = widget.kind() == WidgetType::cartesianChartWidget ||
                                  widget.kind() == WidgetType::journalTableWidget;
        if (keepsJournal && !isJournalled(channel))
            return {std::nullopt, QStringLiteral("channel is not defined to store in journal!")};
        // Example: aliased channel "t1" on connection "plc" gives "~plc_t1"; an unaliased channel
        // with no connection name gives "_t1".
        const QString prefix = channel.alias.isEmpty() ? QString() : QStringLiteral("~");
        return {prefix + node.connectionName.value_or(QString()) + QLatin1Char('_') + channel.name, {}};
    }
    case ChannelKind::Constant:
        if (widget.kind() != WidgetType::labelWidget)
            return {std::nullopt, QStringLiteral("Constant channels can be binded to LabelWidget only!")};
        if (!channel.alias.isEmpty())
            return {std::nullopt, QStringLiteral("Channels with alias cant be binded here!")};
        return {channel.name, {}};
    case ChannelKind::Virtual:
        break;
    }
    // Virtual channels end here with neither a binding nor a refusal, so the pick does nothing.
    return {};
}
