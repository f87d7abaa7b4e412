/*
 * Builds a row of tool buttons whose flags only decide each icon's colour, and turns presses into
 * events for the channel tree store. Every state the store publishes goes through onState. There,
 * followTree first drops nodes that left the tree. The state's kind then sets the Save flag and
 * picks the target node, the selected channel or folder, and the copy buffer. updateToolbarFlags
 * lights the creation buttons for the target's node type, and repaintIcons redraws. press reads
 * the remembered target to send insert, copy or delete events, a channel it inserted is tapped
 * once the store reports the insert, and saving checks the tree before writing through the seam's
 * path.
 */
#include "channeltoolbar.h"

#include "channels/channelsfile.h"
#include "channels/channeltreenodefactory.h"
#include "channels/channeltreesearch.h"
#include "channeltreeview.h"

#include "model/consolelog.h"
#include "model/messagesink.h"
#include "uikit/icons.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace {

// Per-button look, indexed by the Button enum; flag is also the button's object name and what
// flagName returns, and glyph is handed to glyphIcon.
struct ButtonLook {
    const char* tooltip;
    const char* flag;
    char16_t glyph;
};

// The order must follow the Button enum, since both looks[button] and the constructor's loop index
// address this array.
const ButtonLook looks[ChannelToolbar::ButtonCount] = {
    {"Save", "save", 0xE161},
    {"New folder", "newFolder", 0xE2CC},
    {"New connection", "newConnection", 0xE157},
    {"New folder inside connection", "newInnerFolder", 0xE2C8},
    {"New modbus chammel", "newModbusChannel", 0xE1B1},
    {"New virtual chammel", "newVirtualChannel", 0xE24A}, // functions, as the tree marks the virtual group
    {"Copy channel", "copyChannel", 0xE14D},
    {"Paste channel", "pasteChannel", 0xE14F},
    {"Insert before", "insertBefore", 0xE5D8},
    {"Insert after", "insertAfter", 0xE5DB},
    {"Delete", "delete", 0xE872},
};

const QString buttonLook = QStringLiteral("QToolButton { background: #9e9e9e; border: 1px solid white;"
                                          " border-radius: 3px; }"
                                          " QToolButton:hover { background: #bdbdbd; }"
                                          " QToolButton:pressed { background: #e0e0e0; }"
                                          " QToolButton:focus { border: 2px solid #0d47a1; }");

// Null unless the state variant currently holds an S, so onState can test several state kinds in
// one expression.
template <class S> const S* stateAs(const ChannelTreeState& state)
{
    return std::get_if<S>(&state);
}

} // namespace

// No range check: button must be below ButtonCount.
QString ChannelToolbar::flagName(Button button)
{
    return QString::fromLatin1(looks[button].flag);
}

ChannelToolbar::ChannelToolbar(ChannelTreeStore& store, ChannelEditorValues& values, MessageSink& messages,
                               Seams seams, QWidget* parent)
    : QWidget(parent), m_store(store), m_values(values), m_messages(messages), m_seams(std::move(seams))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    // Buttons are made in enum order, so m_buttons[i], m_flags[i] and looks[i] all belong to
    // Button(i); each click hands its index to press.
    for (int i = 0; i < ButtonCount; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(looks[i].flag));
        b->setToolTip(QString::fromLatin1(looks[i].tooltip));
        b->setAccessibleName(b->toolTip());
        // On the strip's own grey a grey icon vanishes: each button has a lighter face.
        b->setStyleSheet(buttonLook);
        b->setIconSize(QSize(20, 20));
        b->setFixedSize(30, 30);
        connect(b, &QToolButton::clicked, this, [this, i] { press(Button(i)); });
        row->addWidget(b);
        m_buttons.push_back(b);
    }
    // The stretch after the buttons keeps them packed at the left edge.
    row->addStretch(1);
    // All flags start false, so every icon shows dimmed until the first state arrives.
    repaintIcons();
    // From here each published state reaches onState.
    m_store.subscribe(this, [this](const ChannelTreeStore::StatePtr& state) { onState(*state); });
}

