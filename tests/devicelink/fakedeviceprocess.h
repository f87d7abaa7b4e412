#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStringList>

// The fake device program, run for one test, with its JSON report lines.
class FakeDeviceProcess {
public:
    explicit FakeDeviceProcess(const QStringList& arguments);
    ~FakeDeviceProcess();

    bool waitForEvent(const QString& event, int count = 1, int ms = 5000);
    bool waitForExit(int ms);
    QList<QJsonObject> events(const QString& event);

private:
    void readLines();

    QProcess m_process;
    QByteArray m_pending;
    QList<QJsonObject> m_events;
};
