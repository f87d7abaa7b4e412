/*
 * Wraps a ChannelTreePicker in a fixed-size, dark, rounded panel inside a modal dialog. The
 * picker's picked signal stores the binding text and accepts the dialog, and its close request
 * rejects it. As a result, binding() holds a value only after a pick.
 */
#include "channelbindingdialog.h"

#include <QFrame>
#include <QVBoxLayout>

ChannelBindingDialog::ChannelBindingDialog(ChannelPickerHost host, WidgetRecordPtr widget, int& scrollOffset,
                                           QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Channel binding"));
    setAccessibleName(windowTitle());
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 24, 40, 24);
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("bindingPanel"));
    panel->setFixedSize(panelWidth, panelHeight);
    panel->setStyleSheet(QStringLiteral(
        "#bindingPanel { border: 1px solid #9E9E9E; border-radius: 12px; background: #1E1E1E; }"));
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(8, 8, 8, 8);
    // scrollOffset is passed on by reference, so the picker reads and writes the caller's int,
    // which must outlive the dialog.
    m_picker = new ChannelTreePicker(host, std::move(widget), scrollOffset);
    panelLayout->addWidget(m_picker);
    layout->addWidget(panel);
    connect(m_picker, &ChannelTreePicker::picked, this, [this](const QString& binding) {
        m_binding = binding;
        accept();
    });
    connect(m_picker, &ChannelTreePicker::closeRequested, this, &QDialog::reject);
    // Fixed to its size hint once the panel size is fixed, so the dialog cannot be resized.
    setFixedSize(sizeHint());
}
