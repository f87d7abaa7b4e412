/*
 * Paints an object table from an ObjectTableLook: a grid of content cells with a title row pinned
 * at the top, a title column pinned at the left, and a corner cell over both. Cell positions come
 * only from the look's sizes and the scroll bar values. paintEvent draws just the cells in view
 * and counts them in m_painted. setLook recomputes the scroll ranges and repaints only when the
 * look differs. Presses pass through a PressGate, and a release within a few pixels of a press on
 * a content cell emits cellTapped with that cell's column and row.
 */
#include "objecttablegrid.h"

#include "pressgate.h"
#include "wrappedtext.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace {
// tapSlop is a Manhattan distance in pixels between press and release.
constexpr int tapSlop = 6;
constexpr int scrollStep = 20;

} // namespace

bool ObjectTableLook::operator==(const ObjectTableLook& o) const
{
    return cellWidth == o.cellWidth && cellHeight == o.cellHeight &&
           headerColumnWidth == o.headerColumnWidth && headerRowHeight == o.headerRowHeight &&
           line == o.line && content == o.content && stickyRow == o.stickyRow &&
           stickyColumn == o.stickyColumn && corner == o.corner && ink == o.ink && font == o.font &&
           cornerText == o.cornerText && columnTitles == o.columnTitles && rowTitles == o.rowTitles &&
           customCell.cacheKey() == o.customCell.cacheKey();
}

