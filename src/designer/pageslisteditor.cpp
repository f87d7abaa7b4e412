/*
 * Fills the PropertyListEditor hooks for a pages list. Each row shows its value and a pick button
 * that asks m_pickForm for a form name. rebuild runs from this constructor, where the overrides
 * are already in place.
 */
#include "pageslisteditor.h"

PagesListEditor::PagesListEditor(WidgetAddress target, SharedList list, DesignerStore& store,
                                 PickForm pickForm, QWidget* parent)
    : PropertyListEditor(QStringLiteral("Pages list"), std::move(target), QStringLiteral("widgetPagesList"),
                         std::move(list), store, parent),
      m_pickForm(std::move(pickForm))
{
    rebuild();
}

void PagesListEditor::pickEntry(int index)
{
    // With no picker set, the click leaves the entry as it is.
    if (m_pickForm)
        storePick(index, m_pickForm(this));
}

void PagesListEditor::pressClose()
{
    closeDroppingUnchosen();
}

void PagesListEditor::addEntryParts(QHBoxLayout* row, int index)
{
    addValueLabel(row, index);
    addPickButton(row, index, QStringLiteral("Choose the form of value = ") + numberOf(index),
                  [this, index] { pickEntry(index); });
}
