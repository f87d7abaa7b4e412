/*
 * Checks a channel tree for duplicate channel names, missing periods and missing register types,
 * and gathers the aliased channels and the aliased constant names. TreeChecker walks the nodes
 * depth first: walkChildren is the entry point, and visit examines each Modbus or virtual channel
 * node and hands any other node back to walkChildren. The result and the two key sets belong to
 * one checker and last for the whole walk. collectConstants walks the decoded JSON form instead.
 * Both walks stop descending past maxWalkDepth levels.
 */
#include "channelcheck.h"

#include "channelsfile.h"

#include <QSet>

namespace {

// Caps the recursion of both walks; nodes deeper than this are not examined and add no entries.
constexpr int maxWalkDepth = 1000;

class TreeChecker {
public:
    // The root is walked at depth 0 and is never visited itself; its children are visited at depth
    // 1. A node without a children list adds nothing.
    void walkChildren(const ChannelTreeNode& node, int depth)
    {
        if (!node.children || depth > maxWalkDepth)
            return;
        for (const auto& child : *node.children)
            visit(*child, depth + 1);
    }

    // Filled during the walk and moved out by checkChannelTree.
    ChannelCheckResult result;

private:
    // A Modbus or virtual node with a record is a leaf here and is never descended into; one
    // without a record is walked like a folder.
    void visit(const ChannelTreeNode& node, int depth)
    {
        const bool checked =
            node.nodeType == NodeType::ModbusChannel || node.nodeType == NodeType::VirtualChannel;
        if (!checked || !node.channel) {
            walkChildren(node, depth);
            return;
        }
        const ChannelRecord& record = *node.channel;
        const QString channelName = node.channelName.value_or(QString());
        QString key;
        // Aliased channels must be unique in the whole project by alias + name; others only per
        // connection. Example: alias "A", name "x" gives key "Ax"; a second node with "Ax" adds
        // its channelName to the alias report and is not added to aliasedChannels, so the first
        // record met wins.
        if (!record.alias.isEmpty()) {
            key = record.alias + record.name;
            if (claim(m_aliasKeys, key))
                result.aliasedChannels.push_back({key, node.channel});
            else
                result.report.duplicatedChannelNamesInAlias += channelName + QLatin1Char(' ');
        } else {
            // Example: connection "c1", channel "t" gives key "c1t"; a duplicate is reported as
            // "c1+t ".
            const QString connectionName = node.connectionName.value_or(QString());
            key = connectionName + channelName;
            if (!claim(m_connectionKeys, key))
                result.report.duplicatedChannelNames +=
                    connectionName + QLatin1Char('+') + channelName + QLatin1Char(' ');
        }
        // Runs for every checked channel, duplicates included, and reports by key, so one key may
        // appear more than once.
        if (!record.period)
            result.report.emptyPeriods += key + QLatin1Char(' ');
        // Only Modbus records need a type; virtual ones are not checked for it.
        if (record.kind() == ChannelKind::Modbus && !record.type)
            result.report.notDefinedTypes += key + QLatin1Char(' ');
    }

    // True for the first claim of a key, which it records; false for every repeat.
    static bool claim(QSet<QString>& keys, const QString& key)
    {
        if (keys.contains(key))
            return false;
        keys.insert(key);
        return true;
    }

    QSet<QString> m_aliasKeys;
    QSet<QString> m_connectionKeys;
};

// Null when the value is not an object or lacks the key; otherwise points into the object, valid
// while it lives.
const Json* member(const Json& object, const char* key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A missing or non-string member reads as the empty text, so it never matches a node type or
// counts as an alias.
QString stringMember(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    return value && value->is_string() ? fromUtf8(value->get<std::string>()) : QString();
}

// Constant channels are leaves; any other child is descended into. A constant counts only when its
// channel has a non-empty string alias and a string name; seen keeps the first occurrence's place.
void collectConstants(const Json& object, QStringList& names, QSet<QString>& seen, int depth)
{
    const Json* children = member(object, "children");
    if (!children || !children->is_array() || depth > maxWalkDepth)
        return;
    for (const Json& child : *children) {
        if (stringMember(child, "nodeType") != QLatin1String("constantChannel")) {
            collectConstants(child, names, seen, depth + 1);
            continue;
        }
        const Json* channel = member(child, "channel");
        if (!channel || stringMember(*channel, "alias").isEmpty())
            continue;
        const Json* name = member(*channel, "name");
        if (!name || !name->is_string())
            continue;
        const QString text = fromUtf8(name->get<std::string>());
        if (!seen.contains(text)) {
            seen.insert(text);
            names.append(text);
        }
    }
}

} // namespace

// True when any of the four lists holds an entry.
bool ChannelCheckReport::hasErrors() const
{
    return !duplicatedChannelNames.isEmpty() || !duplicatedChannelNamesInAlias.isEmpty() ||
           !emptyPeriods.isEmpty() || !notDefinedTypes.isEmpty();
}

QList<ChannelCheckPart> channelCheckParts(const ChannelCheckReport& report)
{
    return {{QStringLiteral("duplicatedChannelNames"), report.duplicatedChannelNames},
            {QStringLiteral("duplicatedChannelNamesInAlias"), report.duplicatedChannelNamesInAlias},
            {QStringLiteral("emptyPeriods"), report.emptyPeriods},
            {QStringLiteral("notDefinedTypes"), report.notDefinedTypes}};
}

// Example: only emptyPeriods set to "k1 k2 " gives "mdb check errors: emptyPeriods: k1 k2";
// several lists are joined with "; ". With no errors the result is the title and one trailing
// blank.
QString channelCheckMessage(const ChannelCheckReport& report)
{
    QStringList parts;
    for (const auto& [name, text] : channelCheckParts(report))
        if (!text.isEmpty())
            parts << name + QStringLiteral(": ") + text.trimmed();
    return channelCheckTitle() + QLatin1Char(' ') + parts.join(QStringLiteral("; "));
}

ChannelCheckResult checkChannelTree(const ChannelTreeNode& root)
{
    TreeChecker checker;
    checker.walkChildren(root, 0);
    return std::move(checker.result);
}

QStringList collectAliasedConstantNames(const Json& object)
{
    QStringList names;
    QSet<QString> seen;
    collectConstants(object, names, seen, 0);
    return names;
}

// Converts the tree to its stored form first, so both overloads read the same fields.
QStringList collectAliasedConstantNames(const ChannelTreeNode& root)
{
    return collectAliasedConstantNames(channelTreeToJson(root));
}
