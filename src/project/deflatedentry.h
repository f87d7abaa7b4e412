#pragma once

#include <QByteArray>
#include <QString>

// One file's bytes made ready for a zip entry: its raw deflate stream, the
// CRC-32 and size of the original bytes, and the level that made it.
struct DeflatedEntry {
    QByteArray deflated;
    quint32 crc = 0;
    qint64 size = 0;
    int level = 0;

    // Bytes that a quick sample shows do not shrink (compressed images and
    // sounds, mostly) go in as stored blocks: deflating them costs time and
    // saves nothing. Other files in a format compressed already get the
    // cheapest level; everything else (the JSON files, bitmaps) is deflated
    // well.
    static int levelFor(const QString& path, const QByteArray& bytes);
    // Thread-safe: each thread keeps its own compressors.
    static DeflatedEntry deflate(const QByteArray& bytes, int level);
};
