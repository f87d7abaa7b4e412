#pragma once

#include "channeleditorvalues.h"
#include "channeltreeevents.h"
#include "channeltreestates.h"

#include "store/store.h"

// The store of the channel editor: edits the open project's channel tree in
// place and answers every event with one state (a copy of anything but a
// Modbus channel gets none).
class ChannelTreeStore : public Store<ChannelTreeEvent, ChannelTreeState> {
public:
    explicit ChannelTreeStore(ChannelEditorValues& values, QObject* parent = nullptr);

protected:
    void dispatch(ChannelTreeEvent& event) override;

private:
    void handle(const TreeEditedEvent&);
    void handle(const TreeSavedEvent&);
    void handle(const SelectFolderEvent& event);
    void handle(const SelectChannelEvent& event);
    void handle(const SelectConnectionEvent& event);
    void handle(const CopyChannelEvent& event);
    void handle(const InsertNodeEvent& event);
    void handle(const DeleteNodeEvent& event);

    template <class S> void emitTreeState(S state) { emitNew<ChannelTreeState>(std::move(state)); }
    // Parent and index of a node as the selection states carry them.
    std::pair<ChannelTreeNodePtr, std::optional<int>> placeOf(const ChannelTreeNodePtr& node) const;
    bool insertNode(const InsertNodeEvent& event);
    bool deleteNode(const DeleteNodeEvent& event);

    // Forgets the selection and the copy when another project's tree stands.
    void followProject();

    ChannelEditorValues& m_values;
    ChannelTreeNodePtr m_root;
};
