#pragma once

#include "pressgate.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QStringList>

// What the sticky-header grid draws: the counts, the four cell sizes, the
// colours and texts. Content bodies show "Cell" or one picture of the
// custom cell's form.
struct ObjectTableLook {
    double cellWidth = 250, cellHeight = 150;
    double headerColumnWidth = 200, headerRowHeight = 50;
    QColor line, content, stickyRow, stickyColumn, corner, ink;
    QFont font;
    QString cornerText;
    QStringList columnTitles, rowTitles;
    // Null draws "Cell".
    QPixmap customCell;
    bool operator==(const ObjectTableLook& o) const;
};

// A grid whose header row and header column stay put while the content
// scrolls under them. Only the cells in sight are painted, so the size of
// the table costs nothing until it is scrolled.
class ObjectTableGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ObjectTableGrid(QWidget* parent = nullptr);

    void setLook(const ObjectTableLook& look);
    const ObjectTableLook& look() const { return m_look; }
    int columns() const { return int(m_look.columnTitles.size()); }
    int rows() const { return int(m_look.rowTitles.size()); }
    // The content cell under a viewport point; none on headers or past the end.
    std::optional<std::pair<int, int>> cellAt(const QPoint& viewportPoint) const;
    // The viewport rectangle of content cell (column, row) at the current scroll.
    QRectF cellRect(int column, int row) const;
    // The lines the corner and a column header show: broken between words,
    // what does not fit cut with an ellipsis.
    QStringList cornerLines() const;
    QStringList columnHeaderLines(int column) const;
    // Cells painted by the last paint (a measure of virtual painting).
    int paintedCells() const { return m_painted; }

    static constexpr double lineHeight = 1.1;
    static constexpr int cellTextSize = 24;
    static constexpr int textPadding = 2;
    static constexpr int maxTextLines = 4;

signals:
    void cellTapped(int column, int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect pressBox() const;
    enum class Kind { content, legend, stickyRow, stickyColumn };
    void updateScrollBars();
    void drawCell(QPainter& p, const QRectF& box, Kind kind, const QString& text, const QColor& ground);
    void drawContentBody(QPainter& p, const QRectF& body);
    QStringList linesIn(const QString& text, const QSizeF& cell) const;

    ObjectTableLook m_look;
    PressGate m_gate;
    QPoint m_pressAt;
    int m_painted = 0;
};
