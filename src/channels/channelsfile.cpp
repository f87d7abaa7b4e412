/*
 * Converts the channel tree to and from the JSON object of a channels file. Writing is a recursive
 * walk: channelTreeToJson emits each node's fields and nests its children and channel record,
 * leaving out every optional field that has no value. Reading goes the other way through
 * TreeReader, which walks the decoded object depth-first. Each node object is wrapped in a Members
 * that reads members with the file's types and throws ReadFailure naming the member and the node.
 * readChannelTree turns that throw into a Result, and readChannelsFile also manages the shared id
 * counter around the read.
 */
#include "channelsfile.h"

#include "channeltreenodefactory.h"

#include "model/paths.h"

#include <cmath>
#include <limits>

namespace {

// Nothing a person builds is this deep; a deeper file is refused rather than
// risking the stack.
constexpr int maxTreeDepth = 1000;

// Thrown from anywhere in the reader and caught only in readChannelTree, so one bad member stops
// the whole read with a single message.
struct ReadFailure {
    QString message;
};

// A node's place as a message shows it: a deep one keeps its start and its
// end, cut between two steps, so that the message stays readable.
QString shownPlace(const QString& where)
{
    // A place of up to 121 characters is returned whole. A longer place keeps its first and last
    // 60 characters. The head is cut back to its last "/children/" and the tail starts at its
    // first one, so neither half ends inside an index.
    constexpr qsizetype keep = 60;
    if (where.size() <= 2 * keep + 1)
        return where;
    const QLatin1String step("/children/");
    QString head = where.left(keep);
    // The test is at > 0 because a match at position 0 would empty the head.
    if (const qsizetype at = head.lastIndexOf(step); at > 0)
        head.truncate(at);
    QString tail = where.right(keep);
    if (const qsizetype at = tail.indexOf(step); at >= 0)
        tail.remove(0, at);
    return head + QChar(0x2026) + tail;
}

std::string utf8(const QString& text)
{
    return toUtf8(text);
}

// An empty optional writes no key at all, so a reader sees the member as absent rather than null.
template <class T> void putIfSet(Json& object, const char* key, const std::optional<T>& value)
{
    if (value)
        object[key] = *value;
}

// The non-template overload is the better match for QString values, which are stored as UTF-8
// std::string.
void putIfSet(Json& object, const char* key, const std::optional<QString>& value)
{
    if (value)
        object[key] = utf8(*value);
}

void putIfFinite(Json& object, const char* key, const std::optional<double>& value)
{
    if (value && std::isfinite(*value))
        object[key] = *value;
}

// Only Modbus and virtual records carry an address. Any other record yields none, so
// periodicToJson leaves the key out.
std::optional<qint64> addressOf(const ChannelRecord& record)
{
    if (auto* modbus = dynamic_cast<const ModbusChannel*>(&record))
        return modbus->address;
    if (auto* virt = dynamic_cast<const VirtualChannel*>(&record))
        return virt->address;
    return std::nullopt;
}

// Name, alias and textValue are written even when empty, because the reader requires name and
// textValue.
Json constantToJson(const ConstantChannel& record)
{
    Json object = Json::object();
    object["name"] = utf8(record.name);
    object["alias"] = utf8(record.alias);
    putIfSet(object, "type", record.type);
    object["textValue"] = utf8(record.textValue);
    return object;
}

// Serves both Modbus and virtual records. "type" is written whenever it is set, but the reader
// reads it back only for Modbus channels.
Json periodicToJson(const ChannelRecord& record)
{
    Json object = Json::object();
    object["name"] = utf8(record.name);
    object["alias"] = utf8(record.alias);
    putIfSet(object, "period", record.period);
    putIfSet(object, "address", addressOf(record));
    putIfSet(object, "type", record.type);
    putIfSet(object, "fractionSize", record.fractionSize);
    putIfSet(object, "displayMode", record.displayMode);
    putIfSet(object, "readFormula", record.readFormula);
    putIfSet(object, "writeFormula", record.writeFormula);
    putIfFinite(object, "journalDelta", record.journalDelta);
    putIfSet(object, "journalTimeout", record.journalTimeout);
    putIfSet(object, "dangerFormula", record.dangerFormula);
    putIfSet(object, "checkDangerPeriod", record.checkDangerPeriod);
    putIfSet(object, "dangerSound", record.dangerSound);
    putIfSet(object, "dangerSoundPause", record.dangerSoundPause);
    return object;
}

// The members of one stored object, read with the file's types; every failure
// names the member and the node it belongs to.
class Members {
public:
    Members(const Json& object, QString owner) : m_object(object), m_owner(std::move(owner)) {}

