#include "uikit/dialogoverlay.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// An overlay that does not wait (as the devices dialog's) keeps the keys from
// a floating panel as the waiting ones do: the panel waits while the overlay
// shows, a click that activates it hands the activation back, and the panel
// takes input again as soon as the overlay is dismissed.
TEST(DialogOverlay, AnOverlayThatDoesNotWaitHoldsOtherWindowsUntilItIsDismissed)
{
    QWidget window;
    window.resize(600, 500);
    window.show();
    QWidget floating;
    auto* panelField = new QLineEdit(&floating);
    floating.resize(200, 200);
    floating.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 30000));

    auto* panel = new QWidget;
    auto* field = new QLineEdit(panel);
    QPointer<DialogOverlay> overlay = new DialogOverlay(&window, panel);
    EXPECT_FALSE(floating.isEnabled());
    EXPECT_FALSE(panelField->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), field);

    floating.activateWindow();
    for (int turn = 0; turn < 50 && QApplication::activeWindow() != &window; ++turn)
        QTest::qWait(10);
    EXPECT_EQ(QApplication::activeWindow(), &window);
    EXPECT_TRUE(field->hasFocus());

    overlay->dismiss();
    EXPECT_TRUE(floating.isEnabled());
    EXPECT_TRUE(panelField->isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(overlay.isNull());
}

} // namespace
