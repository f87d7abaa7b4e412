/*
 * Paints the widget's name in near-white, word-wrapped and cut by seenPart to fit a box inset 4
 * pixels sideways and 2 vertically, and repaints only when the name changes.
 */
#include "placeholderview.h"

#include "viewvalues.h"

#include <QPainter>

PlaceholderView::PlaceholderView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent)
    : WidgetView(std::move(record), std::move(context), parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_name = ViewValues::text(properties(), QStringLiteral("widgetName"));
    listen();
}

void PlaceholderView::refresh()
{
    const QString name = ViewValues::text(properties(), QStringLiteral("widgetName"));
    // An unchanged name skips the repaint.
    if (name == m_name)
        return;
    m_name = name;
    update();
}

void PlaceholderView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QColor(0xFF, 0xFF, 0xFF, 0xDD));
    const QRect box = rect().adjusted(4, 2, -4, -2);
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               ViewValues::seenPart(m_name, font(), box.size(), true));
}
