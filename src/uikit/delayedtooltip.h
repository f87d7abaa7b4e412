#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>

class QWidget;

// Shows a widget's tooltip only after the pointer has rested on it for a
// given time, in place of the toolkit's own shorter wake-up delay.
class DelayedToolTip : public QObject {
    Q_OBJECT
public:
    // Owned by the widget; its toolTip() is the text shown.
    static DelayedToolTip* install(QWidget* widget, int delayMs);

    int delayMs() const { return m_timer.interval(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DelayedToolTip(QWidget* widget, int delayMs);
    void show();

    QPointer<QWidget> m_widget;
    QTimer m_timer;
    QPoint m_pointer; // where the pointer rests, on the screen
};
