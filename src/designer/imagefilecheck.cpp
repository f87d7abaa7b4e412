/*
 * Builds the list of accepted extensions, lowercased and with "jpeg" added beside "jpg", and
 * checks a path's extension against it through BundleSource. It also words the refusal message,
 * which differs when the file has some other image extension.
 */
#include "imagefilecheck.h"

#include "model/paths.h"
#include "project/bundlesource.h"

QStringList imageFileExtensions(const QStringList& asked)
{
    QStringList out;
    for (const QString& e : asked) {
        out << e.toLower();
        if (e.compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0)
            out << QStringLiteral("jpeg");
    }
    // Asking for both kinds would list "jpeg" twice: {"JPG", "jpeg"} gives "jpg", "jpeg", "jpeg",
    // and this leaves {"jpg", "jpeg"}.
    out.removeDuplicates();
    return out;
}

bool isImageFileOf(const QString& path, const QStringList& asked)
{
    return BundleSource::hasExtension(path, imageFileExtensions(asked));
}

QString imageFileRefusal(const QString& path, const QStringList& asked)
{
    const QString kinds = BundleSource::endings(imageFileExtensions(asked));
    // A picture of another kind is an image all the same: say what this
    // place takes instead.
    if (BundleSource::hasExtension(path, BundleSource::imageExtensions()))
        return fileNameOf(path) + QStringLiteral(" cannot be chosen here: only ") + kinds +
               QStringLiteral(" files");
    return fileNameOf(path) + QStringLiteral(" is not an image file: only ") + kinds +
           QStringLiteral(" files can be chosen");
}
