#pragma once

#include "channels/channelcheck.h"
#include "channels/channeleditorvalues.h"
#include "channels/channeltreestore.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class MessageSink;
class QToolButton;

// The eleven buttons above the channel editor. Holds no tree: it follows the
// store's selection states and sends it the events that change the tree.
class ChannelToolbar : public QWidget {
    Q_OBJECT
public:
    struct Seams {
        // The open project's channels file, or the empty text without a project.
        std::function<QString()> channelsFilePath;
        // Shows the report of a failed check.
        std::function<void(const ChannelCheckReport&)> showCheckDialog;
    };
    enum Button {
        Save,
        NewFolder,
        NewConnection,
        NewInnerFolder,
        NewModbusChannel,
        NewVirtualChannel,
        CopyChannel,
        PasteChannel,
        InsertBefore,
        InsertAfter,
        Delete,
        ButtonCount
    };

    ChannelToolbar(ChannelTreeStore& store, ChannelEditorValues& values, MessageSink& messages, Seams seams,
                   QWidget* parent = nullptr);

    bool flag(Button button) const { return m_flags[button]; }
    // "save", "newFolder", ... in the toolbar's order.
    static QString flagName(Button button);
    QToolButton* button(Button button) const { return m_buttons[button]; }
    void press(Button button);
    void saveChannelsConfig();

private:
    void onState(const ChannelTreeState& state);
    // Drops what left the tree, and everything when the project changed.
    void followTree();
    void updateToolbarFlags(const ChannelTreeNode& node);
    // A folder or connection became the target of new nodes and inserts.
    void selectContainer(const ChannelTreeNodePtr& node, const ChannelTreeNodePtr& parent,
                         std::optional<int> index, bool deletable);
    void rewriteBufferPath(const IdPath& path);
    void repaintIcons();
    IdPath newNodePath(bool rootAlone) const;
    // The id of a new folder or connection; none, told to the user, when no id is left.
    std::optional<qint64> takeId();
    void insertNew(const ChannelTreeNodePtr& node);
    void insertInto(const ChannelTreeNodePtr& node, const ChannelTreeNodePtr& parent,
                    std::optional<int> index, InsertMode mode);
    // Selects a channel this toolbar inserted, once it stands in the tree.
    void selectInsertedChannel(const ChannelTreeNodePtr& node);
    void insertBuffer(InsertMode mode);
    // Where New virtual chammel adds: the selected virtual-channels folder
    // (or that of the selected virtual channel), or the tree's group for a
    // connection or Modbus channel; none elsewhere.
    ChannelTreeNodePtr virtualChannelTarget() const;
    void addVirtualChannel();
    void deleteSelected();

    ChannelTreeStore& m_store;
    ChannelEditorValues& m_values;
    MessageSink& m_messages;
    Seams m_seams;
    std::vector<QToolButton*> m_buttons;
    std::vector<bool> m_flags = std::vector<bool>(ButtonCount, false);

    ChannelTreeNodePtr m_shownRoot;
    ChannelTreeNodePtr m_selectedChannelNode;
    ChannelTreeNodePtr m_targetNode;
    ChannelTreeNodePtr m_targetParent;
    ChannelTreeNodePtr m_selectedFolderNode;
    ChannelTreeNodePtr m_copyBuffer;
    ChannelTreeNodePtr m_insertedChannel;
    std::optional<int> m_channelIndex;
    std::optional<int> m_folderIndex;
};
