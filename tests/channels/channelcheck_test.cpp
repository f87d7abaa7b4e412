/*
 * Tests checkChannelTree and collectAliasedConstantNames against trees built through the factory
 * functions. TreeBuilder holds one ChannelCounters and a new project root, and adds connections
 * and channels with name, alias and label set in one step. Each test builds a tree, runs the
 * check, and compares the report's space-separated key lists or the aliasedChannels entries.
 * Together the tests show how keys are formed and which channels each check looks at.
 */
#include "channels/channelcheck.h"
#include "channels/channelsfile.h"
#include "channels/channeltreenodefactory.h"

#include <gtest/gtest.h>

namespace {

// A small tree builder: each channel gets a period and a type unless told not to.
class TreeBuilder {
public:
    // The root comes from newProjectChannelTree, whose child 0 is the constants group and child 1
    // the virtual-channels group; constant and virt rely on that order through at(0) and at(1).
    TreeBuilder() : root(newProjectChannelTree(counters)) {}

    // With no parent the connection goes straight under the root; pass a folder to nest it deeper.
    ChannelTreeNodePtr connection(const char* name, ChannelTreeNodePtr parent = nullptr)
    {
        return addConnectionNode(counters, parent ? *parent : *root, QString::fromUtf8(name));
    }
    // Gives the channel type 3 unless withType is false, so a test can leave the type unset and
    // make it show in notDefinedTypes.
    ChannelTreeNodePtr modbus(const ChannelTreeNodePtr& parent, const char* name, const char* alias = "",
                              bool withType = true)
    {
        auto node = addModbusChannelNode(counters, *parent);
        name_(node, name, alias);
        if (withType)
            node->channel->type = 3;
        return node;
    }
    ChannelTreeNodePtr virt(const char* name, const char* alias = "")
    {
        auto node = addVirtualChannelNode(counters, *root->children->at(1));
        name_(node, name, alias);
        return node;
    }
    ChannelTreeNodePtr constant(const char* name, const char* alias = "")
    {
        auto node = addConstantChannelNode(counters, *root->children->at(0));
        name_(node, name, alias);
        return node;
    }

