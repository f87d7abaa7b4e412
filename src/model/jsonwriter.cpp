/*
 * Streams JSON text into a byte buffer in the layout encodeJson writes: one blank of indent per
 * open container, ",\n" between elements and ": " after keys. m_buffer grows ahead of m_size, its
 * used length, and finish trims it. m_hasElement holds one flag per open container telling whether
 * a comma is due. m_afterKey keeps a member's value on its key's line. m_notFinite records a
 * non-finite number so that finish fails. Callers must pair each begin with its end, write a key
 * before each member value, and call finish last. valueWriter and writtenValue let a value be
 * written apart and spliced in.
 */
#include "jsonwriter.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr char hexDigits[] = "0123456789abcdef";

// The short escapes; 0 where a control character takes the \u00xx form.
char shortEscape(char16_t c)
{
    switch (c) {
    case u'"':
        return '"';
    case u'\\':
        return '\\';
    case u'\b':
        return 'b';
    case u'\t':
        return 't';
    case u'\n':
        return 'n';
    case u'\f':
        return 'f';
    case u'\r':
        return 'r';
    default:
        return 0;
    }
}

char* putEscape(char* out, char16_t c)
{
    *out++ = '\\';
    if (const char e = shortEscape(c)) {
        *out++ = e;
        return out;
    }
    std::memcpy(out, "u00", 3);
    out[3] = hexDigits[c >> 4];
    out[4] = hexDigits[c & 0xF];
    return out + 5;
}

// The caller passes only code points of 0x80 or more, as there is no one-byte branch. For example,
// U+00E9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
char* putUtf8(char* out, char32_t c)
{
    if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
    } else {
        *out++ = char(0xF0 | (c >> 18));
        *out++ = char(0x80 | ((c >> 12) & 0x3F));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
    }
    *out++ = char(0x80 | (c & 0x3F));
    return out;
}

} // namespace

// At least 256 bytes. Uninitialized is fine because nothing past m_size is ever read.
JsonWriter::JsonWriter(qsizetype expectedSize)
    : m_buffer(std::max<qsizetype>(expectedSize, 256), Qt::Uninitialized)
{
    m_hasElement.reserve(32);
}

char* JsonWriter::reserve(qsizetype extra)
{
    // Growth at least doubles, so appends are amortized: with 256 bytes, m_size 250 and extra 24,
    // the buffer becomes 512. The returned pointer is valid only until the next reserve, and
    // m_size is left for the caller to advance.
    if (m_size + extra > m_buffer.size())
        m_buffer.resize(std::max(m_buffer.size() * 2, m_size + extra));
    return m_buffer.data() + m_size;
}

void JsonWriter::raw(std::string_view bytes)
{
    char* out = reserve(qsizetype(bytes.size()));
    if (!bytes.empty()) // an empty view may hold no pointer, which memcpy may not take
        std::memcpy(out, bytes.data(), bytes.size());
    m_size += qsizetype(bytes.size());
}

// Before every key and every value that is not a member's: the line break and
// the indent of one blank per open container.
void JsonWriter::separate()
{
    // A member's value stays on its key's line; clearing the flag makes the next member get its
    // comma and line break.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    // A top-level value gets no line break or indent.
    if (m_hasElement.empty())
        return;
    const qsizetype depth = qsizetype(m_hasElement.size());
    // Room for the comma, the line break and the indent: the second element at depth 2 gets ",\n
    // ".
    char* out = reserve(depth + 2);
    if (m_hasElement.back())
        *out++ = ',';
    *out++ = '\n';
    std::memset(out, ' ', size_t(depth));
    m_size = (out + depth) - m_buffer.data();
    m_hasElement.back() = true;
}

void JsonWriter::open(char bracket)
{
    separate();
    *reserve(1) = bracket;
    ++m_size;
    // The new container starts without elements, so its first element gets no comma.
    m_hasElement.push_back(false);
}

void JsonWriter::close(char bracket)
{
    const bool hadElement = m_hasElement.back();
    m_hasElement.pop_back();
    const qsizetype depth = qsizetype(m_hasElement.size());
    char* out = reserve(depth + 2);
    // An empty container closes right after its opening bracket as "{}" or "[]". Otherwise the
    // closing bracket goes on its own line at the enclosing depth, for example "\n }" after
    // popping to depth 1.
    if (hadElement) {
        *out++ = '\n';
        std::memset(out, ' ', size_t(depth));
        out += depth;
    }
    *out++ = bracket;
    m_size = out - m_buffer.data();
}

