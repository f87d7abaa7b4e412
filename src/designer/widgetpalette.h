#pragma once

#include "designerstore.h"

#include <QScrollArea>

class PaletteEntry;

// One palette entry's kind, text, icon and the add event it sends.
struct PaletteItem {
    QString text;
    WidgetType kind;
    QString chartType; // charts only
    bool stateful;     // AddStatefulWidgetEvent, else AddWidgetEvent
    char16_t glyph;
};
// The 25 entries in their order.
const std::vector<PaletteItem>& paletteItems();
// A fresh record of the entry's kind with its defaults and no id.
WidgetRecordPtr makePaletteRecord(const PaletteItem& item);

// The panel from which new widgets are put on the form in front. Empty while
// the channel editor is current, no project is open or no form is current.
class WidgetPalette : public QScrollArea {
    Q_OBJECT
public:
    WidgetPalette(DesignerStore& store, DesignerContext& context, QWidget* parent = nullptr);

    bool showsEntries() const { return m_showing; }
    const QList<PaletteEntry*>& entries() const { return m_entries; }

private:
    void rebuild();
    bool shouldShow() const;

    DesignerStore& m_store;
    DesignerContext& m_context;
    QWidget* m_list;
    QList<PaletteEntry*> m_entries;
    bool m_showing = false;
};
