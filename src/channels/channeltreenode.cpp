/*
 * Maps each node type to the exact text stored in a channels file and back through one table, and
 * sorts types into folder-like and channel kinds.
 */
#include "channeltreenode.h"

#include <array>
#include <utility>

namespace {

// The texts mix case and spacing and must match stored files character for character.
const std::array<std::pair<NodeType, const char*>, 9> typeTexts{{
    {NodeType::Root, "root"},
    {NodeType::Constants, "constants"},
    {NodeType::VirtualChannels, "Virtual channels"},
    {NodeType::Folder, "folder"},
    {NodeType::Connection, "connection"},
    {NodeType::FolderInConnection, "folderInConnection"},
    {NodeType::ModbusChannel, "Modbus channel"},
    {NodeType::VirtualChannel, "Virtual channel"},
    {NodeType::ConstantChannel, "constantChannel"},
}};

} // namespace

// Returns an empty string for a type that is not in the table.
QString nodeTypeText(NodeType type)
{
    for (const auto& [t, text] : typeTexts)
        if (t == type)
            return QString::fromLatin1(text);
    return {};
}

// A linear search with a case-sensitive comparison, so "Folder" or "root " gives none.
std::optional<NodeType> nodeTypeFromText(const QString& text)
{
    for (const auto& [t, typeText] : typeTexts)
        if (text == QLatin1String(typeText))
            return t;
    return std::nullopt;
}

bool isFolderLike(NodeType type)
{
    return type == NodeType::Root || type == NodeType::Constants || type == NodeType::VirtualChannels ||
           type == NodeType::Folder;
}

bool isChannelNodeType(NodeType type)
{
    return type == NodeType::ModbusChannel || type == NodeType::VirtualChannel ||
           type == NodeType::ConstantChannel;
}
