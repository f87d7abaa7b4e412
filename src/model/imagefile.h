#pragma once

#include "propertyvalue.h"
#include "result.h"

#include <QString>

// The bytes of an image file a project names, read within the cap. The
// failure gives the reason alone, in the user's words: the read's ("no such
// file", "not a regular file", ...) or "not an image" for a file that holds
// no image of a known format.
Result<MemoryImage> readImageFile(const QString& path, qint64 maxBytes);
