#pragma once

#include "channels/channeltreenode.h"

#include <QAbstractItemModel>
#include <QHash>

#include <functional>
#include <optional>
#include <vector>

// The channel tree as an item model: the root as the only top row, one row
// per node, the node's key in Qt::UserRole. It works on a snapshot taken by
// reload(), so an in-place edit of the tree never confuses a view between
// two reloads.
class ChannelTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    using RootSource = std::function<ChannelTreeNodePtr()>;
    explicit ChannelTreeModel(RootSource root, QObject* parent = nullptr);

    // Takes a new snapshot of the tree (a model reset).
    void reload();
    ChannelTreeNodePtr nodeAt(const QModelIndex& index) const;
    // The root of the snapshot, or null without a tree.
    ChannelTreeNodePtr root() const { return m_entries.empty() ? nullptr : m_entries.front().node; }
    QModelIndex indexOfKey(qint64 key) const;
    // The selected folder-like node or connection (blue) and the channel
    // tapped last (dark grey); shown from the next reload on.
    void setMarks(std::optional<qint64> selectedFolderKey, std::optional<qint64> highlightedChannelKey);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct Entry {
        ChannelTreeNodePtr node;
        int parent = -1; // entry number, -1 for the root
        int row = 0;
        std::vector<int> children;
    };
    void addEntry(const ChannelTreeNodePtr& node, int parent, int row);
    const Entry* entryOf(const QModelIndex& index) const;

    RootSource m_root;
    std::vector<Entry> m_entries;
    QHash<qint64, int> m_byKey;
    std::optional<qint64> m_folderMark;
    std::optional<qint64> m_channelMark;
};

// The text of a node's row.
QString channelRowText(const ChannelTreeNode& node);
// The colour of a node's row text.
QColor channelRowColor(NodeType type);
