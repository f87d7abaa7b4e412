#include "programfixture.h"

#include "designer/formtabbody.h"
#include "designer/formview.h"
#include "designer/paletteentry.h"
#include "designer/widgetpalette.h"
#include "shell/sidetabbutton.h"

#include <QDockWidget>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// What the user does to the tabs of open forms.
struct TabStep {
    enum Kind { drag, click, close, reopen } kind;
    const char* title;
    int to = -1; // where a dragged tab is dropped
};

struct TabCase {
    const char* name;
    std::vector<TabStep> steps;
    QStringList order; // the tabs as the bar then shows them
    QString front;
};

const QStringList forms = {"G", "G-portrait", "G-cell"};

// The running program with the forms G, G-portrait and G-cell open in that
// order, one label each, G-cell in front.
class OpenTabs {
public:
    OpenTabs()
    {
        const FormType types[] = {FormType::only, FormType::portrait, FormType::cell};
        for (int i = 0; i < 3; ++i) {
            p.newForm(forms[i], types[i]);
            p.add(WidgetType::labelWidget);
        }
        p.root.seams().askOpenForm = [this](FormListHost) { return std::optional<QString>(m_reopen); };
        // The canvas keys work in the active window only.
        p.page().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&p.page(), 30000));
    }

    QTabBar* bar() { return p.tabs()->tabBar(); }
    int tabOf(const QString& title)
    {
        for (int i = 0; i < p.tabs()->count(); ++i)
            if (p.tabs()->tabText(i) == title)
                return i;
        return -1;
    }
    QStringList order()
    {
        QStringList titles;
        for (int i = 0; i < p.tabs()->count(); ++i)
            titles << p.tabs()->tabText(i);
        return titles;
    }

    // A press on the tab, the pointer moved in steps over the bar to the
    // middle of the tab at `to`, and the release there.
    void dragTab(const QString& title, int to)
    {
        const int from = tabOf(title);
        ASSERT_GE(from, 0) << title.toStdString();
        const QPoint start = bar()->tabRect(from).center();
        const QPoint end = bar()->tabRect(to).center();
        QTest::mousePress(bar(), Qt::LeftButton, {}, start);
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(bar(), start + (end - start) * i / 10);
        QTest::mouseRelease(bar(), Qt::LeftButton, {}, end);
        // The dropped tab slides into place before the bar moves it; the
        // order is checked by the caller.
        (void)QTest::qWaitFor([&] { return tabOf(title) == to; }, 30000);
        p.settle();
    }
    void clickTab(const QString& title)
    {
        const int at = tabOf(title);
        ASSERT_GE(at, 0) << title.toStdString();
        QTest::mouseClick(bar(), Qt::LeftButton, {}, bar()->tabRect(at).center());
        p.settle();
    }
    void run(const TabStep& step)
    {
        switch (step.kind) {
        case TabStep::drag:
            return dragTab(step.title, step.to);
        case TabStep::click:
            return clickTab(step.title);
        case TabStep::close:
            return p.closeTab(step.title);
        case TabStep::reopen:
            m_reopen = step.title;
            p.page().menu()->item({"File", "Open", "Form"})->trigger();
            p.settle();
            return;
        }
    }

    FormTabBody* canvasInFront() { return qobject_cast<FormTabBody*>(p.tabs()->currentWidget()); }

    // The canvas, the panels and the store all on the tab the bar shows in front.
    void expectAllOn(const QString& form)
    {
        ASSERT_EQ(p.tabs()->tabText(p.tabs()->currentIndex()).toStdString(), form.toStdString());
        ASSERT_TRUE(canvasInFront());
        EXPECT_EQ(canvasInFront()->formView()->formName(), form);
        EXPECT_EQ(p.contentList()->contentListFormName(), form);
        EXPECT_EQ(p.front(), form);
    }

    // What a user does on the form in front: a click on its label, Ctrl+C and
    // Ctrl+V, the copy's width typed in its panel, and a palette entry.
    void editFront()
    {
        FormTabBody* body = canvasInFront();
        ASSERT_TRUE(body);
        auto form = p.designer().form(body->formView()->formName());
        auto label = form ? form->findLayer(1) : nullptr;
        ASSERT_TRUE(label);
        const QPointF middle(label->left() + label->width() / 2, label->top() + label->height() / 2);
        QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->viewportPointOf(middle).toPoint());
        p.settle();
        QTest::keyClick(p.page().windowHandle(), Qt::Key_C, Qt::ControlModifier);
        p.settle();
        QTest::keyClick(p.page().windowHandle(), Qt::Key_V, Qt::ControlModifier);
        p.settle();
        p.tapRow(2);
        p.type("widgetWidth", "77");
        if (!p.page().paletteDock()->isVisible())
            QTest::mouseClick(p.page().paletteTab(), Qt::LeftButton);
        p.settle();
        auto* palette = p.page().findChild<WidgetPalette*>();
        ASSERT_TRUE(palette && !palette->entries().isEmpty());
        QTest::mouseClick(palette->entries()[0], Qt::LeftButton);
        p.settle();
    }

    Program p;

