/*
 * Writes a zip through a chain of three objects: QuaZip writes to a BundleWriteDevice, which
 * writes to a QSaveFile. Call open first, then add for each entry, and commit last; each step
 * returns a message instead of throwing. Entries arrive already deflated and are written raw with
 * their own CRC and size. The destructor cancels the save file unless commit succeeded.
 */
#include "bundlearchive.h"

#include "bundlewritedevice.h"

#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <algorithm>

BundleArchive::BundleArchive(const QString& path)
    : m_path(path), m_file(path), m_device(std::make_unique<BundleWriteDevice>(m_file)), m_zip(m_device.get())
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
    // Unbuffered: the device in front already hands over large writes.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(m_file.errorString());
    if (!m_device->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(QStringLiteral("cannot open the archive"));
    m_zip.setUtf8Enabled(true);
    if (!m_zip.open(QuaZip::mdCreate))
        return failure(QStringLiteral("cannot create the archive (zip error %1)").arg(m_zip.getZipError()));
    return {};
}

QString BundleArchive::add(const QString& entryName, const QString& sourcePath, const DeflatedEntry& deflated)
{
    QuaZipFile entry(&m_zip);
    QuaZipNewInfo info(entryName, sourcePath);
    // In raw mode the zip cannot count the uncompressed bytes or compute the CRC itself, so both
    // come from the deflated entry.
    info.uncompressedSize = ulong(deflated.size);
    // Stored blocks are labelled as the fastest deflate level.
    const int level = std::max(deflated.level, 1);
    if (!entry.open(QIODevice::WriteOnly, info, nullptr, deflated.crc, Z_DEFLATED, level, true))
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
    // The file size must equal what the device took in, so a short write anywhere in the chain
    // blocks the commit.
    const bool whole = m_zip.getZipError() == ZIP_OK && m_device->flushGathered() && m_file.flush() &&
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
