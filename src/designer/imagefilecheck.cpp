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
    out.removeDuplicates();
    return out;
}

bool isImageFileOf(const QString& path, const QStringList& asked)
{
    return BundleSource::hasExtension(path, imageFileExtensions(asked));
}

QString notAnImageFile(const QString& path, const QStringList& asked)
{
    return fileNameOf(path) + QStringLiteral(" is not an image file: only ") +
           BundleSource::endings(imageFileExtensions(asked)) + QStringLiteral(" files can be chosen");
}
