#pragma once

#include "model/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reads one file that a bundle is to carry. A stored path comes from a project
// file, so only a regular file of an expected kind and size is read: never a
// device, a FIFO or a file of another kind (a key, a password store).
class BundleSource {
public:
    static const QStringList& imageExtensions(); // bmp jpg jpeg png gif
    static const QStringList& soundExtensions(); // mp3 wav
    static constexpr qint64 maxBytes = qint64(128) << 20;

    // extensions: lower case, without the point; matched ignoring case. A
    // symbolic link is followed only to a file whose own name has one of them.
    static Result<QByteArray> read(const QString& path, const QStringList& extensions, qint64 cap = maxBytes);
    static bool hasExtension(const QString& path, const QStringList& extensions);
    // ".bmp, .jpg or .png"
    static QString endings(const QStringList& extensions);
};
