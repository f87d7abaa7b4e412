#include "wrappedtext.h"

#include <QFontMetricsF>
#include <QRegularExpression>

namespace WrappedText {

QStringList lines(const QString& text, const QFontMetricsF& fm, double width, int maxLines)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = text.split(blanks, Qt::SkipEmptyParts);
    QStringList out;
    qsizetype i = 0;
    while (i < words.size() && out.size() < maxLines) {
        if (out.size() == maxLines - 1) {
            out << fm.elidedText(words.mid(i).join(QLatin1Char(' ')), Qt::ElideRight, width);
            break;
        }
        QString line = words[i++];
        if (fm.horizontalAdvance(line) > width) {
            out << fm.elidedText(line, Qt::ElideRight, width);
            continue;
        }
        while (i < words.size() && fm.horizontalAdvance(line + QLatin1Char(' ') + words[i]) <= width)
            line += QLatin1Char(' ') + words[i++];
        out << line;
    }
    return out;
}

} // namespace WrappedText
