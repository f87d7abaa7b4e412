#include "designer/canvasgeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const LayerBox start{100, 50, 30, 40};

TEST(CanvasGeometry, EachHandleMovesByItsRule)
{
    struct Case {
        ResizeHandle handle;
        double dx, dy;
        LayerBox expected;
    } cases[] = {
        // Corners keep the centre: s from the pointer movement, sides +2s.
        {ResizeHandle::downRight, 10, 6, {92, 42, 46, 56}},
        {ResizeHandle::upLeft, -10, -6, {92, 42, 46, 56}},
        {ResizeHandle::upRight, 10, -6, {92, 42, 46, 56}},
        {ResizeHandle::downLeft, -10, 6, {92, 42, 46, 56}},
        {ResizeHandle::downRight, -3, 0, {101, 51, 28, 38}}, // s = -1.5 cut to -1: the centre stays
        {ResizeHandle::up, 0, 5, {100, 55, 30, 35}},
        {ResizeHandle::up, 7, -5, {100, 45, 30, 45}},
        {ResizeHandle::down, 3, 4.7, {100, 50, 30, 44}},
        {ResizeHandle::right, 0.6, 0, {100, 50, 30, 40}},
        {ResizeHandle::right, -12.9, 0, {100, 50, 18, 40}}, // the way cut to -12
        {ResizeHandle::left, -5, 0, {95, 50, 35, 40}},
        // At or below 0 a side becomes 10; the position moves all the same.
        {ResizeHandle::left, 40, 0, {140, 50, 10, 40}},
        {ResizeHandle::left, 30, 0, {130, 50, 10, 40}},
        {ResizeHandle::right, -30, 0, {100, 50, 10, 40}},
        {ResizeHandle::up, 0, 60, {100, 110, 30, 10}},
        {ResizeHandle::down, 0, -40, {100, 50, 30, 10}},
        {ResizeHandle::downRight, -40, -40, {140, 90, 10, 10}},
    };
    for (const auto& c : cases) {
        const LayerBox got = resizeByHandle(c.handle, start, c.dx, c.dy);
        EXPECT_EQ(got, c.expected) << int(c.handle) << " by " << c.dx << "," << c.dy << " gave " << got.left
                                   << "," << got.top << " " << got.width << "x" << got.height;
    }
}

TEST(CanvasGeometry, TruncationIsTowardZero)
{
    EXPECT_EQ(truncated(2.9), 2.0);
    EXPECT_EQ(truncated(-2.9), -2.0);
    EXPECT_EQ(truncated(std::nan("")), 0.0);
    const LayerBox fractional{100.7, -20.5, 30, 40};
    EXPECT_EQ(dragAlone(fractional, 5, 3), (LayerBox{105, -17, 30, 40}));
    EXPECT_EQ(dragAlone(fractional, 0.2, 0.2), (LayerBox{100, -20, 30, 40}));
}

TEST(CanvasGeometry, HandleCentresLieOnCornersAndEdgeMiddles)
{
    EXPECT_EQ(handleCentre(ResizeHandle::upLeft, start), QPointF(100, 50));
    EXPECT_EQ(handleCentre(ResizeHandle::up, start), QPointF(115, 50));
    EXPECT_EQ(handleCentre(ResizeHandle::right, start), QPointF(130, 70));
    EXPECT_EQ(handleCentre(ResizeHandle::downLeft, start), QPointF(100, 90));
}

TEST(CanvasGeometry, BandSelectsOverlapsButNotFromStrictlyInside)
{
    const LayerBox big{100, 100, 200, 100}; // right 300, bottom 200
    struct Case {
        QPointF from, to;
        bool selects;
    } cases[] = {
        {{150, 150}, {160, 160}, false}, // strictly inside
        {{150, 150}, {320, 160}, true},  // crosses the right edge
        {{50, 50}, {350, 250}, true},    // covers it
        {{300, 150}, {340, 160}, true},  // touches the right edge exactly
        {{301, 150}, {340, 160}, false}, // a pixel away
        {{10, 10}, {100, 100}, true},    // touches the corner
        {{10, 10}, {99, 99}, false},
        {{160, 160}, {100, 170}, true}, // drawn leftwards, reaching the left edge
        {{150, 200}, {160, 220}, true}, // starts on the bottom edge
    };
    for (const auto& c : cases)
        EXPECT_EQ(bandSelects(bandRect(c.from, c.to), big), c.selects)
            << c.from.x() << "," << c.from.y() << " -> " << c.to.x() << "," << c.to.y();
}

} // namespace
