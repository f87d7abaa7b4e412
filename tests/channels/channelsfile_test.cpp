/*
 * Tests writing and reading the channel tree file. The writer must reproduce stored reference
 * files byte for byte, and the reader must accept them, rebuild kinds, values and fresh keys, fill
 * defaults and coerce partial nodes, and refuse malformed ones with an error naming the node and
 * its place. Helpers locate the test data, read whole files, encode trees and decode-then-read
 * text into a Result. plantTree builds one node of every kind through the factory functions
 * editing uses. The last tests feed deep, truncated, randomly edited and mistyped input to show
 * the reader answers with a tree or an error.
 */
#include "channels/channelsfile.h"
#include "channels/channeltreenodefactory.h"

#include "support/nestedfolders.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// HMI_TEST_DATA is a build-time macro naming the test data folder; the file name is appended under
// its channels subfolder.
QString dataPath(const char* name)
{
    return QStringLiteral(HMI_TEST_DATA "/channels/") + QString::fromUtf8(name);
}

// A failed open is recorded as a test failure but still returns empty bytes, so the following
// comparison fails instead of the test stopping here.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// On an encoding failure the error is recorded and empty bytes come back, so a comparison with a
// reference file fails rather than dereferencing an error.
QByteArray encoded(const ChannelTreeNode& root)
{
    auto bytes = encodeJson(channelTreeToJson(root));
    EXPECT_TRUE(bytes.ok()) << bytes.error().toStdString();
    return bytes ? *bytes : QByteArray();
}

// A decode error is passed through as the failure, so callers meet JSON syntax errors and tree
// errors through the same Result.
Result<ChannelTreeNodePtr> readText(const char* text, ChannelCounters& counters)
{
    auto json = decodeJson(QByteArray(text));
    if (!json)
        return Result<ChannelTreeNodePtr>::failure(json.error());
    return readChannelTree(*json, counters);
}

// Gives nullptr on failure after recording it, so callers must check before use.
ChannelTreeNodePtr readOk(const char* text, ChannelCounters& counters)
{
    auto node = readText(text, counters);
    EXPECT_TRUE(node.ok()) << text << "\n" << node.error().toStdString();
    return node ? *node : nullptr;
}

// The tree of plant.mdb, built the way the editor builds it.
ChannelTreeNodePtr plantTree(ChannelCounters& counters)
{
    // The new project tree puts the constants group at child 0 and the virtual-channels group at
    // child 1; the Plant folder added next becomes child 2, which ReadKeepsKindsAndValues reaches
    // by index.
    auto root = newProjectChannelTree(counters);
    auto constants = root->children->at(0);
    auto virtuals = root->children->at(1);
    auto plant = addFolderNode(counters, *root, QStringLiteral("Plant"));
    auto connection = addConnectionNode(counters, *plant, QStringLiteral("PLC 1"));
    connection->connectionIP = QStringLiteral("192.168.0.10");
    auto calc = addFolderNode(counters, *virtuals, QStringLiteral("Calc"), NodeType::VirtualChannels);
    // The non-ASCII folder name checks that UTF-8 text survives writing and reading.
    auto pumps = addConnectionFolderNode(counters, *connection, QStringLiteral("Насосы"));

    // textValue exists only on ConstantChannel, so the record is cast to reach it.
    auto pi = addConstantChannelNode(counters, *constants);
    auto piRecord = std::static_pointer_cast<ConstantChannel>(pi->channel);
    piRecord->name = QStringLiteral("Pi");
    piRecord->alias = QStringLiteral("k");
    piRecord->textValue = QStringLiteral("3.14");
    pi->channelName = QStringLiteral("Pi");

    auto flow = addVirtualChannelNode(counters, *calc);
    // Every optional field of the virtual channel is set, so the reference file holds each member
    // the writer emits for that kind.
    auto& f = *flow->channel;
    f.name = QStringLiteral("Flow total");
    f.period = 2000;
    f.fractionSize = 2;
    f.displayMode = 5;
    f.readFormula = QStringLiteral("val*10");
    f.writeFormula = QStringLiteral("val/10");
    f.journalDelta = 5.0;
    f.journalTimeout = QStringLiteral("1 min");
    f.dangerFormula = QStringLiteral("val>100");
    f.checkDangerPeriod = 1000;
    f.dangerSound = QStringLiteral("/home/op/sounds/flow.wav");
    f.dangerSoundPause = 0;
    flow->channelName = f.name;

    auto pump = addModbusChannelNode(counters, *pumps);
    auto& p = static_cast<ModbusChannel&>(*pump->channel);
    // The quoted name and the backslashes in the sound path exercise string escaping; the address
    // and pause are read back exactly in ReadKeepsKindsAndValues.
    p.name = QStringLiteral("Pump \"A\"");
    p.alias = QStringLiteral("p1");
    p.period = 500;
    p.address = 65535;
    p.type = 3;
    p.fractionSize = 1;
    p.displayMode = 2;
    p.readFormula = QStringLiteral("val/100");
    p.writeFormula = QStringLiteral("val*100");
    p.journalDelta = 0.5;
    p.journalTimeout = QStringLiteral("1 sec");
    p.dangerFormula = QStringLiteral("val>=90");
    p.checkDangerPeriod = 10000;
    p.dangerSound = QStringLiteral("C:\\Sounds\\pump alarm.mp3");
    p.dangerSoundPause = 60000;
    pump->channelName = p.name;

    // A Modbus channel with only its name changed, directly under the connection, shows how the
    // factory defaults are written.
    auto plain = addModbusChannelNode(counters, *connection);
    plain->channel->name = QStringLiteral("Modbus Channel 9");
    plain->channelName = plain->channel->name;
    return root;
}

