/*
 * Exercises RangeSlider, a two-thumb slider, through mouse, keyboard and direct calls, then runs
 * dialogs inside DialogOverlay to check that Tab stays inside them and that the window's focus
 * chain is whole afterwards. The fixture builds one shown 552 by 64 slider over 0..1000 with
 * thumbs at 30 and 60, and at() turns a value into a press point through the slider's own xOf, so
 * the points follow its geometry. Each slider test reads start(), end(), focusedThumb() or
 * dragTip() after every event. The dialog tests queue their input on a zero-delay timer before
 * calling execDialog, so the input runs while the dialog is open, and they check the result once
 * execDialog has returned.
 */
#include "uikit/dialogoverlay.h"
#include "uikit/rangeslider.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cmath>

namespace {

class RangeSliderTest : public ::testing::Test {
protected:
    // The range is set before the values, so 30 and 60 are taken against 0..1000 and not clamped
    // to some other range.
    void SetUp() override
    {
        slider.resize(552, 64);
        slider.setRange(0, 1000);
        slider.setValues(30, 60);
        slider.show();
    }
    // Rounds the slider's x for a value to a whole pixel, and y 24 is a fixed row inside the
    // 64-pixel height. Because of the rounding, a dragged value lands only within about a pixel's
    // worth of the target, which is why the drag to 900 is checked with EXPECT_NEAR.
    QPoint at(double value) const { return QPoint(int(std::lround(slider.xOf(value))), 24); }
    RangeSlider slider;
};

// A press at 30 takes the first thumb, and its tip shows 30 at once. Dragging that thumb far past
// 60 holds it at 60 instead of swapping it with the other thumb. The spy needs at least two
// changes, the move towards 20 and the stop at 60, and the last one carries the new start as its
// first argument.
TEST_F(RangeSliderTest, ADragMovesOnlyThePressedThumbWithATipOverIt)
{
    QSignalSpy changes(&slider, &RangeSlider::valuesChanged);
    QTest::mousePress(&slider, Qt::LeftButton, {}, at(30));
    EXPECT_EQ(slider.dragTip(), "30");
    QTest::mouseMove(&slider, at(20));
    // The tip is expected to match QString::number with 'g' and 6, that is, up to six significant
    // digits of the current start.
    EXPECT_EQ(slider.dragTip(), QString::number(slider.start(), 'g', 6));
    EXPECT_LT(slider.start(), 30.0);
    EXPECT_EQ(slider.end(), 60.0);
    // Past the other thumb it stops there.
    QTest::mouseMove(&slider, at(800));
    EXPECT_EQ(slider.start(), 60.0);
    EXPECT_EQ(slider.end(), 60.0);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, at(800));
    // Once the button is released, no tip remains.
    EXPECT_TRUE(slider.dragTip().isEmpty());
    ASSERT_GE(changes.size(), 2);
    EXPECT_EQ(changes.last().at(0).toDouble(), 60.0);

    // The press nearer the second thumb takes that one.
    QTest::mousePress(&slider, Qt::LeftButton, {}, at(70));
    // Both thumbs now sit at 60, so the drag reaches 900 only if the press at 70 took the second
    // thumb, and start staying at 60 shows that the first one did not move.
    QTest::mouseMove(&slider, at(900));
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, at(900));
    EXPECT_EQ(slider.start(), 60.0);
    EXPECT_NEAR(slider.end(), 900.0, 2.0);
}

// Inside a layout, Tab enters the slider on its first thumb, a second Tab moves to the second
// thumb without leaving the widget, and a third Tab leaves it. On this 0..100 range, Right moves a
// thumb by 1 (10 to 11) and PageUp by 10 (20 to 30). Home brings the second thumb down only as far
// as the first thumb, at 11.
TEST_F(RangeSliderTest, ArrowsMoveTheFocusedThumbAndTabPassesToTheSecond)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit;
    auto* inner = new RangeSlider;
    auto* after = new QPushButton("after");
    layout->addWidget(before);
    layout->addWidget(inner);
    layout->addWidget(after);
    inner->setRange(0, 100);
    inner->setValues(10, 20);
    window.show();
    // The window is made active so that setFocus and hasFocus behave as they would for a real
    // user.
    QApplication::setActiveWindow(&window);
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(inner->hasFocus());
    EXPECT_EQ(inner->focusedThumb(), 0);
    QTest::keyClick(inner, Qt::Key_Right);
    EXPECT_EQ(inner->start(), 11.0);
    QTest::keyClick(inner, Qt::Key_Tab);
    EXPECT_TRUE(inner->hasFocus());
    EXPECT_EQ(inner->focusedThumb(), 1);
    QTest::keyClick(inner, Qt::Key_PageUp);
    EXPECT_EQ(inner->end(), 30.0);
    QTest::keyClick(inner, Qt::Key_Home); // stops at the first thumb
    EXPECT_EQ(inner->end(), 11.0);
    QTest::keyClick(inner, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
}

