/*
 * Shows the channel editor's tree for picking a channel. Taps are forwarded to the shared channel
 * store through tapChannelNode, and the picker reacts to the states the store emits. A channel
 * selection made after opening goes through channelBindingFor and either emits picked or shows a
 * refusal. Row menus run the editor's node menu items and report a TreeEditedEvent. The picker
 * also restores the caller's scroll offset once the tree can scroll that far, and writes it back.
 * m_done stops further taps and states after a pick or a close.
 */
#include "channeltreepicker.h"

#include "channelbindingrules.h"

#include "channeleditor/channelnodemenu.h"
#include "channeleditor/channeltreemodel.h"
#include "channeleditor/channeltreeview.h"
#include "channels/channeltreestore.h"
#include "model/messagesink.h"
#include "uikit/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t collapseGlyph = 0xE5D6;
constexpr char16_t expandGlyph = 0xE5D7;

QToolButton* glyphButton(char16_t glyph, const QString& name)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setIcon(glyphIcon(glyph, Qt::white));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(name);
    button->setAccessibleName(name);
    button->setAutoRaise(true);
    return button;
}

} // namespace

ChannelTreePicker::ChannelTreePicker(ChannelPickerHost host, WidgetRecordPtr widget, int& scrollOffset,
                                     QWidget* parent)
    : QWidget(parent), m_host(host), m_widget(std::move(widget)), m_scrollOffset(scrollOffset)
{
    auto* layout = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    auto* collapse = glyphButton(collapseGlyph, QStringLiteral("collapse"));
    connect(collapse, &QToolButton::clicked, this, &ChannelTreePicker::collapseAll);
    auto* title = new QLabel(QStringLiteral("Select channel to bind"));
    QFont big = title->font();
    big.setPixelSize(18);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    auto* expand = glyphButton(expandGlyph, QStringLiteral("expand"));
    connect(expand, &QToolButton::clicked, this, &ChannelTreePicker::expandAll);
    header->addWidget(collapse);
    header->addWidget(title, 1);
    header->addWidget(expand);
    layout->addLayout(header);

    ChannelEditorValues* values = m_host.values;
    // The model reads the root through values on each call; a null values pointer gives a null
    // root.
    m_model = new ChannelTreeModel([values] { return values ? values->root() : nullptr; }, this);
    m_tree = new ChannelTreeView(m_model, this);
    m_tree->setObjectName(QStringLiteral("pickerTree"));
    m_tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_tree->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(m_tree, 1);
    connect(m_tree, &ChannelTreeView::nodeTapped, this, [this](const ChannelTreeNodePtr& node) {
        // Taps are ignored once the pick is over, or when there is no store or values.
        if (m_host.store && m_host.values && !m_done)
            tapChannelNode(*m_host.store, *m_host.values, node);
    });
    connect(m_tree, &ChannelTreeView::nodeMenuItemChosen, this,
            [this](const ChannelTreeNodePtr& node, const QString& item) {
                if (!node || !m_host.values || !m_host.store || !m_host.messages)
                    return;
                // The callback the menu runner uses to ask for a folder name; messages was checked
                // for null just above.
                auto ask = [this](ChannelTreeNode& n, bool checkConstants) {
                    return askFolderName(this, n, checkConstants, *m_host.messages);
                };
                const ChannelMenuOutcome outcome = runChannelNodeMenuItem(*m_host.values, *node, item, ask);
                if (!outcome.refusal.isEmpty())
                    m_host.messages->showMessage(outcome.refusal);
                // Only a menu item that actually ran reports an edit to the store.
                if (outcome.ran)
                    m_host.store->add(TreeEditedEvent{});
            });

    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("closeButton"));
    close->setAccessibleName(close->text());
    close->setAutoDefault(false);
    // autoDefault is off, so this button does not become the enclosing dialog's default button for
    // Enter.
    connect(close, &QPushButton::clicked, this, &ChannelTreePicker::pressClose);
    layout->addWidget(close);

    // The offset is put back once the tree knows how far it can scroll.
    m_pendingOffset = std::max(0, m_scrollOffset);
    connect(m_tree->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { restoreOffset(); });
    // Once the user scrolls, the offset is theirs.
    connect(m_tree->verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this] { m_pendingOffset = -1; });
    if (m_host.store) {
        // Example: opened at emit count 5, the state replayed on subscribing still sees count 5
        // and counts as replayed; the next emission, at 6, is live.
        m_openedAt = m_host.store->emitCount();
        m_host.store->subscribe(this, [this](const ChannelTreeStore::StatePtr& state) {
            onState(*state, m_host.store->emitCount() <= m_openedAt);
        });
    } else {
        // Without a store, the tree shows the initial state once, not expanded.
        m_tree->refresh(ChannelTreeInitialState{}, std::nullopt, false);
    }
    // Tries at once, in case the range is already large enough.
    restoreOffset();
}

void ChannelTreePicker::collapseAll()
{
    m_tree->collapseAll();
}

void ChannelTreePicker::expandAll()
{
    m_tree->expandAll();
}

void ChannelTreePicker::pressClose()
{
    storeOffset();
    // Set before the signal, so no state arriving during the close can still bind.
    m_done = true;
    emit closeRequested();
}

void ChannelTreePicker::storeOffset()
{
    // While a restore is still pending, the caller's offset is left as it was.
    if (m_pendingOffset < 0)
        m_scrollOffset = m_tree->verticalScrollBar()->value();
}

void ChannelTreePicker::restoreOffset()
{
    if (m_pendingOffset < 0)
        return;
    QScrollBar* bar = m_tree->verticalScrollBar();
    bar->setValue(m_pendingOffset);
    // setValue clamps to the current range. Example: pending 300 with a maximum of 120 leaves the
    // bar at 120 and the restore still pending; once the maximum reaches 400, the value becomes
    // 300 and the pending offset is cleared.
    if (bar->value() == m_pendingOffset)
        m_pendingOffset = -1;
}

void ChannelTreePicker::onState(const ChannelTreeState& state, bool replayed)
{
    if (m_done)
        return;
    // The rows redraw at every state, as the editor's do; the first build
    // shows every node expanded.
    m_tree->refresh(state, m_host.values ? m_host.values->highlightedChannelKey : std::nullopt, !replayed);
    const auto* selected = std::get_if<ChannelSelectedState>(&state);
    // Replays and states other than a selection only redraw the rows.
    if (replayed || !selected)
        return;
    storeOffset();
    if (!m_widget || !selected->node || !selected->channel)
        return;
    const ChannelBindingOutcome outcome = channelBindingFor(*m_widget, *selected->node, *selected->channel);
    if (!outcome.refusal.isEmpty() && m_host.messages)
        m_host.messages->showMessage(outcome.refusal);
    if (outcome.binding) {
        // Set before emitting, so a later state or tap cannot bind a second time.
        m_done = true;
        emit picked(*outcome.binding);
    }
}