// The writer's output for a fresh project must match newproject.mdb byte for byte; an empty
// returned string means success.
TEST(ChannelsFile, NewProjectTreeIsWrittenAsTheGoldenFile)
{
    ChannelCounters counters;
    const auto root = newProjectChannelTree(counters);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Plant.mdb"));
    ASSERT_EQ(writeChannelsFile(path, *root), QString());
    EXPECT_EQ(fileBytes(path), fileBytes(dataPath("newproject.mdb")));
}

// Compares encoded bytes only, without writing a file, against plant.mdb.
TEST(ChannelsFile, EveryKindOfNodeIsWrittenAsTheGoldenFile)
{
    ChannelCounters counters;
    EXPECT_EQ(encoded(*plantTree(counters)), fileBytes(dataPath("plant.mdb")));
}

// Reading a reference file and encoding the tree must give back the same bytes. Keys are handed
// out from the counter, so the root key is at least 500; the id counter ends at 8 or 4, not the 77
// it started at, so it is taken from the file's ids.
TEST(ChannelsFile, ReadThenWriteGivesTheSameBytesAndNewKeys)
{
    for (const char* name : {"newproject.mdb", "plant.mdb"}) {
        ChannelCounters counters;
        counters.nodeKeyCounter = 500;
        counters.nodeIdCounter = 77;
        auto root = readChannelsFile(dataPath(name), counters);
        ASSERT_TRUE(root.ok()) << root.error().toStdString();
        EXPECT_EQ(encoded(**root), fileBytes(dataPath(name))) << name;
        EXPECT_GE((*root)->key, 500);
        EXPECT_EQ(counters.nodeIdCounter, QByteArray(name) == "plant.mdb" ? 8 : 4);
    }
}

TEST(ChannelsFile, ReadKeepsKindsAndValues)
{
    ChannelCounters counters;
    auto root = readChannelsFile(dataPath("plant.mdb"), counters);
    ASSERT_TRUE(root.ok());
    // Child 2 is the Plant folder after the two groups; the pump sits inside the connection folder
    // under PLC 1.
    const auto plant = (*root)->children->at(2);
    const auto connection = plant->children->at(0);
    const auto pump = connection->children->at(0)->children->at(0);
    ASSERT_EQ(pump->channel->kind(), ChannelKind::Modbus);
    const auto& p = static_cast<const ModbusChannel&>(*pump->channel);
    EXPECT_EQ(p.address, 65535);
    EXPECT_EQ(p.type, 3);
    EXPECT_EQ(p.journalDelta, 0.5);
    EXPECT_EQ(p.dangerSoundPause, 60000);
    EXPECT_EQ(p.dangerSound, "C:\\Sounds\\pump alarm.mp3");
    EXPECT_EQ(pump->connectionName, "PLC 1");
    EXPECT_EQ(connection->children->at(0)->folderName, "Насосы");
    EXPECT_EQ((*root)->children->at(0)->children->at(0)->channel->kind(), ChannelKind::Constant);
    EXPECT_EQ((*root)->children->at(1)->children->at(0)->children->at(0)->channel->kind(),
              ChannelKind::Virtual);

    // Every node must get a distinct key; the eleven are the root, two groups, Plant, PLC 1, Calc,
    // the connection folder and the four channels.
    QSet<qint64> keys;
    std::function<void(const ChannelTreeNode&)> walk = [&](const ChannelTreeNode& n) {
        EXPECT_FALSE(keys.contains(n.key));
        keys.insert(n.key);
        if (n.children)
            for (const auto& c : *n.children)
                walk(*c);
    };
    walk(**root);
    EXPECT_EQ(keys.size(), 11);
}

