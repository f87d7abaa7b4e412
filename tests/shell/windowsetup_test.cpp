/*
 * Checks how a window is placed on the displays. centreWindow centres a window on the usable area
 * of the display under the pointer, or of the primary display when the pointer is on none.
 * setUpWindow takes a window out of full screen, maximized and minimized states in turn, then
 * sizes, centres, bounds and shows it, as FakeWindow's recorded calls show.
 */
#include "shell/windowsetup.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

struct CentreCase {
    const char* name;
    std::vector<ScreenArea> screens;
    QPoint cursor;
    int primary;
    QPoint expected;
};

TEST(CentreWindow, PicksTheDisplayUnderThePointerElseThePrimary)
{
    const ScreenArea left{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)};
    const ScreenArea right{QRect(1920, 0, 1280, 1024), QRect(1920, 24, 1280, 1000)};
    const ScreenArea noVisible{QRect(0, 0, 1000, 900), std::nullopt};
    // For the second case: (1920 - 800) / 2 = 560 and (1040 - 700) / 2 = 170 within the left
    // visible area. A display with no visible area falls back to its whole rect: (1000 - 800) / 2
    // = 100 and (900 - 700) / 2 = 100. With no displays the result is (0, 0).
    const CentreCase cases[] = {
        {"pointer on second", {left, right}, QPoint(2000, 500), 0, QPoint(1920 + 240, 24 + 150)},
        {"pointer on first", {left, right}, QPoint(10, 10), 1, QPoint(560, 170)},
        {"pointer nowhere, primary second", {left, right}, QPoint(-50, -50), 1, QPoint(2160, 174)},
        {"no visible area: whole size", {noVisible}, QPoint(5, 5), 0, QPoint(100, 100)},
        {"no displays", {}, QPoint(5, 5), 0, QPoint(0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(centreWindow(c.screens, c.cursor, c.primary, QSize(800, 700)), c.expected) << c.name;
}

// Starts in every special state so that each leaving call must appear, and logs each mutating call
// in order.
class FakeWindow : public WindowControl {
public:
    bool full = true, maxi = true, mini = true;
    QSize sz{1500, 1000};
    QStringList calls;
    bool isFullScreen() const override { return full; }
    void leaveFullScreen() override { full = false, calls << "leaveFullScreen"; }
    bool isMaximized() const override { return maxi; }
    void unmaximize() override { maxi = false, calls << "unmaximize"; }
    bool isMinimized() const override { return mini; }
    void restore() override { mini = false, calls << "restore"; }
    void resize(QSize s) override { sz = s, calls << QString("resize %1x%2").arg(s.width()).arg(s.height()); }
    QSize size() const override { return sz; }
    void move(QPoint p) override { calls << QString("move %1,%2").arg(p.x()).arg(p.y()); }
    void setMinimumSize(QSize s) override { calls << QString("min %1x%2").arg(s.width()).arg(s.height()); }
    void showActive() override { calls << "show"; }
    std::vector<ScreenArea> screens() const override
    {
        return {{QRect(0, 0, 1600, 1000), QRect(0, 0, 1600, 900)}};
    }
    int primaryScreen() const override { return 0; }
    QPoint cursor() const override { return {1, 1}; }
};

TEST(SetUpWindow, LeavesSpecialStatesThenSizesCentresAndShows)
{
    FakeWindow w;
    setUpWindow(w);
    // move 400,100 is the 800x700 window centred in the fake 1600x900 visible area: (1600 - 800) /
    // 2 and (900 - 700) / 2.
    EXPECT_EQ(w.calls, QStringList({"leaveFullScreen", "unmaximize", "restore", "resize 800x700",
                                    "move 400,100", "min 600x600", "show"}));
}

} // namespace
