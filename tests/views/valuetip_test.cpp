#include "views/valuetip.h"

#include <gtest/gtest.h>

namespace {

TEST(ValueTip, StandsClearOfTheThumbAndOnTheScreen)
{
    const QRect screen(0, 0, 1280, 1024);
    const QSize tip(40, 20);
    struct Case {
        QRect thumb;
        bool beside;
        QPoint at;
    };
    const Case cases[] = {
        // Centred above; left of a vertical slider's thumb.
        {{300, 200, 21, 21}, false, {290, 176}},
        {{300, 200, 21, 21}, true, {256, 200}},
        // At the top and left edges it goes to the other side.
        {{300, 5, 21, 21}, false, {290, 30}},
        {{10, 200, 21, 21}, true, {35, 200}},
        // Along the track it stays on the screen.
        {{1270, 200, 21, 21}, false, {1240, 176}},
        {{300, 1015, 21, 21}, true, {256, 1004}},
    };
    for (const Case& c : cases) {
        const QPoint at = ValueTip::place(c.thumb, tip, c.beside, screen);
        EXPECT_EQ(at, c.at) << c.thumb.x() << "," << c.thumb.y() << " " << c.beside;
        EXPECT_FALSE(QRect(at, tip).intersects(c.thumb));
    }
}

} // namespace
