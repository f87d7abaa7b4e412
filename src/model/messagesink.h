#pragma once

#include <QString>

// Where library code sends the texts the user must read; the shell's message
// bar implements it, tests record the texts.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void showMessage(const QString& text) = 0;
};
