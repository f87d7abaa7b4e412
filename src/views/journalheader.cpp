/*
 * Paints each horizontal header section by hand from the model's header roles: background fill, a
 * right and bottom rule in lineColor, then the display text elided at its right end. sectionFont
 * and shownText read the model on every call, so with no model nothing is painted and the text is
 * empty.
 */
#include "journalheader.h"

#include <QPainter>

JournalHeader::JournalHeader(int padding, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), m_padding(padding)
{
}

QFont JournalHeader::sectionFont(int section) const
{
    // A font role that does not hold a QFont falls back to the header's own font.
    const QVariant font = model() ? model()->headerData(section, orientation(), Qt::FontRole) : QVariant();
    return font.canConvert<QFont>() ? font.value<QFont>() : this->font();
}

QString JournalHeader::shownText(int section) const
{
    if (!model())
        return {};
    const QString text = model()->headerData(section, orientation(), Qt::DisplayRole).toString();
    // The room is the section less the padding on both sides, never negative; e.g. a 100-pixel
    // section with padding 8 leaves 84 pixels.
    return QFontMetrics(sectionFont(section))
        .elidedText(text, Qt::ElideRight, std::max(0, sectionSize(section) - 2 * m_padding));
}

void JournalHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!model())
        return;
    const auto role = [&](int r) { return model()->headerData(logicalIndex, orientation(), r); };
    // Saving and restoring keeps this section's pen and font out of the next one.
    painter->save();
    painter->fillRect(rect, role(Qt::BackgroundRole).value<QColor>());
    painter->setPen(QColor::fromRgba(lineColor));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->setFont(sectionFont(logicalIndex));
    painter->setPen(role(Qt::ForegroundRole).value<QColor>());
    painter->drawText(rect.adjusted(m_padding, 0, -m_padding, 0), Qt::AlignCenter, shownText(logicalIndex));
    painter->restore();
}
