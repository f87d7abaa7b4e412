#pragma once

#include "channels/channeltreenode.h"
#include "model/widgetrecord.h"

#include <optional>

// What a channel picked for a widget gives: the binding text that ends the
// pick, a refusal to show (the pick goes on), or neither (nothing happens).
struct ChannelBindingOutcome {
    std::optional<QString> binding;
    QString refusal;
};

// The rules of binding a picked channel to a widget: charts and journal
// tables take only journalled Modbus channels; a Modbus channel binds as
// ["~" when aliased] + connection name + "_" + name; constants bind by name to
// labels only, and only without alias; virtual channels cannot be picked.
ChannelBindingOutcome channelBindingFor(const WidgetRecord& widget, const ChannelTreeNode& node,
                                        const ChannelRecord& channel);

// Whether the channel is kept in the journal (a delta other than 0, or a timeout).
bool isJournalled(const ChannelRecord& channel);
