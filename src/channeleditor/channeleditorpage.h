#pragma once

#include "channelnodemenu.h"
#include "channels/channeleditorvalues.h"
#include "channels/channeltreestore.h"
#include "channeltreeview.h"

#include "model/propertyvalue.h"

#include <QWidget>

#include <functional>
#include <optional>

class ChannelPanes;
class ChannelTreeModel;
class MessageSink;
class QGridLayout;
class QLabel;
class QScrollArea;

// Which sheet the property table shows.
enum class ChannelEditorMode { Channel, Constant, Connection };
// "channelEditorState", "constantChannelEditorState", "connectionlEditorState".
QString channelEditorModeText(ChannelEditorMode mode);

// The channel editor: the tree on the left, the property sheet of the
// selected channel or connection on the right, the selection lines below.
// Rebuilt from every state of the store.
class ChannelEditorPage : public QWidget {
    Q_OBJECT
public:
    // Gives the chosen sound file's path, or the empty text when cancelled.
    using SoundPicker = std::function<QString()>;

    ChannelEditorPage(ChannelTreeStore& store, ChannelEditorValues& values, MessageSink& messages,
                      QWidget* parent = nullptr);

    void setSoundPicker(SoundPicker picker) { m_pickSound = std::move(picker); }
    // The main window area's size, from which the panes take theirs; follows
    // the window unless set here.
    void setScreenSize(const QSize& size);
    // The item chosen from a node's menu shown at a screen point, or none.
    using MenuChooser = ChannelTreeView::MenuChooser;
    // Replaces the pop-up menu (tests).
    void setMenuChooser(MenuChooser chooser) { m_tree->setMenuChooser(std::move(chooser)); }
    // Replaces the rename dialogs (tests).
    void setFolderNameAsk(FolderNameAsk ask) { m_askName = std::move(ask); }
    // One item of the node's menu, then TreeEditedEvent.
    void runNodeMenuItem(const ChannelTreeNodePtr& node, const QString& item);

    ChannelTreeView* treeView() const { return m_tree; }
    ChannelTreeModel* treeModel() const { return m_model; }
    QString headerText() const;
    bool sheetShown() const;
    // The keys of the table's rows, in order.
    QStringList rowKeys() const;
    // The editor of a row, or null when the row has none.
    QWidget* editorOf(const QString& key) const;
    QString selectionLine() const;
    QString bufferLine() const;
    ChannelEditorMode mode() const { return m_mode; }

    // A tap on the row of the node: sends the selection event of its kind.
    void tapNode(const ChannelTreeNodePtr& node);
    // Picks the danger sound of the edited record.
    void pickDangerSound();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onState(const ChannelTreeState& state);
    // Drops what left the tree, and everything of another project.
    void followTree();
    void forgetSheet();
    void applyScreenSize(const QSize& size);
    // The key of the sheet row holding the focus, if any.
    std::optional<QString> focusedRowKey() const;
    // Whether the row had an editor that took the focus.
    bool focusRow(const QString& key);
    void takeState(const ChannelTreeState& state);
    void rebuildTable();
    void chainSheetAfterTree();
    // The sheet pane as wide as its rows need.
    void fitSheet();
    void refreshTree(const ChannelTreeState& state);
    void refreshLines();
    QWidget* buildPropertyEditor(const QString& key);
    QWidget* buildChannelEditor(const QString& key);
    QWidget* buildConnectionEditor(const QString& key);
    // The connection whose sheet is shown, or none.
    ChannelTreeNodePtr shownConnection() const;
    QWidget* channelField(const QString& key, const QString& text);
    QWidget* plainValue(const QString& key);
    QWidget* regionMenu();
    QWidget* displayModeMenu();
    QWidget* journalDropDown();
    QWidget* soundButton();
    void commitChannel(const QString& key, const QString& text);
    void commitConnection(const QString& key, const QString& text);
    void treeEdited();

    ChannelTreeStore& m_store;
    ChannelEditorValues& m_values;
    MessageSink& m_messages;
    SoundPicker m_pickSound;
    FolderNameAsk m_askName;

    ChannelTreeModel* m_model = nullptr;
    ChannelTreeView* m_tree = nullptr;
    QWidget* m_body = nullptr;
    ChannelPanes* m_panes = nullptr;
    QWidget* m_sheet = nullptr;
    QLabel* m_header = nullptr;
    QScrollArea* m_tableBox = nullptr;
    QWidget* m_table = nullptr;
    QGridLayout* m_grid = nullptr;
    QLabel* m_selectionLine = nullptr;
    QLabel* m_bufferLine = nullptr;
    bool m_refreshing = false;
    // The row whose focus waits on the sheet for its editor to come back.
    std::optional<QString> m_parkedFocusKey;
    bool m_screenSizeSet = false;

    QString m_headerText;
    PropertyMap m_properties;
    ChannelRecordPtr m_editedRecord;
    ChannelTreeNodePtr m_selectedParent;
    ChannelTreeNodePtr m_bufferedNode;
    // The tree the page shows, the node whose sheet it shows, the row kept current.
    ChannelTreeNodePtr m_shownRoot;
    ChannelTreeNodePtr m_sheetNode;
    ChannelEditorMode m_mode = ChannelEditorMode::Connection;
};
