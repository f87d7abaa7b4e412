/*
 * Tests the radio button and dropdown list views that createView builds over a fresh widget
 * record. Each test builds a Choice fixture. The fixture makes a record with id 7, collects
 * console log lines and the edits the view's context sends, and keeps the view. A test then sets
 * record properties and calls redraw before it checks pixels, button geometry, shown text, log
 * lines and sent edits. A radio pick is expected to change only what is shown and to log the
 * option with its first position counted from one. A dropdown pick is expected to store a number
 * counted from one and to send exactly one edit.
 */
#include "views/dropdownlistview.h"
#include "views/radiobuttonsview.h"
#include "views/radiochoice.h"
#include "views/viewfactory.h"

#include "model/choicewidgets.h"
#include "model/consolelog.h"
#include "model/widgetrecords.h"

#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// One call of the context's sendEdit, recorded as the property key, the new value and the record
// id, which is 7 for every fixture here.
struct Edit {
    QString key;
    PropertyValue value;
    int id;
};

// A view of a fresh record of the kind, with its edits and log lines.
template <class View> struct Choice {
    WidgetRecordPtr record;
    ViewContextPtr context = std::make_shared<ViewContext>();
    // Filled by the sendEdit callback in call order, so a test can count edits and check which one
    // came first.
    std::vector<Edit> edits;
    // Holds every console log line written while this fixture lives.
    QStringList log;
    std::unique_ptr<View> view;

    Choice(WidgetType kind, QSize size)
    {
        record = createWidgetRecord(kind, 7);
        // The log sink and sendEdit both capture this, so the fixture has to stay where it was
        // built for as long as the view can call them.
        setConsoleLogSink([this](const QString& line) { log << line; });
        context->sendEdit = [this](const QString& k, const PropertyValue& v, int id) {
            edits.push_back({k, v, id});
        };
        make(size);
    }
    // Clearing the sink matters because the lambda points at this fixture, and a later log line
    // would otherwise go into a destroyed list.
    ~Choice() { setConsoleLogSink({}); }
    void make(QSize size)
    {
        // createView hands back a base view pointer, and the static_cast relies on the kind given
        // to the constructor matching View.
        view.reset(static_cast<View*>(createView(record, context)));
        view->resize(size);
    }
    // Converting the grab to ARGB32 makes pixel() return values that compare directly with the
    // 0xAARRGGBB colours the tests use.
    QImage image() const { return view->grab().toImage().convertToFormat(QImage::Format_ARGB32); }
};

// Sends a press and then a release at the same point as one left click. The press reports
// LeftButton as held and the release reports NoButton, as a real release would.
void click(QWidget* w, QPoint at)
{
    for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
}

using Radio = Choice<RadioButtonsView>;
using Dropdown = Choice<DropdownListView>;

// Sets the radio colour and the chosen option, then samples the centre of each button's circle.
// The centre is mapped into view coordinates because the grab covers the whole view. Only the
// second button, "Option 2", should show the colour.
TEST(RadioButtonsView, TheChosenButtonTakesTheRadioColour)
{
    Radio r(WidgetType::radioButtonsWidget, {285, 150});
    r.record->properties().set("widgetRadioButtonColor", Color{0xFF00C853});
    std::static_pointer_cast<RadioButtonsWidget>(r.record)->setChosenOption("Option 2");
    r.view->redraw();
    const QImage img = r.image();
    auto centre = [&](int i) {
        RadioChoice* b = r.view->buttons()[size_t(i)];
        return img.pixel(b->mapTo(r.view.get(), b->circleRect().center().toPoint()));
    };
    EXPECT_EQ(centre(1), 0xFF00C853u);
    EXPECT_NE(centre(0), 0xFF00C853u);
    EXPECT_NE(centre(2), 0xFF00C853u);
}

TEST(RadioButtonsView, PicksSetTheChoiceAndLogItsFirstPosition)
{
    struct Case {
        QStringList options;
        int clicked;
        QString line;
    };
    // Positions count from one. The second case shows that a duplicate option logs its first
    // position: clicking the third entry "A" logs index 1, not 3.
    const Case cases[] = {
        {{"Option 1", "Option 2", "Option 3"}, 1, "option-->Option 2 index-->2"},
        {{"A", "B", "A"}, 2, "option-->A index-->1"},
        {{"Only"}, 0, "option-->Only index-->1"},
    };
    for (const Case& c : cases) {
        Radio r(WidgetType::radioButtonsWidget, {285, 150});
        r.record->properties().set("widgetOptionsList", makeTextList(c.options));
        r.view->redraw();
        // A copy of the properties taken before the click, so the later comparison proves that the
        // pick stored nothing in the record.
        const PropertyMap before = r.record->properties();
        RadioChoice* b = r.view->buttons()[size_t(c.clicked)];
        click(b, b->circleRect().center().toPoint());
        EXPECT_EQ(r.log, QStringList{c.line});
        EXPECT_EQ(r.view->chosenOption(), c.options[c.clicked]);
        EXPECT_TRUE(b->isChecked());
        // Shown only: nothing stored, nothing sent.
        EXPECT_TRUE(r.edits.empty());
        EXPECT_EQ(r.record->properties(), before);
    }
}

