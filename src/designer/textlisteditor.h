#pragma once

#include "propertylisteditor.h"

// Edits the texts of "widgetDynamicTextList", "widgetOptionsList" or
// "widgetItemsList". Each entry's field stores its text on Enter; "Close"
// sends the list as it is. Neither a tap outside nor Esc closes it.
class TextListEditor : public PropertyListEditor {
    Q_OBJECT
public:
    TextListEditor(WidgetAddress target, const QString& propertyName, SharedList list, DesignerStore& store,
                   QWidget* parent = nullptr);

    void pressClose() override;

protected:
    PropertyValue newEntry() const override;
    void addEntryParts(QHBoxLayout* row, int index) override;
    void keyPressEvent(QKeyEvent* event) override;
};
