#include "rootappsupport.h"

#include "designer/formtabbody.h"
#include "model/consolelog.h"
#include "model/widgetrecords.h"
#include "views/dropdownlistview.h"
#include "views/sliderview.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A visible tip window that shows a text.
QWidget* tipShowing(const QString& text)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* label = qobject_cast<QLabel*>(w);
            label && label->isVisible() && label->windowType() == Qt::ToolTip && label->text() == text)
            return label;
    return nullptr;
}

// In the program's own window, zoomed and scrolled as a user leaves it, the
// pop-ups of views on the canvas stand by what opened them where the screen
// shows it (QWidget::mapToGlobal alone came out off by the scroll there).
class WindowPopups : public ::testing::Test {
protected:
    void SetUp() override
    {
        setConsoleLogSink([](const QString&) {});
        scriptNewProject(root, dir, &formName);
        showWithNewForm(root, 1280, 1000);
    }
    void TearDown() override { setConsoleLogSink({}); }
    // The record's view on the canvas in front, placed as given.
    template <class View> View* place(WidgetRecordPtr record, double left, double top, double w, double h)
    {
        const int id = addWidget(*root.vars().designerStore, record, left, top, w, h);
        settle(root);
        body = qobject_cast<FormTabBody*>(root.vars().designer.selectedTab()->content.data());
        canvas = body ? body->formView() : nullptr;
        return canvas ? dynamic_cast<View*>(canvas->viewOf(id)) : nullptr;
    }
    void zoom(double factor)
    {
        body->resetView();
        body->setZoom(factor, body->viewportPointOf({200, 200}));
        settle(root);
    }

    QTemporaryDir dir;
    RootApp root{std::make_unique<NoLauncher>()};
    const QString formName = QStringLiteral("Main");
    FormTabBody* body = nullptr;
    FormView* canvas = nullptr;
};

// A held slider shows its value just above the thumb.
TEST_F(WindowPopups, TheSliderTipStandsAboveTheThumbAtEveryZoom)
{
    auto record = createWidgetRecord(WidgetType::sliderWidget);
    record->properties().set("widgetEnableTooltip", true);
    auto* slider = place<SliderView>(record, 100, 80, 300, 100);
    ASSERT_TRUE(slider);
    QWidget* viewport = body->viewport();
    // A form point of the thumb at a value, on the screen through the viewer.
    const auto formPoint = [&](double value) {
        return QPointF(slider->mapTo(canvas, QPoint(0, 0))) + slider->pointOf(value);
    };
    const auto send = [&](QEvent::Type type, double value, Qt::MouseButton button, Qt::MouseButtons held) {
        const QPointF at = body->viewportPointOf(formPoint(value));
        QMouseEvent event(type, at, viewport->mapTo(viewport->window(), at), viewport->mapToGlobal(at),
                          button, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
        settle(root);
    };
    for (double factor : {0.75, 1.0, 1.5}) {
        SCOPED_TRACE(factor);
        record->properties().set("widgetValue", 10.0);
        slider->redraw();
        zoom(factor);
        send(QEvent::MouseButtonPress, 10, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, 90, Qt::NoButton, Qt::LeftButton);
        ASSERT_TRUE(slider->isDragging());
        QWidget* tip = tipShowing("90");
        ASSERT_TRUE(tip);
        const QPointF r(SliderView::thumbRadius, SliderView::thumbRadius);
        const QRect thumb(viewport->mapToGlobal(body->viewportPointOf(formPoint(90) - r).toPoint()),
                          viewport->mapToGlobal(body->viewportPointOf(formPoint(90) + r).toPoint()));
        const QRect shown = tip->frameGeometry();
        EXPECT_LT(shown.bottom(), thumb.top());
        EXPECT_GE(shown.bottom(), thumb.top() - 10) << "close above it";
        EXPECT_LE(std::abs(shown.center().x() - thumb.center().x()), 2);
        send(QEvent::MouseButtonRelease, 90, Qt::LeftButton, Qt::NoButton);
        EXPECT_FALSE(tipShowing("90"));
    }
}

// The dropdown's list opens under its button where the viewer shows it,
// zoomed and scrolled.
TEST_F(WindowPopups, ADropdownListOpensUnderItsButtonAtEveryZoom)
{
    auto record = createWidgetRecord(WidgetType::dropdownListWidget);
    record->properties().set("widgetItemsList", makeTextList({"Pump on", "Pump off", "Standby"}));
    auto* dropdown = place<DropdownListView>(record, 150, 250, 180, 50);
    ASSERT_TRUE(dropdown);
    QToolButton* button = dropdown->menuButton();
    for (double factor : {0.75, 1.0, 1.5}) {
        SCOPED_TRACE(factor);
        zoom(factor);
        button->click();
        settle(root);
        QMenu* menu = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
                menu = m;
        ASSERT_TRUE(menu);
        const QPointF corner = QPointF(button->mapTo(canvas, QPoint(0, 0))) + QPointF(0, button->height());
        const QPoint expected = body->viewport()->mapToGlobal(body->viewportPointOf(corner).toPoint());
        EXPECT_LE((menu->pos() - expected).manhattanLength(), 3)
            << menu->pos().x() << "," << menu->pos().y() << " for " << expected.x() << "," << expected.y();
        menu->hide();
        settle(root);
    }
}

} // namespace
