#pragma once

#include "propertylisteditor.h"

#include <functional>
#include <optional>

// Edits the forms of a page list ("widgetPagesList") in the very list the
// widget's properties hold. Each entry is picked from the project's pop-up
// forms; "none" marks one not chosen yet. "Close" drops those and tells the
// designer; ended any other way (Esc, the window's close), the list keeps what
// was done and nothing is sent.
class PagesListEditor : public PropertyListEditor {
    Q_OBJECT
public:
    // One form name, or none when the pick ended without one.
    using PickForm = std::function<std::optional<QString>(QWidget* parent)>;

    PagesListEditor(WidgetAddress target, SharedList list, DesignerStore& store, PickForm pickForm,
                    QWidget* parent = nullptr);

    void pickEntry(int index);
    void pressClose() override;

protected:
    PropertyValue newEntry() const override { return QStringLiteral("none"); }
    void addEntryParts(QHBoxLayout* row, int index) override;

private:
    PickForm m_pickForm;
};
