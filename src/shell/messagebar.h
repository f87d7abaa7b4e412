#pragma once

#include "model/messagesink.h"

#include <QStatusBar>

// The message bar: one text at a time for 4 seconds; a new one replaces it.
class MessageBar : public QStatusBar, public MessageSink {
    Q_OBJECT
public:
    explicit MessageBar(QWidget* parent = nullptr);
    static constexpr int showMs = 4000;
    void showMessage(const QString& text) override;
};
