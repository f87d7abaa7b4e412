#pragma once

#include "channels/channeltreestates.h"
#include "model/widgetrecord.h"

#include <QWidget>

#include <functional>

class ChannelTreeModel;
class ChannelTreeStore;
class ChannelTreeView;
class MessageSink;
struct ChannelEditorValues;

// The channel editor's store and values, which the picker's rows use as the
// editor's own rows do, and where its messages go.
struct ChannelPickerHost {
    ChannelTreeStore* store = nullptr;
    ChannelEditorValues* values = nullptr;
    MessageSink* messages = nullptr;
};

// The project's channel tree to pick a channel from, with the editor's rows
// and menus. A tap on a channel row selects it in the channel store as in the
// editor; the picker then applies the binding rules for its widget to the
// store's answer: a refusal is shown and the pick goes on, a binding text
// ends it. Only selections made after it opened count: the store's latest
// state, replayed when it subscribes, never binds anything.
class ChannelTreePicker : public QWidget {
    Q_OBJECT
public:
    // scrollOffset is the program-wide offset: the tree opens scrolled to it
    // and writes its offset back at each selection and at "Close".
    ChannelTreePicker(ChannelPickerHost host, WidgetRecordPtr widget, int& scrollOffset,
                      QWidget* parent = nullptr);

    ChannelTreeView* tree() const { return m_tree; }
    ChannelTreeModel* model() const { return m_model; }

    void collapseAll();
    void expandAll();
    void pressClose();

signals:
    void picked(const QString& binding);
    void closeRequested();

private:
    void onState(const ChannelTreeState& state, bool replayed);
    void storeOffset();
    void restoreOffset();

    ChannelPickerHost m_host;
    WidgetRecordPtr m_widget;
    int& m_scrollOffset;
    ChannelTreeModel* m_model = nullptr;
    ChannelTreeView* m_tree = nullptr;
    quint64 m_openedAt = 0;
    int m_pendingOffset = -1;
    bool m_done = false;
};