void JsonWriter::beginObject()
{
    open('{');
}

void JsonWriter::endObject()
{
    close('}');
}

void JsonWriter::beginArray()
{
    open('[');
}

void JsonWriter::endArray()
{
    close(']');
}

void JsonWriter::literalKey(std::string_view literal)
{
    separate();
    // Four extra bytes cover two quotes, the colon and the blank. The literal is copied unescaped,
    // so it must hold no quote, backslash or control character.
    char* out = reserve(qsizetype(literal.size()) + 4);
    *out++ = '"';
    if (!literal.empty())
        std::memcpy(out, literal.data(), literal.size());
    out += literal.size();
    std::memcpy(out, "\": ", 3);
    m_size = (out + 3) - m_buffer.data();
    m_afterKey = true;
}

void JsonWriter::key(const QString& name)
{
    separate();
    escaped(name);
    raw(": ");
    m_afterKey = true;
}

void JsonWriter::key(std::string_view utf8)
{
    separate();
    escaped(utf8);
    raw(": ");
    m_afterKey = true;
}

void JsonWriter::null()
{
    separate();
    raw("null");
}

void JsonWriter::boolean(bool b)
{
    separate();
    raw(b ? std::string_view("true") : std::string_view("false"));
}

void JsonWriter::integer(qint64 i)
{
    separate();
    // 24 bytes hold any 64-bit integer, which takes at most 20 characters with its sign.
    char* out = reserve(24);
    m_size = std::to_chars(out, out + 24, i).ptr - m_buffer.data();
}

void JsonWriter::unsignedInteger(quint64 u)
{
    separate();
    char* out = reserve(24);
    m_size = std::to_chars(out, out + 24, u).ptr - m_buffer.data();
}

void JsonWriter::real(double d)
{
    separate();
    if (!std::isfinite(d)) {
        // Null keeps the text well-formed; the flag makes finish fail instead of returning it.
        m_notFinite = true;
        raw("null");
        return;
    }
    // The very digits the reference encoder writes (shortest round trip,
    // ".0" when whole, "1e-05" at the extremes).
    char* out = reserve(64);
    // Whole numbers of this size come out of it as their digits and ".0" (every
    // one checked); they are most of a form's numbers.
    constexpr double wholeLimit = double(1 << 24);
    // Whole numbers with magnitude up to 2^24 take the integer path, so 600.0 becomes "600.0" and
    // -3.0 becomes "-3.0". Zero goes to the library routine, so -0.0 keeps the sign the integer
    // path would drop.
    if (d == std::trunc(d) && std::abs(d) <= wholeLimit && d != 0.0) {
        out = std::to_chars(out, out + 24, qint64(d)).ptr;
        std::memcpy(out, ".0", 2);
        m_size = (out + 2) - m_buffer.data();
        return;
    }
    // The library's own formatter writes the remaining cases and returns the end pointer.
    m_size = nlohmann::detail::to_chars(out, out + 64, d) - m_buffer.data();
}

void JsonWriter::string(const QString& text)
{
    separate();
    escaped(text);
}

void JsonWriter::string(std::string_view utf8)
{
    separate();
    escaped(utf8);
}

void JsonWriter::literalString(std::string_view text)
{
    separate();
    // Copied unescaped, like literalKey, so the text must need no escaping.
    char* out = reserve(qsizetype(text.size()) + 2);
    *out++ = '"';
    if (!text.empty())
        std::memcpy(out, text.data(), text.size());
    out += text.size();
    *out++ = '"';
    m_size = out - m_buffer.data();
}

void JsonWriter::colorString(std::string_view before, quint32 argb, std::string_view after)
{
    separate();
    // 20 bytes cover two quotes, "Color(0x", eight hex digits and ")". With no affixes, 0xFF605858
    // is written as "Color(0xff605858)" inside quotes.
    char* out = reserve(qsizetype(before.size() + after.size()) + 20);
    *out++ = '"';
    if (!before.empty())
        std::memcpy(out, before.data(), before.size());
    out += before.size();
    std::memcpy(out, "Color(0x", 8);
    out += 8;
    for (int shift = 28; shift >= 0; shift -= 4)
        *out++ = hexDigits[(argb >> shift) & 0xF];
    *out++ = ')';
    if (!after.empty())
        std::memcpy(out, after.data(), after.size());
    out += after.size();
    *out++ = '"';
    m_size = out - m_buffer.data();
}

