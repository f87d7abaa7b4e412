#pragma once

#include "boundedread.h"
#include "result.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

// The one text layout of every file the program writes: one-blank indent,
// members in insertion order, raw UTF-8, no byte-order mark, no final newline.
// Fails (with the reason) on a value that is not finite.
Result<QByteArray> encodeJson(const Json& value);
Result<Json> decodeJson(const QByteArray& bytes);

// Written atomically: on failure the old file stays whole. Returns an empty
// string on success, else a message naming the file.
QString writeJsonFile(const QString& path, const Json& value);
Result<Json> readJsonFile(const QString& path);

// Atomic write of raw bytes; empty string on success, else a message.
QString writeWholeFile(const QString& path, const QByteArray& bytes);

inline std::string toUtf8(const QString& s)
{
    return s.toStdString();
}
inline QString fromUtf8(const std::string& s)
{
    return QString::fromStdString(s);
}
