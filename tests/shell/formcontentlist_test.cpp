#include "programfixture.h"

#include "designer/formtabbody.h"
#include "designer/formview.h"
#include "designer/layerframe.h"
#include "designer/propertycell.h"
#include "designer/propertycheckbox.h"
#include "designer/widgetplacement.h"

#include "shell/theme.h"
#include "uikit/elidedlabel.h"

#include "support/contrast.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>

namespace {

// The form content list as the user meets it: in the left panel of the main
// window, over a form with more widgets than the panel shows at once.
class ContentListInWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        p.newForm(QStringLiteral("main"));
        p.page().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&p.page(), 30000));
    }
    // A large form as a project brings it: the widgets placed as the palette
    // places them, then shown all at once.
    void addLabels(int count)
    {
        for (int i = 0; i < count; ++i)
            placeNewWidget(*form(), createWidgetRecord(WidgetType::labelWidget), false);
        p.store().add(SelectedTabChangedEvent{});
        p.settle();
    }
    QListWidget* list() { return p.contentList()->listWidget(); }
    QScrollBar* scrollBar() { return list()->verticalScrollBar(); }
    FormRecordPtr form() { return p.designer().form(QStringLiteral("main")); }
    int shownId()
    {
        const auto record = p.panel()->shownRecord();
        return record ? record->id().value_or(-1) : -1;
    }
    // The rows say what the form holds, in its paint order.
    void expectRowsShowTheForm()
    {
        QStringList expected{QStringLiteral(" Form: main")};
        for (const auto& layer : form()->layers())
            expected << QStringLiteral("ID: %1 %2")
                            .arg(layer->id())
                            .arg(layer->child()->property(QStringLiteral("widgetName")).text());
        QStringList shown;
        for (int i = 0; i < list()->count(); ++i)
            shown << p.contentList()->rowText(i);
        EXPECT_EQ(shown, expected);
    }
    // The widget that stands for each row now.
    std::vector<QPointer<QWidget>> rowViews()
    {
        std::vector<QPointer<QWidget>> out;
        for (int i = 0; i < list()->count(); ++i)
            out.emplace_back(list()->itemWidget(list()->item(i)));
        return out;
    }
    // How many of the given row widgets still stand for a row.
    int kept(const std::vector<QPointer<QWidget>>& views)
    {
        int count = 0;
        for (int i = 0; i < list()->count(); ++i)
            for (const auto& view : views)
                if (view && view == list()->itemWidget(list()->item(i)))
                    ++count;
        return count;
    }

    Program p;
};

TEST_F(ContentListInWindow, ATapFarDownKeepsThePlaceAndTheKeysStepOn)
{
    addLabels(60);
    ASSERT_EQ(list()->count(), 61);
    list()->scrollToBottom();
    p.settle();
    const int scrolled = scrollBar()->value();
    ASSERT_GT(scrolled, 0) << "the list must be long enough to scroll";

    const int row = list()->count() - 3;
    const int id = p.contentList()->rows()[size_t(row)].widgetId;
    auto* text = list()->findChild<ElidedLabel*>(QStringLiteral("row:%1").arg(id));
    ASSERT_TRUE(text);
    QTest::mouseClick(text, Qt::LeftButton, {}, text->rect().center());
    p.settle();

    EXPECT_EQ(shownId(), id);
    EXPECT_EQ(scrollBar()->value(), scrolled);
    EXPECT_EQ(list()->currentRow(), row);
    ASSERT_EQ(QApplication::focusWidget(), list());

    // Enter on the current row, then Down and Enter: the next widget.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    p.settle();
    EXPECT_EQ(shownId(), id);
    EXPECT_EQ(list()->currentRow(), row);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    p.settle();
    EXPECT_EQ(list()->currentRow(), row + 1);
    EXPECT_EQ(shownId(), p.contentList()->rows()[size_t(row + 1)].widgetId);
    EXPECT_EQ(scrollBar()->value(), scrolled);
    EXPECT_EQ(QApplication::focusWidget(), list());

    // A move of that widget on the canvas keeps the place too.
    p.set(QStringLiteral("main"), shownId(), QStringLiteral("widgetLeft"), 40.0);
    p.store().add(ShowWidgetPropertiesEvent{QStringLiteral("main"), shownId()});
    p.settle();
    EXPECT_EQ(list()->currentRow(), row + 1);
    EXPECT_EQ(scrollBar()->value(), scrolled);

    // Another form's rows start at the top.
    p.newForm(QStringLiteral("second"));
    p.add(WidgetType::labelWidget);
    EXPECT_EQ(p.contentList()->rowText(0), QStringLiteral(" Form: second"));
    EXPECT_EQ(list()->count(), 2);
    EXPECT_EQ(scrollBar()->value(), 0);
    EXPECT_EQ(list()->currentRow(), -1);
}

