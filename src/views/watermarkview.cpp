/*
 * Paints the form name of a WatermarkWidget record at a fixed pixel size and colour, starting
 * textOffset from the left edge with the glyph tops at the view's top. The baseline is one ascent
 * down. refresh re-reads the name and repaints only when it changed.
 */
#include "watermarkview.h"

#include "model/watermarkwidget.h"

#include <QPainter>

WatermarkView::WatermarkView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent)
    : WidgetView(std::move(record), std::move(context), parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_name = formName();
    listen();
}

QString WatermarkView::formName() const
{
    auto watermark = std::dynamic_pointer_cast<WatermarkWidget>(record());
    return watermark ? watermark->formName() : QString();
}

double WatermarkView::textOffset(const QString& formName)
{
    // Counts code points rather than UTF-16 units, so a character beyond the basic plane shifts
    // the text by 6 once. For example, a 10-character name starts at 240.
    return 300.0 - 6.0 * double(formName.toUcs4().size());
}

void WatermarkView::refresh()
{
    const QString name = formName();
    if (name == m_name)
        return;
    m_name = name;
    update();
}

void WatermarkView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QFont font = p.font();
    font.setPixelSize(textSize);
    p.setFont(font);
    p.setPen(QColor::fromRgba(textColor));
    const QFontMetricsF metrics(font);
    p.drawText(QPointF(textOffset(m_name), metrics.ascent()), m_name);
}