ObjectTableGrid::ObjectTableGrid(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("objectTableGrid"));
    setAccessibleName(tr("Object table"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
    horizontalScrollBar()->setSingleStep(scrollStep);
    verticalScrollBar()->setSingleStep(scrollStep);
}

void ObjectTableGrid::setLook(const ObjectTableLook& look)
{
    if (look == m_look)
        return;
    m_look = look;
    updateScrollBars();
    viewport()->update();
}

void ObjectTableGrid::updateScrollBars()
{
    const QSize view = viewport()->size();
    const double contentW = m_look.headerColumnWidth + columns() * m_look.cellWidth;
    const double contentH = m_look.headerRowHeight + rows() * m_look.cellHeight;
    const auto range = [](double content, int shown) {
        // Example: content 1050 wide in a 400 px view gives range 650; content narrower than the
        // view gives 0. The INT_MAX / 2 cap keeps the conversion to int in range.
        return int(std::clamp(std::ceil(content - shown), 0.0, double(INT_MAX / 2)));
    };
    horizontalScrollBar()->setRange(0, range(contentW, view.width()));
    verticalScrollBar()->setRange(0, range(contentH, view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
}

void ObjectTableGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

QRectF ObjectTableGrid::cellRect(int column, int row) const
{
    // The rectangle is in viewport coordinates: the header offset plus index times cell size,
    // minus the scroll position.
    return {m_look.headerColumnWidth + column * m_look.cellWidth - horizontalScrollBar()->value(),
            m_look.headerRowHeight + row * m_look.cellHeight - verticalScrollBar()->value(), m_look.cellWidth,
            m_look.cellHeight};
}

std::optional<std::pair<int, int>> ObjectTableGrid::cellAt(const QPoint& at) const
{
    // Points over the title row, the title column or the corner are not cells.
    if (at.x() < m_look.headerColumnWidth || at.y() < m_look.headerRowHeight)
        return std::nullopt;
    const double x = at.x() - m_look.headerColumnWidth + horizontalScrollBar()->value();
    const double y = at.y() - m_look.headerRowHeight + verticalScrollBar()->value();
    // Example: header width 80, cell width 100, scroll 150 and a press at x 130 give x 200, so
    // column 2.
    const int c = int(std::floor(x / m_look.cellWidth));
    const int r = int(std::floor(y / m_look.cellHeight));
    if (c < 0 || r < 0 || c >= columns() || r >= rows())
        return std::nullopt;
    return std::pair{c, r};
}

void ObjectTableGrid::drawCell(QPainter& p, const QRectF& box, Kind kind, const QString& text,
                               const QColor& ground)
{
    // m_painted is reset at the start of each paint, so it counts the cells drawn in one paint.
    ++m_painted;
    p.fillRect(box, ground);
    // Side lines 1 px at the left and right edges, top and bottom lines 1.1 px.
    p.fillRect(QRectF(box.left(), box.top(), 1, box.height()), m_look.line);
    p.fillRect(QRectF(box.right() - 1, box.top(), 1, box.height()), m_look.line);
    p.fillRect(QRectF(box.left(), box.top(), box.width(), lineHeight), m_look.line);
    p.fillRect(QRectF(box.left(), box.bottom() - lineHeight, box.width(), lineHeight), m_look.line);
    // The body leaves out the top and bottom lines but keeps the 1 px side lines.
    const QRectF body = box.adjusted(0, lineHeight, 0, -lineHeight);
    if (kind == Kind::content) {
        drawContentBody(p, body);
        return;
    }
    const QRectF textBox = body.adjusted(textPadding, 0, -textPadding, 0);
    // Column titles are centred; row titles and the corner text sit at the left, vertically
    // centred.
    const Qt::Alignment align = kind == Kind::stickyRow ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
    p.setFont(m_look.font);
    p.setPen(m_look.ink);
    p.drawText(textBox, int(align), linesIn(text, box.size()).join(QLatin1Char('\n')));
}

QStringList ObjectTableGrid::linesIn(const QString& text, const QSizeF& cell) const
{
    const QFontMetricsF fm(m_look.font);
    const double width = cell.width() - 2 * textPadding;
    const double height = cell.height() - 2 * lineHeight;
    // No more lines than the body shows whole; one at the least.
    const int fitting = int(std::floor(height / fm.lineSpacing()));
    return WrappedText::lines(text, fm, width, std::clamp(fitting, 1, maxTextLines));
}

QStringList ObjectTableGrid::cornerLines() const
{
    // Uses the same wrapping as the drawing, so the lines match what the corner shows.
    return linesIn(m_look.cornerText, {m_look.headerColumnWidth, m_look.headerRowHeight});
}

QStringList ObjectTableGrid::columnHeaderLines(int column) const
{
    if (column < 0 || column >= columns())
        return {};
    return linesIn(m_look.columnTitles[column], {m_look.cellWidth, m_look.headerRowHeight});
}

void ObjectTableGrid::drawContentBody(QPainter& p, const QRectF& body)
{
    if (m_look.customCell.isNull()) {
        QFont font = m_look.font;
        font.setPixelSize(cellTextSize);
        p.setFont(font);
        p.setPen(m_look.ink);
        p.drawText(body, Qt::AlignCenter, QStringLiteral("Cell"));
        return;
    }
    p.save();
    // The clip keeps a pixmap larger than the body off the cell's lines; a fixed translucent wash
    // is then laid over it.
    p.setClipRect(body, Qt::IntersectClip);
    p.drawPixmap(body.topLeft(), m_look.customCell);
    p.fillRect(body, QColor::fromRgba(0x1F000000));
    p.restore();
}

void ObjectTableGrid::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    m_painted = 0;
    const QSizeF view = viewport()->size();
    const double sx = horizontalScrollBar()->value(), sy = verticalScrollBar()->value();
    const ObjectTableLook& l = m_look;
    // Example: scroll 250, cell width 100, view 500, header 80 give c0 2 and c1 ceil(670 / 100) =
    // 7, so columns 2 to 6 are drawn.
    const int c0 = std::max(0, int(std::floor(sx / l.cellWidth)));
    const int c1 =
        std::min(columns(), int(std::ceil((sx + view.width() - l.headerColumnWidth) / l.cellWidth)));
    const int r0 = std::max(0, int(std::floor(sy / l.cellHeight)));
    const int r1 = std::min(rows(), int(std::ceil((sy + view.height() - l.headerRowHeight) / l.cellHeight)));
    p.save();
    // The clip keeps scrolled content cells out of the pinned title row and title column.
    p.setClipRect(QRectF(l.headerColumnWidth, l.headerRowHeight, view.width(), view.height()));
    for (int c = c0; c < c1; ++c)
        for (int r = r0; r < r1; ++r)
            drawCell(p, cellRect(c, r), Kind::content, {}, l.content);
    p.restore();
    p.save();
    p.setClipRect(QRectF(l.headerColumnWidth, 0, view.width(), l.headerRowHeight));
    for (int c = c0; c < c1; ++c) {
        const QRectF r = cellRect(c, 0);
        // The title row takes only x from cellRect, so it scrolls sideways but stays at the top.
        drawCell(p, {r.left(), 0, l.cellWidth, l.headerRowHeight}, Kind::stickyRow, l.columnTitles[c],
                 l.stickyRow);
    }
    p.restore();
    p.save();
    p.setClipRect(QRectF(0, l.headerRowHeight, l.headerColumnWidth, view.height()));
    for (int r = r0; r < r1; ++r) {
        const QRectF box = cellRect(0, r);
        // The title column takes only y from cellRect, so it scrolls vertically but stays at the
        // left.
        drawCell(p, {0, box.top(), l.headerColumnWidth, l.cellHeight}, Kind::stickyColumn, l.rowTitles[r],
                 l.stickyColumn);
    }
    p.restore();
    drawCell(p, {0, 0, l.headerColumnWidth, l.headerRowHeight}, Kind::legend, l.cornerText, l.corner);
}

QRect ObjectTableGrid::pressBox() const
{
    // The gate's rim lies along the edge of the whole view, not of the grid.
    const QWidget* owner = parentWidget() ? parentWidget() : this;
    // The parent's rectangle is mapped into viewport coordinates.
    return QRect(viewport()->mapFrom(owner, QPoint(0, 0)), owner->size());
}

void ObjectTableGrid::mousePressEvent(QMouseEvent* event)
{
    // Only content cells take a press; headers, the corner and the rim leave
    // it to the canvas frame that selects and drags the table.
    if (m_gate.press(event, pressBox()) && cellAt(event->position().toPoint())) {
        m_pressAt = event->position().toPoint();
        event->accept();
        return;
    }
    // Resetting the gate makes the following move and release pass to the parent as well.
    m_gate = PressGate();
    event->ignore();
}

void ObjectTableGrid::mouseMoveEvent(QMouseEvent* event)
{
    // Moves the gate does not take pass to the parent.
    if (!m_gate.move(event))
        event->ignore();
}

void ObjectTableGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_gate.release(event)) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    // Example: press at (100, 100) and release at (104, 103) is a distance of 7, more than 6, so
    // it is a drag and not a tap.
    if ((at - m_pressAt).manhattanLength() > tapSlop)
        return;
    // The cell is looked up again at the release point, so a release over a header emits nothing.
    if (auto cell = cellAt(at))
        emit cellTapped(cell->first, cell->second);
}