void ChannelToolbar::followTree()
{
    // Roots are compared by pointer, so a tree edited in place keeps the selection, while a newly
    // loaded root drops every node held here and all flags.
    const auto root = m_values.root();
    if (root != m_shownRoot) {
        // Another project: nothing of the old tree may stay selected or buffered.
        m_shownRoot = root;
        m_selectedChannelNode.reset();
        m_targetNode.reset();
        m_targetParent.reset();
        m_selectedFolderNode.reset();
        m_copyBuffer.reset();
        std::fill(m_flags.begin(), m_flags.end(), false);
        return;
    }
    // Within the same root, a channel or target that an edit removed is forgotten; dropping the
    // target also drops its parent and folder, and press then ignores every button except Save and
    // Copy.
    if (m_selectedChannelNode && !treeContains(root, m_selectedChannelNode.get()))
        m_selectedChannelNode.reset();
    if (m_targetNode && !treeContains(root, m_targetNode.get())) {
        m_targetNode.reset();
        m_targetParent.reset();
        m_selectedFolderNode.reset();
    }
}

void ChannelToolbar::onState(const ChannelTreeState& state)
{
    // followTree runs first so nothing below sees stale nodes. Both indexes are cleared on every
    // state and set again only by a selection, so Insert before/after work only while the latest
    // state is a channel selection.
    followTree();
    m_channelIndex.reset();
    m_folderIndex.reset();
    const auto* inserted = stateAs<NodeInsertedState>(state);
    const auto* deleted = stateAs<NodeDeletedState>(state);
    // Whatever changed the tree is to be saved, whoever changed it.
    if (stateAs<TreeEditedState>(state) || (inserted && inserted->node) || (deleted && deleted->removed))
        m_flags[Save] = true;
    else if (stateAs<TreeSavedState>(state))
        m_flags[Save] = false;
    // At most one selection kind applies per state. A folder is deletable only with a parent and
    // when isFixedNode says it is not fixed; a connection always is.
    if (const auto* s = stateAs<FolderSelectedState>(state); s && s->node) {
        selectContainer(s->node, s->parent, s->index, s->parent && !isFixedNode(m_values.root(), *s->node));
    } else if (const auto* s = stateAs<ConnectionSelectedState>(state); s && s->node) {
        selectContainer(s->node, s->parent, s->index, true);
    } else if (const auto* s = stateAs<ChannelSelectedState>(state); s && s->node) {
        // A channel is always deletable. Its parent becomes both target and target parent, and the
        // folder selection is cleared so deleteSelected takes the channel path.
        m_flags[Delete] = true;
        m_channelIndex = s->index;
        updateToolbarFlags(*s->node);
        m_selectedChannelNode = s->node;
        m_selectedFolderNode.reset();
        m_targetNode = m_targetParent = s->parent;
        rewriteBufferPath(s->node->parentIdPath);
    } else if (const auto* s = stateAs<ChannelCopiedState>(state)) {
        m_copyBuffer = s->node;
    }
    // The store empties its buffer once the copy stands in the tree.
    if (m_copyBuffer && m_values.copyBuffer != m_copyBuffer)
        m_copyBuffer.reset();
    // Paste lights whenever a buffer is held, and Insert before/after also need a channel index.
    // For example, a copied channel followed by a channel selection lights all three, while a
    // folder selection lights only Paste.
    m_flags[PasteChannel] = m_copyBuffer != nullptr;
    m_flags[InsertBefore] = m_flags[InsertAfter] = m_channelIndex.has_value() && m_copyBuffer;
    repaintIcons();
    // Checked last, after this state's flags are drawn, because the tap sends a new selection
    // event to the store.
    if (inserted)
        selectInsertedChannel(inserted->node);
}

void ChannelToolbar::selectInsertedChannel(const ChannelTreeNodePtr& node)
{
    // Only the node remembered by insertInto is tapped, and the memory is cleared on every insert
    // state, so an insert made by someone else never selects it.
    const bool ours = node && node == m_insertedChannel;
    m_insertedChannel.reset();
    // The sheet shows the channel just added, as a tap on its row would.
    if (ours)
        tapChannelNode(m_store, m_values, node);
}

void ChannelToolbar::selectContainer(const ChannelTreeNodePtr& node, const ChannelTreeNodePtr& parent,
                                     std::optional<int> index, bool deletable)
{
    m_flags[Delete] = deletable;
    m_folderIndex = index;
    updateToolbarFlags(*node);
    m_selectedFolderNode = m_targetNode = node;
    m_targetParent = parent;
    // The buffer gets the container's own path, its parent path plus its id when it has one,
    // because a paste goes inside it; a folder with parent path [1] and id 5 gives [1, 5].
    IdPath path = node->parentIdPath;
    if (node->id)
        path.append(*node->id);
    rewriteBufferPath(path);
}

