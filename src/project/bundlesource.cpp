/*
 * Checks that a stored path names a file of an expected kind by its extension, and then reads it
 * through a size-capped read. A symbolic link is followed only when its resolved target's name
 * passes the same check. endings words the extension list for the refusal messages.
 */
#include "bundlesource.h"

#include "model/paths.h"

#include "model/boundedread.h"

#include <QFileInfo>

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
    // A point at index 0 is a hidden file's leading dot, and -1 means no point, so ".png" and
    // "png" both give false. "a.PNG" gives point 1 and suffix "png" after lowering.
    const qsizetype point = name.lastIndexOf(u'.');
    if (point <= 0)
        return false;
    return extensions.contains(name.mid(point + 1).toLower());
}

QString BundleSource::endings(const QStringList& extensions)
{
    QStringList dotted;
    for (const QString& e : extensions)
        dotted << QStringLiteral(".") + e;
    // One extension gives ".bmp" alone, three give ".bmp, .jpg or .png", and none give an empty
    // string.
    const QString last = dotted.isEmpty() ? QString() : dotted.takeLast();
    return dotted.isEmpty() ? last : dotted.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

Result<QByteArray> BundleSource::read(const QString& path, const QStringList& extensions, qint64 cap)
{
    const auto refuse = [](const QString& why) { return Result<QByteArray>::failure(why); };
    if (!hasExtension(path, extensions))
        return refuse(QStringLiteral("the name does not end in ") + endings(extensions));
    const QFileInfo info(path);
    if (!info.isSymLink())
        return readFileBytes(path, cap);
    // A link packs only what its name promises: a file of the same kind.
    const QString target = info.canonicalFilePath();
    if (target.isEmpty())
        return refuse(QStringLiteral("it links to a file that does not exist"));
    // The target's own name is checked, so a link named "a.png" that points at a file without such
    // an ending is refused.
    if (!hasExtension(target, extensions))
        return refuse(QStringLiteral("it links to ") + target +
                      QStringLiteral(", whose name does not end in ") + endings(extensions));
    return readFileBytes(target, cap);
}
