#pragma once

#include "model/propertyvalue.h"

#include <QPixmap>

// Decoded images, kept in QPixmapCache: file images by path and modification
// time, in-memory images by their bytes. Undecodable data gives a null pixmap.
class ImageCache {
public:
    static constexpr qint64 maxFileBytes = qint64(256) << 20;
    static QPixmap fromMemory(const MemoryImage& image);
    static QPixmap fromFile(const QString& path);
};