// The written channelName is the label "a~X", while reading rebuilds channelName from the record's
// plain name, so the label never comes back as the name.
TEST(ChannelsFile, EditedLabelIsWrittenAndReadBackAsThePlainName)
{
    ChannelCounters counters;
    auto root = newProjectChannelTree(counters);
    auto connection = addConnectionNode(counters, *root, QStringLiteral("c"));
    auto channel = addModbusChannelNode(counters, *connection);
    channel->channel->name = QStringLiteral("X");
    channel->channel->alias = QStringLiteral("a");
    channel->channelName = channelLabel(*channel->channel);
    const Json json = channelTreeToJson(*root);
    EXPECT_EQ(json["children"][2]["children"][0]["channelName"], "a~X");
    auto back = readChannelTree(json, counters);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ((*back)->children->at(2)->children->at(0)->channelName, "X");
}

TEST(ChannelsFile, NonFiniteJournalDeltaIsNeverWritten)
{
    // Infinity of each sign and NaN must leave journalDelta out of the file, so the file still
    // reads and the field comes back empty.
    for (double bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
        ChannelCounters counters;
        auto root = newProjectChannelTree(counters);
        auto channel = addVirtualChannelNode(counters, *root->children->at(1));
        channel->channel->journalDelta = bad;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.mdb"));
        ASSERT_EQ(writeChannelsFile(path, *root), QString());
        EXPECT_FALSE(fileBytes(path).contains("journalDelta"));
        auto back = readChannelsFile(path, counters);
        ASSERT_TRUE(back.ok()) << back.error().toStdString();
        EXPECT_FALSE((*back)->children->at(1)->children->at(0)->channel->journalDelta);
    }
}

TEST(ChannelsFile, ConstantIsWrittenWithTypeAndTextValueOnly)
{
    ChannelCounters counters;
    auto root = newProjectChannelTree(counters);
    auto constant = addConstantChannelNode(counters, *root->children->at(0));
    // The period is set only to show the constant writer leaves it out; the dump has exactly four
    // members in this order.
    constant->channel->period = 5; // never stored for a constant
    const Json object = channelRecordToJson(*constant->channel);
    EXPECT_EQ(object.dump(), R"({"name":"Constant Channel 5","alias":"","type":10,"textValue":""})");
}

// Reader fallbacks: each file text reads, and the check looks at the result.
struct FallbackCase {
    const char* what;
    const char* text;
    std::function<void(const ChannelTreeNode&, const ChannelCounters&)> check;
};

