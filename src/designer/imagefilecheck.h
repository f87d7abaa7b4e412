#pragma once

#include <QStringList>

// The one check of a picked image file: the kinds asked for, by extension
// without the point, matched on the file's own name ignoring case; a ".jpeg"
// file counts as a "jpg" one. A file dialog takes any name typed into it,
// whatever its filter, so every pick goes through this.

// The extensions asked for, with "jpeg" beside "jpg".
QStringList imageFileExtensions(const QStringList& asked);
bool isImageFileOf(const QString& path, const QStringList& asked);
// What the user is told when a picked file is refused: a picture of a kind
// this place does not take is named as such, not as "no image".
QString imageFileRefusal(const QString& path, const QStringList& asked);
