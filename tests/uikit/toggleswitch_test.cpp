/*
 * Checks ToggleSwitch's look and input by grabbing it to an image and sampling pixels. lookOf
 * reads the knob at its centre and the track 8 pixels in from the end away from the knob, judging
 * which end that is from the half in which the knob's centre lies. The tests compare these samples
 * with contrast() and fixed colours, check that focus or a press turns the accent blue, and check
 * that clicks and Space toggle the switch.
 */
#include "uikit/toggleswitch.h"

#include "support/contrast.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Look {
    QColor knob;
    QColor track;
    bool knobRight;
};

// The knob's colour at its centre, the track's at the far end from it.
Look lookOf(ToggleSwitch& toggle)
{
    const QImage shot = toggle.grab().toImage();
    const QRectF knob = toggle.knobRect();
    const bool right = knob.center().x() > toggle.width() / 2.0;
    const int trackX = right ? 8 : toggle.width() - 9;
    return {shot.pixelColor(knob.center().toPoint()), shot.pixelColor(trackX, toggle.height() / 2), right};
}

TEST(ToggleSwitch, KnobSitsRightWhenOnAndStandsOutOfItsTrack)
{
    ToggleSwitch toggle;
    toggle.resize(toggle.sizeHint());
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        toggle.setChecked(on);
        const Look look = lookOf(toggle);
        EXPECT_EQ(look.knobRight, on);
        // The knob must keep at least 3:1 contrast against its track, both off and on.
        EXPECT_GE(contrast(look.knob, look.track), 3.0);
    }
    // On, the track is filled with the resting grey.
    EXPECT_EQ(lookOf(toggle).track, QColor(0xFF9E9E9E));
}

TEST(ToggleSwitch, BlueWhileFocusedAndPressedGreyAtRest)
{
    ToggleSwitch toggle;
    toggle.setChecked(true);
    toggle.resize(toggle.sizeHint());
    EXPECT_EQ(toggle.accent(), QColor(0xFF9E9E9E));
    toggle.show();
    QApplication::setActiveWindow(&toggle);
    toggle.setFocus();
    ASSERT_TRUE(toggle.hasFocus());
    EXPECT_EQ(toggle.accent(), QColor(0xFF2196F3));
    EXPECT_EQ(lookOf(toggle).track, QColor(0xFF2196F3));
    toggle.clearFocus();
    toggle.setDown(true);
    EXPECT_EQ(toggle.accent(), QColor(0xFF2196F3));
    toggle.setDown(false);
    EXPECT_EQ(toggle.accent(), QColor(0xFF9E9E9E));
}

// The switch is clicked once near each edge and then Space is pressed, so there must be three
// toggled signals. A click near the left edge counts just as one near the right edge does.
TEST(ToggleSwitch, ClickAnywhereOnItAndSpaceToggle)
{
    ToggleSwitch toggle;
    toggle.resize(toggle.sizeHint());
    toggle.show();
    QApplication::setActiveWindow(&toggle);
    QSignalSpy toggled(&toggle, &QCheckBox::toggled);
    QTest::mouseClick(&toggle, Qt::LeftButton, {}, QPoint(toggle.width() - 4, toggle.height() / 2));
    EXPECT_TRUE(toggle.isChecked());
    QTest::mouseClick(&toggle, Qt::LeftButton, {}, QPoint(4, toggle.height() / 2));
    EXPECT_FALSE(toggle.isChecked());
    toggle.setFocus();
    QTest::keyClick(&toggle, Qt::Key_Space);
    EXPECT_TRUE(toggle.isChecked());
    EXPECT_EQ(toggled.count(), 3);
}

} // namespace
