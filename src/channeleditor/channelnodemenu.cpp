/*
 * Builds and runs the context menu of a tree node. channelNodeMenuItems lists the items that a
 * node's type allows. runChannelNodeMenuItem checks the chosen item against that list, then either
 * renames the node through a FolderNameAsk or adds a child through the node factory, drawing ids
 * from the values' counters. askFolderName is the usual FolderNameAsk: a modal dialog whose Submit
 * goes through submitFolderName and which keeps text that was not taken on the node for the next
 * time.
 */
#include "channelnodemenu.h"

#include "channels/channeltreenodefactory.h"
#include "channels/channeltreesearch.h"

#include "model/consolelog.h"
#include "model/messagesink.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// With no ask nothing happens, and an absent or empty answer keeps the old folder name.
void rename(ChannelTreeNode& node, bool checkConstants, const FolderNameAsk& ask)
{
    if (!ask)
        return;
    const auto name = ask(node, checkConstants);
    if (name && !name->isEmpty())
        node.folderName = *name;
}

// The explicit add items are matched first. The only other item that reaches here is "Add new
// folder", because the caller has already checked the item against the node's menu and handled
// Rename. The kind of folder then follows the node type.
ChannelTreeNodePtr addFromMenu(ChannelCounters& counters, ChannelTreeNode& node, const QString& item)
{
    const NodeType type = node.nodeType;
    // The new connection takes the node's connectionName, or the empty text when the node has
    // none.
    if (item == QLatin1String("Add connection"))
        return addConnectionNode(counters, node, node.connectionName.value_or(QString()));
    if (item == QLatin1String("Add new constant")) {
        consoleLog(QStringLiteral("add new constant"));
        return addConstantChannelNode(counters, node);
    }
    if (item == QLatin1String("Add new Virtual channel")) {
        consoleLog(QStringLiteral("add new Virtual channel"));
        return addVirtualChannelNode(counters, node);
    }
    if (item == QLatin1String("Add modbus channel"))
        return addModbusChannelNode(counters, node);
    if (type == NodeType::VirtualChannels)
        return addFolderNode(counters, node, QStringLiteral("folder 1"), NodeType::VirtualChannels);
    if (type == NodeType::Connection)
        return addConnectionFolderNode(counters, node, QStringLiteral("folder in connection 1"));
    if (type == NodeType::FolderInConnection)
        return addConnectionFolderNode(counters, node, QStringLiteral("folder in connection 2"));
    return addFolderNode(counters, node, QStringLiteral("folder 1"));
}

} // namespace

QStringList channelNodeMenuItems(const ChannelTreeNode& node, const ChannelTreeNodePtr& root)
{
    switch (node.nodeType) {
    case NodeType::Root:
    case NodeType::Folder:
        return {"Add new folder", "Add connection", "Rename"};
    case NodeType::Constants:
        return {"Add new constant"};
    case NodeType::VirtualChannels:
        // A VirtualChannels node that isFixedNode reports has no Rename item.
        if (isFixedNode(root, node))
            return {"Add new folder", "Add new Virtual channel"};
        return {"Add new folder", "Add new Virtual channel", "Rename"};
    case NodeType::Connection:
        return {"Add new folder", "Add modbus channel"};
    case NodeType::FolderInConnection:
        return {"Add new folder", "Add modbus channel", "Rename"};
    // Channel nodes and any other types get no items, so runChannelNodeMenuItem refuses every item
    // for them.
    default:
        return {};
    }
}

ChannelMenuOutcome runChannelNodeMenuItem(ChannelEditorValues& values, ChannelTreeNode& node,
                                          const QString& item, const FolderNameAsk& ask)
{
    ChannelMenuOutcome outcome;
    // An item that is not on the node's menu leaves ran false, so the caller sends no event.
    if (!channelNodeMenuItems(node, values.root()).contains(item))
        return outcome;
    outcome.ran = true;
    if (item == QLatin1String("Rename")) {
        // checkConstants is true for every node except a folder in a connection, so only the
        // in-connection rename may take "constants".
        rename(node, node.nodeType != NodeType::FolderInConnection, ask);
        return outcome;
    }
    outcome.added = addFromMenu(values.counters, node, item);
    // Channels take no id: only a folder or connection finds none left.
    if (!outcome.added)
        outcome.refusal = ChannelCounters::noIdLeftMessage();
    return outcome;
}

std::optional<QString> submitFolderName(const QString& text, bool checkConstants, MessageSink& messages)
{
    // The check runs on the trimmed, lowercased text, so " Constants " is refused with a message.
    // The empty check comes after it, so empty text gives none with no message.
    if (checkConstants && text.trimmed().toLower() == QLatin1String("constants")) {
        messages.showMessage(QStringLiteral("name \"constants\" is not alowed"));
        return std::nullopt;
    }
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<QString> askFolderName(QWidget* parent, ChannelTreeNode& node, bool checkConstants,
                                     MessageSink& messages)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Folder Name"));
    dialog.setAccessibleName(dialog.windowTitle());
    auto* column = new QVBoxLayout(&dialog);
    auto* field = new QLineEdit(node.renameText, &dialog);
    field->setPlaceholderText(QStringLiteral("enter a new folder name"));
    field->setAccessibleName(field->placeholderText());
    column->addWidget(field);
    auto* submit = new QPushButton(QStringLiteral("Submit"), &dialog);
    submit->setDefault(true);
    column->addWidget(submit);
    std::optional<QString> result;
    bool emptied = false;
    // The lambda captures locals by reference, which holds only because exec below blocks until
    // the dialog closes.
    QObject::connect(submit, &QPushButton::clicked, &dialog, [&] {
        result = submitFolderName(field->text(), checkConstants, messages);
        // The rename text is cleared when a name was taken. For the in-connection dialog it is
        // cleared on every Submit, even when the text was empty.
        emptied = result || (!checkConstants);
        dialog.accept();
    });
    // Closing the dialog without Submit leaves result empty and emptied false, so the typed text
    // is kept on the node.
    dialog.exec();
    // What was typed is offered again next time, unless it was taken.
    node.renameText = emptied ? QString() : field->text();
    return result;
}
