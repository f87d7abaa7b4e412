#pragma once

#include "channeltreepicker.h"

#include <QDialog>

#include <optional>

// Binds a widget to a channel of the project's tree: the picker in a rounded
// panel. Its result is the binding text of the picked channel, or none when
// it was closed without a pick.
class ChannelBindingDialog : public QDialog {
    Q_OBJECT
public:
    ChannelBindingDialog(ChannelPickerHost host, WidgetRecordPtr widget, int& scrollOffset,
                         QWidget* parent = nullptr);

    ChannelTreePicker* picker() const { return m_picker; }
    const std::optional<QString>& binding() const { return m_binding; }

    static constexpr int panelWidth = 400;
    static constexpr int panelHeight = 500;

private:
    ChannelTreePicker* m_picker;
    std::optional<QString> m_binding;
};
