/*
 * Runs the fake device as a child process and turns its stdout into a growing list of JSON events.
 * Each query reads whatever output has arrived, splits off complete lines and keeps every parsed
 * event. Waits poll these queries while waitUntil runs the event loop. stdin carries the test's
 * cue lines, and stderr passes through to the test's own.
 */
#include "fakedeviceprocess.h"

#include "linktestsupport.h"

#include <QJsonDocument>

FakeDeviceProcess::FakeDeviceProcess(const QStringList& arguments)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(HMI_FAKE_DEVICE), arguments);
    m_process.waitForStarted(eventWaitMs);
}

FakeDeviceProcess::~FakeDeviceProcess()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The device is asked to stop first and is killed only if it has not ended within two seconds.
    m_process.terminate();
    if (!m_process.waitForFinished(2000)) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

bool FakeDeviceProcess::waitForEvent(const QString& event, int count, int ms)
{
    return waitUntil([&] { return events(event).size() >= count; }, ms);
}

bool FakeDeviceProcess::waitForExit(int ms)
{
    const bool exited = waitUntil([&] { return m_process.state() == QProcess::NotRunning; }, ms);
    // Output is read once more after the exit, so the final "exit" event is collected.
    readLines();
    return exited;
}

void FakeDeviceProcess::tell(const QByteArray& line)
{
    m_process.write(line + '\n');
    m_process.waitForBytesWritten(eventWaitMs);
}

QList<QJsonObject> FakeDeviceProcess::events(const QString& event)
{
    readLines();
    QList<QJsonObject> found;
    for (const QJsonObject& e : std::as_const(m_events)) {
        if (e.value(QStringLiteral("event")).toString() == event)
            found.append(e);
    }
    return found;
}

void FakeDeviceProcess::readLines()
{
    m_pending += m_process.readAllStandardOutput();
    qsizetype end;
    // A partial last line stays in m_pending until its newline arrives.
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        // A line that is not a JSON object becomes an empty object, which matches no event.
        m_events.append(QJsonDocument::fromJson(line).object());
    }
}
