/*
 * Shows a ChannelTreeModel in a tree view that reports taps and node menus as signals. A tap is a
 * change of current row, or a click on the row that was already current; m_pressing and
 * m_tappedOnPress keep the press that made a row current and its ending click from counting twice.
 * refresh reloads the model from a store state, keeping collapsed nodes and scroll positions, and
 * sets the current row without emitting taps because m_refreshing is set for its span.
 * tapChannelNode turns a node into the store's selection event for its kind.
 */
#include "channeltreeview.h"

#include "channelnodemenu.h"
#include "channelrowdelegate.h"
#include "channeltreemodel.h"

#include "channels/channeltreestore.h"

#include "model/consolelog.h"

#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSet>

#include <utility>

ChannelTreeView::ChannelTreeView(ChannelTreeModel* model, QWidget* parent) : QTreeView(parent), m_model(model)
{
    setObjectName(QStringLiteral("channelTree"));
    setAccessibleName(QStringLiteral("Channel tree"));
    setModel(model);
    setHeaderHidden(true);
    setIndentation(10);
    setIconSize(QSize(20, 20));
    // Sideways scrolling for long names.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    // The rows draw their own selected looks; the theme's highlight stays out.
    // A rule for the branches would drop their arrows, so the highlight
    // behind them is taken out through the palette instead.
    setStyleSheet(QStringLiteral("QTreeView { background: #616161; border: 1px solid white; }"
                                 " QTreeView::item:selected, QTreeView::item:hover"
                                 " { background: transparent; }"));
    QPalette colours = palette();
    colours.setColor(QPalette::Highlight, Qt::transparent);
    setPalette(colours);
    auto* rows = new ChannelRowDelegate(this);
    setItemDelegate(rows);
    connect(rows, &ChannelRowDelegate::menuRequested, this,
            [this](const QModelIndex& index, const QPoint& below) {
                // The delegate gives the button's corner in viewport coordinates, mapped to the
                // screen for the menu.
                showNodeMenuAt(m_model->nodeAt(index), viewport()->mapToGlobal(below));
            });
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        // Current-row changes made by refresh are not taps.
        if (m_refreshing || !current.isValid())
            return;
        // Records whether this change came from a mouse press, so the click ending that press is
        // not a second tap.
        m_tappedOnPress = m_pressing;
        emit nodeTapped(m_model->nodeAt(current));
    });
    connect(this, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        // A second tap on the current row selects it again; the click that
        // ends a press which already made its row current is the same tap.
        if (!m_refreshing && index == currentIndex() && !std::exchange(m_tappedOnPress, false))
            emit nodeTapped(m_model->nodeAt(index));
    });
    // Right-clicks reach showNodeMenu with a viewport position.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QTreeView::customContextMenuRequested, this, &ChannelTreeView::showNodeMenu);
}

void ChannelTreeView::refresh(const ChannelTreeState& state, std::optional<qint64> highlightedChannelKey,
                              bool keepViewState)
{
    // Collapsed rather than expanded keys are kept, so that nodes new since
    // the last reload show expanded.
    QSet<qint64> collapsed;
    // Walks every node depth-first with an explicit stack, only when the view state is kept; a
    // node counts as collapsed only if it has children.
    for (int row = 0; keepViewState && row < m_model->rowCount(); ++row) {
        QList<QModelIndex> pending{m_model->index(row, 0)};
        while (!pending.isEmpty()) {
            const QModelIndex index = pending.takeLast();
            if (m_model->rowCount(index) > 0 && !isExpanded(index))
                collapsed.insert(index.data(Qt::UserRole).toLongLong());
            for (int child = 0; child < m_model->rowCount(index); ++child)
                pending << m_model->index(child, 0, index);
        }
    }
    const int vertical = verticalScrollBar()->value();
    const int horizontal = horizontalScrollBar()->value();
    // The folder mark is used both for the model's background and as the new current row.
    const std::optional<qint64> folderMark = channelTreeFolderMark(state);
    m_refreshing = true;
    m_model->setMarks(folderMark, highlightedChannelKey);
    m_model->reload();
    // Expand everything, then collapse the remembered keys at their new indexes.
    expandAll();
    for (qint64 key : collapsed)
        collapse(m_model->indexOfKey(key));
    // A channel selection wins over a folder mark; with neither, the last current key stays if it
    // still exists in the new snapshot.
    if (folderMark)
        m_currentKey = folderMark;
    if (const auto* s = std::get_if<ChannelSelectedState>(&state); s && s->node)
        m_currentKey = s->node->key;
    if (m_currentKey && !m_model->indexOfKey(*m_currentKey).isValid())
        m_currentKey.reset();
    if (m_currentKey)
        setCurrentIndex(m_model->indexOfKey(*m_currentKey));
    // Scroll positions are restored last, after expanding and setting the current row may have
    // moved them.
    if (keepViewState) {
        verticalScrollBar()->setValue(vertical);
        horizontalScrollBar()->setValue(horizontal);
    }
    m_refreshing = false;
}

