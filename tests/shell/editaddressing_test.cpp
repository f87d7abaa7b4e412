/*
 * Drives the running program through its test fixture to check that each edit, delete and route
 * pick lands on the form and widget the user meant. Each entry of faults runs its act against a
 * fresh Program, and then its check against the record that program saved. The helpers find the
 * visible form list dialog, read one stored property, and answer the delete question from a
 * polling timer. DialogDriver steps are callbacks that return false while their dialog is not yet
 * there, and true once they have acted on it.
 */
#include "dialogdriver.h"
#include "programfixture.h"

#include "designer/aliasedchannelpicker.h"
#include "designer/formcontentlist.h"
#include "designer/formlistdialog.h"
#include "designer/propertiespanel.h"
#include "designer/propertytextfield.h"

#include "model/consolelog.h"
#include "model/widgetrecords.h"
#include "project/projectfiles.h"
#include "uikit/dialogoverlay.h"
#include "uikit/swiperow.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The form list shown, in an overlay over the main window.
FormListDialog* openFormList()
{
    // Scans every widget and returns the first FormListDialog that is visible. Hidden instances
    // are skipped, and nullptr comes back when none shows.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* d = qobject_cast<FormListDialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

PropertyValue stored(const ProjectRecord& project, const QString& form, int id, const QString& key)
{
    auto record = project.forms.find(form);
    auto layer = record ? record->findLayer(id) : nullptr;
    return layer && layer->child() ? layer->child()->property(key) : PropertyValue(QStringLiteral("<none>"));
}

// Gives -1 when the value holds no SharedList or the shared pointer is empty, and the element
// count otherwise. In the first case, 10 cards must leave widgetTextList at 10.
int listLength(const PropertyValue& value)
{
    const auto* list = value.get<SharedList>();
    return list && *list ? int((*list)->size()) : -1;
}

// The last delete question asked, answered "delete".
QString askedQuestion;

// Polls every 50 ms for the front dialog titled "Delete form". It stores the question text in
// askedQuestion and clicks its "delete" button. Each miss schedules one more try with tries - 1,
// so the default allows 201 checks. After that it stops without clicking, and the form stays.
void answerDeleteSoon(int tries = 200)
{
    QTimer::singleShot(50, [tries] {
        QWidget* box = dialogInFront();
        auto* del = box && box->windowTitle() == QLatin1String("Delete form")
                        ? box->findChild<QPushButton*>(QStringLiteral("delete"))
                        : nullptr;
        if (!del) {
            if (tries > 0)
                answerDeleteSoon(tries - 1);
            return;
        }
        askedQuestion = box->findChild<QLabel*>(QStringLiteral("question"))->text();
        del->click();
    });
}

// The entry of a form list dialog, swiped past the point where it asks.
bool swipeEntry(const QString& name)
{
    auto* dialog = openFormList();
    if (!dialog)
        return false;
    for (auto* row : dialog->findChildren<SwipeRow*>())
        if (row->accessibleName() == name) {
            // The answer is armed before the swipe, so the timer is already pending when the
            // question appears.
            answerDeleteSoon();
            row->swipeBy(row->width());
            return true;
        }
    return false;
}

bool tapEntry(const QString& name)
{
    auto* dialog = openFormList();
    // Entries are buttons whose object name is "form:" followed by the form name.
    auto* entry = dialog ? dialog->findChild<QPushButton*>(QStringLiteral("form:") + name) : nullptr;
    if (!entry)
        return false;
    entry->click();
    return true;
}

// The name becomes the SCOPED_TRACE label. act drives the UI, and check gets the program and its
// saved ProjectRecord.
struct Fault {
    const char* name;
    std::function<void(Program&)> act;
    std::function<void(Program&, const ProjectRecord&)> check;
};

const Fault faults[] = {
    {"an edit of a list does not reach the list of the same id in a form it shows",
     [](Program& p) {
         // N-popUp gets card count 10 and is closed. Front then shows it through a page list,
         // while Front's own id 1 is also a navScrollWidget. Typing 3 on Front's row 1 must leave
         // N-popUp's id 1 at 10 cards.
         p.newForm("N-popUp");
         p.add(WidgetType::navScrollWidget);
         p.set("N-popUp", 1, "widgetCardsCount", 10);
         p.closeTab("N-popUp");
         p.newForm("Front");
         p.add(WidgetType::navScrollWidget);
         const int pages = p.add(WidgetType::pageListWidget);
         p.set("Front", pages, "widgetPagesList", makeTextList({"N-popUp"}));
         p.tapRow(1);
         p.type("widgetCardsCount", "3");
     },
     [](Program&, const ProjectRecord& saved) {
         EXPECT_EQ(stored(saved, "Front", 1, "widgetCardsCount"), PropertyValue(3));
         EXPECT_EQ(stored(saved, "N-popUp", 1, "widgetCardsCount"), PropertyValue(10));
         EXPECT_EQ(listLength(stored(saved, "N-popUp", 1, "widgetTextList")), 10);
     }},
    {"a swipe of a route entry deletes only the form of exactly that name",
     [](Program& p) {
         p.newForm("Main");
         p.add(WidgetType::labelWidget);
         p.newForm("Main-portrait", FormType::portrait);
         p.add(WidgetType::labelWidget);
         p.newForm("Main-landscape", FormType::landscape);
         p.add(WidgetType::navButtonWidget);
         p.tapRow(1);
         // The first step swipes the "Main" entry. The second waits until the list no longer shows
         // "Main" and then closes the dialog.
         DialogDriver driver({[] { return swipeEntry("Main"); },
                              [] {
                                  auto* d = openFormList();
                                  if (!d || d->shownNames().contains("Main"))
                                      return false;
                                  d->pressClose();
                                  return true;
                              }});
         p.valueButton("widgetRoute")->click();
         p.settle();
         EXPECT_TRUE(driver.finished());
     },
     [](Program& p, const ProjectRecord& saved) {
         EXPECT_EQ(askedQuestion, "Delete form \"Main\"?");
         // Only the exact name goes, even though "Main-portrait" and "Main-landscape" start with
         // it.
         EXPECT_EQ(saved.forms.names(), QStringList({"Main-portrait", "Main-landscape"}));
         EXPECT_TRUE(saved.forms.find("Main-landscape")->findLayer(1));
         EXPECT_TRUE(saved.forms.find("Main-portrait")->findLayer(1));
     }},
    {"the route picked after its button's form was deleted is written nowhere",
     [](Program& p) {
         p.newForm("Other");
         p.add(WidgetType::labelWidget);
         p.add(WidgetType::labelWidget);
         p.add(WidgetType::sliderWidget);
         p.newForm("Info");
         p.add(WidgetType::navButtonWidget);
         p.tapRow(1);
         // The swipe deletes "Info", which holds the nav button being edited. The tap on "Other"
         // then picks a route for a button that no longer exists.
         DialogDriver driver({[] { return swipeEntry("Info"); }, [] { return tapEntry("Other"); }});
         p.valueButton("widgetRoute")->click();
         p.settle();
         EXPECT_TRUE(driver.finished());
     },
     [](Program& p, const ProjectRecord& saved) {
         EXPECT_EQ(saved.forms.names(), QStringList({"Other"}));
         // Checks all three widgets of Other, since any of them could share an id with the deleted
         // button.
         for (int id : {1, 2, 3})
             EXPECT_EQ(stored(saved, "Other", id, "widgetRoute"), PropertyValue()) << id;
         EXPECT_EQ(p.front(), "Other");
     }},
    {"a refused duplicate form name brings its tab and its panels to the front",
     [](Program& p) {
         p.newForm("Geo-map", FormType::map);
         p.add(WidgetType::labelWidget);
         p.add(WidgetType::labelWidget);
         p.newForm("Card-cell", FormType::cell);
         p.add(WidgetType::labelWidget);
         p.add(WidgetType::labelWidget);
         p.tapRow(2);
         // A second "Geo-map" is a duplicate name, so it is refused. The existing tab comes to the
         // front, and its table stays hidden until a row is tapped.
         p.newForm("Geo-map", FormType::map);
         EXPECT_EQ(p.contentList()->contentListFormName(), "Geo-map");
         EXPECT_FALSE(p.panel()->isTableShown());
         p.tapRow(2);
         EXPECT_EQ(p.panel()->shownFormName(), "Geo-map");
         p.type("widgetWidth", "77");
     },
     [](Program& p, const ProjectRecord& saved) {
         EXPECT_EQ(p.front(), "Geo-map");
         EXPECT_EQ(stored(saved, "Geo-map", 2, "widgetWidth"), PropertyValue(77.0));
         // Card-cell's id 2 keeps its width of 150, which shows that the 77 went only to Geo-map.
         EXPECT_EQ(stored(saved, "Card-cell", 2, "widgetWidth"), PropertyValue(150.0));
     }},
    {"a tab chosen through its accessible action makes its form current",
     [](Program& p) {
         p.newForm("A");
         p.add(WidgetType::labelWidget);
         p.newForm("B");
         p.add(WidgetType::labelWidget);
         // Presses tab 0 ("A") through the accessibility action interface instead of a mouse
         // click.
         QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(p.tabs()->tabBar());
         ASSERT_TRUE(bar);
         QAccessibleInterface* tab = bar->child(0);
         ASSERT_TRUE(tab && tab->actionInterface());
         tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
         p.settle();
         EXPECT_EQ(p.tabs()->currentIndex(), 0);
         EXPECT_EQ(p.contentList()->contentListFormName(), "A");
         p.tapRow(1);
         p.type("widgetWidth", "66");
     },
     [](Program& p, const ProjectRecord& saved) {
         EXPECT_EQ(p.front(), "A");
         EXPECT_EQ(stored(saved, "A", 1, "widgetWidth"), PropertyValue(66.0));
         EXPECT_EQ(stored(saved, "B", 1, "widgetWidth"), PropertyValue(150.0));
     }},
    {"closing a tab behind the front one leaves the front tab in front",
     [](Program& p) {
         // The three forms open in this order, so "Main-landscape" is in front when "Main" is
         // closed.
         for (const char* name : {"Main", "Main-portrait", "Main-landscape"}) {
             p.newForm(name);
             p.add(WidgetType::labelWidget);
         }
         p.closeTab("Main");
         EXPECT_EQ(p.tabs()->tabText(p.tabs()->currentIndex()), "Main-landscape");
         p.tapRow(1);
         p.type("widgetWidth", "55");
         p.closeTab("Main-landscape"); // the front one: its neighbour shows
         EXPECT_EQ(p.front(), "Main-portrait");
     },
     [](Program&, const ProjectRecord& saved) {
         EXPECT_EQ(stored(saved, "Main-landscape", 1, "widgetWidth"), PropertyValue(55.0));
         EXPECT_EQ(stored(saved, "Main-portrait", 1, "widgetWidth"), PropertyValue(150.0));
     }},
    {"a dialog from the floating properties panel blocks the panel until it closes",
     [](Program& p) {
         p.newForm("Main");
         p.add(WidgetType::buttonWidget);
         p.tapRow(1);
         // Floating the Properties dock makes it a separate window, which is what this case needs.
         p.page().propertiesDock()->setFloating(true);
         p.settle();
         int overlays = 0;
         bool panelBlocked = false;
         // Once the picker shows, the step records whether the dock is disabled and clicks a
         // second value button. It then counts overlays, which must stay at 1, and sends Esc to
         // the focus widget, or to the picker when nothing has focus.
         DialogDriver driver({[&] {
             auto* picker = p.page().findChild<AliasedChannelPicker*>();
             if (!picker || !picker->isVisible())
                 return false;
             panelBlocked = !p.page().propertiesDock()->isEnabled();
             // A second dialog from the same panel is refused.
             QTest::mouseClick(p.valueButton("widgetBindedChannel"), Qt::LeftButton);
             overlays = int(p.page().findChildren<DialogOverlay*>().size());
             QWidget* focus = QApplication::focusWidget();
             QTest::keyClick(focus ? focus : picker, Qt::Key_Escape);
             return true;
         }});
         p.valueButton("widgetBindedAliasedChannel")->click();
         p.settle();
         EXPECT_TRUE(driver.finished());
         EXPECT_TRUE(panelBlocked);
         EXPECT_EQ(overlays, 1);
         EXPECT_FALSE(p.page().findChild<AliasedChannelPicker*>());
         EXPECT_TRUE(p.page().propertiesDock()->isEnabled());
     },
     [](Program&, const ProjectRecord& saved) {
         // After Esc, neither channel field may have taken a value from either dialog.
         EXPECT_EQ(stored(saved, "Main", 1, "widgetBindedChannel"), PropertyValue("none"));
         EXPECT_EQ(stored(saved, "Main", 1, "widgetBindedAliasedChannel"), PropertyValue("none"));
     }},
};

TEST(EditAddressing, EachEditOrDeleteReachesOnlyWhatTheUserMeant)
{
    // Each fault gets its own Program, so forms and dialogs from one case cannot affect the next.
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        Program program;
        fault.act(program);
        fault.check(program, program.saved());
    }
}

TEST(EditAddressing, TheDeleteQuestionNamesTheFormsThatGo)
{
    // With only the name itself in the list, the question is one line. When other forms go too, a
    // second line names them in the given order.
    EXPECT_EQ(deleteFormQuestion("Main", {"Main"}), "Delete form \"Main\"?");
    EXPECT_EQ(deleteFormQuestion("main", {"main-portrait", "main-landscape"}),
              "Delete form \"main\"?\nThis deletes the forms \"main-portrait\", \"main-landscape\".");
}

} // namespace
