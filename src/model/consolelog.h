#pragma once

#include <QString>

#include <functional>

// The program's trace lines: one line per call, no levels.
void consoleLog(const QString& line);

// Where the lines go; the default writes to the debug stream. Tests and
// benchmarks install their own (an empty function restores the default).
using ConsoleLogSink = std::function<void(const QString&)>;
void setConsoleLogSink(ConsoleLogSink sink);
