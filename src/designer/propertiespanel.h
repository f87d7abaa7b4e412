#pragma once

#include "describepropertyeditor.h"
#include "designerstates.h"
#include "propertiestableplace.h"
#include "propertyeditorseams.h"

#include <QWidget>

class DesignerStore;
class MessageSink;
class PropertyCell;
class QScrollArea;

// The property map of the selected widget or of the form, as a two-column
// table of keys and their editors, rebuilt at every designer state.
class PropertiesPanel : public QWidget {
    Q_OBJECT
public:
    PropertiesPanel(DesignerStore& store, MessageSink& messages, PropertyEditorSeams seams,
                    QWidget* parent = nullptr);

    // The flat list shown (empty when the table is not shown).
    const FlatPropertyList& shownList() const { return m_list; }
    bool isTableShown() const { return m_grid != nullptr; }
    // The cell of an element of the flat list; null when not shown.
    PropertyCell* cellAt(int index) const;
    const WidgetRecordPtr& shownRecord() const { return m_record; }
    // The form whose properties are shown.
    const QString& shownFormName() const { return m_formName; }

    // The cell for the element at index i of the shown list.
    PropertyCell* buildPropertyCell(int index);

private:
    void render(const DesignerState& state);
    void followRecordLater();
    void showList(const FlatPropertyList& list, const WidgetRecordPtr& record, const QString& formName);
    // The same table with the same keys again: remakes only the cells whose
    // values changed. False when the table must be made whole.
    bool refreshChangedCells(const FlatPropertyList& list, const WidgetRecordPtr& record,
                             const QString& formName);
    void clearTable();
    // Takes the grid out, noting where the user was in it.
    void discardGrid();
    static int widgetIdOf(const FlatPropertyList& list);
    // Where the editors of the shown list send their edits.
    WidgetAddress address() const;

    PropertyCell* valueCell(const QString& key, const PropertyValue& value);
    QWidget* textValue(const QString& text, bool centred = false);
    QWidget* clickableValue(const QString& key, const QString& text, std::function<void()> onClick);
    QWidget* popupPicker(const QString& key, const PropertyValue& value);
    void addResetMenu(PropertyCell* cell, const QString& key);
    std::function<void()> dialogOpener(const QString& key, const PropertyEditorDescriptor& descriptor,
                                       const PropertyValue& value);
    std::function<void()> imagePicker(const QString& key, bool animated);
    std::function<void()> bindingOpener(const QString& key, Chooser editor);
    std::function<void()> listOpener(const QString& key, Chooser editor, const PropertyValue& value);

    DesignerStore& m_store;
    MessageSink& m_messages;
    PropertyEditorSeams m_seams;
    QScrollArea* m_scroll;
    QWidget* m_grid = nullptr;
    std::vector<PropertyCell*> m_cells;
    FlatPropertyList m_list;
    WidgetRecordPtr m_record;
    QString m_formName;
    PropertiesTablePlace m_lastPlace;
};
