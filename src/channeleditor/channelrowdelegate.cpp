/*
 * Paints each tree row itself and turns clicks on a row's menu button into menuRequested. rowParts
 * lays out a row's rectangles from left to right: the button, then the label holding the marker
 * and the text. paint, sizeHint and editorEvent all use rowParts, so the hit test matches the
 * drawing. Non-channel rows get the button, the marker and a double underline, while channel rows
 * get the text only.
 */
#include "channelrowdelegate.h"

#include "channeltreemodel.h"

#include "uikit/icons.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int menuIcon = 20;
constexpr int menuMargin = 8;
constexpr int menuBox = menuIcon + 2 * menuMargin;
constexpr int innerGap = 10;
constexpr int markerSize = 24;
constexpr int labelPadding = 4;
constexpr char16_t menuGlyph = 0xE5D4; // more_vert

// The menu button and the marker go to every non-channel node type.
bool hasMenu(NodeType type)
{
    return !isChannelNodeType(type);
}

bool hasGap(NodeType type)
{
    return type == NodeType::Connection || type == NodeType::FolderInConnection;
}

char16_t markerGlyph(NodeType type)
{
    switch (type) {
    case NodeType::Root:
        return 0xE97A; // account_tree
    case NodeType::Constants:
        return 0xE897; // lock
    case NodeType::VirtualChannels:
        return 0xE24A; // functions
    case NodeType::Connection:
        return 0xE8BE; // settings_ethernet
    case NodeType::FolderInConnection:
        return 0xE2C8; // folder_open
    default:
        return 0xE2C7; // folder
    }
}

// An index whose model is not a ChannelTreeModel, or that has no node, is laid out as a modbus
// channel row.
NodeType typeOf(const QModelIndex& index)
{
    const auto* model = qobject_cast<const ChannelTreeModel*>(index.model());
    const auto node = model ? model->nodeAt(index) : nullptr;
    return node ? node->nodeType : NodeType::ModbusChannel;
}

} // namespace

ChannelRowDelegate::ChannelRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

ChannelRowDelegate::Parts ChannelRowDelegate::rowParts(const QStyleOptionViewItem& option,
                                                       const QModelIndex& index)
{
    const NodeType type = typeOf(index);
    const QRect row = option.rect;
    Parts parts;
    // Example for a Connection row at left 0 with text 60 wide: the button spans 0 to 36 and the
    // gap brings x to 46. The marker starts at 50 and the text at 78. x ends at 142, so the label
    // spans 46 to 141.
    int x = row.left();
    if (hasMenu(type)) {
        parts.menuButton = QRect(x, row.center().y() - menuBox / 2, menuBox, menuBox);
        x += menuBox;
        if (hasGap(type))
            x += innerGap;
    }
    const int textWidth = option.fontMetrics.horizontalAdvance(index.data(Qt::DisplayRole).toString());
    int labelLeft = x;
    x += labelPadding;
    if (hasMenu(type)) {
        parts.marker = QRect(x, row.center().y() - markerSize / 2, markerSize, markerSize);
        x += markerSize + labelPadding;
    }
    parts.text = QRect(x, row.top(), textWidth, row.height());
    x += textWidth + labelPadding;
    // The label stands 2 pixels inside the row at top and bottom, and the background and focus
    // frame use it rather than the whole row.
    parts.label = QRect(labelLeft, row.top() + 2, x - labelLeft, row.height() - 4);
    return parts;
}

void ChannelRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const Parts parts = rowParts(opt, index);
    const NodeType type = typeOf(index);
    const QColor ink = index.data(Qt::ForegroundRole).value<QColor>();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The model's looks only: the theme's highlight would hide the Part's colours.
    const QVariant background = index.data(Qt::BackgroundRole);
    if (background.isValid())
        painter->fillRect(parts.label, background.value<QColor>());
    // menuButton is null for channel rows, so they draw no button.
    if (!parts.menuButton.isNull()) {
        // The outline sits 4 pixels inside the button, and the icon sits 8 inside, which leaves
        // exactly menuIcon (20) pixels.
        const QRect face = parts.menuButton.adjusted(4, 4, -4, -4);
        painter->setPen(QColor(0xFF9E9E9E));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(face, 4, 4);
        painter->drawPixmap(parts.menuButton.adjusted(menuMargin, menuMargin, -menuMargin, -menuMargin),
                            iconPixmap(menuGlyph, menuIcon, Qt::white));
    }
    if (!parts.marker.isNull())
        painter->drawPixmap(parts.marker, iconPixmap(markerGlyph(type), markerSize, ink));
    QFont font = opt.font;
    font.setUnderline(false); // drawn double below
    painter->setFont(font);
    painter->setPen(ink);
    painter->drawText(parts.text, Qt::AlignLeft | Qt::AlignVCenter, opt.text);
    if (!isChannelNodeType(type)) {
        // The double underline.
        const int base = parts.text.center().y() + opt.fontMetrics.ascent() / 2 + 2;
        // With antialiasing off, the one-pixel lines fall on whole pixels instead of blurring over
        // two.
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->drawLine(parts.text.left(), base, parts.text.right(), base);
        painter->drawLine(parts.text.left(), base + 2, parts.text.right(), base + 2);
    }
    if (opt.state & QStyle::State_HasFocus) {
        // Where the keys are, for a keyboard user; thin, so the looks stay.
        painter->setPen(QPen(QColor(0xFFE0E0E0), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(parts.label.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

QSize ChannelRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // A zero-width rect at x 0 makes label.right the content width, and every row is menuBox (36)
    // high. For the Connection example the hint is 149 wide.
    opt.rect = QRect(0, 0, 0, menuBox);
    const Parts parts = rowParts(opt, index);
    return QSize(parts.label.right() + 8, menuBox);
}

bool ChannelRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                     const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QRect button = rowParts(option, index).menuButton;
    // Clicks elsewhere, or with another button, get the default handling, so selection and
    // expansion still work outside the button.
    if (button.isNull() || !button.contains(mouse->position().toPoint()) || mouse->button() != Qt::LeftButton)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    // The button's press never selects the row; its release opens the menu.
    if (type == QEvent::MouseButtonRelease)
        emit menuRequested(index, button.bottomLeft());
    // A double-click on the button is swallowed as well, so it neither selects nor expands the
    // row.
    return true;
}