void ChannelTreeView::mousePressEvent(QMouseEvent* event)
{
    m_tappedOnPress = false;
    // True only inside the base handler, where a press may change the current row.
    m_pressing = true;
    QTreeView::mousePressEvent(event);
    m_pressing = false;
}

void ChannelTreeView::showNodeMenu(const QPoint& position)
{
    showNodeMenuAt(m_model->nodeAt(indexAt(position)), viewport()->mapToGlobal(position));
}

void ChannelTreeView::showNodeMenuAt(const ChannelTreeNodePtr& node, const QPoint& global)
{
    if (!node)
        return;
    // A node with no menu items shows no menu.
    const QStringList items = channelNodeMenuItems(*node, m_model->root());
    if (items.isEmpty())
        return;
    std::optional<QString> chosen;
    // A chooser set on the view replaces the popup and gets the items and the global position.
    if (m_chooseMenuItem) {
        chosen = m_chooseMenuItem(items, global);
    } else {
        QMenu menu(this);
        menu.setAccessibleName(channelRowText(*node));
        for (const QString& item : items)
            menu.addAction(item)->setObjectName(item);
        // The action's text is the chosen item; a dismissed menu chooses nothing.
        if (const QAction* action = menu.exec(global))
            chosen = action->text();
    }
    if (chosen)
        emit nodeMenuItemChosen(node, *chosen);
}

std::optional<qint64> channelTreeFolderMark(const ChannelTreeState& state)
{
    // A folder state gives its key even without a node, while a connection state needs its node.
    if (const auto* s = std::get_if<FolderSelectedState>(&state))
        return s->key;
    if (const auto* s = std::get_if<ConnectionSelectedState>(&state); s && s->node)
        return s->node->key;
    return std::nullopt;
}

void tapChannelNode(ChannelTreeStore& store, ChannelEditorValues& values, const ChannelTreeNodePtr& node)
{
    if (!node)
        return;
    // A connection sends its settings, with port 502 when none is stored.
    if (node->nodeType == NodeType::Connection) {
        store.add(SelectConnectionEvent{node, node->connectionName.value_or(QString()),
                                        node->connectionIP.value_or(QString()),
                                        node->connectionPort.value_or(502)});
    } else if (node->isChannelNode()) {
        const QString name = node->channel ? node->channel->name : QString();
        consoleLog(QString::number(node->key) + QLatin1Char(' ') + name);
        // The highlight key is set on the values before the selection event is sent.
        values.highlightedChannelKey = node->key;
        // A channel without data sends an empty tag and logs an empty name.
        const QString tag = node->channel ? channelKindTag(node->channel->kind()) : QString();
        store.add(SelectChannelEvent{node, tag, node->channel});
    } else {
        // Every other node type is selected as a folder, by key and node.
        consoleLog(node->folderName.value_or(QString()));
        store.add(SelectFolderEvent{node->key, node});
    }
}
