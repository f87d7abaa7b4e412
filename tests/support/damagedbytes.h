#pragma once

#include <QByteArray>

#include <random>

// The characters JSON damage is made of: its marks, number and literal
// letters, an escape, control characters (a NUL among them) and broken UTF-8.
inline constexpr char jsonDamage[] = "{}[]\":,0123456789.eE-+ntrufalsx\\\x01\0\xC3\xFF";

// A few random edits, as a damaged or hand-edited file has them: a byte
// replaced, one inserted, or a short run cut out.
inline QByteArray damagedBytes(QByteArray bytes, std::mt19937& pick, int edits)
{
    for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
        const qsizetype at = qsizetype(pick() % quint32(bytes.size()));
        const char c = jsonDamage[pick() % (sizeof jsonDamage - 1)];
        switch (pick() % 3) {
        case 0:
            bytes[at] = c;
            break;
        case 1:
            bytes.insert(at, c);
            break;
        default:
            bytes.remove(at, 1 + qsizetype(pick() % 8));
        }
    }
    return bytes;
}