    const QString& owner() const { return m_owner; }
    // Returns a pointer into the object, or null when the key is absent.
    const Json* find(const char* key) const
    {
        const auto it = m_object.find(key);
        return it == m_object.end() ? nullptr : &*it;
    }
    [[noreturn]] void fail(const char* key, const QString& what) const
    {
        throw ReadFailure{QStringLiteral("\"%1\" %2 in %3").arg(QLatin1String(key), what, m_owner)};
    }

    // An absent key gives none, but a present key whose value is null or any non-string fails.
    std::optional<QString> text(const char* key) const
    {
        const Json* value = find(key);
        if (!value)
            return std::nullopt;
        if (!value->is_string())
            fail(key, QStringLiteral("must be a string"));
        return fromUtf8(value->get<std::string>());
    }
    // Only absence fails; an empty string is accepted.
    QString requiredText(const char* key) const
    {
        auto value = text(key);
        if (!value)
            fail(key, QStringLiteral("is missing"));
        return *value;
    }
    std::optional<qint64> integer(const char* key) const
    {
        const Json* value = find(key);
        if (!value)
            return std::nullopt;
        return toInteger(*value, key);
    }
    // Accepts integers as well as floats, converting both to double.
    std::optional<double> real(const char* key) const
    {
        const Json* value = find(key);
        if (!value)
            return std::nullopt;
        if (!value->is_number())
            fail(key, QStringLiteral("must be a number"));
        return value->get<double>();
    }
    // The member is required even on the root, where it is an empty list. Each element goes
    // through toInteger, so one bad element fails the whole path.
    IdPath idPath() const
    {
        const char* key = "parentIdPath";
        const Json* value = find(key);
        if (!value)
            fail(key, QStringLiteral("is missing"));
        if (!value->is_array())
            fail(key, QStringLiteral("must be a list of integers"));
        IdPath path;
        for (const Json& element : *value)
            path.append(toInteger(element, key));
        return path;
    }
    const Json& requiredObject(const char* key) const
    {
        const Json* value = find(key);
        if (!value)
            fail(key, QStringLiteral("is missing"));
        if (!value->is_object())
            fail(key, QStringLiteral("must be an object"));
        return *value;
    }

private:
    // fail never returns, so every path either returns a value or throws. For example, 1e19
    // reports the range, while 2.5 and also 3.0 report "must be an integer", because floats are
    // refused even when whole.
    qint64 toInteger(const Json& value, const char* key) const
    {
        // A positive literal is unsigned and one beyond 64 bits turns into a
        // float: both must fail here rather than wrap or round.
        if (value.is_number_unsigned()) {
            const auto u = value.get<std::uint64_t>();
            if (u > std::uint64_t(std::numeric_limits<qint64>::max()))
                fail(key, QStringLiteral("is outside the 64-bit integer range"));
            return qint64(u);
        }
        if (value.is_number_integer())
            return value.get<std::int64_t>();
        if (value.is_number_float()) {
            const double d = value.get<double>();
            if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) >= 9.2e18)
                fail(key, QStringLiteral("is outside the 64-bit integer range"));
        }
        fail(key, QStringLiteral("must be an integer"));
    }

    const Json& m_object;
    QString m_owner;
};

