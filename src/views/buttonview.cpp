/*
 * Draws a button widget from its property map. look() gathers the picture files, fit mode, font,
 * colours and ground into a Look, and refresh() compares Looks so that a repaint happens only when
 * something changed. A press inside the PressGate area flips the shown side. A release returns it
 * to up unless the widget is fixed. The shown text is read again from the up or down property each
 * time the side changes.
 */
#include "buttonview.h"

#include "imagecache.h"
#include "imagefit.h"
#include "viewvalues.h"

#include <QMouseEvent>
#include <QPainter>

using namespace ViewValues;

namespace {
QString imageFile(const PropertyMap& map, const QString& key)
{
    // A missing key and the literal "default" both give an empty string, which makes paintEvent
    // draw the built-in side picture.
    const QString value = text(map, key, QStringLiteral("default"));
    return value == QLatin1String("default") ? QString() : value;
}
} // namespace

ButtonView::ButtonView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent)
    : WidgetView(std::move(record), std::move(context), parent)
{
    // Starts on the up side's text, matching m_pressed being false.
    m_shownText = text(properties(), QStringLiteral("widgetTextUp"));
    m_look = look();
    listen();
}

QString ButtonView::shownImageFile() const
{
    return m_pressed ? m_look.downFile : m_look.upFile;
}

QColor ButtonView::ground() const
{
    return QColor::fromRgba(groundColor);
}

ButtonView::Look ButtonView::look() const
{
    const PropertyMap& map = properties();
    Look l;
    l.upFile = imageFile(map, QStringLiteral("widgetbackgroundImageUp"));
    l.downFile = imageFile(map, QStringLiteral("widgetbackgroundImageDown"));
    l.fit = enumIndex(map, QStringLiteral("widgetbackgroundImageFitTo"), EnumType::ImageFitMode)
                .value_or(ImageFitMode::contain);
    l.font = textFont(map);
    l.color = textColor(map);
    l.ground = ground();
    return l;
}

void ButtonView::refresh()
{
    Look next = look();
    if (next == m_look)
        return;
    m_look = std::move(next);
    update();
}

void ButtonView::drawDefaultSide(QPainter& painter, bool down)
{
    const QString asset = down ? QStringLiteral("btn_yellow.png") : QStringLiteral("btn_grey.png");
    drawFitted(painter, rect(), ImageCache::fromFile(context().assetPath(asset)), m_look.fit);
}

void ButtonView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The ground is filled first so that transparent parts of the picture show it.
    p.fillRect(rect(), m_look.ground);
    const QString file = shownImageFile();
    if (file.isEmpty()) {
        drawDefaultSide(p, m_pressed);
    } else {
        QPixmap pixmap = ImageCache::fromFile(file);
        // A file that does not load shows the bundled no-image picture instead of nothing.
        if (pixmap.isNull())
            pixmap = ImageCache::fromFile(context().assetPath(QStringLiteral("no_image.jpg")));
        drawFitted(p, rect(), pixmap, m_look.fit);
    }
    p.setFont(m_look.font);
    p.setPen(m_look.color);
    p.drawText(rect(), Qt::AlignCenter, seenPart(m_shownText, m_look.font, size(), true));
}

void ButtonView::showSide(bool pressed)
{
    m_pressed = pressed;
    m_shownText =
        text(properties(), pressed ? QStringLiteral("widgetTextDown") : QStringLiteral("widgetTextUp"));
    update();
}

void ButtonView::mousePressEvent(QMouseEvent* event)
{
    // Flipping rather than setting means a fixed button, which skips the reset on release, goes
    // back up on its next press.
    if (m_gate.press(event, rect()))
        showSide(!m_pressed);
}

void ButtonView::mouseMoveEvent(QMouseEvent* event)
{
    m_gate.move(event);
}

void ButtonView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_gate.release(event) && !flag(properties(), QStringLiteral("widgetIsFixed")))
        showSide(false);
}
