/*
 * Holds the zip writer's output in one in-memory window that starts at m_gatheredAt and reaches up
 * to gatherBytes. A write inside or just past the window goes into memory. Any other write first
 * flushes the window to the target at its file offset. Each flush records a short write, moves
 * m_extent and starts writeback of the bytes written.
 */
#include "bundlewritedevice.h"

#include <algorithm>
#include <cstring>

#include <fcntl.h>

namespace {

constexpr qsizetype gatherBytes = qsizetype(4) << 20;

} // namespace

BundleWriteDevice::BundleWriteDevice(QFileDevice& target) : m_target(target) {}

qint64 BundleWriteDevice::size() const
{
    // After a seek back, the file may already reach past the window, so the larger end counts.
    return std::max(m_extent, m_gatheredAt + m_gathered.size());
}

bool BundleWriteDevice::gathers(qint64 pos) const
{
    // The upper end is inclusive: a write exactly at the window's end appends to it.
    return pos >= m_gatheredAt && pos <= m_gatheredAt + m_gathered.size();
}

void BundleWriteDevice::close()
{
    flushGathered();
    QIODevice::close();
}

qint64 BundleWriteDevice::writeData(const char* data, qint64 length)
{
    const qint64 at = pos();
    if (!gathers(at)) {
        flushGathered();
        m_gatheredAt = at;
    }
    if (m_gathered.capacity() < gatherBytes)
        m_gathered.reserve(gatherBytes);
    // A write may overlap the window's end and grow it. With a 50-byte window at 100, a 20-byte
    // write at 140 has offset 40 and end 60.
    const qsizetype offset = qsizetype(at - m_gatheredAt);
    const qsizetype end = offset + qsizetype(length);
    if (end > m_gathered.size())
        m_gathered.resize(end);
    std::memcpy(m_gathered.data() + offset, data, size_t(length));
    // A failed flush returns -1, which the caller of write() sees as an error.
    if (m_gathered.size() >= gatherBytes && !flushGathered())
        return -1;
    return length;
}

bool BundleWriteDevice::flushGathered()
{
    if (m_gathered.isEmpty())
        return !m_shortWrite;
    const qint64 at = m_gatheredAt;
    const qint64 length = m_gathered.size();
    const qint64 written =
        m_target.pos() == at || m_target.seek(at) ? m_target.write(m_gathered.constData(), length) : -1;
    if (written != length)
        m_shortWrite = true;
    if (written > 0) {
        m_extent = std::max(m_extent, at + written);
        startWriteback(at, written);
    }
    // The next window starts where this one ended even after a short write; m_shortWrite keeps
    // that failure.
    m_gatheredAt = at + length;
    m_gathered.resize(0);
    return !m_shortWrite;
}

void BundleWriteDevice::startWriteback(qint64 from, qint64 length)
{
    // Only starts it: durability still comes from the sync at the commit.
    const int fd = m_target.handle();
    if (fd >= 0)
        ::sync_file_range(fd, from, length, SYNC_FILE_RANGE_WRITE);
}
