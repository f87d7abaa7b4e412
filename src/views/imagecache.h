#pragma once

#include "model/propertyvalue.h"

#include <QPixmap>

// Decoded images, kept in QPixmapCache: file images by path and modification
// time, in-memory images by their bytes. Undecodable data gives a null pixmap.
class ImageCache {
public:
    static QPixmap fromMemory(const MemoryImage& image);
    static QPixmap fromFile(const QString& path);
};
