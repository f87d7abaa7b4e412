#pragma once

#include "propertylisteditor.h"

#include <functional>
#include <optional>

// Edits the channel binding texts of "widgetAvailableChannels". A tap on an
// entry picks its channel with the binding dialog under the widget's binding
// rules (an aliased "~" binding is taken here); "Close" drops the entries
// still "none" and sends the list.
class AvailableChannelsEditor : public PropertyListEditor {
    Q_OBJECT
public:
    // The binding text of the channel picked, or none.
    using PickChannel = std::function<std::optional<QString>(QWidget* parent)>;

    AvailableChannelsEditor(WidgetAddress target, SharedList list, DesignerStore& store,
                            PickChannel pickChannel, QWidget* parent = nullptr);

    void pickEntry(int index);
    void pressClose() override;

protected:
    PropertyValue newEntry() const override { return QStringLiteral("none"); }
    void addEntryParts(QHBoxLayout* row, int index) override;

private:
    PickChannel m_pickChannel;
};
