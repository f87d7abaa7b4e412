#include "uikit/dialogoverlay.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Shown children and layouts settle over a few turns of the loop.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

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

// A panel never shown takes its layout's size, not the toolkit's default; it
// follows its content as that grows and shrinks, keeps a size it set itself,
// and where the window is too small for it, scrolls instead of squeezing.
TEST(DialogOverlay, APanelTakesItsLayoutsSizeFollowsItAndScrollsWhereTheWindowIsSmall)
{
    QWidget window;
    window.resize(640, 560);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 30000));

    auto* dialog = new QDialog;
    auto* column = new QVBoxLayout(dialog);
    column->addWidget(new QLabel(QStringLiteral("Choose your preferred design and sizes")));
    auto* field = new QLineEdit;
    column->addWidget(field);
    auto* submit = new QPushButton(QStringLiteral("Submit"));
    column->addWidget(submit);
    QPointer<DialogOverlay> overlay =
        DialogOverlay::openDialog(dialog, &window, DialogOverlay::Outside::dismisses);
    ASSERT_TRUE(overlay);
    settle();
    EXPECT_EQ(dialog->size(), dialog->sizeHint());
    EXPECT_EQ(dialog->geometry().center(), window.rect().center());

    // More content: the panel grows with it, and shrinks back.
    auto* extra = new QWidget;
    extra->setFixedSize(420, 300);
    column->insertWidget(1, extra);
    settle();
    EXPECT_GE(dialog->width(), 420);
    EXPECT_GE(dialog->height(), 300 + submit->height());
    EXPECT_TRUE(dialog->rect().contains(QRect(submit->mapTo(dialog, QPoint()), submit->size())));
    delete extra;
    settle();
    EXPECT_EQ(dialog->size(), dialog->sizeHint());

    // A window smaller than the panel's least size: it keeps that size and scrolls.
    auto* tall = new QWidget;
    tall->setMinimumSize(300, 500);
    column->insertWidget(1, tall);
    window.resize(400, 300);
    settle();
    EXPECT_GE(dialog->height(), dialog->minimumSizeHint().height());
    auto* bar = overlay->findChild<QScrollBar*>();
    QScrollBar* vertical = nullptr;
    for (auto* b : overlay->findChildren<QScrollBar*>())
        if (b->orientation() == Qt::Vertical)
            vertical = b;
    ASSERT_TRUE(bar && vertical);
    EXPECT_TRUE(vertical->isVisible());
    EXPECT_FALSE(vertical->accessibleName().isEmpty());
    const int top = dialog->y();
    // The focus moving to a control out of sight brings it in.
    submit->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_LT(dialog->y(), top);
    const QRect shown(submit->mapTo(overlay, QPoint()), submit->size());
    EXPECT_TRUE(overlay->rect().contains(shown)) << shown.y() << " of " << overlay->height();
    // The wheel scrolls it back.
    QWheelEvent up(QPointF(5, 5), overlay->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 1200),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(overlay, &up);
    EXPECT_EQ(dialog->y(), 0);

    // Room again: no bar, centred.
    window.resize(1000, 900);
    settle();
    EXPECT_FALSE(vertical->isVisible());
    EXPECT_EQ(dialog->geometry().center(), window.rect().center());
    overlay->dismiss();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A size the panel set itself holds where it is larger than its layout's.
    QDialog own;
    new QVBoxLayout(&own);
    own.layout()->addWidget(new QPushButton(QStringLiteral("Close")));
    own.resize(300, 500);
    QTimer::singleShot(0, &own, [&own] {
        EXPECT_EQ(own.size(), QSize(300, 500));
        own.reject();
    });
    DialogOverlay::execDialog(own, &window, DialogOverlay::Outside::dismisses);
}

} // namespace
