#include "boundedread.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

Result<QByteArray> fail(const QString& why)
{
    return Result<QByteArray>::failure(why);
}

QString systemError(int code)
{
    return code == ENOENT ? QStringLiteral("no such file") : QString::fromLocal8Bit(std::strerror(code));
}

QString capText(qint64 cap)
{
    constexpr qint64 mebibyte = qint64(1) << 20;
    if (cap >= mebibyte && cap % mebibyte == 0)
        return QStringLiteral("%1 MiB").arg(cap / mebibyte);
    return QStringLiteral("%1 bytes").arg(cap);
}

QString tooLarge(qint64 cap)
{
    return QStringLiteral("the file is larger than ") + capText(cap);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Reads to the end, growing the buffer only as the file turns out longer
// than it said; one byte beyond the cap is enough to refuse it.
Result<QByteArray> readToEnd(int fd, qint64 expected, qint64 cap)
{
    constexpr qsizetype smallest = 4096;
    // The project decoder reads up to 64 bytes past the text's end: with that
    // room left free, it takes the text where it lies instead of a copy.
    constexpr qint64 roomPastEnd = 64;
    // Made at its size: growing from empty would take a third more.
    QByteArray bytes(qsizetype(std::clamp(expected + 1 + roomPastEnd, qint64(smallest), cap + 1 + roomPastEnd)),
                     Qt::Uninitialized);
    qsizetype used = 0;
    for (;;) {
        if (used == bytes.size())
            bytes.resize(qsizetype(std::min(cap + 1, qint64(bytes.size()) * 2)));
        const ssize_t got = ::read(fd, bytes.data() + used, size_t(bytes.size() - used));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return fail(systemError(errno));
        }
        if (got == 0)
            break;
        used += got;
        if (used > cap)
            return fail(tooLarge(cap));
    }
    bytes.truncate(used);
    if (bytes.capacity() - used > used / 4 + smallest)
        bytes.squeeze(); // the file shrank while being read
    return bytes;
}

Result<QByteArray> readRegularFile(const QString& path, qint64 cap)
{
    if (path.isEmpty())
        return fail(QStringLiteral("no file is named"));
    const QByteArray native = QFile::encodeName(path);
    // Looked at before opening, since opening a device can itself do something.
    struct stat info {};
    if (::stat(native.constData(), &info) != 0)
        return fail(systemError(errno));
    if (!S_ISREG(info.st_mode))
        return fail(QStringLiteral("not a regular file"));
    // Non-blocking, so that a FIFO swapped in meanwhile cannot hang the open;
    // the kind is then checked again on the opened descriptor itself.
    const Descriptor fd(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        return fail(systemError(errno));
    if (::fstat(fd.get(), &info) != 0)
        return fail(systemError(errno));
    if (!S_ISREG(info.st_mode))
        return fail(QStringLiteral("not a regular file"));
    if (info.st_size > cap)
        return fail(tooLarge(cap));
    return readToEnd(fd.get(), info.st_size, cap);
}

} // namespace

Result<QByteArray> readFileBytes(const QString& path, qint64 maxBytes)
{
    try {
        // Far beyond any memory, and one more byte still fits.
        constexpr qint64 largest = std::numeric_limits<qint64>::max() / 4;
        return readRegularFile(path, std::clamp<qint64>(maxBytes, 0, largest));
    } catch (const std::bad_alloc&) {
        return fail(QStringLiteral("not enough memory"));
    }
}

Result<QByteArray> readWholeFile(const QString& path, qint64 maxBytes)
{
    auto bytes = readFileBytes(path, maxBytes);
    if (!bytes)
        return fail(QStringLiteral("Cannot read %1: %2").arg(path, bytes.error()));
    return bytes;
}
