/*
 * Provides PropertyCell, a frame that lays out one content widget in a row, optionally boxed in
 * grey, and reports right presses through secondaryPressed. Also provides sideScrolling, which
 * wraps content in a frameless area that scrolls only sideways, with a 4-pixel bar. That area is
 * sized to the content's height plus the bar.
 */
#include "propertycell.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

PropertyCell::PropertyCell(bool framed, QWidget* parent) : QFrame(parent)
{
    if (framed) {
        setFrameShape(QFrame::Box);
        setLineWidth(1);
        setStyleSheet(QStringLiteral("PropertyCell { border: 1px solid #616161; }"));
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(4);
}

void PropertyCell::setContent(QWidget* content, Qt::Alignment alignment)
{
    m_content = content;
    // Stretch 1 gives the content the row's spare width. Each call adds another widget, and
    // m_content then points only to the last one.
    static_cast<QHBoxLayout*>(layout())->addWidget(content, 1, alignment);
}

void PropertyCell::mousePressEvent(QMouseEvent* event)
{
    // The right press is accepted and not handed to QFrame, so it stops here instead of reaching
    // the cell's parents.
    if (event->button() == Qt::RightButton) {
        emit secondaryPressed();
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

namespace {

constexpr int sideBarHeight = 4;

// As tall as its text and the thin bar under it; QScrollArea would ask
// for the height of a vertical scroll bar, which this one never shows.
class SideScrollArea : public QScrollArea {
public:
    QSize sizeHint() const override { return fitted(QScrollArea::sizeHint().width()); }
    QSize minimumSizeHint() const override { return fitted(0); }

private:
    QSize fitted(int width) const
    {
        // For example, content 20 px tall with no frame (sideScrolling sets NoFrame) gives a
        // height of 20 + 4 + 0 = 24.
        const int content = widget() ? widget()->sizeHint().height() : fontMetrics().height();
        return {width, content + sideBarHeight + 2 * frameWidth()};
    }
};

} // namespace

QWidget* sideScrolling(QWidget* content)
{
    auto* area = new SideScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->horizontalScrollBar()->setFixedHeight(sideBarHeight);
    area->horizontalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:horizontal { height: 4px; background: transparent; border: none; }"
        "QScrollBar::handle:horizontal { background: #616161; border-radius: 2px; min-width: 16px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"));
    // Content narrower than the viewport is stretched to its width; wider content scrolls under
    // the bar.
    area->setWidgetResizable(true);
    area->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    area->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    area->setWidget(content);
    area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Focus given to the area is passed on to the content, so tabbing or setFocus lands on the
    // editor itself.
    area->setFocusProxy(content);
    return area;
}