TEST(ChannelsFile, ReaderFallbacks)
{
    // The cases cover defaults, coercion of an unknown or missing type, members ignored for a
    // kind, and how the id counter follows the largest id read, including a childless folder with
    // id 12 ahead of a smaller id 4.
    const FallbackCase cases[] = {
        {"bare connection", R"({"nodeType":"connection","id":5,"parentIdPath":[1],"connectionName":"c"})",
         [](const ChannelTreeNode& n, const ChannelCounters&) {
             // A connection with only a name gets the default IP, port 502 and a reconnect pause
             // of 3000.
             EXPECT_EQ(n.nodeType, NodeType::Connection);
             EXPECT_EQ(n.connectionIP, "0.0.0.0");
             EXPECT_EQ(n.connectionPort, 502);
             EXPECT_EQ(n.reconnectPause, 3000);
         }},
        {"unknown type",
         R"({"nodeType":"Folder","id":9,"parentIdPath":[1,2],"folderName":"x",
            "children":[{"nodeType":"folder","id":3,"parentIdPath":[9],"folderName":"in"}]})",
         [](const ChannelTreeNode& n, const ChannelCounters& c) {
             // An unrecognised nodeType, here "Folder" with a capital, makes the node a root named
             // "Root" with no parent path, yet its id and children are kept and the counter rises
             // to 9.
             EXPECT_EQ(n.nodeType, NodeType::Root);
             EXPECT_EQ(n.folderName, "Root");
             EXPECT_TRUE(n.parentIdPath.isEmpty());
             EXPECT_EQ(n.id, 9);
             ASSERT_EQ(n.children->size(), 1);
             EXPECT_EQ(n.children->at(0)->folderName, "in");
             EXPECT_EQ(c.nodeIdCounter, 9);
         }},
        {"no type, no id", R"({"children":[]})",
         [](const ChannelTreeNode& n, const ChannelCounters&) {
             // With neither type nor id the node is still read as a root, and its id stays empty.
             EXPECT_EQ(n.nodeType, NodeType::Root);
             EXPECT_EQ(n.folderName, "Root");
             EXPECT_FALSE(n.id);
         }},
        {"folder named Constants",
         R"({"nodeType":"folder","id":2,"parentIdPath":[1],"folderName":"Constants"})",
         [](const ChannelTreeNode& n, const ChannelCounters&) {
             // A plain folder named "Constants" is read as the constants group, with no connection
             // name given to it.
             EXPECT_EQ(n.nodeType, NodeType::Constants);
             EXPECT_EQ(n.connectionName, "");
         }},
        {"constant type forced",
         R"({"nodeType":"constantChannel","parentIdPath":[1,2],"channel":
            {"name":"k","alias":"a","type":3,"fractionSize":4,"textValue":"v"}})",
         [](const ChannelTreeNode& n, const ChannelCounters&) {
             // A constant is forced to type 10 and fraction size 0 whatever the file says.
             EXPECT_EQ(n.channel->type, 10);
             EXPECT_EQ(n.channel->fractionSize, 0);
             EXPECT_EQ(static_cast<const ConstantChannel&>(*n.channel).textValue, "v");
             EXPECT_EQ(n.connectionName, "");
         }},
        {"virtual address and type not read",
         R"({"nodeType":"Virtual channel","parentIdPath":[1,3],"connectionName":"zz","channel":
            {"name":"v","alias":"","address":4,"type":3,"period":200}})",
         [](const ChannelTreeNode& n, const ChannelCounters&) {
             // A virtual channel drops address and type, keeps its period, defaults display mode
             // to 1, and loses the connection name written on it.
             const auto& v = static_cast<const VirtualChannel&>(*n.channel);
             EXPECT_FALSE(v.address);
             EXPECT_FALSE(v.type);
             EXPECT_EQ(v.period, 200);
             EXPECT_EQ(v.displayMode, 1);
             EXPECT_EQ(n.connectionName, "");
         }},
        {"channel children ignored, channelName not used, alias defaults",
         R"({"nodeType":"Modbus channel","parentIdPath":[1,5],"connectionName":"c","channelName":"other",
            "children":7,"id":40,"channel":{"name":"m","journalDelta":5,"extra":[1]},"extra":null})",
         [](const ChannelTreeNode& n, const ChannelCounters& c) {
             // A channel node keeps no children even when given a non-list, rebuilds channelName
             // from the record, defaults alias to empty, ignores unknown members, and drops its id
             // while still counting it.
             EXPECT_FALSE(n.children);
             EXPECT_EQ(n.channelName, "m");
             EXPECT_EQ(n.channel->alias, "");
             EXPECT_EQ(n.channel->journalDelta, 5.0);
             EXPECT_FALSE(n.id);
             EXPECT_EQ(c.nodeIdCounter, 40);
         }},
        {"empty folder with the largest id",
         R"({"nodeType":"root","id":1,"parentIdPath":[],"folderName":"root","children":[
            {"nodeType":"folder","id":12,"parentIdPath":[1],"folderName":"a"},
            {"nodeType":"folder","id":4,"parentIdPath":[1],"folderName":"b","children":[]}]})",
         [](const ChannelTreeNode& n, const ChannelCounters& c) { EXPECT_EQ(c.nodeIdCounter, 12); }},
        {"smallest 64-bit integer",
         R"({"nodeType":"Modbus channel","parentIdPath":[-9223372036854775808],"channel":
            {"name":"m","alias":"","period":9223372036854775807}})",
         [](const ChannelTreeNode& n, const ChannelCounters&) {
             // Both 64-bit extremes read exactly; with no connectionName member the field stays
             // unset.
             EXPECT_EQ(n.parentIdPath.at(0), std::numeric_limits<qint64>::min());
             EXPECT_EQ(n.channel->period, std::numeric_limits<qint64>::max());
             EXPECT_FALSE(n.connectionName);
         }},
    };
    // Fresh counters per case keep the counter checks to that text's ids; a failed read is already
    // recorded by readOk and skips the check.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelCounters counters;
        const auto node = readOk(c.text, counters);
        if (node)
            c.check(*node, counters);
    }
}

