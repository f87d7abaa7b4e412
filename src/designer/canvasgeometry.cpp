/*
 * Geometry for the design canvas: handle positions, resizing and moving a layer box by the
 * pointer's way, and band selection. Pointer ways are truncated toward zero. In a resize, a width
 * or height that would reach zero becomes collapsedSide.
 */
#include "canvasgeometry.h"

#include <cmath>

double truncated(double value)
{
    // A NaN or infinite way counts as no move.
    return std::isfinite(value) ? std::trunc(value) : 0.0;
}

QPointF handleCentre(ResizeHandle handle, const LayerBox& b)
{
    const double midX = b.left + b.width / 2;
    const double midY = b.top + b.height / 2;
    switch (handle) {
    case ResizeHandle::upLeft:
        return {b.left, b.top};
    case ResizeHandle::up:
        return {midX, b.top};
    case ResizeHandle::upRight:
        return {b.right(), b.top};
    case ResizeHandle::right:
        return {b.right(), midY};
    case ResizeHandle::downRight:
        return {b.right(), b.bottom()};
    case ResizeHandle::down:
        return {midX, b.bottom()};
    case ResizeHandle::downLeft:
        return {b.left, b.bottom()};
    case ResizeHandle::left:
        return {b.left, midY};
    }
    return {};
}

namespace {
double side(double value)
{
    return value <= 0.0 ? collapsedSide : value;
}

LayerBox corner(const LayerBox& b, double s)
{
    const double cut = truncated(s);
    // Grows every side by the cut and keeps the centre: s = 3.7 turns a 100 by 50 box at (10, 10)
    // into 106 by 56 at (7, 7).
    return {b.left - cut, b.top - cut, side(b.width + 2 * cut), side(b.height + 2 * cut)};
}
} // namespace

LayerBox resizeByHandle(ResizeHandle handle, const LayerBox& b, double dx, double dy)
{
    // The way is cut once and the moving edge follows it by whole units, so
    // the far edge stays where it was.
    const double cutX = truncated(dx);
    const double cutY = truncated(dy);
    LayerBox r = b;
    switch (handle) {
    case ResizeHandle::upLeft:
        return corner(b, -(dx + dy) / 2);
    case ResizeHandle::upRight:
        return corner(b, (dx - dy) / 2);
    case ResizeHandle::downRight:
        // Each corner uses half the way along its outward diagonal: dragging the down-right handle
        // by (10, 4) gives 7, so the width grows by 14.
        return corner(b, (dx + dy) / 2);
    case ResizeHandle::downLeft:
        return corner(b, (dy - dx) / 2);
    case ResizeHandle::up:
        r.height = side(b.height - cutY);
        // The top moves by the cut way and the height shrinks by it, so the bottom stays: top 10,
        // height 50 and dy -5.9 give top 5, height 55.
        r.top = b.top + cutY;
        break;
    case ResizeHandle::right:
        r.width = side(b.width + cutX);
        break;
    case ResizeHandle::down:
        r.height = side(b.height + cutY);
        break;
    case ResizeHandle::left:
        r.width = side(b.width - cutX);
        r.left = b.left + cutX;
        break;
    }
    return r;
}

LayerBox dragAlone(const LayerBox& b, double dx, double dy)
{
    LayerBox r = b;
    // The sum is truncated, not the way, so a fractional start snaps: left 10.5 plus 2.7 gives 13.
    r.top = truncated(b.top + dy);
    r.left = truncated(b.left + dx);
    return r;
}

QRectF bandRect(const QPointF& start, const QPointF& current)
{
    const double left = std::min(start.x(), current.x());
    const double top = std::min(start.y(), current.y());
    return QRectF(left, top, std::abs(current.x() - start.x()), std::abs(current.y() - start.y()));
}

bool bandSelects(const QRectF& band, const LayerBox& layer)
{
    const double left = band.left(), top = band.top();
    const double right = left + band.width(), bottom = top + band.height();
    const bool overlaps =
        left <= layer.right() && right >= layer.left && top <= layer.bottom() && bottom >= layer.top;
    const bool strictlyInside =
        left > layer.left && right < layer.right() && top > layer.top && bottom < layer.bottom();
    // A band inside a layer that touches none of its edges selects nothing; touching one edge
    // selects it.
    return overlaps && !strictlyInside;
}
