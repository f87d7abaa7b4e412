#pragma once

#include "channels/channelcheck.h"

#include <QDialog>

class QVBoxLayout;

// The report of a failed tree check: one bordered part per non-empty list, in
// the report's order, and "Ok" to close.
class ChannelCheckDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChannelCheckDialog(const ChannelCheckReport& report, QWidget* parent = nullptr);

    static QString title() { return channelCheckTitle(); }

private:
    void addPart(QVBoxLayout* column, const QString& name, const QString& text);
};

// Shows the dialog over the context and returns when it is closed.
void showChannelCheckDialog(QWidget* context, const ChannelCheckReport& report);