struct FailureCase {
    const char* text;
    const char* expected; // part of the error text
};

TEST(ChannelsFile, ReaderFailuresNameTheNode)
{
    // Each error must contain the member and what is wrong with it, then the node's type and name
    // where present, then "at the top" or a path such as /children/1. Integers written as strings
    // or with a fraction are refused, and values beyond the signed 64-bit range fail instead of
    // wrapping.
    const FailureCase cases[] = {
        {R"({"nodeType":"folder","id":4,"folderName":"F"})",
         R"("parentIdPath" is missing in node "folder" "F")"},
        {R"({"nodeType":"root","id":1,"parentIdPath":[]})", R"("folderName" is missing in node "root")"},
        {R"({"nodeType":"connection","id":1,"connectionName":"c"})", R"("parentIdPath" is missing)"},
        {R"({"nodeType":"Modbus channel","parentIdPath":[1]})", R"("channel" is missing)"},
        {R"({"nodeType":"Modbus channel","parentIdPath":[1],"channel":[]})",
         R"("channel" must be an object)"},
        {R"({"nodeType":"constantChannel","parentIdPath":[1],"channel":{"name":"k","alias":""}})",
         R"("textValue" is missing in the channel of node "constantChannel" "k" at the top)"},
        {R"({"nodeType":"Virtual channel","parentIdPath":[1],"channel":{"alias":""}})",
         R"("name" is missing)"},
        {R"({"nodeType":"folder","id":"4","parentIdPath":[1],"folderName":"F"})",
         R"("id" must be an integer)"},
        {R"({"nodeType":"folder","id":4.0,"parentIdPath":[1],"folderName":"F"})",
         R"("id" must be an integer)"},
        {R"({"nodeType":"folder","id":4,"parentIdPath":[1,"2"],"folderName":"F"})",
         R"("parentIdPath" must be an integer)"},
        {R"({"nodeType":"folder","id":4,"parentIdPath":1,"folderName":"F"})",
         R"("parentIdPath" must be a list of integers)"},
        {R"({"nodeType":"folder","id":4,"parentIdPath":[1],"folderName":null})",
         R"("folderName" must be a string)"},
        {R"({"nodeType":5,"id":4,"parentIdPath":[1],"folderName":"F"})", R"("nodeType" must be a string)"},
        {R"({"nodeType":"connection","id":4,"parentIdPath":[1],"connectionIP":7})",
         R"("connectionIP" must be a string)"},
        {R"({"nodeType":"connection","id":4,"parentIdPath":[1],"connectionPort":502.5})",
         R"("connectionPort" must be an integer)"},
        {R"({"nodeType":"Modbus channel","parentIdPath":[1],"channel":{"name":"P","alias":"",
            "period":18446744073709551615}})",
         R"("period" is outside the 64-bit integer range in the channel of node "Modbus channel" "P")"},
        {R"({"nodeType":"Modbus channel","parentIdPath":[1],"channel":{"name":"P","period":9223372036854775808}})",
         "outside the 64-bit integer range"},
        {R"({"nodeType":"Modbus channel","parentIdPath":[1],"channel":{"name":"P","address":100000000000000000000}})",
         R"("address" is outside the 64-bit integer range)"},
        {R"({"nodeType":"folder","id":-9223372036854775809,"parentIdPath":[1],"folderName":"F"})",
         R"("id" is outside the 64-bit integer range)"},
        {R"({"nodeType":"Virtual channel","parentIdPath":[1],"channel":{"name":"v","journalDelta":"0.5"}})",
         R"("journalDelta" must be a number)"},
        {R"({"nodeType":"Virtual channel","parentIdPath":[1],"channel":{"name":"v","dangerSound":false}})",
         R"("dangerSound" must be a string)"},
        {R"({"nodeType":"root","id":1,"parentIdPath":[],"folderName":"r","children":{}})",
         R"("children" must be a list of nodes)"},
        {R"({"nodeType":"root","id":1,"parentIdPath":[],"folderName":"r","children":[{"nodeType":"folder",
            "id":2,"parentIdPath":[1],"folderName":"ok"},{"nodeType":"connection","id":3,
            "connectionName":"PLC"}]})",
         R"("parentIdPath" is missing in node "connection" "PLC" at /children/1)"},
        {R"({"nodeType":"root","id":1,"parentIdPath":[],"folderName":"r","children":[3]})",
         "the node at /children/0 is not an object"},
        {R"([1,2])", "the node at the top is not an object"},
    };
    // Only containment of the fragment is checked, so wording around it may vary.
    for (const auto& c : cases) {
        ChannelCounters counters;
        const auto result = readText(c.text, counters);
        ASSERT_FALSE(result.ok()) << c.text;
        EXPECT_TRUE(result.error().contains(QString::fromUtf8(c.expected)))
            << c.text << "\n  got: " << result.error().toStdString();
    }
}

