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
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
}

void PropertyCell::setContent(QWidget* content, Qt::Alignment alignment)
{
    m_content = content;
    static_cast<QHBoxLayout*>(layout())->addWidget(content, 1, alignment);
}

void PropertyCell::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        emit secondaryPressed();
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

QWidget* sideScrolling(QWidget* content)
{
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->horizontalScrollBar()->setFixedHeight(4);
    area->horizontalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:horizontal { height: 4px; background: transparent; border: none; }"
        "QScrollBar::handle:horizontal { background: #616161; border-radius: 2px; min-width: 16px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"));
    area->setWidgetResizable(true);
    area->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    area->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    area->setWidget(content);
    area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    area->setFocusProxy(content);
    return area;
}