QString describeNode(const Json& object, const QString& where)
{
    QString type = QStringLiteral("node");
    const auto typeIt = object.find("nodeType");
    if (typeIt != object.end() && typeIt->is_string())
        type = QStringLiteral("node \"%1\"").arg(fromUtf8(typeIt->get<std::string>()));
    QString name;
    for (const char* key : {"folderName", "connectionName"}) {
        const auto it = object.find(key);
        if (it != object.end() && it->is_string() && !it->get<std::string>().empty()) {
            name = fromUtf8(it->get<std::string>());
            break;
        }
    }
    const auto channelIt = object.find("channel");
    if (channelIt != object.end() && channelIt->is_object()) {
        const auto nameIt = channelIt->find("name");
        if (nameIt != channelIt->end() && nameIt->is_string())
            name = fromUtf8(nameIt->get<std::string>());
    }
    const QString at =
        where.isEmpty() ? QStringLiteral("at the top") : QStringLiteral("at ") + shownPlace(where);
    if (name.isEmpty())
        return QStringLiteral("%1 %2").arg(type, at);
    return QStringLiteral("%1 \"%2\" %3").arg(type, name, at);
}

void readCommonChannelFields(const Members& m, ChannelRecord& record)
{
    // A channel is known by its name; the alias is optional by meaning.
    record.name = m.requiredText("name");
    record.alias = m.text("alias").value_or(QString());
}

// Reads the members that Modbus and virtual records share. Absent members stay none. "address" and
// "type" are left to the caller.
template <class Record> std::shared_ptr<Record> readPeriodicChannel(const Members& m)
{
    auto record = std::make_shared<Record>();
    readCommonChannelFields(m, *record);
    record->period = m.integer("period");
    record->fractionSize = m.integer("fractionSize");
    record->displayMode = m.integer("displayMode");
    record->readFormula = m.text("readFormula");
    record->writeFormula = m.text("writeFormula");
    record->journalDelta = m.real("journalDelta");
    record->journalTimeout = m.text("journalTimeout");
    record->dangerFormula = m.text("dangerFormula");
    record->checkDangerPeriod = m.integer("checkDangerPeriod");
    record->dangerSound = m.text("dangerSound");
    record->dangerSoundPause = m.integer("dangerSoundPause");
    return record;
}

// Holds the counters by reference. Every node takes its key before its children are read, so keys
// follow pre-order.
class TreeReader {
public:
    explicit TreeReader(ChannelCounters& counters) : m_counters(counters) {}

    // The root is read with an empty place and depth 0, so the first refused depth is 1001. The
    // order of steps matters: a non-object is refused before Members can be built on it, and the
    // id counter is raised only after the node's own members passed.
    ChannelTreeNodePtr read(const Json& object, const QString& where, int depth)
    {
        if (!object.is_object())
            throw ReadFailure{QStringLiteral("the node at %1 is not an object")
                                  .arg(where.isEmpty() ? QStringLiteral("the top") : shownPlace(where))};
        if (depth > maxTreeDepth)
            throw ReadFailure{QStringLiteral("the tree is nested more than %1 levels deep at %2")
                                  .arg(maxTreeDepth)
                                  .arg(shownPlace(where))};
        const Members m(object, describeNode(object, where));
        ChannelTreeNodePtr node = makeNode(m);
        raiseIdCounter(object);
        if (node->children)
            readChildren(m, *node, where, depth);
        return node;
    }

private:
    // A nodeType that is absent or not one of the known texts does not fail. It yields a root
    // folder named "Root" whose id comes from the file, and its children are still read. A
    // nodeType that is present but not a string fails in text().
    ChannelTreeNodePtr makeNode(const Members& m)
    {
        const auto typeText = m.text("nodeType");
        const auto type = typeText ? nodeTypeFromText(*typeText) : std::nullopt;
        if (!type)
            return createFolderNode(m.integer("id"), {}, m_counters.takeKey(), NodeType::Root,
                                    QStringLiteral("Root"));
        switch (*type) {
        case NodeType::Root:
        case NodeType::Constants:
        case NodeType::VirtualChannels:
        case NodeType::Folder:
            return readFolder(m, *type);
        case NodeType::FolderInConnection:
            return readConnectionFolder(m);
        case NodeType::Connection:
            return readConnection(m);
        case NodeType::VirtualChannel:
            return readVirtualChannel(m);
        case NodeType::ModbusChannel:
            return readModbusChannel(m);
        case NodeType::ConstantChannel:
            return readConstantChannel(m);
        }
        return nullptr;
    }

