#pragma once

#include <QStyledItemDelegate>

// Draws the rows of a channel tree view over a ChannelTreeModel: the menu
// button of the nodes that hold children, the marker of folder-like and
// connection rows, the label in its kind's colour (double underlined for
// all but channels) and the selected looks the model gives, never the
// theme's highlight. A press on the menu button asks for the node's menu
// instead of selecting the row.
class ChannelRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ChannelRowDelegate(QObject* parent = nullptr);

    // The parts of one row in view coordinates; an empty menu rectangle for
    // channel rows.
    struct Parts {
        QRect menuButton;
        QRect marker;
        QRect label;
        QRect text;
    };
    static Parts rowParts(const QStyleOptionViewItem& option, const QModelIndex& index);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

signals:
    // The menu button of the row was pressed; `below` is the button's
    // bottom-left corner in the view's viewport.
    void menuRequested(const QModelIndex& index, const QPoint& below);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};
