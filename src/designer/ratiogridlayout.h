#pragma once

#include <QLayout>

#include <vector>

// A grid of a fixed number of equal columns whose cells keep one width to
// height ratio and no spacing; items fill it row by row in insertion order.
class RatioGridLayout : public QLayout {
public:
    RatioGridLayout(int columns, double cellRatio, QWidget* parent = nullptr);
    ~RatioGridLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

    // The cell height for a layout width.
    int cellHeight(int width) const;

private:
    int rows() const { return (count() + m_columns - 1) / m_columns; }

    int m_columns;
    double m_ratio;
    std::vector<QLayoutItem*> m_items;
};
