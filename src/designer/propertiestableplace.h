#pragma once

#include "widgetaddress.h"

#include "model/widgetrecord.h"

#include <QString>

#include <memory>

class QScrollArea;
class QWidget;

// Where the user is in the properties table: whose table it is, how far it
// is scrolled and which editor has the focus. A rebuild of the same table
// (an edit, a move of the widget) puts the user back there; another
// widget's table starts at its top.
class PropertiesTablePlace {
public:
    PropertiesTablePlace() = default;
    // The place in the table shown now; the focus counts only inside grid.
    static PropertiesTablePlace of(const WidgetAddress& table, const WidgetRecordPtr& record,
                                   const QScrollArea& scroll, const QWidget* grid);

    bool isOf(const WidgetAddress& table, const WidgetRecordPtr& record) const;
    bool holdsFocus() const { return !m_focusName.isEmpty(); }
    void forgetFocus() { m_focusName.clear(); }

    // Scrolls the new grid to the kept offset and focuses the editor of the
    // same name in it.
    void restore(QScrollArea& scroll, QWidget& grid) const;

private:
    WidgetAddress m_table;
    std::weak_ptr<WidgetRecord> m_record;
    int m_scroll = 0;
    QString m_focusName; // the object name of the focused editor
};