    // The members are read in this order (name, path, id), which decides which missing member is
    // reported first. The factory may still change the type from the folder name.
    ChannelTreeNodePtr readFolder(const Members& m, NodeType type)
    {
        const QString name = m.requiredText("folderName");
        IdPath path = m.idPath();
        const auto id = m.integer("id");
        return createFolderNode(id, std::move(path), m_counters.takeKey(), type, name);
    }

    ChannelTreeNodePtr readConnectionFolder(const Members& m)
    {
        auto folderName = m.text("folderName");
        auto connectionName = m.text("connectionName");
        IdPath path = m.idPath();
        const auto id = m.integer("id");
        return createConnectionFolderNode(std::move(connectionName), id, m_counters.takeKey(),
                                          std::move(path), std::move(folderName));
    }

    ChannelTreeNodePtr readConnection(const Members& m)
    {
        auto name = m.text("connectionName");
        IdPath path = m.idPath();
        const auto id = m.integer("id");
        const QString ip = m.text("connectionIP").value_or(QStringLiteral("0.0.0.0"));
        const qint64 port = m.integer("connectionPort").value_or(502);
        // A file without a pause has always meant 3000, unlike the editor's 10000.
        const qint64 pause = m.integer("reconnectPause").value_or(3000);
        return createConnectionNode(id, std::move(path), m_counters.takeKey(), std::move(name), ip, port,
                                    pause);
    }

    // The nested object lives inside the node's Json, so the returned Members stays valid for as
    // long as the node being read. Its owner reads like: the channel of node "Virtual channel"
    // "V1" at /children/1.
    Members channelMembers(const Members& node) const
    {
        return Members(node.requiredObject("channel"), QStringLiteral("the channel of ") + node.owner());
    }
    ChannelTreeNodePtr readVirtualChannel(const Members& m)
    {
        IdPath path = m.idPath();
        auto record = readPeriodicChannel<VirtualChannel>(channelMembers(m));
        return createVirtualChannelNode(m_counters, std::move(path), m_counters.takeKey(), std::move(record));
    }

    // The Modbus-only members are read after the shared ones, so a bad period is reported before a
    // bad address.
    ChannelTreeNodePtr readModbusChannel(const Members& m)
    {
        IdPath path = m.idPath();
        auto connectionName = m.text("connectionName");
        const Members c = channelMembers(m);
        auto record = readPeriodicChannel<ModbusChannel>(c);
        record->address = c.integer("address");
        record->type = c.integer("type");
        return createModbusChannelNode(m_counters, std::move(path), m_counters.takeKey(),
                                       std::move(connectionName), std::move(record));
    }

    // Only name, alias and textValue are read, and any periodic members in the object are ignored.
    ChannelTreeNodePtr readConstantChannel(const Members& m)
    {
        IdPath path = m.idPath();
        const Members c = channelMembers(m);
        auto record = std::make_shared<ConstantChannel>();
        readCommonChannelFields(c, *record);
        record->textValue = c.requiredText("textValue");
        return createConstantChannelNode(m_counters, std::move(path), m_counters.takeKey(),
                                         std::move(record));
    }

    // Lenient like describeNode: it looks at "id" on every node kind, including channels. Values
    // that are not integers or lie above the qint64 range are skipped. Negative ids never raise
    // the counter, because readChannelsFile starts it at 0.
    void raiseIdCounter(const Json& object)
    {
        const auto it = object.find("id");
        if (it == object.end() || !it->is_number_integer())
            return;
        if (it->is_number_unsigned() &&
            it->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<qint64>::max()))
            return;
        const qint64 id = it->get<std::int64_t>();
        if (id > m_counters.nodeIdCounter)
            m_counters.nodeIdCounter = id;
    }

    // A node that may hold children but has no "children" member keeps the empty list its factory
    // gave it. The place grows one step per level, for example "" to "/children/0" to
    // "/children/0/children/2".
    void readChildren(const Members& m, ChannelTreeNode& node, const QString& where, int depth)
    {
        const Json* children = m.find("children");
        if (!children)
            return;
        if (!children->is_array())
            m.fail("children", QStringLiteral("must be a list of nodes"));
        int index = 0;
        for (const Json& child : *children) {
            const QString childWhere = QStringLiteral("%1/children/%2").arg(where).arg(index++);
            node.children->append(read(child, childWhere, depth + 1));
        }
    }

    ChannelCounters& m_counters;
};

} // namespace

