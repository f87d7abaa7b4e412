/*
 * Handles each channel-tree event by emitting one new state through emitTreeState, changing the
 * shared ChannelEditorValues where the event edits the tree, selects a channel or copies one.
 * dispatch runs followProject first, so each handler sees a selection and copy that belong to the
 * tree now open. The selection handlers share placeOf to report a node's parent and index. Insert
 * and delete check that the parent lies in the current tree before touching its children, and
 * report a refusal through a null node or a false flag plus a console line.
 */
#include "channeltreestore.h"

#include "channelnodecopy.h"
#include "channelpropertymaps.h"
#include "channeltreesearch.h"

#include "model/consolelog.h"

ChannelTreeStore::ChannelTreeStore(ChannelEditorValues& values, QObject* parent)
    : Store(std::make_shared<const ChannelTreeState>(ChannelTreeInitialState{}), parent), m_values(values),
      m_root(values.root())
{
}

void ChannelTreeStore::dispatch(ChannelTreeEvent& event)
{
    // Must run before the handler, so that the handler works on values that belong to the project
    // now open.
    followProject();
    std::visit([this](const auto& e) { handle(e); }, event);
}

void ChannelTreeStore::followProject()
{
    const auto root = m_values.root();
    // Compared by pointer: the same root object means the same tree, so the selection and the copy
    // are kept.
    if (root == m_root)
        return;
    // The selection and the copy belong to the tree they came from.
    m_root = root;
    m_values.currentChannelNode.reset();
    m_values.copyBuffer.reset();
}

void ChannelTreeStore::handle(const TreeEditedEvent&)
{
    emitTreeState(TreeEditedState{});
}

void ChannelTreeStore::handle(const TreeSavedEvent&)
{
    emitTreeState(TreeSavedState{});
}

void ChannelTreeStore::handle(const SelectFolderEvent& event)
{
    auto [parent, index] = placeOf(event.node);
    emitTreeState(FolderSelectedState{event.key, event.node, parent, index});
}

void ChannelTreeStore::handle(const SelectChannelEvent& event)
{
    auto [parent, index] = placeOf(event.node);
    consoleLog(QStringLiteral("index --> ") + (index ? QString::number(*index) : QStringLiteral("null")));
    // Only channel selection records the current node; folder and connection selection leave it
    // unchanged.
    m_values.currentChannelNode = event.node;
    emitTreeState(ChannelSelectedState{
        event.node, parent, channelPropertyMap(event.kindTag, event.channel.get()), event.channel, index});
}

void ChannelTreeStore::handle(const SelectConnectionEvent& event)
{
    auto [parent, index] = placeOf(event.node);
    emitTreeState(ConnectionSelectedState{
        event.node, parent, index,
        connectionPropertyMap(event.connectionName, event.connectionIp, event.connectionPort)});
}

void ChannelTreeStore::handle(const CopyChannelEvent& event)
{
    if (!event.node)
        return;
    // Only Modbus channel records are copied. For any other record, or none, the handler returns
    // without emitting a state.
    const auto* source = dynamic_cast<const ModbusChannel*>(event.node->channel.get());
    if (!source)
        return;
    // The copy takes a fresh key from the counters, so it differs from its source by key. The
    // record built by copyChannelFields also draws on the counters, and its name becomes the
    // node's channelName.
    auto copy = copyTreeNode(*event.node, m_values.counters.takeKey());
    auto record = copyChannelFields(*source, m_values.counters);
    copy->channelName = record->name;
    copy->channel = std::move(record);
    // The copy waits in copyBuffer until an insert places it, at which point insertNode clears the
    // buffer.
    m_values.copyBuffer = copy;
    emitTreeState(ChannelCopiedState{copy});
}

void ChannelTreeStore::handle(const InsertNodeEvent& event)
{
    const bool inserted = insertNode(event);
    if (!inserted)
        consoleLog(QStringLiteral("insert refused: the node or its place is not valid"));
    emitTreeState(NodeInsertedState{inserted ? event.node : nullptr});
}

void ChannelTreeStore::handle(const DeleteNodeEvent& event)
{
    const bool removed = deleteNode(event);
    if (!removed)
        consoleLog(QStringLiteral("delete refused: the node or its place is not valid"));
    emitTreeState(NodeDeletedState{removed});
}

std::pair<ChannelTreeNodePtr, std::optional<int>>
ChannelTreeStore::placeOf(const ChannelTreeNodePtr& node) const
{
    if (!node)
        return {nullptr, std::nullopt};
    // The root is read from m_values at call time, not from m_root.
    auto parent = findParentNode(m_values.root(), *node);
    if (!parent)
        return {nullptr, std::nullopt};
    // indexInParent can still return -1 when the parent found by path holds no child with this
    // key; that -1 is then carried inside the optional.
    return {parent, indexInParent(*parent, *node)};
}

bool ChannelTreeStore::insertNode(const InsertNodeEvent& event)
{
    const auto root = m_values.root();
    if (!event.node || !event.parent || !event.parent->children)
        return false;
    // A node stands at one place only, under a parent that is in the tree.
    if (!treeContains(root, event.parent.get()) || treeContains(root, event.node.get()))
        return false;
    auto& children = *event.parent->children;
    qsizetype position = children.size();
    // toEnd appends. Any other mode needs the index of an existing child. For example, with 3
    // children, index 2 with after gives position 3 (the end), while index 3 is refused.
    if (event.mode != InsertMode::toEnd) {
        if (!event.index || *event.index < 0 || *event.index >= children.size())
            return false;
        position = *event.index + (event.mode == InsertMode::after ? 1 : 0);
    }
    children.insert(position, event.node);
    // A parent without an id leaves the node's existing parentIdPath in place.
    if (event.parent->id) {
        // The path must keep naming the parent the node now stands under.
        event.node->parentIdPath = event.parent->parentIdPath;
        event.node->parentIdPath.append(*event.parent->id);
    }
    // Pasting the buffered copy empties the buffer, so the next paste needs a new copy.
    if (m_values.copyBuffer == event.node)
        m_values.copyBuffer.reset();
    return true;
}

bool ChannelTreeStore::deleteNode(const DeleteNodeEvent& event)
{
    const auto root = m_values.root();
    // The child to remove is chosen by index alone.
    if (!event.parent || !event.parent->children || !treeContains(root, event.parent.get()))
        return false;
    auto& children = *event.parent->children;
    if (!event.index || *event.index < 0 || *event.index >= children.size())
        return false;
    children.removeAt(*event.index);
    // treeContains searches the whole remaining tree, so a selected channel anywhere inside the
    // removed subtree is dropped. An empty selection is also reset.
    if (!treeContains(root, m_values.currentChannelNode.get()))
        m_values.currentChannelNode.reset();
    return true;
}
