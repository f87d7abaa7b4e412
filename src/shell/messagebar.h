#pragma once

#include "model/messagesink.h"

#include <QStatusBar>
#include <QTimer>

class ElidedLabel;

// The message bar: one text at a time for 4 seconds; a new one replaces it.
// The text stands in a label, so that assistive tools read it as a control's
// text and hear of each new one. A text wider than the bar is cut with an
// ellipsis and stays whole in the label's tooltip and accessible name.
class MessageBar : public QStatusBar, public MessageSink {
    Q_OBJECT
public:
    explicit MessageBar(QWidget* parent = nullptr);
    static constexpr int showMs = 4000;
    void showMessage(const QString& text) override;
    // The whole text shown now; empty once its time is up.
    QString shownText() const;
    ElidedLabel* textLabel() const { return m_text; }

private:
    void setShown(const QString& text);

    ElidedLabel* m_text;
    QTimer* m_timeout;
};
