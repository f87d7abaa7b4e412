#include "bundlesource.h"

#include "paths.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

Result<QByteArray> fail(const QString& why)
{
    return Result<QByteArray>::failure(why);
}

} // namespace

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
        return fail(QStringLiteral("not a file of kind %1").arg(extensions.join(u' ')));
    // Non-blocking, so that a FIFO cannot hang the open; the type is then
    // checked on the opened descriptor itself, leaving no gap for a swap.
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return fail(errno == ENOENT ? QStringLiteral("no such file")
                                    : QString::fromLocal8Bit(std::strerror(errno)));
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(file.errorString());
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return fail(QStringLiteral("not a regular file"));
    if (info.st_size > cap)
        return fail(QStringLiteral("larger than %1 bytes").arg(cap));
    QByteArray bytes = file.read(cap + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    if (bytes.size() > cap)
        return fail(QStringLiteral("larger than %1 bytes").arg(cap));
    return bytes;
}
