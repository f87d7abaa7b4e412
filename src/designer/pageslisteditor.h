#pragma once

#include "model/propertyvalue.h"

#include <QDialog>

#include <functional>
#include <optional>

class DesignerStore;
class QVBoxLayout;

// Edits the forms of a page list ("widgetPagesList") in the very list the
// widget's properties hold. Each entry is picked from the project's pop-up
// forms; "none" marks one not chosen yet. "Close" drops those and tells the
// designer; ended any other way (Esc, the window's close), the list keeps what
// was done and nothing is sent.
class PagesListEditor : public QDialog {
    Q_OBJECT
public:
    // One form name, or none when the pick ended without one.
    using PickForm = std::function<std::optional<QString>(QWidget* parent)>;

    PagesListEditor(int widgetId, SharedList list, DesignerStore& store, PickForm pickForm,
                    QWidget* parent = nullptr);

    const SharedList& list() const { return m_list; }

    // What the controls do.
    void addEntry();
    void deleteEntry(int index);
    void pickEntry(int index);
    void pressClose();

    static constexpr int dialogWidth = 600;
    static constexpr int dialogHeight = 500;
    static constexpr int listWidth = 500;
    static constexpr int listHeight = 300;

private:
    void rebuild();
    QWidget* entryRow(int index);

    int m_widgetId;
    SharedList m_list;
    DesignerStore& m_store;
    PickForm m_pickForm;
    QVBoxLayout* m_entries = nullptr;
};
