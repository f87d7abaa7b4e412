#include "messagebar.h"

MessageBar::MessageBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("messageBar"));
    setAccessibleName(QStringLiteral("Messages"));
    setSizeGripEnabled(false);
}

void MessageBar::showMessage(const QString& text)
{
    // QStatusBar replaces the message being shown and restarts the time.
    clearMessage();
    QStatusBar::showMessage(text, showMs);
}
