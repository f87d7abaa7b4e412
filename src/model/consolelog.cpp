/*
 * Sends each trace line to one of three places: nowhere while discarding, the innermost
 * ConsoleLogCapture on the calling thread, or else the installed sink or the debug stream. The
 * sink state is one object shared by the whole process. Captures form a stack for each thread,
 * linked through m_outer, so nested captures must be destroyed in reverse order for each to
 * restore the one before it.
 */
#include "consolelog.h"

#include <QDebug>
#include <QLoggingCategory>

namespace {
struct Sink {
    ConsoleLogSink own;
    bool discard = false;
};

Sink& sink()
{
    static Sink s;
    return s;
}

thread_local ConsoleLogCapture* capture = nullptr;
} // namespace

ConsoleLogCapture::ConsoleLogCapture() : m_outer(std::exchange(capture, this)) {}

ConsoleLogCapture::~ConsoleLogCapture()
{
    capture = m_outer;
}

void consoleLog(const QString& line)
{
    if (sink().discard)
        return;
    if (capture) {
        // A capture keeps a line only when the line would otherwise have gone out, so the lines
        // taken later match what a run without capture prints.
        if (consoleLogKeepsLines())
            capture->m_lines.append(line);
        return;
    }
    if (sink().own)
        sink().own(line);
    else
        qDebug().noquote() << line;
}

void setConsoleLogSink(ConsoleLogSink s)
{
    sink() = {std::move(s), false};
}

void discardConsoleLog()
{
    sink() = {{}, true};
}

bool consoleLogKeepsLines()
{
    if (sink().discard)
        return false;
    if (sink().own)
        return true;
    const QLoggingCategory* debugStream = QLoggingCategory::defaultCategory();
    return debugStream && debugStream->isDebugEnabled();
}
