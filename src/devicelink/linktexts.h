#pragma once

#include <QByteArray>
#include <QString>

// The text written to a device before its upload.
QString bundleNotice(const QString& bundlePath, qint64 byteCount);

// Bytes as a list of numbers ("[192, 168, 1, 20]"), safe for any terminal.
QString byteListText(const QByteArray& bytes);

// Peer text with control characters shown as \xNN, so a peer cannot drive the
// terminal that shows the log.
QString printableForLog(const QString& text);

// At most limit characters of the text, then a mark of how many were left out.
QString cutForLog(const QString& text, qsizetype limit);
