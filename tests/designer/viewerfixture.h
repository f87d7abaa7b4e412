#pragma once

#include "canvasfixture.h"

#include <QGuiApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

// The tab's viewer on screen inside a window of its own, driven with the
// pointer as a mouse drives it: positions in whole viewport pixels, which the
// viewer maps into the form.
class ViewerFixture : public CanvasFixture {
protected:
    void SetUp() override
    {
        CanvasFixture::SetUp();
        canvas = openForm("Main");
        body = qobject_cast<FormTabBody*>(context.selectedTab()->content.data());
        ASSERT_TRUE(body);
        host = new QWidget;
        host->setObjectName("mainWindow");
        auto* column = new QVBoxLayout(host);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(body);
        host->setGeometry(0, 0, 800, 700);
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host, 30000));
    }
    void TearDown() override
    {
        delete host;
        CanvasFixture::TearDown();
    }

    QPoint at(QPointF formPoint) const { return body->viewportPointOf(formPoint).toPoint(); }
    void mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QWidget* vp = body->viewport();
        QMouseEvent event(type, QPointF(pos), vp->mapTo(vp->window(), QPointF(pos)),
                          vp->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(vp, &event);
        flush();
    }
    // Press at a viewport point, move by each step in turn, release.
    void dragBy(QPoint from, std::initializer_list<QPoint> steps, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonPress, from, button, button);
        QPoint pos = from;
        for (QPoint step : steps) {
            pos += step;
            mouse(QEvent::MouseMove, pos, Qt::NoButton, button);
        }
        mouse(QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
    }
    void tap(QPoint pos) { dragBy(pos, {}); }
    void wheel(QPoint pos, int angle, Qt::KeyboardModifiers mods)
    {
        QWidget* vp = body->viewport();
        QWheelEvent event(QPointF(pos), vp->mapToGlobal(QPointF(pos)), QPoint(), QPoint(0, angle),
                          Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(vp, &event);
        flush();
    }

    // The screen's own way in: a click (or a drag by `by`) at a point of the
    // screen goes to the top window there, as the windowing system hands it.
    void clickOnScreen(QPoint global, QPoint by = {})
    {
        QWindow* window = QGuiApplication::topLevelAt(global);
        ASSERT_TRUE(window) << global.x() << "," << global.y();
        const QPoint local = window->mapFromGlobal(global);
        QTest::mousePress(window, Qt::LeftButton, {}, local);
        if (!by.isNull()) {
            QTest::mouseMove(window, local + by / 2);
            QTest::mouseMove(window, local + by);
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, local + by);
        flush();
    }
    // The middle of a widget, wherever it shows.
    void clickOnScreen(const QWidget* widget, QPoint by = {})
    {
        clickOnScreen(widget->mapToGlobal(widget->rect().center()), by);
    }
    // The middle of a form point as the viewer shows it.
    QPoint screenPointOf(QPointF formPoint) const { return body->viewport()->mapToGlobal(at(formPoint)); }

    FormView* canvas = nullptr;
    FormTabBody* body = nullptr;
    QWidget* host = nullptr;
};
