#pragma once

#include "result.h"

#include "jsonio.h"

#include <QByteArray>
#include <QString>

#include <string_view>
#include <vector>

// Emits JSON text straight into one buffer, in the program's one file layout
// (the bytes encodeJson gives for the same values): one-blank indent, "key":
// value, "{}" and "[]" when empty, raw UTF-8 with only the quote, the
// backslash and control characters escaped, no final newline.
class JsonWriter {
public:
    // Room for the expected size up front: growing the buffer later copies it.
    explicit JsonWriter(qsizetype expectedSize = qsizetype(64) << 10);

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();

    // The member's name; its value follows. A literal needs no escapes.
    void literalKey(std::string_view literal);
    void key(const QString& name);
    void key(std::string_view utf8);

    void null();
    void boolean(bool b);
    void integer(qint64 i);
    void unsignedInteger(quint64 u);
    // A number that is not finite is written as null and fails the result.
    void real(double d);
    void string(const QString& text);
    void string(std::string_view utf8);
    // UTF-8 text that needs no escapes (stored enumeration and kind texts).
    void literalString(std::string_view text);
    // "Color(0x" + eight lower-case hex digits + ")", with what comes before
    // and after it inside the quotes.
    void colorString(std::string_view before, quint32 argb, std::string_view after);

    // The text, or why it cannot be written.
    Result<QByteArray> finish();

    // A writer of one value that is to follow a key of this one, where this
    // one stands now; made on its own (on another thread), it gives the
    // bytes this one would, indent included.
    JsonWriter valueWriter(qsizetype expectedSize) const;
    // After a key: the value such a writer wrote.
    void writtenValue(const JsonWriter& value);

private:
    void separate();
    void open(char bracket);
    void close(char bracket);
    void raw(std::string_view bytes);
    char* reserve(qsizetype extra);
    void escaped(const QString& text);
    void escaped(std::string_view utf8);

    QByteArray m_buffer;
    qsizetype m_size = 0;
    // One entry per open container: whether it has an element yet.
    std::vector<bool> m_hasElement;
    bool m_afterKey = false;
    bool m_notFinite = false;
};

// Whether the text holds a lone surrogate, which UTF-8 cannot carry (it
// becomes "?"), so that two such keys may become one.
bool mergesInUtf8(const QString& text);

// Any decoded tree, for the parts of a file not worth a writer of their own.
// Its texts must be UTF-8, as every text made from a QString is.
void writeJsonValue(JsonWriter& writer, const Json& value);
