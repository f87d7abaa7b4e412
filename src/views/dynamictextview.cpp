/*
 * Shows the entry of widgetDynamicTextList that widgetValue chooses, over the background colour,
 * aligned and wrapped as the record says. It uses the cached-Look pattern: look reads the
 * properties, refresh repaints only when the result differs, and paintEvent draws from the cache.
 */
#include "dynamictextview.h"

#include "viewvalues.h"

#include <QPainter>

#include <cmath>

using namespace ViewValues;

DynamicTextView::DynamicTextView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent)
    : WidgetView(std::move(record), std::move(context), parent)
{
    // Mouse events pass through to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_look = look();
    listen();
}

std::optional<qsizetype> DynamicTextView::entryIndex(double value, qsizetype count)
{
    // Zero, NaN and infinities choose nothing.
    if (!std::isfinite(value) || value == 0.0)
        return std::nullopt;
    // Truncation goes toward zero: 2.7 gives 1, the second entry; 0.5 gives -0.5, which truncates
    // to zero and chooses the first entry; -0.5 gives -1 and none.
    const double index = std::trunc(value - 1.0);
    if (index < 0.0 || index >= double(count))
        return std::nullopt;
    return qsizetype(index);
}

DynamicTextView::Look DynamicTextView::look() const
{
    const PropertyMap& map = properties();
    Look l;
    const QStringList entries = texts(map, QStringLiteral("widgetDynamicTextList"));
    if (auto index = entryIndex(numberOr(map, QStringLiteral("widgetValue"), 0.0), entries.size()))
        l.text = entries.at(*index);
    l.font = textFont(map);
    l.color = textColor(map);
    l.background = color(map, QStringLiteral("widgetBackgroundColor"));
    l.alignment = horizontalAlignment(map);
    return l;
}

void DynamicTextView::refresh()
{
    Look next = look();
    if (next == m_look)
        return;
    m_look = std::move(next);
    update();
}

void DynamicTextView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_look.background);
    if (m_look.text.isEmpty())
        return;
    p.setFont(m_look.font);
    p.setPen(m_look.color);
    // The record's horizontal alignment is combined with vertical centring and word wrapping.
    p.drawText(rect(), int(m_look.alignment | Qt::AlignVCenter | Qt::TextWordWrap),
               seenPart(m_look.text, m_look.font, size(), true));
}
