/*
 * Lays out items in a fixed number of equal columns, filling rows in insertion order, with each
 * row's height derived from the width so cells keep the given ratio. heightForWidth and
 * setGeometry both go through cellHeight, so the height a parent asks for matches the rows placed.
 */
#include "ratiogridlayout.h"

#include <QWidget>

#include <algorithm>

// Fewer than one column and a non-positive ratio fall back to 1 column and ratio 1, so cellHeight
// never divides by zero.
RatioGridLayout::RatioGridLayout(int columns, double cellRatio, QWidget* parent)
    : QLayout(parent), m_columns(std::max(1, columns)), m_ratio(cellRatio > 0 ? cellRatio : 1.0)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

RatioGridLayout::~RatioGridLayout()
{
    // The layout owns its items: each is taken out and deleted.
    while (auto* item = takeAt(0))
        delete item;
}

void RatioGridLayout::addItem(QLayoutItem* item)
{
    m_items.push_back(item);
}

QLayoutItem* RatioGridLayout::itemAt(int index) const
{
    return index >= 0 && index < count() ? m_items[size_t(index)] : nullptr;
}

QLayoutItem* RatioGridLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem* item = m_items[size_t(index)];
    m_items.erase(m_items.begin() + index);
    return item;
}

int RatioGridLayout::cellHeight(int width) const
{
    const int w = std::max(0, width - contentsMargins().left() - contentsMargins().right());
    // E.g. width 400, 4 columns, ratio 2: 400 / 4 = 100, then / 2 = 50; even a zero width gives at
    // least 1.
    return std::max(1, int(w / m_columns / m_ratio));
}

int RatioGridLayout::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    return rows() * cellHeight(width) + m.top() + m.bottom();
}

QSize RatioGridLayout::sizeHint() const
{
    const int width = 360;
    return {width, heightForWidth(width)};
}

QSize RatioGridLayout::minimumSize() const
{
    const int width = 120 * m_columns;
    return {width, heightForWidth(width)};
}

void RatioGridLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int h = cellHeight(rect.width());
    for (int i = 0; i < count(); ++i) {
        const int row = i / m_columns, column = i % m_columns;
        // Edges come from integer shares of the whole width so columns tile without gaps; e.g.
        // width 100, 3 columns: 0-33, 33-66, 66-100.
        const int left = area.left() + area.width() * column / m_columns;
        const int right = area.left() + area.width() * (column + 1) / m_columns;
        m_items[size_t(i)]->setGeometry(QRect(left, area.top() + row * h, right - left, h));
    }
}
