#include "wrappedtext.h"

#include "viewvalues.h"

#include <QFontMetricsF>
#include <QRegularExpression>

namespace WrappedText {

namespace {

struct Word {
    qsizetype start = 0, end = 0;
};

std::vector<Word> wordsOf(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("\\S+"));
    std::vector<Word> out;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out.push_back({m.capturedStart(), m.capturedEnd()});
    }
    return out;
}

} // namespace

QStringList lines(const QString& whole, const QFontMetricsF& fm, double width, int maxLines)
{
    // Finding the words and eliding the rest cost as much as the whole text.
    const QString text = whole.left(ViewValues::charactersInLines(width, maxLines));
    const std::vector<Word> words = wordsOf(text);
    // Words i to j as the text has them, blanks between them kept.
    auto span = [&](std::size_t i, std::size_t j) {
        return text.mid(words[i].start, words[j].end - words[i].start);
    };
    QStringList out;
    std::size_t i = 0;
    while (i < words.size() && out.size() < maxLines) {
        if (out.size() == maxLines - 1) {
            out << fm.elidedText(span(i, words.size() - 1), Qt::ElideRight, width);
            break;
        }
        std::size_t j = i;
        if (fm.horizontalAdvance(span(i, j)) > width) {
            out << fm.elidedText(span(i, j), Qt::ElideRight, width);
            i = j + 1;
            continue;
        }
        while (j + 1 < words.size() && fm.horizontalAdvance(span(i, j + 1)) <= width)
            ++j;
        out << span(i, j);
        i = j + 1;
    }
    return out;
}

} // namespace WrappedText
