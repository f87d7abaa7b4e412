#include "jsonio.h"

#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

bool allFinite(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::number_float:
        return std::isfinite(value.get<double>());
    case Json::value_t::array:
    case Json::value_t::object:
        for (const auto& element : value)
            if (!allFinite(element))
                return false;
        return true;
    default:
        return true;
    }
}

// Where the parser stopped, as an editor counts: lines from 1, and the
// column in bytes from 1, at the character it could not take.
QString positionText(const QByteArray& bytes, std::size_t byte)
{
    const qsizetype before = std::clamp<qsizetype>(qsizetype(byte) - 1, 0, bytes.size());
    const QByteArray prefix = bytes.left(before);
    const qsizetype line = 1 + prefix.count('\n');
    const qsizetype column = before - (prefix.lastIndexOf('\n') + 1) + 1;
    return QStringLiteral("line %1, column %2").arg(line).arg(column);
}

QString cannotWrite(const QString& path, const QString& why)
{
    return QStringLiteral("Cannot write %1: %2").arg(path, why);
}

} // namespace

Result<QByteArray> encodeJson(const Json& value)
{
    if (!allFinite(value))
        return Result<QByteArray>::failure(QStringLiteral("a number is not finite"));
    try {
        const std::string text = value.dump(1, ' ', false);
        return QByteArray(text.data(), qsizetype(text.size()));
    } catch (const nlohmann::json::exception& e) {
        return Result<QByteArray>::failure(QString::fromUtf8(e.what()));
    }
}

Result<Json> decodeJson(const QByteArray& bytes)
{
    // The parser accepts some invalid UTF-8 inside strings; check it first.
    if (!bytes.isValidUtf8())
        return Result<Json>::failure(QStringLiteral("the file is not UTF-8 text"));
    // The parser's own texts are for its developers; the user reads what is
    // wrong and where.
    try {
        return Json::parse(bytes.constBegin(), bytes.constEnd());
    } catch (const nlohmann::json::parse_error& e) {
        return Result<Json>::failure(QStringLiteral("not valid JSON (%1)").arg(positionText(bytes, e.byte)));
    } catch (const nlohmann::json::out_of_range&) {
        return Result<Json>::failure(QStringLiteral("not valid JSON (a number is too large)"));
    } catch (const nlohmann::json::exception&) {
        return Result<Json>::failure(QStringLiteral("not valid JSON"));
    }
}

QString writeWholeFile(const QString& path, const QByteArray& bytes)
{
    // Unbuffered, so that a short write shows in the count: buffered bytes of a
    // small file reach the disk only at commit, which does not check them.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return cannotWrite(path, file.errorString());
    if (file.write(bytes) != bytes.size() || file.size() != bytes.size()) {
        const QString why = file.error() == QFileDevice::NoError || file.errorString().isEmpty()
                                ? QStringLiteral("not all bytes could be written")
                                : file.errorString();
        file.cancelWriting();
        return cannotWrite(path, why);
    }
    if (!file.commit())
        return cannotWrite(path, file.errorString());
    return {};
}

QString writeJsonFile(const QString& path, const Json& value)
{
    const auto bytes = encodeJson(value);
    if (!bytes)
        return cannotWrite(path, bytes.error());
    return writeWholeFile(path, *bytes);
}

Result<Json> readJsonFile(const QString& path)
{
    constexpr qint64 maxProjectFile = qint64(1) << 30;
    const auto bytes = readWholeFile(path, maxProjectFile);
    if (!bytes)
        return Result<Json>::failure(bytes.error());
    auto json = decodeJson(*bytes);
    if (!json)
        return Result<Json>::failure(QStringLiteral("%1: %2").arg(path, json.error()));
    return json;
}
