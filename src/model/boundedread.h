#pragma once

#include "result.h"

#include <QByteArray>
#include <QString>

// Whole-file reads of the files a user or a stored path names. Only a regular
// file is read, never a device or a FIFO, and the cap holds while reading: a
// file can grow meanwhile, and some (those under /proc) report no size at all.
// Memory is taken for what the file holds, not for the cap; running out of it
// is a failure like any other.

// The failure gives the reason alone, for callers that name the file themselves.
Result<QByteArray> readFileBytes(const QString& path, qint64 maxBytes);
// The failure names the file.
Result<QByteArray> readWholeFile(const QString& path, qint64 maxBytes);
