/*
 * Exercises the form list dialog and the new form dialog. formListNames picks which names each
 * mode shows. FormListDialog takes a mode, a flag, the names to start checked and a FormListHost
 * built by Project. Its result holds a QString after a tap outside pop-up mode, the checked names
 * after close in pop-up mode, and std::monostate after close when nothing was shown. Swipes delete
 * forms through the host, asking first when the row is dragged past its threshold.
 */
#include "designer/formlistdialog.h"
#include "designer/newformdialog.h"
#include "uikit/swiperow.h"

#include "model/consolelog.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One name for each suffix the modes filter on: a portrait and landscape pair, a plain form, a
// cell and a pop-up.
const QStringList forms{"main-portrait", "main-landscape", "info", "card-cell", "dlg-popUp"};

TEST(FormListNames, FiltersByMode)
{
    EXPECT_EQ(formListNames(FormListMode::allForms, forms), forms);
    // Route mode folds "main-portrait" and "main-landscape" into one "main" entry and leaves the
    // cell form out.
    EXPECT_EQ(formListNames(FormListMode::route, forms), QStringList({"main", "info", "dlg-popUp"}));
    EXPECT_EQ(formListNames(FormListMode::cell, forms), QStringList({"card-cell"}));
    EXPECT_EQ(formListNames(FormListMode::popUp, forms), QStringList({"dlg-popUp"}));
}

// names is the project's form list, closedTabs records each deleted form in order, and answer is
// what the confirm callback returns.
struct Project {
    QStringList names{};
    QStringList closedTabs{};
    bool answer = true;
    FormListHost host()
    {
        // The callbacks capture this, so the Project must outlive the dialog; each test declares p
        // before its dialog.
        return {"Plant.proj", [this] { return names; },
                [this](const QString& n) {
                    names.removeAll(n);
                    closedTabs << n;
                },
                [this](const QString&, const QStringList&) { return answer; }};
    }
};

TEST(FormListDialog, TapReturnsTheNameOutsidePopUpMode)
{
    Project p{.names = forms};
    FormListDialog dialog(FormListMode::cell, false, {}, p.host());
    auto* entry = dialog.findChild<QPushButton*>("form:card-cell");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->accessibleName(), "card-cell");
    entry->click();
    EXPECT_EQ(std::get<QString>(dialog.result()), "card-cell");
}

TEST(FormListDialog, PopUpChecksFollowTapsAndDeletions)
{
    Project p{.names = {"a-popUp", "b-popUp", "c-popUp"}};
    // All three start checked: after the swipe removes a-popUp and the tap unchecks c-popUp, close
    // gives only b-popUp.
    FormListDialog dialog(FormListMode::popUp, false, {"a-popUp", "b-popUp", "c-popUp"}, p.host());
    dialog.swipeEntry("a-popUp");
    EXPECT_EQ(p.names, QStringList({"b-popUp", "c-popUp"}));
    EXPECT_EQ(p.closedTabs, QStringList({"a-popUp"}));
    EXPECT_TRUE(dialog.isChecked("b-popUp"));
    dialog.tapEntry("c-popUp");
    EXPECT_FALSE(dialog.isChecked("c-popUp"));
    dialog.pressClose();
    EXPECT_EQ(std::get<QStringList>(dialog.result()), QStringList({"b-popUp"}));
}

TEST(FormListDialog, SwipePastThresholdAsksAndCancelKeepsTheForm)
{
    Project p{.names = forms};
    // With answer false the confirm callback refuses, so a full swipe asks, deletes nothing and
    // the row returns to offset 0.
    p.answer = false;
    FormListDialog dialog(FormListMode::allForms, false, {}, p.host());
    dialog.resize(300, 500);
    dialog.show();
    auto rows = dialog.findChildren<SwipeRow*>();
    ASSERT_EQ(rows.size(), forms.size());
    // Rows follow the names order in allForms mode, so rows[2] is "info".
    rows[2]->swipeBy(rows[2]->width());
    QCoreApplication::processEvents();
    EXPECT_EQ(p.names, forms);
    EXPECT_EQ(rows[2]->offset(), 0);
    p.answer = true;
    rows[2]->swipeBy(int(rows[2]->width() * 0.1)); // short of the threshold: nothing asked
    EXPECT_EQ(p.names, forms);
    rows[2]->swipeBy(rows[2]->width());
    // Lets the queued confirm and deletion run before the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(p.closedTabs, QStringList({"info"}));
    EXPECT_EQ(dialog.shownNames().size(), forms.size() - 1);
}

