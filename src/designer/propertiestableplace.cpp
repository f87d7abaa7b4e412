#include "propertiestableplace.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The name of the focused editor, or of its nearest named holder, when the
// focus lies inside grid.
QString focusedNameIn(const QWidget* grid)
{
    QWidget* w = QApplication::focusWidget();
    if (!grid || !w || !grid->isAncestorOf(w))
        return {};
    for (; w && w != grid; w = w->parentWidget())
        if (!w->objectName().isEmpty())
            return w->objectName();
    return {};
}

} // namespace

PropertiesTablePlace PropertiesTablePlace::of(const WidgetAddress& table, const WidgetRecordPtr& record,
                                              const QScrollArea& scroll, const QWidget* grid)
{
    PropertiesTablePlace place;
    place.m_table = table;
    place.m_record = record;
    place.m_scroll = scroll.verticalScrollBar()->value();
    place.m_focusName = focusedNameIn(grid);
    return place;
}

bool PropertiesTablePlace::isOf(const WidgetAddress& table, const WidgetRecordPtr& record) const
{
    if (table != m_table)
        return false;
    // The form's own table has no record; a widget's is the same record,
    // not merely one under the same id.
    return table.widgetId == 0 ? !record : record && m_record.lock() == record;
}

void PropertiesTablePlace::restore(QScrollArea& scroll, QWidget& grid) const
{
    scroll.verticalScrollBar()->setValue(m_scroll);
    if (m_focusName.isEmpty())
        return;
    if (auto* editor = grid.findChild<QWidget*>(m_focusName))
        editor->setFocus(Qt::OtherFocusReason);
}
