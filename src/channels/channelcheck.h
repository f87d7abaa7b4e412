#pragma once

#include "channeltreenode.h"

#include "model/jsonio.h"

#include <QStringList>

#include <vector>

// What the whole-tree check found; each text is a run of entries, every entry
// followed by one blank.
struct ChannelCheckReport {
    QString duplicatedChannelNames;        // connection name + "+" + channel name
    QString duplicatedChannelNamesInAlias; // the node's channelName
    QString emptyPeriods;                  // check keys
    QString notDefinedTypes;               // check keys

    bool hasErrors() const;
};

// One list of a report, named as the check names it ("emptyPeriods").
struct ChannelCheckPart {
    QString name;
    QString text;
};
// The four lists in the report's order, empty ones too.
QList<ChannelCheckPart> channelCheckParts(const ChannelCheckReport& report);
inline QString channelCheckTitle()
{
    return QStringLiteral("mdb check errors:");
}
// The title and the lists that hold entries, on one line for the message bar.
QString channelCheckMessage(const ChannelCheckReport& report);

// One aliased channel: its key (alias + name, no separator) and its record.
struct AliasedChannel {
    QString key;
    ChannelRecordPtr record;
};
// In the order the walk meets them; each key once, with the first record met.
using AliasedChannels = std::vector<AliasedChannel>;

struct ChannelCheckResult {
    ChannelCheckReport report;
    // Filled also when the report has errors; becomes the open project's map.
    AliasedChannels aliasedChannels;
};

// Checks the Modbus and virtual channels under the root, depth first:
// names unique per connection, aliased names unique in the project, a period
// on every one, a register region on every Modbus channel.
ChannelCheckResult checkChannelTree(const ChannelTreeNode& root);

// The names of aliased constant channels in a decoded tree object, depth
// first, each once. Members of unexpected types are passed over.
QStringList collectAliasedConstantNames(const Json& object);
// The same over a tree, through its stored form.
QStringList collectAliasedConstantNames(const ChannelTreeNode& root);
