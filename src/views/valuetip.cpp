/*
 * Shows and places the value tip. show() makes one tool-tip label on first use, hands it to
 * ScenePopups::adopt with the opener, sets its text, and moves it to the point place() computes
 * inside the available area of the screen holding the thumb. place() needs no window, so it can be
 * checked alone.
 */
#include "valuetip.h"

#include "uikit/scenepopups.h"

#include <QGuiApplication>
#include <QScreen>
#include <QToolTip>

#include <algorithm>

void ValueTip::show(QWidget* opener, const QRect& thumb, const QString& text, bool beside)
{
    // The label is held in a QPointer, which turns null once the label is deleted, so a later
    // show() builds a new one.
    if (!m_label) {
        m_label = new QLabel;
        m_label->setObjectName(QStringLiteral("valueTip"));
        m_label->setWindowFlags(Qt::ToolTip | Qt::BypassGraphicsProxyWidget);
        m_label->setTextFormat(Qt::PlainText);
        m_label->setPalette(QToolTip::palette());
        m_label->setFont(QToolTip::font());
        m_label->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_label->setMargin(2);
        ScenePopups::adopt(m_label, opener);
    }
    m_label->setText(text);
    m_label->adjustSize();
    const QScreen* screen = QGuiApplication::screenAt(thumb.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all, a very large area lets place() keep its first choice.
    const QRect area = screen ? screen->availableGeometry() : QRect(-100000, -100000, 200000, 200000);
    m_label->move(place(thumb, m_label->size(), beside, area));
    // Shown, its frame is known: placed again with it.
    m_label->show();
    m_label->move(place(thumb, m_label->frameGeometry().size(), beside, area));
    m_label->raise();
}

void ValueTip::hide()
{
    if (m_label)
        m_label->hide();
}

QPoint ValueTip::place(const QRect& thumb, const QSize& tip, bool beside, const QRect& area)
{
    QPoint at;
    if (beside) {
        // Example: thumb spanning x 100..119, tip width 30 and gap 4 gives x 66; if the area
        // starts at x 80, the tip flips to x 119 + 1 + 4 = 124.
        at = {thumb.left() - gap - tip.width(), thumb.center().y() - tip.height() / 2};
        if (at.x() < area.left())
            at.setX(thumb.right() + 1 + gap);
    } else {
        at = {thumb.center().x() - tip.width() / 2, thumb.top() - gap - tip.height()};
        if (at.y() < area.top())
            at.setY(thumb.bottom() + 1 + gap);
    }
    // Along the track it stays on the screen.
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - tip.width())));
    // std::max keeps clamp's upper bound at or above the lower one, so a tip larger than the area
    // is pinned to the area's top or left edge.
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - tip.height())));
    return at;
}
