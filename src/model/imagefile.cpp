#include "imagefile.h"

#include "boundedread.h"

#include <QBuffer>
#include <QImageReader>

Result<MemoryImage> readImageFile(const QString& path, qint64 maxBytes)
{
    auto bytes = readFileBytes(path, maxBytes);
    if (!bytes)
        return Result<MemoryImage>::failure(bytes.error());
    {
        // Only the header is looked at: the views decode the image when they show it.
        QBuffer buffer(&*bytes);
        buffer.open(QIODevice::ReadOnly);
        if (!QImageReader(&buffer).canRead())
            return Result<MemoryImage>::failure(QStringLiteral("not an image"));
    }
    return MemoryImage{std::move(*bytes)};
}
