/*
 * Wraps a content widget that slides sideways under a drag and uncovers a red strip with bin icons
 * and a text. An event filter on the content follows press, move and release, moves the content
 * through setOffset, and on release hands the result to finishSwipe.
 */
#include "swiperow.h"

#include "icons.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

SwipeRow::SwipeRow(QWidget* content, const QString& stripText, QWidget* parent)
    : QWidget(parent), m_content(content), m_stripText(stripText)
{
    m_content->setParent(this);
    m_content->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(m_content->sizeHint().height());
}

void SwipeRow::resizeEvent(QResizeEvent*)
{
    // Keeps the current offset through a resize, so a drag in progress is not snapped back.
    m_content->setGeometry(m_offset, 0, width(), height());
}

void SwipeRow::setOffset(int dx)
{
    m_offset = dx;
    m_content->move(dx, 0);
    update();
}

void SwipeRow::swipeBy(int dx)
{
    setOffset(dx);
    finishSwipe();
}

void SwipeRow::finishSwipe()
{
    // A zero width never counts as past; at 200 pixels wide, an offset of 80 or -80 reaches 0.4 of
    // the width and asks.
    const bool past = width() > 0 && std::abs(m_offset) >= threshold * width();
    // Without a confirm callback the row always slides back; after a confirmation the offset is
    // left where it is.
    if (past && m_confirm && m_confirm()) {
        emit removalConfirmed();
        return;
    }
    setOffset(0);
}

bool SwipeRow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_content)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        m_pressed = true;
        m_dragging = false;
        // Positions are taken in the row's coordinates, since the content itself moves under the
        // pointer during the drag.
        m_pressX = int(mapFromGlobal(me->globalPosition()).x());
        return false;
    }
    case QEvent::MouseMove: {
        if (!m_pressed)
            return false;
        auto* me = static_cast<QMouseEvent*>(event);
        const int dx = int(mapFromGlobal(me->globalPosition()).x()) - m_pressX;
        if (!m_dragging && std::abs(dx) >= QApplication::startDragDistance())
            m_dragging = true;
        if (m_dragging)
            setOffset(dx);
        // Moves are swallowed only once a drag has begun, so small jitters still reach the
        // content.
        return m_dragging;
    }
    case QEvent::MouseButtonRelease:
        m_pressed = false;
        if (m_dragging) {
            m_dragging = false;
            finishSwipe();
            return true; // a swipe is not a tap
        }
        return false;
    default:
        return false;
    }
}

void SwipeRow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        // A swipe by the full width always reaches the threshold when the width is not zero, so
        // Delete goes straight to the confirm question.
        swipeBy(width());
        return;
    }
    QWidget::keyPressEvent(event);
}

void SwipeRow::paintEvent(QPaintEvent*)
{
    if (m_offset == 0)
        return;
    QPainter p(this);
    p.fillRect(rect(), QColor(0xFFF44336));
    p.setPen(Qt::white);
    const int side = height();
    const QPixmap bin = iconPixmap(IconGlyph::deleteIcon, qMin(24, side), Qt::white);
    p.drawPixmap(8, (height() - bin.height() / bin.devicePixelRatio()) / 2, bin);
    p.drawPixmap(width() - 8 - int(bin.width() / bin.devicePixelRatio()),
                 (height() - bin.height() / bin.devicePixelRatio()) / 2, bin);
    p.drawText(rect(), Qt::AlignCenter, m_stripText);
}
