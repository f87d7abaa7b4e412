/*
 * Draws widgetText, optionally followed by a space and the widget's value, a date or a time taken
 * once at construction. look() gathers every drawn property into one Look; refresh rebuilds it and
 * repaints only when it changed, and paintEvent draws only from the stored Look.
 */
#include "labelview.h"

#include "viewvalues.h"

#include <QPainter>

using namespace ViewValues;

LabelView::LabelView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent)
    : WidgetView(std::move(record), std::move(context), parent), m_shownAt(this->context().currentDateTime())
{
    // Mouse events pass through to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_look = look();
    listen();
}

QString LabelView::dateText(const QDate& date)
{
    return QStringLiteral("%1/%2/%3").arg(date.day()).arg(date.month()).arg(date.year());
}

QString LabelView::timeText(const QTime& time)
{
    // Hours and minutes join with a colon and the seconds follow a space; e.g. 9:05:07 gives "9:5
    // 7".
    return QStringLiteral("%1:%2 %3").arg(time.hour()).arg(time.minute()).arg(time.second());
}

LabelView::Look LabelView::look() const
{
    const PropertyMap& map = properties();
    Look l;
    l.text = text(map, QStringLiteral("widgetText"));
    const auto mode = enumIndex(map, QStringLiteral("widgetToShowValue"), EnumType::LabelDataType);
    if (mode == LabelDataType::textValue)
        l.second = QLatin1Char(' ') + valueText(map.value(QStringLiteral("widgetValue")));
    else if (mode == LabelDataType::currentDate)
        l.second = QLatin1Char(' ') + dateText(m_shownAt.date());
    else if (mode == LabelDataType::currentTime)
        l.second = QLatin1Char(' ') + timeText(m_shownAt.time());
    l.font = textFont(map);
    l.color = textColor(map);
    l.background = color(map, QStringLiteral("widgetBackgroundColor"));
    l.alignment = horizontalAlignment(map);
    return l;
}

QString LabelView::shownText() const
{
    return m_look.text + m_look.second;
}

QString LabelView::drawnText() const
{
    // When widgetText alone fills the room, the second part is dropped entirely; otherwise the
    // joined text is cut to the room.
    const qsizetype room = charactersSeenAtMost(m_look.font, size(), m_look.second.isEmpty());
    if (m_look.text.size() >= room)
        return m_look.text.left(room);
    return (m_look.text + m_look.second).left(room);
}

void LabelView::refresh()
{
    Look next = look();
    if (next == m_look)
        return;
    m_look = std::move(next);
    update();
}

void LabelView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_look.background);
    p.setFont(m_look.font);
    p.setPen(m_look.color);
    if (m_look.second.isEmpty()) {
        p.drawText(rect(), int(m_look.alignment | Qt::AlignVCenter | Qt::TextWordWrap), drawnText());
        return;
    }
    // Two texts in one row from the left edge: the alignment has no effect.
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, drawnText());
}
