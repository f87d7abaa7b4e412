#pragma once

#include "widgetaddress.h"

#include "model/propertyvalue.h"

#include <QLineEdit>

class DesignerStore;

// The field of one text list entry. Enter stores its text as the entry and
// sends the whole list; typing alone stores nothing.
class ListItemTextField : public QLineEdit {
    Q_OBJECT
public:
    ListItemTextField(SharedList list, int index, const QString& text, QString propertyName,
                      WidgetAddress target, DesignerStore& store, QWidget* parent = nullptr);

    void submit();

    static constexpr int fieldWidth = 200;

private:
    SharedList m_list;
    int m_index;
    QString m_propertyName;
    WidgetAddress m_target;
    DesignerStore& m_store;
};