TEST(FormListDialog, ASwipeDeletesExactlyTheFormsItsEntryStandsFor)
{
    struct Case {
        FormListMode mode;
        const char* entry;
        QStringList deleted;
    } cases[] = {
        // The route entry "main" is the portrait and landscape screen, never
        // "mainframe" nor "main-cell", which only share its start.
        {FormListMode::route, "main", {"main-portrait", "main-landscape"}},
        {FormListMode::route, "mainframe", {"mainframe"}},
        {FormListMode::allForms, "main-portrait", {"main-portrait"}},
        {FormListMode::cell, "main-cell", {"main-cell"}},
    };
    // "mainframe" and "main-cell" share the start "main", so a prefix match would delete them
    // along with the route pair.
    const QStringList all{"main-portrait", "mainframe", "main-cell", "main-landscape", "info"};
    for (const auto& c : cases) {
        Project p{.names = all};
        FormListDialog dialog(c.mode, false, {}, p.host());
        const auto shownBefore = dialog.shownNames();
        dialog.swipeEntry(c.entry);
        EXPECT_EQ(p.closedTabs, c.deleted) << c.entry;
        QStringList left = all;
        for (const auto& d : c.deleted)
            left.removeAll(d);
        EXPECT_EQ(p.names, left) << c.entry;
        // One shown entry goes per swipe, even when the route entry deletes two forms.
        EXPECT_EQ(dialog.shownNames().size(), shownBefore.size() - 1) << c.entry;
    }
}

TEST(FormListDialog, NoFormsSaysSoAndCloseGivesNothing)
{
    // No name ends in -cell, so cell mode shows an empty list.
    Project p{.names = {"info"}};
    FormListDialog dialog(FormListMode::cell, false, {}, p.host());
    EXPECT_TRUE(dialog.shownNames().isEmpty());
    dialog.pressClose();
    EXPECT_TRUE(std::holds_alternative<std::monostate>(dialog.result()));
}

TEST(NewFormDialog, ResultsAsATable)
{
    struct Case {
        const char* input;
        const char* type;
        std::optional<QString> name;
    };
    // An empty name gives no choice; the chosen type's suffix is appended, as "Panel" becomes
    // "Panel-cell", and "x-cell" keeps its own suffix before "-popUp"; with no type clicked the
    // type is "only" and the name stays bare.
    const Case cases[] = {
        {"", "cell", std::nullopt},
        {"Panel", "cell", QString("Panel-cell")},
        {"Main", nullptr, QString("Main")},
        {"x-cell", "popUp", QString("x-cell-popUp")},
    };
    for (const auto& c : cases) {
        NewFormDialog dialog;
        dialog.nameInput()->setText(c.input);
        if (c.type)
            dialog.findChild<QRadioButton*>(QString("type:") + c.type)->click();
        dialog.submit();
        if (!c.name) {
            EXPECT_FALSE(dialog.choice()) << c.input;
            continue;
        }
        ASSERT_TRUE(dialog.choice()) << c.input;
        EXPECT_EQ(dialog.choice()->formName, *c.name);
        EXPECT_EQ(formTypeName(dialog.choice()->type), c.type ? c.type : "only");
    }
}

TEST(NewFormDialog, TypeChosenBySpaceOrAssistiveToolOnce)
{
    QStringList lines;
    // Collects console lines so the test can count the group value traces; the sink is reset at
    // the end.
    setConsoleLogSink([&lines](const QString& line) { lines << line; });
    NewFormDialog dialog;
    auto* cell = dialog.findChild<QRadioButton*>("type:cell");
    cell->setFocus();
    QTest::keyClick(cell, Qt::Key_Space);
    EXPECT_EQ(dialog.selector()->chosen(), FormType::cell);
    auto* map = dialog.findChild<QRadioButton*>("type:map");
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(map);
    ASSERT_TRUE(iface && iface->actionInterface());
    iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(dialog.selector()->chosen(), FormType::map);
    EXPECT_FALSE(cell->isChecked());
    // Two traces: the space key and the accessible toggle each choose a type once.
    EXPECT_EQ(lines.filter("widget.groupValue-->").size(), 2) << lines.join('|').toStdString();
    setConsoleLogSink({});
}

} // namespace
