/*
 * Decodes images into pixmaps and keeps them in QPixmapCache. In-memory images are keyed by an MD5
 * of their bytes, files by absolute path and modification time, so a file edited on disk decodes
 * anew. A file is read within maxFileBytes before decoding. A failed decode returns a null pixmap
 * that is not cached, so it is tried again on the next call.
 */
#include "imagecache.h"

#include "model/boundedread.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>

namespace {
QPixmap decode(QIODevice* device)
{
    QImageReader reader(device);
    // Applies the orientation stored in the image, so rotated photos show upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}
} // namespace

QPixmap ImageCache::fromMemory(const MemoryImage& image)
{
    if (image.bytes.isEmpty())
        return {};
    const QString key =
        QStringLiteral("mem:") +
        QString::fromLatin1(QCryptographicHash::hash(image.bytes, QCryptographicHash::Md5).toHex());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    // QBuffer takes a non-const QByteArray pointer, hence the local array.
    QByteArray bytes = image.bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    pixmap = decode(&buffer);
    if (!pixmap.isNull())
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QPixmap ImageCache::fromFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    const QString key = QStringLiteral("file:%1:%2")
                            .arg(info.absoluteFilePath())
                            .arg(info.lastModified().toMSecsSinceEpoch());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    // Read first, within a cap: a path can name a FIFO or a huge file.
    auto bytes = readFileBytes(path, maxFileBytes);
    // Without bytes there is nothing to decode: a null pixmap, not cached.
    if (!bytes)
        return {};
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    pixmap = decode(&buffer);
    if (!pixmap.isNull())
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}
