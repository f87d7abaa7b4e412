#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

// The program's trace lines: one line per call, no levels.
void consoleLog(const QString& line);

// Where the lines go; the default writes to the debug stream. Tests and
// benchmarks install their own (an empty function restores the default).
using ConsoleLogSink = std::function<void(const QString&)>;
void setConsoleLogSink(ConsoleLogSink sink);
// Drops every line until the next setConsoleLogSink (benchmarks).
void discardConsoleLog();
// Whether a line given now goes anywhere: not while lines are discarded, nor
// when the debug stream is switched off. Lines that cost to make are made
// only when it holds.
bool consoleLogKeepsLines();

// While one lives on a thread, the lines given there are kept in it instead
// of going out: work done in parallel gives its lines afterwards, in order.
class ConsoleLogCapture {
public:
    ConsoleLogCapture();
    ~ConsoleLogCapture();
    ConsoleLogCapture(const ConsoleLogCapture&) = delete;
    ConsoleLogCapture& operator=(const ConsoleLogCapture&) = delete;

    QStringList take() { return std::exchange(m_lines, {}); }

private:
    friend void consoleLog(const QString& line);
    QStringList m_lines;
    ConsoleLogCapture* m_outer;
};
