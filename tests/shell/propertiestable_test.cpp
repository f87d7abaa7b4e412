#include "programfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QDockWidget>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The properties table as the user meets it: in the left panel of the main
// window at its starting size, with a slider (a long table) selected.
class PropertiesTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        p.page().resize(800, 700);
        p.newForm(QStringLiteral("main"));
        first = p.add(WidgetType::sliderWidget);
        second = p.add(WidgetType::sliderWidget);
        p.page().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&p.page(), 30000));
        p.tapRow(first);
        ASSERT_TRUE(p.panel()->isVisible());
        ASSERT_TRUE(scrollBar());
    }
    QScrollArea* scroll()
    {
        return p.panel()->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    }
    QScrollBar* scrollBar() { return scroll() ? scroll()->verticalScrollBar() : nullptr; }
    // The text field lowest in the table.
    PropertyTextField* lowestField()
    {
        PropertyTextField* lowest = nullptr;
        for (auto* field : p.panel()->findChildren<PropertyTextField*>())
            if (!lowest || field->mapTo(p.panel(), QPoint()).y() > lowest->mapTo(p.panel(), QPoint()).y())
                lowest = field;
        return lowest;
    }
    PropertyTextField* focusedField()
    {
        return qobject_cast<PropertyTextField*>(QApplication::focusWidget());
    }
    // Whether the editor lies wholly inside what the table shows.
    bool inView(QWidget* editor)
    {
        QWidget* viewport = scroll()->viewport();
        const QRect shown(editor->mapTo(viewport, QPoint()), editor->size());
        return viewport->rect().contains(shown);
    }
    // Scrolls to the lowest field and puts the focus in it.
    PropertyTextField* focusLowestField()
    {
        PropertyTextField* field = lowestField();
        scroll()->ensureWidgetVisible(field);
        field->setFocus();
        QCoreApplication::processEvents();
        return field;
    }

    Program p;
    int first = 0;
    int second = 0;
};

TEST_F(PropertiesTable, AnEnterFarDownKeepsTheRowInViewAndFocused)
{
    QPointer<PropertyTextField> field = focusLowestField();
    ASSERT_TRUE(field);
    const QString key = field->propertyName();
    const int scrolled = scrollBar()->value();
    ASSERT_GT(scrolled, 0) << "the table must be long enough to scroll";
    ASSERT_EQ(focusedField(), field.data());

    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("3"));
    QTest::keyClick(field, Qt::Key_Return);
    p.settle();

    // The table was made afresh, and the user is where they were.
    ASSERT_NE(lowestField(), field.data());
    EXPECT_EQ(scrollBar()->value(), scrolled);
    ASSERT_TRUE(focusedField());
    EXPECT_EQ(focusedField()->propertyName(), key);
    EXPECT_TRUE(inView(focusedField()));
    EXPECT_EQ(focusedField()->text(), QStringLiteral("3"));

    // And stays there through further edits of the same widget.
    QTest::keyClick(focusedField(), Qt::Key_Return);
    p.settle();
    EXPECT_EQ(scrollBar()->value(), scrolled);
    ASSERT_TRUE(focusedField());
    EXPECT_EQ(focusedField()->propertyName(), key);
}

TEST_F(PropertiesTable, AnotherWidgetStartsAtTheTop)
{
    focusLowestField();
    ASSERT_GT(scrollBar()->value(), 0);
    p.tapRow(second);
    EXPECT_EQ(p.panel()->shownRecord()->id(), second);
    EXPECT_EQ(scrollBar()->value(), 0);
    focusLowestField();
    ASSERT_GT(scrollBar()->value(), 0);
    p.tapRow(first);
    EXPECT_EQ(scrollBar()->value(), 0);
}

// A label text of megabytes (read from a project file) reaches the panel's
// field as its start only: a line edit lays its whole text out at every
// paint, the blinking cursor's too, and so kept the idle program busy and
// assistive tools waiting. Such a field is read-only, and Enter stores
// nothing, so the text is never cut to what the field shows. Texts a line
// edit takes stay editable.
TEST(PropertiesTableText, AHugeTextShowsItsStartOnlyAndStaysWhole)
{
    constexpr int most = PropertyTextField::maxEditableLength;
    const struct {
        const char* name;
        qsizetype length;
        bool cut;
    } cases[] = {
        {"short", 40, false},
        {"as long as a field takes", most, false},
        {"one more", most + 1, true},
        {"five megabytes", 5 << 20, true},
    };
    Program p;
    p.page().resize(800, 700);
    p.newForm(QStringLiteral("main"));
    const int label = p.add(WidgetType::labelWidget);
    p.tapRow(label);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString text;
        text.reserve(c.length);
        while (text.size() < c.length)
            text += QStringLiteral("word%1 ").arg(text.size() % 97);
        text.truncate(c.length);
        p.set(QStringLiteral("main"), label, QStringLiteral("widgetText"), text);
        auto* field = p.panel()->findChild<PropertyTextField*>(QStringLiteral("value:widgetText"));
        ASSERT_TRUE(field);
        EXPECT_EQ(field->isCut(), c.cut);
        EXPECT_EQ(field->isReadOnly(), c.cut);
        EXPECT_EQ(field->accessibleName(), "widgetText");
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(field);
        ASSERT_TRUE(shown);
        if (c.cut) {
            EXPECT_LE(field->text().size(), PropertyTextField::cutLength + 1);
            EXPECT_TRUE(text.startsWith(field->text().chopped(1)));
            EXPECT_LE(shown->text(QAccessible::Value).size(), PropertyTextField::cutLength + 1);
            EXPECT_TRUE(field->toolTip().contains(QString::number(c.length)))
                << field->toolTip().toStdString();
        } else {
            EXPECT_EQ(field->text(), text);
        }
        field->setFocus();
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_Return);
        p.settle();
        const auto record = p.designer().form(QStringLiteral("main"))->findLayer(label)->child();
        EXPECT_EQ(record->property(QStringLiteral("widgetText")).text().size(), c.length);
    }
}

} // namespace
