/*
 * Supplies the channel parts of a PropertyListEditor for widgetAvailableChannels: a pick button
 * for each entry that runs the given picker, and a close that drops unchosen entries.
 */
#include "availablechannelseditor.h"

AvailableChannelsEditor::AvailableChannelsEditor(WidgetAddress target, SharedList list, DesignerStore& store,
                                                 PickChannel pickChannel, QWidget* parent)
    : PropertyListEditor(QStringLiteral("Available channels"), std::move(target),
                         QStringLiteral("widgetAvailableChannels"), std::move(list), store, parent),
      m_pickChannel(std::move(pickChannel))
{
    // Called in this constructor body, so any virtual call it makes reaches this class's
    // overrides.
    rebuild();
}

void AvailableChannelsEditor::pickEntry(int index)
{
    if (m_pickChannel)
        storePick(index, m_pickChannel(this));
}

void AvailableChannelsEditor::pressClose()
{
    closeDroppingUnchosen();
}

void AvailableChannelsEditor::addEntryParts(QHBoxLayout* row, int index)
{
    addPickButton(row, index, QStringLiteral("Choose the channel of entry ") + numberOf(index),
                  [this, index] { pickEntry(index); });
}
