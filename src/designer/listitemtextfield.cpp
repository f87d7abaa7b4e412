/*
 * Writes one edited entry into a shared list and, when Enter is pressed, sends the whole list as a
 * property change. The constructor connects returnPressed to submit.
 */
#include "listitemtextfield.h"

#include "designerstore.h"

ListItemTextField::ListItemTextField(SharedList list, int index, const QString& text, QString propertyName,
                                     WidgetAddress target, DesignerStore& store, QWidget* parent)
    : QLineEdit(text, parent), m_list(std::move(list)), m_index(index),
      m_propertyName(std::move(propertyName)), m_target(std::move(target)), m_store(store)
{
    setFixedWidth(fieldWidth);
    connect(this, &QLineEdit::returnPressed, this, &ListItemTextField::submit);
}

void ListItemTextField::submit()
{
    // A missing list or an index outside it drops the edit. With 3 entries, index 3 stores nothing
    // and sends nothing.
    if (!m_list || m_index < 0 || m_index >= int(m_list->size()))
        return;
    (*m_list)[size_t(m_index)] = text();
    m_store.add(SetWidgetPropertyEvent{m_propertyName, m_list, m_target});
}