void ChannelToolbar::updateToolbarFlags(const ChannelTreeNode& node)
{
    // A Root or Folder named exactly like the virtual group swaps New connection for New virtual
    // channel.
    const bool virtualGroupName = node.folderName == QStringLiteral("Virtual channels");
    // f[i] becomes the flag of Button NewFolder + i, so the slots are New folder, New connection,
    // New inner folder, New Modbus channel, New virtual channel and Copy channel, relying on that
    // enum order.
    bool f[6] = {false, false, false, false, false, false};
    // A connection lights inner folder, Modbus channel and virtual channel; a Modbus channel
    // lights Modbus channel, virtual channel and Copy; any other type leaves all six dim.
    switch (node.nodeType) {
    case NodeType::Root:
    case NodeType::Folder:
        f[0] = true;
        f[1] = !virtualGroupName;
        f[4] = virtualGroupName;
        break;
    case NodeType::Connection:
    case NodeType::FolderInConnection:
        f[2] = f[3] = f[4] = true;
        break;
    case NodeType::ModbusChannel:
        f[3] = f[4] = f[5] = true;
        break;
    default:
        break;
    }
    for (int i = 0; i < 6; ++i)
        m_flags[NewFolder + i] = f[i];
}

// Edits the buffered node itself, the object m_values.copyBuffer points to, so a later paste
// carries the path of the latest selection.
void ChannelToolbar::rewriteBufferPath(const IdPath& path)
{
    // Only a copy not yet in the tree follows the selection.
    if (m_copyBuffer && m_values.copyBuffer == m_copyBuffer)
        m_copyBuffer->parentIdPath = path;
}

void ChannelToolbar::repaintIcons()
{
    // Flags only colour the icons; the buttons stay enabled, and press and its helpers apply their
    // own conditions.
    for (int i = 0; i < ButtonCount; ++i)
        m_buttons[i]->setIcon(glyphIcon(looks[i].glyph, QColor(m_flags[i] ? 0xFF0D47A1 : 0xFF616161), 20));
}

IdPath ChannelToolbar::newNodePath(bool rootAlone) const
{
    // Requires m_targetNode. The path is the target's parent path plus its id, with a missing id
    // as 0. With rootAlone a Root target gives only its own id, e.g. [1] for root id 1.
    if (rootAlone && m_targetNode->nodeType == NodeType::Root)
        return IdPath{m_targetNode->id.value_or(0)};
    IdPath path = m_targetNode->parentIdPath;
    path.append(m_targetNode->id.value_or(0));
    return path;
}

std::optional<qint64> ChannelToolbar::takeId()
{
    const auto id = m_values.counters.takeId();
    if (!id)
        m_messages.showMessage(ChannelCounters::noIdLeftMessage());
    return id;
}

void ChannelToolbar::insertNew(const ChannelTreeNodePtr& node)
{
    // New nodes are appended after the target's last child.
    insertInto(node, m_targetNode, std::nullopt, InsertMode::toEnd);
}

void ChannelToolbar::insertInto(const ChannelTreeNodePtr& node, const ChannelTreeNodePtr& parent,
                                std::optional<int> index, InsertMode mode)
{
    // Only channel nodes are remembered, so onState can tap them once the store confirms the
    // insert; any other node clears the memory.
    m_insertedChannel = node->isChannelNode() ? node : nullptr;
    m_store.add(InsertNodeEvent{node, parent, index, mode});
}

void ChannelToolbar::press(Button button)
{
    auto& counters = m_values.counters;
    // Save and Copy work without a target; every other button needs m_targetNode and does nothing
    // before a folder, connection or channel was selected.
    if (button == Save) {
        saveChannelsConfig();
        return;
    }
    if (button == CopyChannel) {
        if (m_selectedChannelNode)
            m_store.add(CopyChannelEvent{m_selectedChannelNode});
        return;
    }
    if (!m_targetNode)
        return;
    switch (button) {
    case NewFolder:
        // Nothing is made and no key taken when ids are exhausted; takeId has already told the
        // user.
        if (const auto id = takeId())
            insertNew(createFolderNode(id, newNodePath(true), counters.takeKey()));
        break;
    case NewConnection:
        if (const auto id = takeId())
            insertNew(createConnectionNode(id, newNodePath(true), counters.takeKey()));
        break;
    case NewInnerFolder:
        // Needs a selected container rather than a channel, whose connection name the new folder
        // receives.
        if (!m_selectedFolderNode)
            return;
        if (const auto id = takeId())
            insertNew(createConnectionFolderNode(m_selectedFolderNode->connectionName, id, counters.takeKey(),
                                                 newNodePath(false)));
        break;
    case NewVirtualChannel:
        addVirtualChannel();
        break;
    case NewModbusChannel: {
        // Only a target carrying a connection name gets a Modbus channel; unlike folders, no id is
        // taken here, only a key.
        if (!m_targetNode->connectionName)
            return;
        const IdPath path = newNodePath(false);
        const qint64 key = counters.takeKey();
        insertNew(createModbusChannelNode(counters, path, key, m_targetNode->connectionName));
        break;
    }
    case PasteChannel:
        insertBuffer(InsertMode::toEnd);
        break;
    case InsertBefore:
        insertBuffer(InsertMode::before);
        break;
    case InsertAfter:
        insertBuffer(InsertMode::after);
        break;
    case Delete:
        deleteSelected();
        break;
    default:
        break;
    }
}

