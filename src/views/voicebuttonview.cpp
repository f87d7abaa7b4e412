/*
 * Draws a widget record as a filled box with its name at the top left, wrapped and cut to what the
 * box can show. The constructor caches the name, and refresh repaints only when the name now read
 * from the properties differs from it.
 */
#include "voicebuttonview.h"

#include "viewvalues.h"

#include <QPainter>

VoiceButtonView::VoiceButtonView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent)
    : WidgetView(std::move(record), std::move(context), parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_name = ViewValues::text(properties(), QStringLiteral("widgetName"));
    // Its form redraws it on every designer state.
    listen();
}

void VoiceButtonView::refresh()
{
    const QString name = ViewValues::text(properties(), QStringLiteral("widgetName"));
    if (name == m_name)
        return;
    m_name = name;
    update();
}

void VoiceButtonView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(boxColor));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, ViewValues::seenPart(m_name, font(), size(), true));
}