// After the options list is replaced, no button starts checked. Calling toggle() then acts as a
// keyboard pick and must log and choose like a click.
TEST(RadioButtonsView, AChoiceNoLongerListedChecksNoneUntilAPick)
{
    Radio r(WidgetType::radioButtonsWidget, {285, 150});
    r.record->properties().set("widgetOptionsList", makeTextList({"X", "Y"}));
    r.view->redraw();
    for (RadioChoice* b : r.view->buttons())
        EXPECT_FALSE(b->isChecked());
    // Space on a focused button picks it like a click.
    r.view->buttons()[1]->toggle();
    EXPECT_EQ(r.view->chosenOption(), "Y");
    EXPECT_EQ(r.log, QStringList{"option-->Y index-->2"});
    r.view->buttons()[1]->toggle(); // a radio cannot be unchecked by itself
    EXPECT_TRUE(r.view->buttons()[1]->isChecked());
}

// With default properties the buttons stack in one column, and each circle sits right of its
// label, past 30 px. Switching the direction to horizontal and the text position to right puts the
// buttons side by side with each circle at the left edge. b refers to the view's own list and is
// read again after redraw.
TEST(RadioButtonsView, DirectionAndLabelSide)
{
    Radio r(WidgetType::radioButtonsWidget, {400, 150});
    auto& b = r.view->buttons();
    EXPECT_LT(b[0]->y(), b[1]->y());
    EXPECT_EQ(b[0]->x(), b[1]->x());
    // Label on the left by default: the circle follows the text.
    EXPECT_GT(b[0]->circleRect().left(), 30.0);
    r.record->properties().set("widgetDirection", EnumValue{EnumType::RadioButtonDirectionMenu,
                                                            RadioButtonDirectionMenu::horizontal});
    r.record->properties().set("widgetTextPosition", EnumValue{EnumType::RadioButtonTextPositionMenu,
                                                               RadioButtonTextPositionMenu::right});
    r.view->redraw();
    EXPECT_LT(b[0]->x(), b[1]->x());
    EXPECT_EQ(b[0]->y(), b[1]->y());
    EXPECT_LT(b[0]->circleRect().left(), 2.0);
    EXPECT_EQ(b[2]->accessibleName(), "Option 3");
}

// widgetValue picks an item counting from one, and the fractional part is dropped, so 2.7 shows
// "Item 2". Zero, a negative number, a value past the end, a huge number and a text value all show
// nothing.
TEST(DropdownListView, ShowsTheEntryAtTheValueCountingFromOne)
{
    struct Case {
        PropertyValue value;
        QString shown;
    };
    const Case cases[] = {
        {0, ""}, {1, "Item 1"}, {1.0, "Item 1"}, {2.7, "Item 2"}, {3, ""}, {-1, ""}, {1e300, ""}, {"2", ""},
    };
    for (const Case& c : cases) {
        Dropdown d(WidgetType::dropdownListWidget, {200, 50});
        d.record->properties().set("widgetItemsList", makeTextList({"Item 1", "Item 2"}));
        d.record->properties().set("widgetValue", c.value);
        d.view->redraw();
        EXPECT_EQ(d.view->shownText(), c.shown) << textForm(c.value).toStdString();
    }
}

// textPixels counts bright pixels with red and green both above 150, right of the menu button,
// where the chosen text is drawn. Setting the value to 0 shows no item, so the count must fall to
// zero. Pixel (2,2) checks the background colour.
TEST(DropdownListView, DrawsTheChosenTextBesideTheArrow)
{
    Dropdown d(WidgetType::dropdownListWidget, {200, 50});
    d.record->properties().set("widgetBackgroundColor", Color{0xFF263238});
    d.record->properties().set("widgetFontColor", Color{0xFFFFEB3B});
    auto textPixels = [&] {
        d.view->redraw();
        const QImage img = d.image();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = d.view->menuButton()->geometry().right() + 2; x < img.width(); ++x)
                n += qRed(img.pixel(x, y)) > 150 && qGreen(img.pixel(x, y)) > 150 ? 1 : 0;
        return n;
    };
    EXPECT_GT(textPixels(), 20);
    EXPECT_LT(d.view->menuButton()->geometry().right(), d.view->textRect().left());
    EXPECT_EQ(d.image().pixel(2, 2), 0xFF263238u);
    d.record->properties().set("widgetValue", 0);
    EXPECT_EQ(textPixels(), 0);
    EXPECT_EQ(d.view->menuButton()->accessibleName(), "Choose an item");
}

// The stored value 9 lies past the end of three items, yet aboutToShow still fills the menu with
// all three. Triggering the second action must store 2, show "b" and send one edit tagged with
// record id 7.
TEST(DropdownListView, APickStoresTheNumberAndSendsOneEdit)
{
    Dropdown d(WidgetType::dropdownListWidget, {200, 50});
    d.record->properties().set("widgetItemsList", makeTextList({"a", "b", "c"}));
    d.record->properties().set("widgetValue", 9);
    d.view->redraw();
    QMenu* menu = d.view->menu();
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    // Past the end: no text, and the menu still lists every item.
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions()[2]->text(), "c");
    menu->actions()[1]->trigger();
    EXPECT_EQ(d.record->properties().value("widgetValue"), PropertyValue(2));
    EXPECT_EQ(d.view->shownText(), "b");
    ASSERT_EQ(d.edits.size(), 1u);
    EXPECT_EQ(d.edits[0].key, "widgetValue");
    EXPECT_EQ(d.edits[0].value, PropertyValue(2));
    EXPECT_EQ(d.edits[0].id, 7);
    // Opening it again rebuilds the entries, never doubles them.
    emit menu->aboutToShow();
    EXPECT_EQ(menu->actions().size(), 3);
    EXPECT_TRUE(menu->styleSheet().contains("background-color"));
}

} // namespace
