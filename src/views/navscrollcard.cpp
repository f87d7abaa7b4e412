/*
 * Paints one navigation card and turns presses into taps on one of its parts. pictureRect and
 * textRect derive the geometry from the current size and look, and partAt, painting and the mouse
 * handlers share it. A left press records its part; a release inside the card over that same part
 * emits tapped. After leaveRimOf, presses outside the box's press area skip the card and go on to
 * its parents.
 */
#include "navscrollcard.h"

#include "imagecache.h"
#include "imagefit.h"
#include "pressgate.h"
#include "viewvalues.h"

#include "model/storedenums.h"
#include "uikit/screenpoint.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>

NavScrollCard::NavScrollCard(const QString& arrowFile, QWidget* parent)
    : QWidget(parent), m_arrowFile(arrowFile)
{
    setObjectName(QStringLiteral("navScrollCard"));
}

void NavScrollCard::setLook(const Look& look)
{
    // An unchanged look costs no accessible update and no repaint.
    if (look == m_look)
        return;
    m_look = look;
    setAccessibleName(ViewValues::accessibleText(look.text));
    setAccessibleDescription(ViewValues::accessibleText(toolTipText()));
    update();
}

void NavScrollCard::leaveRimOf(QWidget* box)
{
    m_box = box;
    // The latest filter runs first: ahead of the holder's.
    installEventFilter(this);
}

bool NavScrollCard::eventFilter(QObject* watched, QEvent* event)
{
    // Nothing is filtered before leaveRimOf has given a box.
    if (watched != this || !m_box)
        return false;
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* me = static_cast<QMouseEvent*>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        // The point is mapped into the box, so the rim is judged against the box's press area, not
        // the card's rect.
        m_rimPress = !PressGate::pressArea(m_box->rect()).contains(mapTo(m_box, me->position().toPoint()));
        break;
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        break;
    default:
        return false;
    }
    // Moves and releases after a press inside the press area reach the card's own handlers.
    if (!m_rimPress)
        return false;
    if (event->type() == QEvent::MouseButtonRelease)
        m_rimPress = false;
    // Unaccepted and unseen here: the event goes on to the parents.
    event->ignore();
    return true;
}

QSize NavScrollCard::sizeHint() const
{
    return {200, int(m_look.height)};
}

void NavScrollCard::setPickedImage(const QString& file)
{
    if (file == m_picked)
        return;
    m_picked = file;
    update();
}

QString NavScrollCard::shownImageFile() const
{
    if (!m_picked.isEmpty())
        return m_picked;
    return m_look.imageFile.isEmpty() ? m_arrowFile : m_look.imageFile;
}

QString NavScrollCard::toolTipText() const
{
    return m_look.route.isEmpty() ? QString() : QStringLiteral("-->") + m_look.route;
}

QRectF NavScrollCard::pictureRect() const
{
    if (!m_look.showImage)
        return {};
    // A square as tall as the card less both insets, never wider than a third of the card; e.g.
    // 300 by 100 gives an 84-pixel side at (8, 8).
    const double side = std::max(0.0, std::min(height() - 2 * inset, width() / 3.0));
    return QRectF(inset, (height() - side) / 2, side, side);
}

double NavScrollCard::layoutText(QTextLayout& layout, double width) const
{
    // Itemizing the whole text costs as much as laying it out.
    layout.setText(ViewValues::seenPart(m_look.text, m_look.font, size(), true));
    layout.setFont(m_look.font);
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double h = 0;
    // Lines past maxLines are never created, so the height covers six lines at most.
    for (int n = 0; n < maxLines; ++n) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0, h));
        h += line.height();
    }
    layout.endLayout();
    return h;
}

QRectF NavScrollCard::textRect() const
{
    const QRectF picture = pictureRect();
    const double left = picture.isEmpty() ? inset : picture.right() + inset;
    const double width = std::max(0.0, this->width() - inset - left);
    QTextLayout layout;
    double h = layoutText(layout, width);
    // At least one font line tall and no taller than the card, centred vertically.
    h = std::min<double>(std::max<double>(h, QFontMetricsF(m_look.font).height()), height());
    return QRectF(left, (height() - h) / 2, width, h);
}

NavScrollCard::Part NavScrollCard::partAt(const QPointF& at) const
{
    // An empty picture rect holds no point, so a card without a picture has only the text and card
    // parts.
    if (pictureRect().contains(at))
        return Part::picture;
    if (textRect().contains(at))
        return Part::text;
    return Part::card;
}

bool NavScrollCard::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const QString tip = toolTipText();
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        // Above the card's middle by 0.6 of its height, for one second.
        const QPoint at = screenPointOf(this, QPointF(width() / 2.0, height() / 2.0 - 0.6 * height()));
        QToolTip::showText(at, tip, this, {}, 1000);
        return true;
    }
    return QWidget::event(event);
}

void NavScrollCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_look.surface);
    p.drawRoundedRect(QRectF(rect()), 4, 4);
    const QRectF picture = pictureRect();
    if (!picture.isEmpty()) {
        QPixmap pixmap = ImageCache::fromFile(shownImageFile());
        drawFitted(p, picture, pixmap, ImageFitMode::contain);
    }
    const QRectF box = textRect();
    p.setFont(m_look.font);
    p.setPen(m_look.textColor);
    QTextLayout layout;
    const double h = layoutText(layout, box.width());
    p.save();
    p.setClipRect(rect());
    // Lines past the sixth were never laid out.
    for (int i = 0; i < layout.lineCount(); ++i)
        layout.lineAt(i).draw(&p, QPointF(box.left(), (height() - h) / 2));
    p.restore();
}

void NavScrollCard::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    m_pressedPart = partAt(event->position());
}

void NavScrollCard::mouseMoveEvent(QMouseEvent* event)
{
    // Moves are accepted only during a press the card took.
    event->setAccepted(m_pressed);
}

void NavScrollCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = false;
    // A release outside the card, or over a part other than the pressed one, taps nothing.
    if (rect().contains(event->position().toPoint()) && partAt(event->position()) == m_pressedPart)
        emit tapped(m_pressedPart);
}