// Empty, reversed and NaN ranges are refused and leave the maximum at 1000. Values given out of
// order are sorted and clamped, so (700, -50) becomes 0..700. A NaN start leaves start at 0, 5000
// clamps to 1000, and an infinite move stops at the maximum.
TEST_F(RangeSliderTest, GuardsKeepTheThumbsInRangeAndInOrder)
{
    EXPECT_FALSE(slider.setRange(5, 5));
    EXPECT_FALSE(slider.setRange(10, 0));
    EXPECT_FALSE(slider.setRange(0, std::nan("")));
    EXPECT_EQ(slider.maximum(), 1000.0);
    slider.setValues(700, -50);
    EXPECT_EQ(slider.start(), 0.0);
    EXPECT_EQ(slider.end(), 700.0);
    slider.setValues(std::nan(""), 5000);
    EXPECT_EQ(slider.start(), 0.0);
    EXPECT_EQ(slider.end(), 1000.0);
    slider.moveThumb(1, std::numeric_limits<double>::infinity());
    EXPECT_EQ(slider.end(), 1000.0);
    ASSERT_TRUE(slider.setRange(0, 100)); // a smaller range pulls the thumbs in
    EXPECT_EQ(slider.end(), 100.0);
    // A whole number prints with no decimal point, while a fraction keeps its digits.
    EXPECT_EQ(rangeNumberText(50), "50");
    EXPECT_EQ(rangeNumberText(2.5), "2.5");
    // Huge ranges paint without a tick per unit (no hang, no overdraw).
    ASSERT_TRUE(slider.setRange(0, 1e12));
    EXPECT_FALSE(slider.grab().isNull());
}

// A dialog run inside the overlay keeps Tab among its own controls.
TEST(DialogOverlayTest, TabStaysInsideTheDialogAndOutsideTapRejects)
{
    // Four Tabs starting from the dialog's first button visit first, second, first, second, so the
    // focus never reaches the window's line edit. The click at (2,2) lands on the overlay well
    // away from the centred 300 by 200 dialog, and with Outside::dismisses that click rejects the
    // dialog.
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* below = new QLineEdit;
    auto* caption = new QLabel("caption");
    column->addWidget(below);
    column->addWidget(caption);
    window.resize(800, 600);
    window.show();
    QApplication::setActiveWindow(&window);
    below->setFocus();
    {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* first = new QPushButton("one");
        auto* second = new QPushButton("two");
        layout->addWidget(first);
        layout->addWidget(second);
        dialog.resize(300, 200);
        QList<QWidget*> visited;
        // The lambda runs inside execDialog's loop. Each widget is recorded before its Tab, so the
        // first entry shows where the focus went when the dialog opened.
        QTimer::singleShot(0, &window, [&] {
            for (int i = 0; i < 4; ++i) {
                visited << QApplication::focusWidget();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            auto* overlay = window.findChild<DialogOverlay*>();
            ASSERT_TRUE(overlay);
            QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(2, 2));
        });
        EXPECT_EQ(DialogOverlay::execDialog(dialog, &window, DialogOverlay::Outside::dismisses),
                  QDialog::Rejected);
        EXPECT_EQ(visited, (QList<QWidget*>{first, second, first, second}));
        EXPECT_EQ(dialog.parentWidget(), nullptr); // handed back
    }
    // Pending events, the overlay's deferred deletion among them, are run before the checks that
    // the overlay is gone and the focus is back.
    QApplication::processEvents();
    EXPECT_EQ(window.findChild<DialogOverlay*>(), nullptr);
    EXPECT_TRUE(below->hasFocus()); // the focus came back
    // The window's focus chain is whole again: deleting its widgets is safe.
    delete caption;
    delete below;
    EXPECT_EQ(window.findChild<QLineEdit*>(), nullptr);
}

} // namespace

namespace {

// Closed by its own button, the dialog leaves the window's focus chain whole:
// deleting the window's widgets afterwards is safe.
TEST(DialogOverlayTest, ADialogClosedByItsButtonLeavesTheWindowWhole)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    QList<QLabel*> labels;
    for (int i = 0; i < 4; ++i) {
        labels << new QLabel("row");
        column->addWidget(labels.last());
    }
    window.resize(600, 500);
    window.show();
    {
        // Unlike the previous test, this dialog already has the window as its parent when
        // execDialog takes it.
        QDialog dialog(&window);
        auto* layout = new QVBoxLayout(&dialog);
        auto* close = new QPushButton("Close");
        layout->addWidget(close);
        QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
        // The click is queued on the button itself, so it fires inside execDialog's loop, and the
        // reject connection then ends execDialog with Rejected.
        QTimer::singleShot(0, close, &QPushButton::click);
        EXPECT_EQ(DialogOverlay::execDialog(dialog, &window, DialogOverlay::Outside::dismisses),
                  QDialog::Rejected);
    }
    // A middle label is deleted after the dialog has gone, and pending events run, so any stale
    // focus link to it would be followed. Exactly three labels must be left.
    delete labels[2];
    QApplication::processEvents();
    EXPECT_EQ(window.findChildren<QLabel*>().size(), 3);
}

} // namespace