    ChannelCounters counters;
    ChannelTreeNodePtr root;

private:
    // Sets name and alias, then rebuilds channelName with channelLabel so the node carries the
    // label an edit would give it; a test that sets the name alone must also set channelName
    // itself.
    static void name_(const ChannelTreeNodePtr& node, const char* name, const char* alias)
    {
        node->channel->name = QString::fromUtf8(name);
        node->channel->alias = QString::fromUtf8(alias);
        node->channelName = channelLabel(*node->channel);
    }
};

// Two constants share a name and one has no period, yet nothing is reported and nothing is
// collected, so constants stay outside the duplicate, period and alias checks.
TEST(ChannelCheck, NewTreePassesAndConstantsAreNotExamined)
{
    TreeBuilder t;
    t.constant("k");
    t.constant("k");
    auto noPeriod = t.constant("k", "a");
    noPeriod->channel->period.reset();
    const auto result = checkChannelTree(*t.root);
    EXPECT_FALSE(result.report.hasErrors());
    EXPECT_TRUE(result.aliasedChannels.empty());
}

// The factory's Modbus channel has no type, so the key "PLC" plus its generated label lands in
// notDefinedTypes with a trailing space, while its period and name pass.
TEST(ChannelCheck, NewModbusChannelLacksItsRegionType)
{
    TreeBuilder t;
    auto connection = t.connection("PLC");
    auto channel = addModbusChannelNode(t.counters, *connection);
    const auto report = checkChannelTree(*t.root).report;
    EXPECT_TRUE(report.hasErrors());
    EXPECT_EQ(report.notDefinedTypes, QStringLiteral("PLC") + *channel->channelName + " ");
    EXPECT_EQ(report.emptyPeriods, "");
    EXPECT_EQ(report.duplicatedChannelNames, "");
}

// Names clash only within one connection, so x under both A and B passes; with three x under A the
// report holds two entries, one for each repeat after the first.
TEST(ChannelCheck, DuplicatedNamesPerConnection)
{
    TreeBuilder t;
    auto a = t.connection("A");
    auto b = t.connection("B");
    t.modbus(a, "x");
    t.modbus(b, "x"); // other connection: passes
    EXPECT_FALSE(checkChannelTree(*t.root).report.hasErrors());

    t.modbus(a, "x");
    t.modbus(a, "x");
    EXPECT_EQ(checkChannelTree(*t.root).report.duplicatedChannelNames, "A+x A+x ");
}

// Keys join connection name and label with no separator, so "ab"+"c" and "a"+"bc" collide; the
// report prints the later one with a "+" between its parts.
TEST(ChannelCheck, KeysHaveNoSeparator)
{
    TreeBuilder t;
    t.modbus(t.connection("ab"), "c");
    t.modbus(t.connection("a"), "bc");
    EXPECT_EQ(checkChannelTree(*t.root).report.duplicatedChannelNames, "a+bc ");
}

// A virtual channel has no connection, so its key has an empty connection part and two unaliased
// "v" clash even in different folders, printed as "+v".
TEST(ChannelCheck, VirtualChannelsWithoutAliasClashAnywhere)
{
    TreeBuilder t;
    auto sub = addFolderNode(t.counters, *t.root->children->at(1), "f", NodeType::VirtualChannels);
    t.virt("v");
    auto other = addVirtualChannelNode(t.counters, *sub);
    other->channel->name = "v";
    other->channelName = "v";
    EXPECT_EQ(checkChannelTree(*t.root).report.duplicatedChannelNames, "+v ");
}

// Aliased channels are checked across the whole project under alias followed by name. The virtual
// "al"/"x" is met first and kept in aliasedChannels; A's and B's copies and C's "a"/"lx", whose
// key is also "alx", are reported as alias~name. The "other" alias makes a second key, so
// aliasedChannels holds two entries in walk order.
TEST(ChannelCheck, AliasedNamesAreUniqueInTheProject)
{
    TreeBuilder t;
    // The virtual-channels group comes before the connections in the walk.
    t.modbus(t.connection("A"), "x", "al");
    t.modbus(t.connection("B"), "x", "al");
    auto first = t.virt("x", "al");
    t.modbus(t.connection("C"), "lx", "a"); // "a"+"lx" is the same key
    auto distinct = t.virt("x", "other");
    const auto result = checkChannelTree(*t.root);
    EXPECT_EQ(result.report.duplicatedChannelNamesInAlias, "al~x al~x a~lx ");
    EXPECT_EQ(result.report.duplicatedChannelNames, "");
    ASSERT_EQ(result.aliasedChannels.size(), 2u);
    EXPECT_EQ(result.aliasedChannels[0].key, "alx");
    EXPECT_EQ(result.aliasedChannels[0].record, first->channel);
    EXPECT_EQ(result.aliasedChannels[1].key, "otherx");
    EXPECT_EQ(result.aliasedChannels[1].record, distinct->channel);
}

// Periods and types use one key: connection name plus label for an unaliased channel, with folders
// around the connection left out ("Cm"), and alias plus name for an aliased one ("aln"). The
// virtual channel, met first, is listed for its period but never for its type.
TEST(ChannelCheck, EmptyPeriodsAndTypesUseTheCheckKey)
{
    TreeBuilder t;
    auto folder = addFolderNode(t.counters, *t.root, "f");
    auto connection = t.connection("C", folder);
    auto inConnection = addConnectionFolderNode(t.counters, *connection, "g");
    auto deep = t.modbus(inConnection, "m", "", false);
    deep->channel->period.reset();
    auto aliased = t.modbus(connection, "n", "al", false);
    auto v = t.virt("v");
    v->channel->period.reset();
    v->channel->type.reset(); // virtual channels need no type
    const auto report = checkChannelTree(*t.root).report;
    EXPECT_EQ(report.emptyPeriods, "v Cm ");
    EXPECT_EQ(report.notDefinedTypes, "Cm aln ");
    (void)aliased;
}

// Only constants with a non-empty alias give their names, wherever they sit: the one in a folder
// named CONSTANTS inside an ordinary folder counts, the unaliased and the Modbus channel do not,
// and "k" appears once though two aliased constants carry it. The Json overload must give the same
// list from the decoded file text.
TEST(ChannelCheck, AliasedConstantNamesFromTheStoredTree)
{
    TreeBuilder t;
    t.constant("k", "a");
    t.constant("plain");
    t.constant("k", "b");
    auto folder = addFolderNode(t.counters, *t.root, "f");
    // A constant outside the group (a folder named constants) still counts.
    auto group = addFolderNode(t.counters, *folder, "CONSTANTS");
    auto deep = addConstantChannelNode(t.counters, *group);
    deep->channel->name = "z";
    deep->channel->alias = "q";
    t.modbus(t.connection("C"), "m", "al"); // not a constant
    EXPECT_EQ(collectAliasedConstantNames(*t.root), (QStringList{"k", "z"}));

    const Json decoded = *decodeJson(*encodeJson(channelTreeToJson(*t.root)));
    EXPECT_EQ(collectAliasedConstantNames(decoded), (QStringList{"k", "z"}));
}

// Wrong shapes are passed over rather than failing: a non-object root, non-list children,
// non-object entries, a missing or non-object channel, a non-string name or alias. The last call
// shows a well-formed member is still found.
TEST(ChannelCheck, AliasedConstantNamesPassOverOddMembers)
{
    const char* texts[] = {
        R"([])",
        R"({"children":5})",
        R"({"children":[1,"x",null,{"nodeType":"constantChannel"},{"nodeType":"constantChannel","channel":3},
           {"nodeType":"constantChannel","channel":{"alias":"a","name":7}},
           {"nodeType":"constantChannel","channel":{"alias":5,"name":"n"}},
           {"nodeType":"folder","children":{}}]})",
    };
    for (const char* text : texts)
        EXPECT_TRUE(collectAliasedConstantNames(*decodeJson(text)).isEmpty()) << text;
    EXPECT_EQ(collectAliasedConstantNames(*decodeJson(
                  R"({"children":[{"nodeType":"constantChannel","channel":{"alias":"a","name":"n"}}]})")),
              QStringList{"n"});
}

} // namespace
