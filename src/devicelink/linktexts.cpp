/*
 * Turns link data into text for the log and the user: a selection notice, a byte list, escaped
 * peer text and a length cut. Each is a pure function of its arguments.
 */
#include "linktexts.h"

#include <QStringList>

QString bundleNotice(const QString& bundlePath, qint64 byteCount)
{
    // For a file of 2048 bytes, the result is the path followed by " is selected, length--> 2048".
    return bundlePath + QStringLiteral(" is selected, length--> ") + QString::number(byteCount);
}

QString byteListText(const QByteArray& bytes)
{
    QStringList numbers;
    numbers.reserve(bytes.size());
    // Each byte is read as unsigned, so byte 0xC0 is listed as 192 rather than -64.
    for (const char b : bytes)
        numbers.append(QString::number(static_cast<unsigned char>(b)));
    return QLatin1Char('[') + numbers.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString printableForLog(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // This escapes C0 controls, DEL and C1 controls, so ESC becomes \x1b. Every escaped value
        // is below 0xa0, so two hex digits always suffice.
        if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0))
            out += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

QString cutForLog(const QString& text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    // With limit 5 and 8 characters, 5 are kept, followed by "... (3 more characters)". If the
    // fifth is a high surrogate, 4 are kept and 4 are reported.
    qsizetype cut = limit;
    // Never split a surrogate pair.
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QStringLiteral("... (%1 more characters)").arg(text.size() - cut);
}
