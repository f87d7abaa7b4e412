#include "consolelog.h"

#include <QDebug>

namespace {
ConsoleLogSink& sink()
{
    static ConsoleLogSink s;
    return s;
}
} // namespace

void consoleLog(const QString& line)
{
    if (sink())
        sink()(line);
    else
        qDebug().noquote() << line;
}

void setConsoleLogSink(ConsoleLogSink s)
{
    sink() = std::move(s);
}
