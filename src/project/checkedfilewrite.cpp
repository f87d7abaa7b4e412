/*
 * Writes whole files through an unbuffered QSaveFile and turns each failure into one message that
 * names the path. JSON is encoded first, and an encoding error is worded the same way.
 */
#include "checkedfilewrite.h"

#include <QSaveFile>

namespace {

QString cannotWrite(const QString& path, const QString& why)
{
    return QStringLiteral("Cannot write %1: %2").arg(path, why);
}

} // namespace

QString writeFileChecked(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return cannotWrite(path, file.errorString());
    // Both write()'s count and the file's size must match. If 100 bytes are written but the size
    // reads 60, the save is cancelled and the old file stays.
    if (file.write(bytes) != bytes.size() || file.size() != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        // A short write may leave no error set, so a plain message stands in for it.
        return cannotWrite(path, why.isEmpty() || file.error() == QFileDevice::NoError
                                     ? QStringLiteral("not all bytes could be written")
                                     : why);
    }
    if (!file.commit())
        return cannotWrite(path, file.errorString());
    return {};
}

QString writeJsonFileChecked(const QString& path, const Json& value)
{
    const auto bytes = encodeJson(value);
    if (!bytes)
        return cannotWrite(path, bytes.error());
    return writeFileChecked(path, *bytes);
}
