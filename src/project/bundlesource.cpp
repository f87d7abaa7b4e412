#include "bundlesource.h"

#include "paths.h"

#include "model/boundedread.h"

const QStringList& BundleSource::imageExtensions()
{
    static const QStringList list{"bmp", "jpg", "jpeg", "png", "gif"};
    return list;
}

const QStringList& BundleSource::soundExtensions()
{
    static const QStringList list{"mp3", "wav"};
    return list;
}

bool BundleSource::hasExtension(const QString& path, const QStringList& extensions)
{
    const QString name = fileNameOf(path);
    const qsizetype point = name.lastIndexOf(u'.');
    if (point <= 0)
        return false;
    return extensions.contains(name.mid(point + 1).toLower());
}

Result<QByteArray> BundleSource::read(const QString& path, const QStringList& extensions, qint64 cap)
{
    if (!hasExtension(path, extensions))
        return Result<QByteArray>::failure(
            QStringLiteral("not a file of kind %1").arg(extensions.join(u' ')));
    return readFileBytes(path, cap);
}
