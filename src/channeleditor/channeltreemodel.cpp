/*
 * Flattens the channel tree at reload into a vector of entries, each holding its node, its
 * parent's entry number, its row and its children's entry numbers, plus a hash from node key to
 * entry number. Every index carries its entry number as internal id, so index, parent, rowCount
 * and data only look up entries and never walk the tree. The marks given to setMarks are read by
 * data as background colours.
 */
#include "channeltreemodel.h"

#include <QColor>
#include <QFont>

ChannelTreeModel::ChannelTreeModel(RootSource root, QObject* parent)
    : QAbstractItemModel(parent), m_root(std::move(root))
{
    reload();
}

void ChannelTreeModel::reload()
{
    beginResetModel();
    m_entries.clear();
    m_byKey.clear();
    // Without a source or a root the model stays empty and the invisible root has no rows.
    if (auto root = m_root ? m_root() : nullptr)
        addEntry(root, -1, 0);
    endResetModel();
}

void ChannelTreeModel::addEntry(const ChannelTreeNodePtr& node, int parent, int row)
{
    // Entries are numbered in pre-order, with the root as 0.
    const int number = int(m_entries.size());
    m_entries.push_back({node, parent, row, {}});
    // A repeated key is overwritten in the hash, so indexOfKey finds the last node with that key.
    m_byKey.insert(node->key, number);
    if (!node->children)
        return;
    int childRow = 0;
    for (const auto& child : *node->children) {
        // Null children take no row, so children [a, null, b] give b row 1.
        if (!child)
            continue;
        // The child's number is the current size, which is the number its addEntry call will give
        // it.
        m_entries[number].children.push_back(int(m_entries.size()));
        addEntry(child, number, childRow++);
    }
}

const ChannelTreeModel::Entry* ChannelTreeModel::entryOf(const QModelIndex& index) const
{
    if (!index.isValid())
        return nullptr;
    // The entry number is checked against the snapshot's size, so an out-of-range id yields null.
    const auto number = index.internalId();
    return number < m_entries.size() ? &m_entries[number] : nullptr;
}

ChannelTreeNodePtr ChannelTreeModel::nodeAt(const QModelIndex& index) const
{
    const Entry* entry = entryOf(index);
    return entry ? entry->node : nullptr;
}

QModelIndex ChannelTreeModel::indexOfKey(qint64 key) const
{
    const auto found = m_byKey.constFind(key);
    if (found == m_byKey.cend())
        return {};
    return createIndex(m_entries[*found].row, 0, quintptr(*found));
}

void ChannelTreeModel::setMarks(std::optional<qint64> selectedFolderKey,
                                std::optional<qint64> highlightedChannelKey)
{
    m_folderMark = selectedFolderKey;
    m_channelMark = highlightedChannelKey;
}

QModelIndex ChannelTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    // The only top-level row is the root, entry 0.
    if (!parent.isValid())
        return row == 0 && !m_entries.empty() ? createIndex(0, 0, quintptr(0)) : QModelIndex();
    const Entry* entry = entryOf(parent);
    if (!entry || row >= int(entry->children.size()))
        return {};
    return createIndex(row, 0, quintptr(entry->children[row]));
}

QModelIndex ChannelTreeModel::parent(const QModelIndex& child) const
{
    const Entry* entry = entryOf(child);
    if (!entry || entry->parent < 0)
        return {};
    // The parent's index needs its row under its own parent, which its entry stores.
    return createIndex(m_entries[entry->parent].row, 0, quintptr(entry->parent));
}

int ChannelTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return m_entries.empty() ? 0 : 1;
    const Entry* entry = entryOf(parent);
    return entry ? int(entry->children.size()) : 0;
}

int ChannelTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant ChannelTreeModel::data(const QModelIndex& index, int role) const
{
    const Entry* entry = entryOf(index);
    if (!entry)
        return {};
    const ChannelTreeNode& node = *entry->node;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return channelRowText(node);
    case Qt::UserRole:
        return node.key;
    case Qt::ForegroundRole:
        return channelRowColor(node.nodeType);
    case Qt::FontRole: {
        QFont font;
        // Underlined for every node except channels.
        font.setUnderline(!node.isChannelNode());
        return font;
    }
    case Qt::BackgroundRole:
        // A channel row reads only the channel mark and every other row only the folder mark.
        if (node.isChannelNode())
            return m_channelMark == node.key ? QVariant(QColor(0xFF212121)) : QVariant();
        return m_folderMark == node.key ? QVariant(QColor(0xFF0D47A1)) : QVariant();
    default:
        return {};
    }
}

QString channelRowText(const ChannelTreeNode& node)
{
    // A connection without a name shows a fixed placeholder; channels prefer the label of their
    // channel data over their stored name.
    if (node.nodeType == NodeType::Connection) {
        const QString name = node.connectionName.value_or(QString());
        return name.isEmpty() ? QStringLiteral("not difined") : name;
    }
    if (node.isChannelNode())
        return node.channel ? channelLabel(*node.channel) : node.channelName.value_or(QString());
    return node.folderName.value_or(QString());
}

QColor channelRowColor(NodeType type)
{
    switch (type) {
    case NodeType::Connection:
        return QColor(0xFFFFEB3B);
    case NodeType::ModbusChannel:
        return QColor(0xFF90CAF9);
    case NodeType::VirtualChannel:
        return QColor(0xFF4CAF50);
    case NodeType::ConstantChannel:
        return QColor(0xFFF9A825);
    default:
        return QColor(Qt::white);
    }
}
