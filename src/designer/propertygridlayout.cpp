/*
 * Lays out child items in a grid with a fixed number of columns, keeps them in a flat vector, and
 * caches the row heights. Any change to the items clears that cache. rowHeights fills it again
 * lazily, and sizeHint, minimumSize and setGeometry all read it.
 */
#include "propertygridlayout.h"

#include <QWidget>

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

// Narrow enough that the table never forces a sideways scroll of its panel.
constexpr int minimumColumnWidth = 60;
constexpr int preferredColumnWidth = 180;

} // namespace

// A column count below 1 becomes 1, so row and column arithmetic never divides by zero.
PropertyGridLayout::PropertyGridLayout(int columns, QWidget* parent)
    : QLayout(parent), m_columns(std::max(1, columns))
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

PropertyGridLayout::~PropertyGridLayout()
{
    // QLayout leaves deleting its items to the subclass; takeAt shrinks the vector until it
    // returns null.
    while (auto* item = takeAt(0))
        delete item;
}

void PropertyGridLayout::addItem(QLayoutItem* item)
{
    m_items.push_back(item);
    invalidate();
}

QLayoutItem* PropertyGridLayout::itemAt(int index) const
{
    return index >= 0 && index < count() ? m_items[size_t(index)] : nullptr;
}

QLayoutItem* PropertyGridLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem* item = m_items[size_t(index)];
    m_items.erase(m_items.begin() + index);
    invalidate();
    return item;
}

QLayoutItem* PropertyGridLayout::replaceWidget(QWidget* from, QWidget* to, Qt::FindChildOptions)
{
    for (auto& item : m_items) {
        if (!to || item->widget() != from)
            continue;
        addChildWidget(to);
        // The old item goes back to the caller, who then owns it; the new item takes its slot and
        // alignment.
        QLayoutItem* old = std::exchange(item, new QWidgetItem(to));
        item->setAlignment(old->alignment());
        invalidate();
        return old;
    }
    return nullptr;
}

void PropertyGridLayout::invalidate()
{
    // Clearing the cache here makes the rows get measured again after any add, take or replace.
    m_rowHeights.clear();
    QLayout::invalidate();
}

const std::vector<int>& PropertyGridLayout::rowHeights() const
{
    // An empty cache with items means it is stale; with no items it stays empty and the height is
    // zero.
    if (m_rowHeights.empty() && count() > 0) {
        m_rowHeights.assign(size_t(rows()), 0);
        for (int i = 0; i < count(); ++i) {
            const QLayoutItem* item = m_items[size_t(i)];
            // Items that report empty add no height, so a row holding only such items gets a
            // height of 0.
            if (item->isEmpty())
                continue;
            const int h = std::max(item->sizeHint().height(), item->minimumSize().height());
            // With 3 columns and 7 items there are (7+2)/3 = 3 rows, and index 6 lands in row 2.
            int& row = m_rowHeights[size_t(i / m_columns)];
            row = std::max(row, h);
        }
    }
    return m_rowHeights;
}

int PropertyGridLayout::tableHeight() const
{
    const auto& heights = rowHeights();
    const QMargins m = contentsMargins();
    return std::accumulate(heights.begin(), heights.end(), 0) + m.top() + m.bottom();
}

QSize PropertyGridLayout::sizeHint() const
{
    return {preferredColumnWidth * m_columns, tableHeight()};
}

QSize PropertyGridLayout::minimumSize() const
{
    return {minimumColumnWidth * m_columns, tableHeight()};
}

void PropertyGridLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QRect area = rect.marginsRemoved(contentsMargins());
    const auto& heights = rowHeights();
    int top = area.top();
    for (int i = 0; i < count(); ++i) {
        const int row = i / m_columns, column = i % m_columns;
        // Edges come from scaled integer division so the columns fill the width exactly: 100
        // pixels over 3 columns gives edges 0, 33, 66 and 100.
        const int left = area.left() + area.width() * column / m_columns;
        const int right = area.left() + area.width() * (column + 1) / m_columns;
        const int h = heights[size_t(row)];
        m_items[size_t(i)]->setGeometry(QRect(left, top, right - left, h));
        // The next row starts after a row's last column, or after the last item when the final row
        // is partial.
        if (column == m_columns - 1 || i == count() - 1)
            top += h;
    }
}
