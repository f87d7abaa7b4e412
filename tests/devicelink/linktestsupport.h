#pragma once

#include "devicelink/linkconfig.h"
#include "devicelink/linkseams.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStringList>
#include <QThread>

#include <functional>
#include <optional>

// Endpoints that keep every datagram and connection on 127.0.0.1, with the
// tick shrunk so that a whole scan takes about 100 ms. The probe's idle time
// and the connect time-out only end waits that fail: here they are long, so
// that a busy machine holding the test still cannot turn an echo or a connect
// into a time-out. A test of a time-out sets its own short one.
inline LinkConfig loopbackConfig(quint16 requestSinkPort = 9)
{
    LinkConfig config;
    config.delays.probeIdle = std::chrono::milliseconds(30000);
    config.delays.discoveryTick = std::chrono::milliseconds(1);
    config.delays.connectTimeout = std::chrono::milliseconds(30000);
    config.endpoints.probeTarget = QHostAddress::LocalHost;
    config.endpoints.multicastGroup = QHostAddress::LocalHost;
    config.endpoints.multicastPort = requestSinkPort;
    config.endpoints.answerPort = 0;
    config.endpoints.textDataPort = 0;
    config.endpoints.byteDataPort = 9;
    return config;
}

// Runs the event loop until the condition holds or the time is up. The time
// only stops a hang: it is long enough for a sanitizer run on a busy machine.
inline constexpr int eventWaitMs = 30000;

inline bool waitUntil(const std::function<bool()>& condition, int ms = eventWaitMs)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents alone never runs deleteLater.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return true;
}

// Lets the loop run for a while, for checks that something does not happen.
inline void spin(int ms)
{
    waitUntil([] { return false; }, ms);
}

struct RecordingSeams {
    QStringList lines;
    QStringList messages;

    LinkSeams seams(BundleFilePicker* picker = nullptr)
    {
        LinkSeams s;
        s.log = [this](const QString& line) { lines.append(line); };
        s.showMessage = [this](const QString& text) { messages.append(text); };
        s.picker = picker;
        return s;
    }
    bool logged(const QString& line) const { return lines.contains(line); }
    bool loggedStart(const QString& start) const
    {
        for (const QString& l : lines) {
            if (l.startsWith(start))
                return true;
        }
        return false;
    }
};

// Hands out the scripted answers in turn; nothing when they run out.
class ScriptedPicker : public BundleFilePicker {
public:
    QList<std::optional<QString>> answers;
    QStringList askedExtensions;

    std::optional<QString> pickFile(QWidget*, const QString& extension) override
    {
        askedExtensions.append(extension);
        if (answers.isEmpty())
            return std::nullopt;
        return answers.takeFirst();
    }
};
