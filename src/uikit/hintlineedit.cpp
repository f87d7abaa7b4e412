/*
 * Paints the placeholder on top of QLineEdit's own painting, but only when the field is empty,
 * focused and centred, in the palette's placeholder colour.
 */
#include "hintlineedit.h"

#include <QPainter>
#include <QStyleOptionFrame>

namespace {
// QLineEdit's own spacing between its contents rectangle and its text.
constexpr int textMarginX = 2;
constexpr int textMarginY = 1;
} // namespace

HintLineEdit::HintLineEdit(QWidget* parent) : QLineEdit(parent) {}

bool HintLineEdit::drawsOwnHint() const
{
    // In every other case QLineEdit draws the hint itself, so drawing it here as well would show
    // it twice.
    return text().isEmpty() && !placeholderText().isEmpty() && hasFocus() && (alignment() & Qt::AlignHCenter);
}

void HintLineEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (!drawsOwnHint())
        return;
    QStyleOptionFrame option;
    initStyleOption(&option);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // Both the set text margins and QLineEdit's inner spacing come off, so the hint lands where
    // typed text would start.
    area = area.marginsRemoved(textMargins()).adjusted(textMarginX, textMarginY, -textMarginX, -textMarginY);
    QPainter painter(this);
    painter.setPen(palette().placeholderText().color());
    const QString hint = fontMetrics().elidedText(placeholderText(), Qt::ElideRight, area.width());
    painter.drawText(area, int(alignment()), hint);
}
