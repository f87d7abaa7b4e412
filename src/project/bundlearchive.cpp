#include "bundlearchive.h"

#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <algorithm>

// Passes the zip library's writes on to the save file, noting any short write.
// The library commits a QSaveFile as soon as it closes it, even after a failed
// write; behind this device the commit stays with BundleArchive.
class CheckedWriteDevice : public QIODevice {
public:
    explicit CheckedWriteDevice(QFileDevice& target) : m_target(target) {}

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_extent; }
    bool seek(qint64 pos) override { return m_target.seek(pos) && QIODevice::seek(pos); }
    bool complete() const { return !m_shortWrite; }
    qint64 extent() const { return m_extent; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        const qint64 at = m_target.pos();
        const qint64 written = m_target.write(data, length);
        if (written != length)
            m_shortWrite = true;
        if (written > 0)
            m_extent = std::max(m_extent, at + written);
        return written;
    }

private:
    QFileDevice& m_target;
    bool m_shortWrite = false;
    qint64 m_extent = 0;
};

BundleArchive::BundleArchive(const QString& path)
    : m_path(path), m_file(path), m_device(std::make_unique<CheckedWriteDevice>(m_file)),
      m_zip(m_device.get())
{
}

BundleArchive::~BundleArchive()
{
    if (m_committed)
        return;
    m_file.cancelWriting();
    if (m_zip.isOpen())
        m_zip.close();
    // QSaveFile drops its temporary file when destroyed uncommitted.
}

QString BundleArchive::failure(const QString& why) const
{
    return QStringLiteral("Cannot write %1: %2").arg(m_path, why);
}

QString BundleArchive::open()
{
    // Unbuffered, so that a short write shows at once rather than at the end.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(m_file.errorString());
    if (!m_device->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(QStringLiteral("cannot open the archive"));
    m_zip.setUtf8Enabled(true);
    if (!m_zip.open(QuaZip::mdCreate))
        return failure(QStringLiteral("cannot create the archive (zip error %1)").arg(m_zip.getZipError()));
    return {};
}

QString BundleArchive::add(const QString& entryName, const QString& sourcePath, const QByteArray& bytes)
{
    QuaZipFile entry(&m_zip);
    const QuaZipNewInfo info(entryName, sourcePath);
    if (!entry.open(QIODevice::WriteOnly, info, nullptr, 0, Z_DEFLATED, Z_DEFAULT_COMPRESSION))
        return failure(
            QStringLiteral("cannot add %1 (zip error %2)").arg(entryName).arg(entry.getZipError()));
    const qint64 written = entry.write(bytes);
    entry.close();
    if (written != bytes.size() || entry.getZipError() != ZIP_OK || !m_device->complete())
        return failure(QStringLiteral("cannot add %1: %2").arg(entryName, m_file.errorString()));
    return {};
}

QString BundleArchive::add(const QString& entryName, const QString& sourcePath, const DeflatedEntry& deflated)
{
    QuaZipFile entry(&m_zip);
    QuaZipNewInfo info(entryName, sourcePath);
    info.uncompressedSize = ulong(deflated.size);
    if (!entry.open(QIODevice::WriteOnly, info, nullptr, deflated.crc, Z_DEFLATED, deflated.level, true))
        return failure(
            QStringLiteral("cannot add %1 (zip error %2)").arg(entryName).arg(entry.getZipError()));
    const qint64 written = entry.write(deflated.deflated);
    entry.close();
    if (written != deflated.deflated.size() || entry.getZipError() != ZIP_OK || !m_device->complete())
        return failure(QStringLiteral("cannot add %1: %2").arg(entryName, m_file.errorString()));
    return {};
}

QString BundleArchive::commit()
{
    m_zip.close();
    const bool whole = m_zip.getZipError() == ZIP_OK && m_device->complete() && m_file.flush() &&
                       m_file.size() == m_device->extent();
    if (!whole) {
        const QString why = m_file.errorString();
        m_file.cancelWriting();
        return failure(why.isEmpty() ? QStringLiteral("the archive is incomplete") : why);
    }
    if (!m_file.commit())
        return failure(m_file.errorString());
    m_committed = true;
    return {};
}
