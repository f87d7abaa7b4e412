#pragma once

#include <QObject>

// One pop-up's animation: a value from 0 (out of sight) to 1 (in place),
// run forward or backward over its length. It moves only when advanced, so
// whoever owns it decides the clock (a timer, or a test).
class SlideController : public QObject {
    Q_OBJECT
public:
    explicit SlideController(int lengthMs, QObject* parent = nullptr) : QObject(parent), m_length(lengthMs) {}

    double value() const { return m_length > 0 ? double(m_at) / m_length : (m_at > 0 ? 1.0 : 0.0); }
    bool isRunning() const { return m_direction != 0; }
    void forward() { run(+1); }
    void backward() { run(-1); }
    void stop() { m_direction = 0; }
    // Moves the value on by ms; emits finished once it reaches its end.
    void advance(int ms);

signals:
    void changed();
    void finished();

private:
    void run(int direction);

    int m_length;
    // Whole milliseconds from the start, so both ends are reached exactly.
    int m_at = 0;
    int m_direction = 0;
};
