#include "elidedbutton.h"

#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

ElidedButton::ElidedButton(const QString& text, QWidget* parent) : QPushButton(parent)
{
    // A push button's own policy takes its whole text as its least width.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFullText(text);
}

void ElidedButton::setFullText(const QString& text)
{
    m_full = text;
    setToolTip(text);
    setAccessibleName(text);
    elide();
    updateGeometry();
}

QSize ElidedButton::minimumSizeHint() const
{
    // Any width from a few letters up will do: the text is cut to fit.
    return {fontMetrics().horizontalAdvance(QStringLiteral("M...M")), QPushButton::sizeHint().height()};
}

QSize ElidedButton::sizeHint() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QSize text(fontMetrics().horizontalAdvance(m_full), fontMetrics().height());
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, text, this);
}

void ElidedButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    elide();
}

void ElidedButton::elide()
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // Measured around a wide text: the style widens a short button to its least width.
    constexpr int wide = 1000;
    const int frame =
        style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(wide, 0), this).width() - wide;
    const int room = std::max(0, width() - frame);
    setText(fontMetrics().elidedText(m_full, Qt::ElideMiddle, room));
}
