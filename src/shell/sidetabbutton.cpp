/*
 * Builds the right-edge side tab as a checkable, text-only button whose object name, accessible
 * name and tooltip all carry its label; its size hint swaps width and height, and its painting
 * turns the normal button drawing a quarter turn.
 */
#include "sidetabbutton.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

SideTabButton::SideTabButton(const QString& text, QWidget* parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("sideTab:") + text);
    setText(text);
    setAccessibleName(text);
    setToolTip(text);
    setCheckable(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setFocusPolicy(Qt::TabFocus);
}

QSize SideTabButton::sizeHint() const
{
    // Transposed so the tab is as narrow as the text is tall; a 70 x 24 hint becomes 24 x 82 with
    // the 12 extra pixels along the text.
    return QToolButton::sizeHint().transposed() + QSize(0, 12);
}

void SideTabButton::paintEvent(QPaintEvent*)
{
    // The button drawn as usual on its side, reading from top to bottom.
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Shifting by the width before turning 90 degrees keeps the drawing inside the widget; the
    // option's rectangle is swapped to the turned axes.
    painter.translate(width(), 0);
    painter.rotate(90);
    option.rect = QRect(0, 0, height(), width());
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}
