#pragma once

#include "channels/channeleditorvalues.h"

#include <QString>

#include <QStringList>

#include <functional>
#include <optional>

class MessageSink;
class QWidget;

// The items of a node's menu in the tree under the root, in order; empty for
// channel nodes.
QStringList channelNodeMenuItems(const ChannelTreeNode& node, const ChannelTreeNodePtr& root);

// Asks for a new folder name; none keeps the name. checkConstants tells the
// folder dialog from the in-connection one.
using FolderNameAsk = std::function<std::optional<QString>(ChannelTreeNode& node, bool checkConstants)>;

// What a menu item did: whether it was one of the node's (the caller then
// sends TreeEditedEvent), the node it added, and why an add added nothing.
struct ChannelMenuOutcome {
    bool ran = false;
    ChannelTreeNodePtr added;
    QString refusal;
};

// Runs one menu item on the node.
ChannelMenuOutcome runChannelNodeMenuItem(ChannelEditorValues& values, ChannelTreeNode& node,
                                          const QString& item, const FolderNameAsk& ask);

// What Submit of a rename dialog gives for the typed text: the name, or none.
// The folder dialog refuses "constants" in any case and with blanks around.
std::optional<QString> submitFolderName(const QString& text, bool checkConstants, MessageSink& messages);

// The "Folder Name" dialog over the parent; keeps the node's rename text.
std::optional<QString> askFolderName(QWidget* parent, ChannelTreeNode& node, bool checkConstants,
                                     MessageSink& messages);
