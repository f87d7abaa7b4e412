#pragma once

#include <QPointF>
#include <QRectF>

#include <array>

// The arithmetic of the design canvas, apart from any widget so that it can be
// checked case by case.

// A layer's place and size in form coordinates.
struct LayerBox {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    friend bool operator==(const LayerBox&, const LayerBox&) = default;
};

// The eight handles around a layer, clockwise from the top-left corner.
enum class ResizeHandle { upLeft, up, upRight, right, downRight, down, downLeft, left };
inline constexpr std::array<ResizeHandle, 8> allResizeHandles = {
    ResizeHandle::upLeft,    ResizeHandle::up,   ResizeHandle::upRight,  ResizeHandle::right,
    ResizeHandle::downRight, ResizeHandle::down, ResizeHandle::downLeft, ResizeHandle::left};

// Handles are circles of this diameter centred on the frame's corners and
// edge middles.
inline constexpr double handleSize = 20.0;
// A press must move this far before it is a drag rather than a tap.
inline constexpr double dragThreshold = 2.0;
// A resize never leaves a side at or below 0: it becomes this.
inline constexpr double collapsedSide = 10.0;

// Toward zero, as a whole-number double.
double truncated(double value);

QPointF handleCentre(ResizeHandle handle, const LayerBox& box);
// A handle dragged from the box at the press by the pointer's whole way since
// then (dx, dy): the way is truncated once and the side grows or shrinks by
// it, so the far edge stays (a corner keeps the centre, each side changing by
// twice the truncated half-way). A side at or below 0 becomes 10; the
// position moves all the same.
LayerBox resizeByHandle(ResizeHandle handle, const LayerBox& box, double dx, double dy);
// A widget moved alone: its box at the drag start, moved by the pointer's
// whole way since the press and cut to whole pixels, so that it stays under
// the pointer at any zoom.
LayerBox dragAlone(const LayerBox& startBox, double dx, double dy);

// The band between its start point and the pointer.
QRectF bandRect(const QPointF& start, const QPointF& current);
// A band selects a layer it overlaps, edges included, unless it lies strictly
// inside the layer touching none of its edges.
bool bandSelects(const QRectF& band, const LayerBox& layer);
