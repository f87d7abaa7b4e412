#include "deflatedentry.h"

#include "model/paths.h"

#include <QStringList>

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <memory>
#include <new>

namespace {

constexpr int storedLevel = 0;
constexpr int cheapLevel = 1;
constexpr int thoroughLevel = 6;
constexpr std::array<int, 3> levels{storedLevel, cheapLevel, thoroughLevel};

struct CompressorFree {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
using Compressor = std::unique_ptr<libdeflate_compressor, CompressorFree>;

// One of levels; anything else counts as the thorough one.
int knownLevel(int level)
{
    return std::find(levels.begin(), levels.end(), level) != levels.end() ? level : thoroughLevel;
}

libdeflate_compressor* compressor(int level)
{
    thread_local std::array<Compressor, 3> perLevel;
    const auto index = size_t(std::find(levels.begin(), levels.end(), level) - levels.begin());
    Compressor& slot = perLevel.at(index);
    if (!slot)
        slot.reset(libdeflate_alloc_compressor(level));
    if (!slot)
        throw std::bad_alloc();
    return slot.get();
}

bool inCompressedFormat(const QString& path)
{
    static const QStringList compressedFormats{"png", "jpg", "jpeg", "gif", "mp3"};
    const QString name = fileNameOf(path);
    const qsizetype point = name.lastIndexOf(u'.');
    return point > 0 && compressedFormats.contains(name.mid(point + 1).toLower());
}

// A few slices spread over the bytes, the whole of them when they are short:
// the start of a file alone may be a header that shrinks while its body does
// not.
QByteArray sampleOf(const QByteArray& bytes)
{
    constexpr qsizetype slices = 4;
    constexpr qsizetype slice = 2048;
    if (bytes.size() <= slices * slice)
        return bytes;
    QByteArray sample;
    sample.reserve(slices * slice);
    const qsizetype step = (bytes.size() - slice) / (slices - 1);
    for (qsizetype i = 0; i < slices; ++i)
        sample.append(bytes.constData() + i * step, slice);
    return sample;
}

// Deflating at the cheapest level saves less than a thirty-second of the sample.
bool incompressible(const QByteArray& bytes)
{
    const QByteArray sample = sampleOf(bytes);
    if (sample.isEmpty())
        return false;
    // The compressor gives up (returns 0) when the output outgrows this room.
    QByteArray room(sample.size() - sample.size() / 32, Qt::Uninitialized);
    return libdeflate_deflate_compress(compressor(cheapLevel), sample.constData(), size_t(sample.size()),
                                       room.data(), size_t(room.size())) == 0;
}

} // namespace

int DeflatedEntry::levelFor(const QString& path, const QByteArray& bytes)
{
    if (incompressible(bytes))
        return storedLevel;
    return inCompressedFormat(path) ? cheapLevel : thoroughLevel;
}

DeflatedEntry DeflatedEntry::deflate(const QByteArray& bytes, int level)
{
    DeflatedEntry entry;
    entry.level = knownLevel(level);
    entry.size = bytes.size();
    entry.crc = libdeflate_crc32(0, bytes.constData(), size_t(bytes.size()));
    libdeflate_compressor* c = compressor(entry.level);
    const size_t bound = libdeflate_deflate_compress_bound(c, size_t(bytes.size()));
    entry.deflated.resize(qsizetype(bound));
    const size_t written =
        libdeflate_deflate_compress(c, bytes.constData(), size_t(bytes.size()), entry.deflated.data(), bound);
    // Within the bound it cannot fail.
    entry.deflated.resize(qsizetype(written));
    return entry;
}