// UTF-16 to escaped UTF-8 in one pass; a lone surrogate becomes "?", as the
// conversion of a QString to UTF-8 makes it.
void JsonWriter::escaped(const QString& text)
{
    const char16_t* in = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype length = text.size();
    char* out = reserve(length * 6 + 2);
    *out++ = '"';
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = in[i];
        if (c < 0x80) {
            if (c >= 0x20 && c != u'"' && c != u'\\')
                *out++ = char(c);
            else
                out = putEscape(out, c);
        } else if (c < 0xD800 || c > 0xDFFF) {
            out = putUtf8(out, c);
        } else if (c < 0xDC00 && i + 1 < length && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
            // Combines the pair into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600, written as 4 bytes.
            out = putUtf8(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(in[i + 1]) - 0xDC00));
            ++i;
        } else {
            *out++ = '?';
        }
    }
    *out++ = '"';
    m_size = out - m_buffer.data();
}

void JsonWriter::escaped(std::string_view utf8)
{
    char* out = reserve(qsizetype(utf8.size()) * 6 + 2);
    *out++ = '"';
    for (const char byte : utf8) {
        const auto c = static_cast<unsigned char>(byte);
        // Only ASCII controls, quote and backslash are escaped; bytes of 0x80 and above are copied
        // as they are, so the input must already be valid UTF-8.
        if (c >= 0x20 && c != '"' && c != '\\')
            *out++ = byte;
        else
            out = putEscape(out, c);
    }
    *out++ = '"';
    m_size = out - m_buffer.data();
}

// True exactly when escaped(QString) would write "?" for some unit: a low surrogate not preceded
// by a high one, or a high one not followed by a low one.
bool mergesInUtf8(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isLowSurrogate())
            return true;
        if (text[i].isHighSurrogate()) {
            if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate())
                return true;
            ++i;
        }
    }
    return false;
}

Result<QByteArray> JsonWriter::finish()
{
    // This also catches non-finite numbers written by spliced writers, as writtenValue carries
    // their flag over.
    if (m_notFinite)
        return Result<QByteArray>::failure(QStringLiteral("a number is not finite"));
    m_buffer.resize(m_size);
    // The buffer is moved out, so finish is meant to be called once, after the last end.
    return std::move(m_buffer);
}

JsonWriter JsonWriter::valueWriter(qsizetype expectedSize) const
{
    JsonWriter writer(expectedSize);
    // Only the innermost container is ever asked whether it has an element,
    // and the value's own containers stand in for it.
    writer.m_hasElement.assign(m_hasElement.size(), true);
    // The spliced value must not write its own separator, because writtenValue calls separate() on
    // the outer writer before splicing.
    writer.m_afterKey = true;
    return writer;
}

void JsonWriter::writtenValue(const JsonWriter& value)
{
    separate();
    // The inner writer's text is copied as is, already indented for this depth by valueWriter.
    raw(std::string_view(value.m_buffer.constData(), size_t(value.m_size)));
    m_notFinite = m_notFinite || value.m_notFinite;
}

// Replays a tree through the writer recursively. Object members follow the tree's insertion order,
// and strings go through the UTF-8 escaping path.
void writeJsonValue(JsonWriter& writer, const Json& value)
{
    switch (value.type()) {
    case Json::value_t::null:
        return writer.null();
    case Json::value_t::boolean:
        return writer.boolean(value.get<bool>());
    case Json::value_t::number_integer:
        return writer.integer(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return writer.unsignedInteger(value.get<std::uint64_t>());
    case Json::value_t::number_float:
        return writer.real(value.get<double>());
    case Json::value_t::string:
        return writer.string(std::string_view(value.get_ref<const std::string&>()));
    case Json::value_t::array:
        writer.beginArray();
        for (const auto& element : value)
            writeJsonValue(writer, element);
        return writer.endArray();
    case Json::value_t::object:
        writer.beginObject();
        for (const auto& [name, member] : value.items()) {
            writer.key(std::string_view(name));
            writeJsonValue(writer, member);
        }
        return writer.endObject();
    default:
        // Binary values and the parser's discarded marker never reach a file.
        return writer.null();
    }
}
