#include "canvasfixture.h"

#include "designer/canvaskeycommands.h"
#include "views/editabletextview.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window holding the form-editor page (with the open tab's canvas) and a
// text field outside it, as the properties panel would be.
class CanvasKeysTest : public CanvasFixture {
protected:
    void SetUp() override
    {
        CanvasFixture::SetUp();
        canvas = openForm("Main");
        auto* column = new QVBoxLayout(&window);
        page = new QWidget(&window);
        auto* pageColumn = new QVBoxLayout(page);
        pageColumn->addWidget(context.selectedTab()->content);
        outside = new QLineEdit(&window);
        column->addWidget(page);
        column->addWidget(outside);
        installCanvasKeyCommands(page, *store, context, [this] { return blocked; });
        window.resize(900, 900);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 30000));
    }
    void TearDown() override
    {
        // The tab content belongs to the window here.
        context.openFormTabs->clear();
        CanvasFixture::TearDown();
    }
    // Focus as a click gives it: a widget on a canvas takes it through the
    // viewer that shows the canvas.
    static void focusOn(QWidget* target)
    {
        if (auto* proxy = target->window()->graphicsProxyWidget())
            for (QGraphicsView* view : proxy->scene()->views())
                view->setFocus(Qt::MouseFocusReason);
        target->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
    // The key as the keyboard sends it: to the window, which hands it on.
    void key(QWidget* target, int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        focusOn(target);
        QTest::keyClick(window.windowHandle(), Qt::Key(k), mods);
        flush();
    }
    // A click of the real pointer at a point of the form.
    void clickForm(FormTabBody* body, QPointF formPoint)
    {
        const QPoint at = body->viewport()->mapTo(&window, body->viewportPointOf(formPoint).toPoint());
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
        flush();
    }
    FormTabBody* body() const { return qobject_cast<FormTabBody*>(context.selectedTab()->content.data()); }
    int linesWith(const QString& text) const { return int(log.filter(text).size()); }

    QWidget window;
    QWidget* page = nullptr;
    QLineEdit* outside = nullptr;
    FormView* canvas = nullptr;
    bool blocked = false;
};

TEST_F(CanvasKeysTest, ArrowsNudgeTheSelectionByOneWithoutTruncation)
{
    auto w = addWidget(WidgetType::labelWidget);
    key(canvas, Qt::Key_Left);
    EXPECT_EQ(log.filter("ArrowHorizontal pressed!-->-1.0").size(), 1);
    EXPECT_EQ(countOf<WidgetsArrangedState>(), 0); // nothing ever selected: nothing sent

    place(w, 100.0, 50.5, 150, 50);
    tapAt(canvas, {150, 70});
    for (int i = 0; i < 3; ++i)
        key(canvas, Qt::Key_Left);
    key(canvas, Qt::Key_Down);
    key(canvas, Qt::Key_Right);
    key(canvas, Qt::Key_Up);
    key(canvas, Qt::Key_Up);
    EXPECT_EQ(number(w, "widgetLeft"), 98.0);
    EXPECT_EQ(number(w, "widgetTop"), 49.5);
    EXPECT_EQ(w->left(), 98.0);
    EXPECT_EQ(linesWith("ArrowVertical pressed!-->1.0"), 1);
    EXPECT_EQ(linesWith("ArrowVertical pressed!-->-1.0"), 2);

    // Only false entries: the event goes, nothing moves.
    for (auto& [id, flag] : *context.selectedWidgets)
        flag = false;
    states.clear();
    key(canvas, Qt::Key_Right);
    EXPECT_EQ(countOf<WidgetsArrangedState>(), 1);
    EXPECT_EQ(w->left(), 98.0);
}

