#pragma once

#include "channels/channeleditorvalues.h"
#include "channels/channeltreestates.h"

#include <QTreeView>

#include <functional>
#include <optional>

class ChannelTreeModel;
class ChannelTreeStore;

// The view of the channel tree with the editor's rows: the look of the rows,
// a tap on a row (a second tap on the current row counts too) and the node
// menu from the row's menu button or the secondary button. Shared by the
// channel editor and the designer's channel picker, each over its own model.
class ChannelTreeView : public QTreeView {
    Q_OBJECT
public:
    explicit ChannelTreeView(ChannelTreeModel* model, QWidget* parent = nullptr);

    ChannelTreeModel* channelModel() const { return m_model; }
    // Reloads the rows with the marks of the state, all expanded; the current
    // row follows the state's selection and otherwise stays where it was, so
    // that focusing the tree never picks the root on its own. With
    // keepViewState the nodes the user collapsed stay so (new ones come
    // expanded) and the scroll offsets stay. Taps are not told meanwhile.
    void refresh(const ChannelTreeState& state, std::optional<qint64> highlightedChannelKey,
                 bool keepViewState);
    // The next refresh keeps no current row (a new tree).
    void forgetCurrent() { m_currentKey.reset(); }

    // The item chosen from a node's menu shown at a screen point, or none.
    using MenuChooser = std::function<std::optional<QString>(const QStringList& items, const QPoint& at)>;
    // Replaces the pop-up menu (tests).
    void setMenuChooser(MenuChooser chooser) { m_chooseMenuItem = std::move(chooser); }

signals:
    void nodeTapped(const ChannelTreeNodePtr& node);
    // An item of the node's menu was chosen.
    void nodeMenuItemChosen(const ChannelTreeNodePtr& node, const QString& item);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void showNodeMenu(const QPoint& position);
    void showNodeMenuAt(const ChannelTreeNodePtr& node, const QPoint& global);

    ChannelTreeModel* m_model;
    MenuChooser m_chooseMenuItem;
    std::optional<qint64> m_currentKey;
    bool m_refreshing = false;
    bool m_pressing = false;
    bool m_tappedOnPress = false; // the press made its row current, which was the tap
};

// The folder-like node or connection a state marks blue, if any.
std::optional<qint64> channelTreeFolderMark(const ChannelTreeState& state);

// What a tap on the node's row sends: the selection event of its kind (a
// channel row also becomes the highlighted channel).
void tapChannelNode(ChannelTreeStore& store, ChannelEditorValues& values, const ChannelTreeNodePtr& node);
