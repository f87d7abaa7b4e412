#pragma once

#include <QLayout>

#include <vector>

// A grid of a fixed number of equal columns without spacing, filled row by
// row in insertion order; each row is as tall as the tallest item in it, so
// a one-line field gets a one-line row and a swatch the room it needs.
class PropertyGridLayout : public QLayout {
public:
    explicit PropertyGridLayout(int columns, QWidget* parent = nullptr);
    ~PropertyGridLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    // In place: one cell made anew keeps its place. The grid holds no
    // layouts, so the search options do not matter.
    QLayoutItem* replaceWidget(QWidget* from, QWidget* to,
                               Qt::FindChildOptions options = Qt::FindChildrenRecursively) override;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    void invalidate() override;

    // The height of each row, top to bottom.
    const std::vector<int>& rowHeights() const;

private:
    int rows() const { return (count() + m_columns - 1) / m_columns; }
    int tableHeight() const;

    int m_columns;
    std::vector<QLayoutItem*> m_items;
    mutable std::vector<int> m_rowHeights; // empty when stale
};
