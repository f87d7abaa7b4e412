/*
 * Splits stored paths at their last slash or backslash, cuts names at a point, and checks save
 * targets against the extension of their file kind.
 */
#include "paths.h"

SplitPath splitAtLastSeparator(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    if (cut < 0)
        return {QString(), path};
    return {path.left(cut + 1), path.mid(cut + 1)};
}

QString cutAtFirstPoint(const QString& name)
{
    const qsizetype point = name.indexOf(u'.');
    return point < 0 ? name : name.left(point);
}

QString cutAtLastPoint(const QString& name)
{
    const qsizetype point = name.lastIndexOf(u'.');
    return point < 0 ? name : name.left(point);
}

QString checkWriteTarget(const QString& path, const QString& extension)
{
    // The file name must be longer than the extension: with ".x", "a/b.x" passes but "a/.x" does
    // not.
    if (fileNameOf(path).size() > extension.size() && path.endsWith(extension))
        return {};
    return QStringLiteral("Cannot write %1: the name does not end in %2").arg(path, extension);
}
