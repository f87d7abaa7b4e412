#pragma once

#include <QString>

// A path cut at its last separator. Stored paths may come from either kind of
// system, so "/" and "\" both count; the folder keeps its separator.
struct SplitPath {
    QString folder;
    QString fileName;
};

SplitPath splitAtLastSeparator(const QString& path);
inline QString folderOf(const QString& path)
{
    return splitAtLastSeparator(path).folder;
}
inline QString fileNameOf(const QString& path)
{
    return splitAtLastSeparator(path).fileName;
}

// The name up to (not including) its first or last point; the whole name when
// it has none.
QString cutAtFirstPoint(const QString& name);
QString cutAtLastPoint(const QString& name);

// A stored path is only written when it ends in the extension of the file kind
// it stands for, so a project file cannot aim a save at any other file.
// Empty string when the path may be written, else a message naming it.
QString checkWriteTarget(const QString& path, const QString& extension);
