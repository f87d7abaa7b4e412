#pragma once

#include <QByteArray>
#include <QRect>

#include <algorithm>
#include <functional>
#include <unordered_map>

// A GIF89a made by hand (Qt reads GIF but cannot write it): a logical screen
// of width x height, frame 0 filling it in black and every
// later frame a small patch at a place of its own, so each decoded frame is
// the whole screen while the file stays small.
namespace GifBytes {

namespace detail {

inline void putWord(QByteArray& out, int v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

// Codes packed least significant bit first.
struct BitPacker {
    QByteArray bytes;
    quint32 pending = 0;
    int bits = 0;
    void put(int code, int width)
    {
        pending |= quint32(code) << bits;
        bits += width;
        while (bits >= 8) {
            bytes.append(char(pending & 0xFF));
            pending >>= 8;
            bits -= 8;
        }
    }
    void finish()
    {
        if (bits > 0)
            bytes.append(char(pending & 0xFF));
        pending = 0;
        bits = 0;
    }
};

// LZW of one frame's colour indexes with a minimum code size of 2.
inline QByteArray lzw(int pixelCount, const std::function<int(int)>& indexAt)
{
    constexpr int minCodeSize = 2;
    constexpr int clearCode = 1 << minCodeSize;
    BitPacker out;
    std::unordered_map<quint32, int> dictionary;
    int width = minCodeSize + 1;
    int lastCode = clearCode + 1;
    out.put(clearCode, width);
    int prefix = indexAt(0);
    for (int i = 1; i < pixelCount; ++i) {
        const int next = indexAt(i);
        const quint32 key = (quint32(prefix) << 8) | quint32(next);
        if (auto it = dictionary.find(key); it != dictionary.end()) {
            prefix = it->second;
            continue;
        }
        out.put(prefix, width);
        dictionary[key] = ++lastCode;
        if (lastCode >= (1 << width))
            ++width;
        if (lastCode == 4095) {
            out.put(clearCode, width);
            dictionary.clear();
            width = minCodeSize + 1;
            lastCode = clearCode + 1;
        }
        prefix = next;
    }
    out.put(prefix, width);
    out.put(clearCode + 1, width);
    out.finish();
    return out.bytes;
}

inline void putFrame(QByteArray& out, QRect box, int delayCs, int colourIndex)
{
    out.append("\x21\xF9\x04\x00", 4); // graphic control: no disposal
    putWord(out, delayCs);
    out.append("\x00\x00", 2);
    out.append('\x2C');
    putWord(out, box.x());
    putWord(out, box.y());
    putWord(out, box.width());
    putWord(out, box.height());
    out.append('\x00');
    out.append('\x02'); // minimum code size
    const QByteArray data = lzw(box.width() * box.height(), [colourIndex](int) { return colourIndex; });
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    out.append('\x00');
}

} // namespace detail

// Without loopForever the file has no loop count: decoders play it once.
inline QByteArray animated(int width, int height, int frames, int delayCs = 4, bool loopForever = true)
{
    QByteArray out("GIF89a");
    detail::putWord(out, width);
    detail::putWord(out, height);
    out.append("\xF1\x00\x00", 3); // a global table of 4 colours
    out.append("\x00\x00\x00\xFF\xFF\xFF\xFF\x00\x00\x00\x00\xFF", 12);
    if (loopForever)
        out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    detail::putFrame(out, QRect(0, 0, width, height), delayCs, 0);
    const int side = std::max(1, std::min({16, width, height}));
    const int across = std::max(1, width / side);
    for (int f = 1; f < frames; ++f) {
        const int cell = (f - 1) % (across * std::max(1, height / side));
        detail::putFrame(out, QRect((cell % across) * side, (cell / across) * side, side, side), delayCs,
                         1 + f % 3);
    }
    out.append('\x3B');
    return out;
}

} // namespace GifBytes
