#pragma once

#include "linktestsupport.h"

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStringList>

// The fake device program, run for one test, with its JSON report lines.
class FakeDeviceProcess {
public:
    explicit FakeDeviceProcess(const QStringList& arguments);
    ~FakeDeviceProcess();

    bool waitForEvent(const QString& event, int count = 1, int ms = eventWaitMs);
    bool waitForExit(int ms);
    // A line on the device's stdin, for a step it takes only when told.
    void tell(const QByteArray& line);
    QList<QJsonObject> events(const QString& event);

private:
    void readLines();

    QProcess m_process;
    QByteArray m_pending;
    QList<QJsonObject> m_events;
};
