/*
 * A list editor for text entries: each row gets a value label and a ListItemTextField given the
 * list, its index, the entry's text and the edit's property, target and store. Close sends the
 * list and accepts; Esc is swallowed.
 */
#include "textlisteditor.h"

#include "listitemtextfield.h"

#include <QHBoxLayout>
#include <QKeyEvent>

TextListEditor::TextListEditor(WidgetAddress target, const QString& propertyName, SharedList list,
                               DesignerStore& store, QWidget* parent)
    : PropertyListEditor(QStringLiteral("Text list"), std::move(target), propertyName, std::move(list), store,
                         parent)
{
    rebuild();
}

void TextListEditor::pressClose()
{
    sendList();
    accept();
}

PropertyValue TextListEditor::newEntry() const
{
    // Named after the current count, e.g. a list of 3 entries gives "text" followed by
    // numberOf(3).
    return QStringLiteral("text") + numberOf(int(list()->size()));
}

void TextListEditor::addEntryParts(QHBoxLayout* row, int index)
{
    addValueLabel(row, index);
    const QString number = numberOf(index);
    auto* field = new ListItemTextField(list(), index, entryText((*list())[size_t(index)]), propertyName(),
                                        target(), store());
    field->setObjectName(QStringLiteral("textEntry:") + number);
    field->setAccessibleName(QStringLiteral("value = ") + number);
    field->setToolTip(QStringLiteral("value = %1: Enter stores the text").arg(number));
    // Stretch 1 gives the field the row's spare width.
    row->addWidget(field, 1, Qt::AlignLeft);
}

void TextListEditor::keyPressEvent(QKeyEvent* event)
{
    // Only its own button closes it.
    if (event->key() == Qt::Key_Escape) {
        // Accepting Esc here keeps the dialog's own key handling from rejecting it; every other
        // key passes on.
        event->accept();
        return;
    }
    PropertyListEditor::keyPressEvent(event);
}
