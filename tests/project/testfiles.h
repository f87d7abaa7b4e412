/*
 * Small helpers for project file tests: reading and writing whole files, locating test data,
 * collecting shown messages, and printing QString in gtest failures.
 */
#pragma once

#include "model/messagesink.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    /* A file that cannot be opened yields an empty array, the same result as an empty file. */
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void putFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    /* ASSERT here returns only from this helper. */
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

inline QString projectData(const QString& name)
{
    return QStringLiteral(HMI_TEST_DATA "/project/") + name;
}

class RecordingSink : public MessageSink {
public:
    void showMessage(const QString& text) override { messages.append(text); }
    QStringList messages;
};

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