// On the dark theme the current row's text and box stay readable.
TEST_F(ContentListInWindow, TheCurrentRowStaysLegibleOnTheDarkTheme)
{
    const QPalette before = QApplication::palette();
    applyDarkTheme(*qApp);
    addLabels(3);
    const int id = p.contentList()->rows()[2].widgetId;
    auto* text = list()->findChild<ElidedLabel*>(QStringLiteral("row:%1").arg(id));
    ASSERT_TRUE(text);
    QTest::mouseClick(text, Qt::LeftButton, {}, text->rect().center());
    p.settle();
    ASSERT_EQ(list()->currentRow(), 2);
    const QImage row = list()->viewport()->grab(list()->visualItemRect(list()->item(2))).toImage();
    EXPECT_GE(contrast(commonestColor(row), Qt::white), 4.5);
    EXPECT_GE(inkContrast(row), 4.5);
    QApplication::setPalette(before);
}

// A drag on the canvas of a large form remakes no row; adding, deleting and
// renaming remake only the row concerned, and the rows keep up with the form.
TEST_F(ContentListInWindow, ADragOnALargeFormRemakesNoRow)
{
    addLabels(320);
    ASSERT_EQ(list()->count(), 321);
    auto* body = qobject_cast<FormTabBody*>(p.designer().selectedTab()->content.data());
    ASSERT_TRUE(body);
    FormView* canvas = body->formView();
    const auto layer = form()->layers().back(); // drawn over all others
    // Where the form shows it whole.
    p.set(QStringLiteral("main"), layer->id(), QStringLiteral("widgetLeft"), 60.0);
    p.set(QStringLiteral("main"), layer->id(), QStringLiteral("widgetTop"), 60.0);
    ASSERT_EQ(layer->left(), 60.0);
    const QPointF grip(layer->left() + layer->width() / 2, layer->top() + layer->height() / 2);
    const double left = layer->left();
    const auto send = [&](QEvent::Type type, QPointF formPoint, Qt::MouseButton button,
                          Qt::MouseButtons held) {
        QWidget* viewport = body->viewport();
        const QPointF at = body->viewportPointOf(formPoint);
        QMouseEvent event(type, at, viewport->mapTo(viewport->window(), at), viewport->mapToGlobal(at),
                          button, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
        p.settle();
    };
    // A tap selects it, and the drag moves it step by step.
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, grip, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(shownId(), layer->id());
    const auto views = rowViews();
    std::vector<QPointer<PropertyCell>> cells;
    for (int i = 0; p.panel()->cellAt(i); ++i)
        cells.emplace_back(p.panel()->cellAt(i));
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 8; ++step)
        send(QEvent::MouseMove, grip + QPointF(5.0 * step, 2.0 * step), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, grip + QPointF(40, 16), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(layer->left(), left + 40) << "the widget followed the pointer";
    EXPECT_EQ(canvas->frameOf(layer->id())->layer(), layer);
    EXPECT_EQ(kept(views), 321);
    expectRowsShowTheForm();
    // The properties table kept every cell; the moved values show in their
    // own fields.
    int keptCells = 0;
    for (size_t i = 0; i < cells.size(); ++i)
        keptCells += cells[i] && cells[i] == p.panel()->cellAt(int(i)) ? 1 : 0;
    EXPECT_EQ(keptCells, int(cells.size()));
    auto* leftField = p.panel()->findChild<PropertyTextField*>(QStringLiteral("value:widgetLeft"));
    ASSERT_TRUE(leftField);
    EXPECT_EQ(leftField->text(), QString::number(left + 40));
    auto* topField = p.panel()->findChild<PropertyTextField*>(QStringLiteral("value:widgetTop"));
    ASSERT_TRUE(topField);
    EXPECT_EQ(topField->text(), QString::number(layer->top()));

    p.add(WidgetType::sliderWidget);
    EXPECT_EQ(kept(views), 321);
    EXPECT_EQ(list()->count(), 322);
    expectRowsShowTheForm();

    p.type(QStringLiteral("widgetName"), QStringLiteral("Valve 7"));
    EXPECT_EQ(kept(views), 321);
    expectRowsShowTheForm();

    // The dragged widget is still selected; deleting it takes its row only.
    const auto before = rowViews();
    p.store().add(ClipboardEvent{KeybShortcat::del});
    p.settle();
    EXPECT_FALSE(form()->findLayer(layer->id()));
    EXPECT_EQ(list()->count(), 321);
    EXPECT_EQ(kept(before), 321);
    expectRowsShowTheForm();

    // Dragging the last row under the form row remakes the rows between.
    p.contentList()->moveRow(list()->count() - 1, 1);
    p.settle();
    EXPECT_EQ(form()->layers().front()->child()->kind(), WidgetType::sliderWidget);
    expectRowsShowTheForm();
}

} // namespace