ChannelTreeNodePtr ChannelToolbar::virtualChannelTarget() const
{
    switch (m_targetNode->nodeType) {
    case NodeType::VirtualChannels:
        // The group, a sub-folder, or the folder of a selected virtual channel.
        return m_targetNode;
    case NodeType::Root:
    case NodeType::Folder:
        // Lit only for a folder named as the group, which is where it then goes.
        return m_flags[NewVirtualChannel] ? m_targetNode : nullptr;
    case NodeType::Connection:
    case NodeType::FolderInConnection:
        // The tree's fixed virtual group, found from the root, so the channel goes there rather
        // than under the connection.
        return fixedGroup(m_values.root(), NodeType::VirtualChannels);
    default:
        return nullptr;
    }
}

void ChannelToolbar::addVirtualChannel()
{
    const auto parent = virtualChannelTarget();
    if (!parent)
        return;
    // The path is built from the chosen parent, not from m_targetNode, because the group may lie
    // elsewhere in the tree.
    IdPath path = parent->parentIdPath;
    path.append(parent->id.value_or(0));
    const qint64 key = m_values.counters.takeKey();
    insertInto(createVirtualChannelNode(m_values.counters, path, key), parent, std::nullopt,
               InsertMode::toEnd);
}

void ChannelToolbar::insertBuffer(InsertMode mode)
{
    if (!m_copyBuffer)
        return;
    // Before and after are placed relative to the selected channel's index and so need one;
    // pasting at the end does not.
    if (mode != InsertMode::toEnd && !m_channelIndex)
        return;
    insertInto(m_copyBuffer, m_targetNode, mode == InsertMode::toEnd ? std::nullopt : m_channelIndex, mode);
}

void ChannelToolbar::deleteSelected()
{
    // With no folder selected, a channel is removed by its index under its parent, which
    // m_targetNode holds.
    if (!m_selectedFolderNode) {
        if (m_channelIndex)
            m_store.add(DeleteNodeEvent{m_targetNode, m_channelIndex});
        return;
    }
    // The root and the two groups cannot be made again, so their grey Delete stays inert.
    if (!m_flags[Delete] || !m_targetParent || !m_folderIndex)
        return;
    consoleLog(QStringLiteral("folder selected"));
    // A folder is removed from its own parent by its own index.
    m_store.add(DeleteNodeEvent{m_targetParent, m_folderIndex});
}

void ChannelToolbar::saveChannelsConfig()
{
    const auto root = m_values.root();
    if (!root)
        return;
    // Any error found by the check stops the save and shows the report; nothing is written.
    const ChannelCheckReport report = checkChannelTree(*root).report;
    if (report.hasErrors()) {
        if (m_seams.showCheckDialog)
            m_seams.showCheckDialog(report);
        return;
    }
    // A missing seam counts as no path, and an empty path becomes the failure text.
    const QString path = m_seams.channelsFilePath ? m_seams.channelsFilePath() : QString();
    const QString failure =
        path.isEmpty() ? QStringLiteral("no channels file path") : writeChannelsFile(path, *root);
    if (!failure.isEmpty()) {
        // The changes are still unsaved, so the light stays on.
        consoleLog(QStringLiteral("channels config not saved: ") + failure);
        m_messages.showMessage(QStringLiteral("Channels config has not been saved: ") + failure);
        return;
    }
    // Only after a successful write is the light cleared and the store told of the save.
    m_flags[Save] = false;
    repaintIcons();
    m_store.add(TreeSavedEvent{});
    m_messages.showMessage(QStringLiteral("Channels config has been saved successfully"));
}