TEST_F(CanvasKeysTest, CopyPasteAndDeleteThroughTheKeys)
{
    auto w = addWidget(WidgetType::labelWidget);
    tapAt(canvas, {150, 70});
    key(canvas, Qt::Key_C, Qt::ControlModifier);
    key(canvas, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(linesWith("Ctrl+C pressed!"), 1);
    EXPECT_EQ(linesWith("Ctrl+V pressed: Paste action triggered!"), 1);
    ASSERT_EQ(canvas->frames().size(), 2u);
    auto copy = canvas->frames()[1]->layer();
    EXPECT_EQ(copy->id(), 2);
    EXPECT_EQ(copy->left(), w->left() + 10);
    EXPECT_EQ(copy->child()->property("widgetName").text(), "Label copy_Widget1");

    key(canvas, Qt::Key_Delete);
    EXPECT_EQ(linesWith("Del pressed!"), 1);
    ASSERT_EQ(canvas->frames().size(), 1u);
    EXPECT_EQ(canvas->frames()[0]->layer(), copy);
}

TEST_F(CanvasKeysTest, TypingElsewhereKeepsItsKeys)
{
    addWidget(WidgetType::labelWidget);
    tapAt(canvas, {150, 70});
    outside->setText("abc");
    outside->setFocus();
    outside->setCursorPosition(1);
    key(outside, Qt::Key_Delete);
    key(outside, Qt::Key_Up);
    key(outside, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(outside->text(), "ac");
    EXPECT_EQ(linesWith("Del pressed!"), 0);
    EXPECT_EQ(linesWith("ArrowVertical"), 0);
    EXPECT_EQ(linesWith("Ctrl+C pressed!"), 0);
    ASSERT_EQ(canvas->frames().size(), 1u);

    // A text field on the canvas itself is typing too.
    auto edit = addWidget(WidgetType::editableTextWidget);
    auto* view = qobject_cast<EditableTextView*>(canvas->viewOf(edit->id()));
    ASSERT_TRUE(view && view->field());
    key(view->field()->entry(), Qt::Key_Up);
    key(view->field()->entry(), Qt::Key_Delete);
    EXPECT_EQ(linesWith("ArrowVertical"), 0);
    EXPECT_EQ(linesWith("Del pressed!"), 0);

    // An in-window dialog mutes the canvas keys.
    blocked = true;
    key(canvas, Qt::Key_Delete);
    EXPECT_EQ(linesWith("Del pressed!"), 0);
    blocked = false;
    key(canvas, Qt::Key_Delete);
    EXPECT_EQ(linesWith("Del pressed!"), 1);
}

TEST_F(CanvasKeysTest, ClicksDecideWhereTheKeysGoThroughTheViewer)
{
    auto w = addWidget(WidgetType::labelWidget);
    ASSERT_TRUE(body());
    // At the middle of the view, which stays in view when zoomed.
    const QPointF middle = body()->centre();
    place(w, middle.x() - 20, middle.y() - 20, 150, 50);
    // A click on the form's empty part: the canvas in the viewer has the keys.
    clickForm(body(), middle + QPointF(0, 100));
    QTest::keyClick(window.windowHandle(), Qt::Key_Delete);
    flush();
    EXPECT_EQ(linesWith("Del pressed!"), 1);

    // A click in the field outside: the field has them.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, outside->mapTo(&window, QPoint(5, 5)));
    QTest::keyClick(window.windowHandle(), Qt::Key_Delete);
    QTest::keyClick(window.windowHandle(), Qt::Key_Left);
    flush();
    EXPECT_EQ(linesWith("Del pressed!"), 1);
    EXPECT_EQ(linesWith("ArrowHorizontal"), 0);

    // Zoomed, a click on the widget selects it and the arrows move it.
    body()->setZoom(2.0);
    clickForm(body(), middle);
    EXPECT_TRUE(w->selected());
    QTest::keyClick(window.windowHandle(), Qt::Key_Right);
    flush();
    EXPECT_EQ(w->left(), std::trunc(middle.x() - 20) + 1);

    // The zoom keys leave the canvas keys alone, and the other way round.
    QTest::keyClick(window.windowHandle(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(body()->zoom(), 2.0 / FormTabBody::zoomStep);
    QTest::keyClick(window.windowHandle(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(body()->zoom(), 1.0);
    QTest::keyClick(window.windowHandle(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(body()->zoom(), FormTabBody::zoomStep);
    QTest::keyClick(window.windowHandle(), Qt::Key_C, Qt::ControlModifier);
    flush();
    EXPECT_EQ(linesWith("Ctrl+C pressed!"), 1);
    EXPECT_DOUBLE_EQ(body()->zoom(), FormTabBody::zoomStep);
}

} // namespace