TEST(ChannelsFile, TooDeepTreeFailsInsteadOfCrashing)
{
    // nestedFolders builds folders 5000 deep; the reader must stop with a depth error rather than
    // recurse without bound.
    const std::string text = nestedFolders(5000);
    ChannelCounters counters;
    const auto result = readText(text.c_str(), counters);
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.error().contains("nested more than"));
}

// A deep node's place is named by its start and its end: the message of a
// refused file stays short enough to read whatever the depth.
TEST(ChannelsFile, DeepPlacesInMessagesKeepTheirStartAndEnd)
{
    // Depths past 1000 fail on the depth limit and shallower ones on their innermost node; every
    // message must stay under 250 characters.
    const struct {
        int depth;
        std::string innermost;
        const char* reason;
    } cases[] = {
        {1200, "{}", "nested more than 1000 levels deep at "},
        {900, "7", "is not an object"},
        {900, R"({"nodeType":"folder","id":2,"parentIdPath":[]})", "\"folderName\" is missing"},
        {3, R"({"nodeType":"folder","id":2,"parentIdPath":[]})", "at /children/0/children/0/children/0"},
    };
    for (const auto& c : cases) {
        ChannelCounters counters;
        const auto result = readText(nestedFolders(c.depth, c.innermost).c_str(), counters);
        ASSERT_FALSE(result.ok()) << c.depth;
        const QString message = result.error();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason))) << message.toStdString();
        EXPECT_LT(message.size(), 250) << message.toStdString();
        // Past ten levels the path is shortened with an ellipsis between its first and last parts;
        // the depth-3 case shows a short path given in full.
        if (c.depth > 10) {
            EXPECT_TRUE(message.contains(QStringLiteral("at /children/0/children/0/children/0")))
                << message.toStdString();
            EXPECT_TRUE(message.contains(QStringLiteral("/children/0…/children/0"))) << message.toStdString();
        }
    }
}

TEST(ChannelsFile, FailedFileReadNamesTheFileAndKeepsTheIdCounter)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.mdb"));
    // The node lacks parentIdPath though it carries id 99, so the read fails; the counter must
    // still be 17, so it changes only when the whole read succeeds.
    ASSERT_EQ(writeWholeFile(path, R"({"nodeType":"folder","id":99,"folderName":"F"})"), QString());
    ChannelCounters counters;
    counters.nodeIdCounter = 17;
    const auto result = readChannelsFile(path, counters);
    ASSERT_FALSE(result.ok());
    // Errors from a file begin with its path.
    EXPECT_TRUE(result.error().startsWith(path));
    EXPECT_EQ(counters.nodeIdCounter, 17);

    const auto missing = readChannelsFile(dir.filePath(QStringLiteral("none.mdb")), counters);
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error().contains(QStringLiteral("none.mdb")));

    // A root whose id is the largest 64-bit value is refused because the next id would overflow,
    // again leaving the counter at 17.
    ASSERT_EQ(writeWholeFile(path, R"({"nodeType":"root","id":9223372036854775807,"parentIdPath":[],
        "folderName":"r"})"),
              QString());
    EXPECT_FALSE(readChannelsFile(path, counters).ok()) << "the next id would overflow";
    EXPECT_EQ(counters.nodeIdCounter, 17);
}

