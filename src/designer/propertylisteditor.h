#pragma once

#include "widgetaddress.h"

#include "model/propertyvalue.h"

#include <QDialog>

#include <functional>
#include <optional>

class DesignerStore;
class QHBoxLayout;
class QToolButton;
class QVBoxLayout;

// The frame of the dialogs that edit a list-valued property in the very list
// the widget's properties hold: a bordered box of entries (each led by its
// delete button), an add button under it and "Close". Add and delete change
// the list at once and redraw. What "Close" does is the editor's own; ended
// any other way, the list keeps what was done and nothing is sent.
class PropertyListEditor : public QDialog {
    Q_OBJECT
public:
    const SharedList& list() const { return m_list; }
    int widgetId() const { return m_target.widgetId; }
    const WidgetAddress& target() const { return m_target; }
    const QString& propertyName() const { return m_propertyName; }

    // What the controls do.
    void addEntry();
    void deleteEntry(int index);
    virtual void pressClose() = 0;

    static constexpr int dialogWidth = 600;
    static constexpr int dialogHeight = 500;
    static constexpr int listWidth = 500;
    static constexpr int listHeight = 300;

protected:
    // A list that is none starts empty.
    PropertyListEditor(const QString& title, WidgetAddress target, QString propertyName, SharedList list,
                       DesignerStore& store, QWidget* parent);

    // The entry that add appends.
    virtual PropertyValue newEntry() const = 0;
    // The parts of entry i after its delete button.
    virtual void addEntryParts(QHBoxLayout* row, int index) = 0;

    // Call once the editor is built, and after an entry changed.
    void rebuild();
    // Sends the whole list as the property's new value.
    void sendList();
    // "Close" of the editors whose entries are picked: leaves out every
    // "none" entry, sends the list and closes.
    void closeDroppingUnchosen();
    // Stores a non-empty pick as entry i and redraws; false when nothing was
    // stored (no pick, or the entry is gone meanwhile).
    bool storePick(int index, const std::optional<QString>& picked);
    // The entry's text as a flat button that picks it.
    void addPickButton(QHBoxLayout* row, int index, const QString& toolTip, std::function<void()> onTap);
    // "value = " and the entry's number, for the editors that number them.
    void addValueLabel(QHBoxLayout* row, int index);

    static bool isNone(const PropertyValue& value);
    static QString entryText(const PropertyValue& value);
    static QString numberOf(int index) { return QString::number(index + 1); }
    DesignerStore& store() { return m_store; }

private:
    QWidget* entryRow(int index);

    WidgetAddress m_target;
    QString m_propertyName;
    SharedList m_list;
    DesignerStore& m_store;
    QVBoxLayout* m_entries = nullptr;
};

// A flat glyph button named by its tooltip.
QToolButton* listIconButton(char16_t glyph, QRgb colour, const QString& name);
