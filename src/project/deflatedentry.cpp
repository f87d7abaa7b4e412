#include "deflatedentry.h"

#include "paths.h"

#include <QStringList>

#include <libdeflate.h>

#include <memory>
#include <new>

namespace {

constexpr int cheapLevel = 1;
constexpr int thoroughLevel = 6;

struct CompressorFree {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
using Compressor = std::unique_ptr<libdeflate_compressor, CompressorFree>;

libdeflate_compressor* compressor(int level)
{
    thread_local Compressor cheap, thorough;
    Compressor& slot = level == cheapLevel ? cheap : thorough;
    if (!slot)
        slot.reset(libdeflate_alloc_compressor(level));
    return slot.get();
}

} // namespace

int DeflatedEntry::levelFor(const QString& path)
{
    static const QStringList compressedFormats{"png", "jpg", "jpeg", "gif", "mp3"};
    const QString name = fileNameOf(path);
    const qsizetype point = name.lastIndexOf(u'.');
    const bool compressed = point > 0 && compressedFormats.contains(name.mid(point + 1).toLower());
    return compressed ? cheapLevel : thoroughLevel;
}

DeflatedEntry DeflatedEntry::deflate(const QByteArray& bytes, int level)
{
    DeflatedEntry entry;
    entry.level = level == cheapLevel ? cheapLevel : thoroughLevel;
    entry.size = bytes.size();
    entry.crc = libdeflate_crc32(0, bytes.constData(), size_t(bytes.size()));
    libdeflate_compressor* c = compressor(entry.level);
    if (!c)
        throw std::bad_alloc();
    const size_t bound = libdeflate_deflate_compress_bound(c, size_t(bytes.size()));
    entry.deflated.resize(qsizetype(bound));
    const size_t written =
        libdeflate_deflate_compress(c, bytes.constData(), size_t(bytes.size()), entry.deflated.data(), bound);
    // Within the bound it cannot fail.
    entry.deflated.resize(qsizetype(written));
    return entry;
}
