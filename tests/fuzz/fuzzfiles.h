#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The readers take paths, so each input goes through a file of one scratch
// folder that lives as long as the process.
inline QString scratchPath(const char* name)
{
    static QTemporaryDir dir;
    return dir.filePath(QString::fromLatin1(name));
}

inline QString writeInput(const char* name, const std::uint8_t* data, std::size_t size)
{
    const QString path = scratchPath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
    return path;
}

// A broken promise of a reader or writer: stops the run so that the input is kept.
inline void require(bool holds, const char* what, const QString& detail = {})
{
    if (holds)
        return;
    std::fprintf(stderr, "fuzz property broken: %s %s\n", what, detail.toLocal8Bit().constData());
    std::abort();
}
