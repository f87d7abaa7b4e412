#pragma once

#include "model/jsonio.h"

#include <QByteArray>
#include <QString>

// Atomic writes that also catch a short write. QSaveFile buffers a small file
// and writes it only inside commit(), where a short write (a full disk, a file
// size limit) is not noticed and the truncated file replaces the old one.
// Unbuffered, every short write shows at write() and the save is cancelled.
// Empty string on success, else a message naming the file.
QString writeFileChecked(const QString& path, const QByteArray& bytes);
QString writeJsonFileChecked(const QString& path, const Json& value);
