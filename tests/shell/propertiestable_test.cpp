#include "programfixture.h"

#include "designer/colorpickerdialog.h"
#include "designer/colorpickerwheel.h"
#include "designer/propertycolorbutton.h"
#include "shell/messagebar.h"
#include "views/viewvalues.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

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

// A count typed below 0 is refused with a message and the count kept, on
// every kind that has one; a navigation list keeps its cards' texts.
TEST(PropertiesTableCounts, ANegativeCountIsRefusedAndTheValueKept)
{
    struct Case {
        WidgetType kind;
        const char* key;
        const char* message;
    } cases[] = {
        {WidgetType::navScrollWidget, "widgetCardsCount", "count must be from 0 to 1000"},
        {WidgetType::objectTableWidget, "widgetRowsCount", "count must be from 0 to 200"},
        {WidgetType::objectTableWidget, "widgetColumnsCount", "count must be from 0 to 200"},
        {WidgetType::journalTableWidget, "widgetRowsPerPage", "count must be 0 or more"},
        {WidgetType::sliderWidget, "widgetMinorTicksPerInterval", "count must be 0 or more"},
    };
    Program p;
    p.newForm(QStringLiteral("main"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const int id = p.add(c.kind);
        p.tapRow(id);
        auto record = p.designer().form("main")->findLayer(id)->child();
        const QString before = ViewValues::valueText(record->property(c.key));
        const PropertyValue textsBefore = record->property("widgetTextList");
        const QString shownTexts = ViewValues::valueText(textsBefore);
        p.page().messageBar()->showMessage(QString());
        p.type(c.key, "-3");
        EXPECT_EQ(p.page().messageBar()->shownText().toStdString(), c.message);
        EXPECT_EQ(ViewValues::valueText(record->property(c.key)), before);
        EXPECT_EQ(ViewValues::valueText(record->property("widgetTextList")).toStdString(), shownTexts.toStdString());
        // The field shows the kept count again; 2 is taken.
        p.type(c.key, "2");
        EXPECT_EQ(record->property(c.key).toDouble(), 2.0);
    }
    auto nav = p.designer().form("main")->findLayer(1)->child();
    EXPECT_EQ(ViewValues::valueText(nav->property("widgetTextList")).toStdString(),
              "[0) define the Label text here, 1) define the Label text here]");
}

// Waits in the program's colour dialog opened from a swatch of the panel:
// clicks the wheel at its top (the hue 90) near the rim, then Ok or Cancel.
// Gives whether the dialog was met.
bool pickFromSwatch(Program& p, const QString& key, bool confirm)
{
    bool met = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<ColorPickerDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        met = true;
        auto* wheel = dialog->findChild<ColorPickerWheel*>();
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        if (!wheel || !buttons) {
            ADD_FAILURE() << "no wheel or buttons";
            dialog->reject();
            return;
        }
        const QPoint centre = wheel->rect().center();
        const int reach = std::min(wheel->width(), wheel->height()) * 2 / 5;
        QTest::mouseClick(wheel, Qt::LeftButton, {}, QPoint(centre.x(), centre.y() - reach));
        buttons->button(confirm ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    poll.start(10);
    // A dialog left open by a failed step is closed, so nothing hangs.
    QTimer::singleShot(30000, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    auto* swatch = p.panel()->findChild<PropertyColorButton*>(QStringLiteral("value:") + key);
    if (!swatch) {
        ADD_FAILURE() << "no swatch for " << key.toStdString();
        return false;
    }
    swatch->click();
    p.settle();
    return met;
}

// From black or transparent, a hue picked on the wheel gives a visible colour
// of that hue; Cancel changes nothing.
TEST(PropertiesTableColours, AWheelPickFromBlackOrTransparentGivesAVisibleColourOfThatHue)
{
    const struct {
        WidgetType kind;
        const char* key;
    } cases[] = {{WidgetType::sliderWidget, "widgetInActiveTrackColor"},
                 {WidgetType::labelWidget, "widgetBackgroundColor"}};
    Program p;
    p.newForm(QStringLiteral("main"));
    for (const auto& [kind, key] : cases) {
        SCOPED_TRACE(key);
        const int id = p.add(kind);
        p.tapRow(id);
        auto record = p.designer().form("main")->findLayer(id)->child();
        const auto start = colorValue(record->property(key));
        ASSERT_TRUE(start);
        EXPECT_TRUE(*start == 0xFF000000u || *start == 0x00000000u) << std::hex << *start;

        ASSERT_TRUE(pickFromSwatch(p, key, false));
        EXPECT_EQ(colorValue(record->property(key)), start);

        ASSERT_TRUE(pickFromSwatch(p, key, true));
        const auto picked = colorValue(record->property(key));
        ASSERT_TRUE(picked);
        const QColor colour = QColor::fromRgba(*picked);
        EXPECT_NEAR(colour.hsvHue(), 90, 2) << colour.name(QColor::HexArgb).toStdString();
        EXPECT_GT(colour.hsvSaturation(), 150);
        EXPECT_EQ(colour.value(), 255);
        EXPECT_EQ(colour.alpha(), 255);
    }
}

} // namespace