TEST(ChannelsFile, WriteFailureIsReported)
{
    ChannelCounters counters;
    QTemporaryDir dir;
    // A path through folders that do not exist cannot be opened, and the writer reports it as a
    // non-empty message instead of the empty success string.
    const QString error = writeChannelsFile(dir.filePath(QStringLiteral("no/such/dir/x.mdb")),
                                            *newProjectChannelTree(counters));
    EXPECT_FALSE(error.isEmpty());
}

// Random damage to a real file: the reader must answer with a tree or an
// error, never crash or hang; a tree it gives must write again.
TEST(ChannelsFile, DamagedFilesNeverCrashTheReader)
{
    // The fixed seed makes the random edits the same on each run.
    const QByteArray original = fileBytes(dataPath("plant.mdb"));
    QRandomGenerator random(20240611);
    // Bytes that are not valid JSON are skipped; a tree that reads must encode again, and a
    // refusal must carry a message.
    auto tryRead = [](const QByteArray& bytes) {
        auto json = decodeJson(bytes);
        if (!json)
            return;
        ChannelCounters counters;
        auto root = readChannelTree(*json, counters);
        if (root)
            (void)encodeJson(channelTreeToJson(**root));
        else
            EXPECT_FALSE(root.error().isEmpty());
    };
    // First every prefix at steps of three bytes, which cuts the file inside strings, numbers and
    // nesting.
    for (qsizetype n = 0; n < original.size(); n += 3)
        tryRead(original.left(n));
    // Edits draw from JSON punctuation, digits and letters of literals so that many damaged texts
    // still parse and reach the tree reader.
    const QByteArray alphabet = R"({}[]":,0123456789.-eE tnulfaseRx\)";
    for (int i = 0; i < 3000; ++i) {
        QByteArray bytes = original;
        // Each round makes one to four edits, each an overwrite of one byte, a deletion of one to
        // eight bytes, or an insertion of one byte.
        const int edits = 1 + random.bounded(4);
        for (int e = 0; e < edits; ++e) {
            const int at = random.bounded(int(bytes.size()));
            const char c = alphabet.at(random.bounded(int(alphabet.size())));
            switch (random.bounded(3)) {
            case 0:
                bytes[at] = c;
                break;
            case 1:
                bytes.remove(at, 1 + random.bounded(8));
                break;
            default:
                bytes.insert(at, c);
            }
        }
        tryRead(bytes);
    }
}

// Structural damage: any member replaced by a value of another type.
TEST(ChannelsFile, MistypedMembersNeverCrashTheReader)
{
    const Json original = *decodeJson(fileBytes(dataPath("plant.mdb")));
    // One value of every JSON kind, plus the largest unsigned 64-bit number, a huge double, a
    // string equal to a node type and an object shaped like a node.
    const Json replacements[] = {nullptr,
                                 true,
                                 -1,
                                 0,
                                 Json(std::numeric_limits<std::uint64_t>::max()),
                                 1e300,
                                 "",
                                 "root",
                                 Json::array(),
                                 Json::array({"x"}),
                                 Json::object(),
                                 Json::object({{"nodeType", 1}})};
    std::vector<Json::json_pointer> pointers;
    // Collects a pointer to every value, the document itself first, so each member and list
    // element is replaced in turn, the whole document included.
    std::function<void(const Json&, const Json::json_pointer&)> gather = [&](const Json& j,
                                                                             const Json::json_pointer& at) {
        pointers.push_back(at);
        if (j.is_object())
            for (const auto& [k, v] : j.items())
                gather(v, at / k);
        else if (j.is_array())
            for (size_t i = 0; i < j.size(); ++i)
                gather(j[i], at / i);
    };
    gather(original, Json::json_pointer());
    int failures = 0;
    for (const auto& at : pointers) {
        for (const Json& replacement : replacements) {
            Json damaged = original;
            // Each damaged copy starts from the intact document, so only one value differs at a
            // time.
            damaged[at] = replacement;
            ChannelCounters counters;
            auto root = readChannelTree(damaged, counters);
            if (!root)
                ++failures;
            else
                EXPECT_TRUE(encodeJson(channelTreeToJson(**root)).ok());
        }
    }
    // At least one replacement must be refused, so the loop is not passing only because the reader
    // accepts anything.
    EXPECT_GT(failures, 0);
}

} // namespace