private:
    QString m_reopen;
};

const TabCase cases[] = {
    {"the tab in front dragged left past its neighbour",
     {{TabStep::drag, "G-cell", 1}},
     {"G", "G-cell", "G-portrait"},
     "G-cell"},
    {"a tab behind dragged right past its neighbour",
     {{TabStep::drag, "G", 1}},
     {"G-portrait", "G", "G-cell"},
     "G"},
    {"several drags, then a click on a tab",
     {{TabStep::drag, "G-cell", 0},
      {TabStep::drag, "G", 2},
      {TabStep::drag, "G-portrait", 0},
      {TabStep::click, "G-cell"}},
     {"G-portrait", "G-cell", "G"},
     "G-cell"},
    {"a dragged tab closed, its form opened again and dragged once more",
     {{TabStep::drag, "G-cell", 0},
      {TabStep::close, "G-cell"},
      {TabStep::reopen, "G-cell"},
      {TabStep::drag, "G-cell", 1}},
     {"G", "G-cell", "G-portrait"},
     "G-cell"},
    {"a tab behind closed after a drag, the front one dragged again",
     {{TabStep::drag, "G", 2}, {TabStep::close, "G-portrait"}, {TabStep::drag, "G", 0}},
     {"G", "G-cell"},
     "G"},
};

TEST(TabMoves, TheFormInFrontIsTheOneEveryEditReaches)
{
    for (const TabCase& c : cases) {
        SCOPED_TRACE(c.name);
        OpenTabs t;
        ASSERT_EQ(t.order().join(", ").toStdString(), forms.join(", ").toStdString());
        for (const TabStep& step : c.steps)
            t.run(step);
        ASSERT_EQ(t.order().join(", ").toStdString(), c.order.join(", ").toStdString());
        t.expectAllOn(c.front);
        t.editFront();

        const ProjectRecord saved = t.p.saved();
        for (const QString& form : forms) {
            SCOPED_TRACE(form.toStdString());
            auto record = saved.forms.find(form);
            ASSERT_TRUE(record);
            const int widgets = int(record->layers().size());
            if (form == c.front) {
                EXPECT_EQ(widgets, 3);
                auto copy = record->findLayer(2);
                ASSERT_TRUE(copy && copy->child());
                EXPECT_EQ(copy->child()->property("widgetWidth"), PropertyValue(77.0));
            } else {
                EXPECT_EQ(widgets, 1);
            }
        }
        // A click on each tab shows that tab's form, in the canvas and the panels.
        for (const QString& title : c.order) {
            SCOPED_TRACE(title.toStdString());
            t.clickTab(title);
            t.expectAllOn(title);
        }
    }
}

} // namespace