// Constant records have their own layout, and every other record uses the periodic one.
Json channelRecordToJson(const ChannelRecord& record)
{
    if (auto* constant = dynamic_cast<const ConstantChannel*>(&record))
        return constantToJson(*constant);
    return periodicToJson(record);
}

// The key and renameText are not written, so keys are assigned afresh when the file is read.
// parentIdPath is always written, even when empty, as the reader requires it. An empty child list
// is left out, and the factory restores it as an empty list on reading.
Json channelTreeToJson(const ChannelTreeNode& node)
{
    Json object = Json::object();
    object["nodeType"] = utf8(nodeTypeText(node.nodeType));
    putIfSet(object, "id", node.id);
    Json path = Json::array();
    for (qint64 id : node.parentIdPath)
        path.push_back(id);
    object["parentIdPath"] = std::move(path);
    putIfSet(object, "folderName", node.folderName);
    putIfSet(object, "connectionName", node.connectionName);
    putIfSet(object, "connectionIP", node.connectionIP);
    putIfSet(object, "connectionPort", node.connectionPort);
    putIfSet(object, "reconnectPause", node.reconnectPause);
    putIfSet(object, "channelName", node.channelName);
    if (node.children && !node.children->isEmpty()) {
        Json children = Json::array();
        for (const auto& child : *node.children)
            children.push_back(channelTreeToJson(*child));
        object["children"] = std::move(children);
    }
    if (node.channel)
        object["channel"] = channelRecordToJson(*node.channel);
    return object;
}

// Conversion errors thrown by the JSON library while reading members also end as a failed Result
// instead of escaping.
Result<ChannelTreeNodePtr> readChannelTree(const Json& object, ChannelCounters& counters)
{
    try {
        return TreeReader(counters).read(object, QString(), 0);
    } catch (const ReadFailure& failure) {
        return Result<ChannelTreeNodePtr>::failure(failure.message);
    } catch (const nlohmann::json::exception& e) {
        return Result<ChannelTreeNodePtr>::failure(QString::fromUtf8(e.what()));
    }
}

// A non-empty answer from checkWriteTarget refuses the path and is returned as the reason, and
// nothing is written.
QString writeChannelsFile(const QString& path, const ChannelTreeNode& root)
{
    if (QString refused = checkWriteTarget(path, QStringLiteral(".mdb")); !refused.isEmpty())
        return refused;
    return writeJsonFile(path, channelTreeToJson(root));
}

// For example, a file whose largest id is 7 leaves the counter at 8. A failed read, including an
// id above largestReadId, restores the old counter and prefixes the message with the path.
Result<ChannelTreeNodePtr> readChannelsFile(const QString& path, ChannelCounters& counters)
{
    auto json = readJsonFile(path);
    if (!json)
        return Result<ChannelTreeNodePtr>::failure(json.error());
    const qint64 oldIdCounter = counters.nodeIdCounter;
    counters.nodeIdCounter = 0;
    auto root = readChannelTree(*json, counters);
    if (root && counters.nodeIdCounter > ChannelCounters::largestReadId)
        root = Result<ChannelTreeNodePtr>::failure(
            QStringLiteral("the id %1 is too large: a channels file holds ids up to %2")
                .arg(counters.nodeIdCounter)
                .arg(ChannelCounters::largestReadId));
    if (!root) {
        counters.nodeIdCounter = oldIdCounter;
        return Result<ChannelTreeNodePtr>::failure(QStringLiteral("%1: %2").arg(path, root.error()));
    }
    counters.nodeIdCounter += 1;
    return root;
}
