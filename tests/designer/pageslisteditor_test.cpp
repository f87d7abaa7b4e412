/*
 * Drives the pages-list editor dialog over a page list widget's own shared list. Entries are
 * added, picked, deleted and renumbered directly in that list, and only the Close button commits,
 * by sending one property change. The fixture builds the editor with a picker callback that
 * records each parent it is opened over and replays queued answers in order. Each test queues
 * answers, presses buttons found by object name, flushes the store, and then checks both the list
 * and the recorded states. The last test runs the program's real dialog seams, driving the nested
 * modal dialogs from a timer.
 */
#include "propertieseditorfixture.h"

#include "designer/formlistdialog.h"
#include "designer/pageslisteditor.h"
#include "designer/propertyeditorqtseams.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <type_traits>

namespace {

// Flattens a list of property values into their texts so whole lists compare in one expectation.
QStringList texts(const SharedList& list)
{
    QStringList out;
    for (const auto& v : *list)
        out << v.text();
    return out;
}

// A page list widget on the open form, its list and an editor over it whose
// form picks the test scripts.
class PagesListEditorTest : public PropertiesFixture {
protected:
    void SetUp() override
    {
        PropertiesFixture::SetUp();
        widget = add(WidgetType::pageListWidget);
        // The fixture keeps the very list object the widget holds, so edits made through the
        // editor show up here without any send.
        list = *widget->property("widgetPagesList").get<SharedList>();
        ASSERT_TRUE(list);
        // States from adding the widget are dropped, so each test counts only what the editor
        // sends.
        states.clear();
    }
    std::unique_ptr<PagesListEditor> open()
    {
        auto editor =
            std::make_unique<PagesListEditor>(inFront(*widget->id()), list, *store, [this](QWidget* parent) {
                pickParents << parent;
                // An empty queue answers as a cancelled pick (nullopt), so a test that queues
                // nothing sees no change.
                return answers.isEmpty() ? std::nullopt : answers.takeFirst();
            });
        return editor;
    }
    template <class W> static W* control(QWidget* editor, const QString& name)
    {
        // Finds a child by type and object name; null when no such control exists, for example for
        // an entry number past the end.
        return editor->findChild<W*>(name);
    }
    static QString labelText(QWidget* editor, int number)
    {
        auto* label = control<QLabel>(editor, QStringLiteral("valueLabel:%1").arg(number));
        return label ? label->text() : QStringLiteral("<none>");
    }
    static QString entryText(QWidget* editor, int number)
    {
        auto* pick = control<QPushButton>(editor, QStringLiteral("pickEntry:%1").arg(number));
        return pick ? pick->text() : QStringLiteral("<none>");
    }
    static void press(QWidget* editor, const QString& name)
    {
        auto* button = control<QAbstractButton>(editor, name);
        ASSERT_TRUE(button) << name.toStdString();
        button->click();
    }
    // Walks the states from the newest back and returns the latest property change, or null when
    // none was sent.
    const WidgetPropertyChangedState* lastChange() const
    {
        for (auto it = states.rbegin(); it != states.rend(); ++it)
            if (auto* s = std::get_if<WidgetPropertyChangedState>(it->get()))
                return s;
        return nullptr;
    }

    WidgetRecordPtr widget;
    SharedList list;
    // Answers the picker gives, taken from the front, one per pick.
    QList<std::optional<QString>> answers;
    // Each widget the picker was opened over, in order; a cancelled pick still adds one.
    QList<QWidget*> pickParents;
};

TEST_F(PagesListEditorTest, TapThenPickPutsTheNameAndAPickWithoutOneLeavesIt)
{
    list->assign({PropertyValue("none"), PropertyValue("a-popUp")});
    auto editor = open();
    EXPECT_EQ(labelText(editor.get(), 1), "value = 1");
    EXPECT_EQ(entryText(editor.get(), 1), "none");
    EXPECT_EQ(labelText(editor.get(), 2), "value = 2");

    answers = {QString("dlg-popUp")};
    // The first entry is replaced in the held list at once, yet nothing reaches the store until
    // Close.
    press(editor.get(), "pickEntry:1");
    flush();
    EXPECT_EQ(texts(list), QStringList({"dlg-popUp", "a-popUp"}));
    EXPECT_EQ(entryText(editor.get(), 1), "dlg-popUp");
    ASSERT_EQ(pickParents.size(), 1);
    EXPECT_EQ(pickParents[0], editor.get());
    EXPECT_TRUE(states.empty()); // a pick sends nothing

    // The picker closed without a name, or with an empty one: no change.
    answers = {std::nullopt, QString()};
    // Two presses use up both queued answers; pickParents grows from 1 to 3 even though neither
    // pick changes the list.
    press(editor.get(), "pickEntry:2");
    press(editor.get(), "pickEntry:2");
    flush();
    EXPECT_EQ(pickParents.size(), 3);
    EXPECT_EQ(texts(list), QStringList({"dlg-popUp", "a-popUp"}));
    EXPECT_TRUE(states.empty());
}

TEST_F(PagesListEditorTest, CloseDropsTheNoneEntriesAndSendsTheSameList)
{
    auto editor = open();
    // Each add appends a "none" entry, so three presses give three of them.
    press(editor.get(), "addEntry");
    press(editor.get(), "addEntry");
    press(editor.get(), "addEntry");
    EXPECT_EQ(texts(list), QStringList({"none", "none", "none"}));
    EXPECT_EQ(entryText(editor.get(), 3), "none");
    answers = {QString("b-popUp")};
    press(editor.get(), "pickEntry:2");
    EXPECT_TRUE(states.empty());

    // Close accepts the dialog and drops the two entries still reading "none": three entries
    // become one.
    press(editor.get(), "closeButton");
    flush();
    EXPECT_EQ(editor->result(), QDialog::Accepted);
    EXPECT_EQ(texts(list), QStringList{"b-popUp"});
    ASSERT_EQ(countOf<WidgetPropertyChangedState>(), 1);
    const auto* change = lastChange();
    EXPECT_EQ(change->propertyName, "widgetPagesList");
    EXPECT_EQ(change->widgetId, *widget->id());
    ASSERT_TRUE(change->value.get<SharedList>());
    // Pointer equality: the value sent is the held list itself, not a copy of it.
    EXPECT_EQ(*change->value.get<SharedList>(), list);
    EXPECT_EQ(widget->property("widgetPagesList"), PropertyValue(makeTextList({"b-popUp"})));

    // Only "none" goes: other texts stay, in order.
    list->assign(
        {PropertyValue("none"), PropertyValue("x-popUp"), PropertyValue("none"), PropertyValue("y")});
    auto again = open();
    // No flush is needed to see the filtering, as it acts on the held list directly: four entries
    // leave x-popUp and y in their order.
    press(again.get(), "closeButton");
    EXPECT_EQ(texts(list), QStringList({"x-popUp", "y"}));
}

TEST_F(PagesListEditorTest, EndedWithoutCloseKeepsTheListAsLeftAndSendsNothing)
{
    auto editor = open();
    editor->show();
    press(editor.get(), "addEntry");
    // Escape rejects the dialog; the entry added before it stays, since additions act on the held
    // list, but no change is sent.
    QTest::keyClick(editor.get(), Qt::Key_Escape);
    flush();
    EXPECT_EQ(editor->result(), QDialog::Rejected);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(texts(list), QStringList{"none"});
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(*widget->property("widgetPagesList").get<SharedList>(), list);

    auto other = open();
    other->show();
    press(other.get(), "addEntry");
    // close() also ends the dialog without Close; this second editor works on the same list, which
    // now holds two "none" entries.
    other->close();
    flush();
    EXPECT_EQ(texts(list), QStringList({"none", "none"}));
    EXPECT_TRUE(states.empty());
}

TEST_F(PagesListEditorTest, DeleteRemovesTheEntryAtOnceAndRenumbers)
{
    list->assign({PropertyValue("a-popUp"), PropertyValue("b-popUp"), PropertyValue("c-popUp")});
    auto editor = open();
    // Deleting entry 1 shifts the rest down: b-popUp becomes entry 1 and no entry 3 remains.
    press(editor.get(), "deleteEntry:1");
    EXPECT_EQ(texts(list), QStringList({"b-popUp", "c-popUp"}));
    EXPECT_EQ(labelText(editor.get(), 1), "value = 1");
    EXPECT_EQ(entryText(editor.get(), 1), "b-popUp");
    EXPECT_EQ(entryText(editor.get(), 3), "<none>");
    // deleteEntry:2 now names c-popUp, the second entry after renumbering.
    press(editor.get(), "deleteEntry:2");
    EXPECT_EQ(texts(list), QStringList{"b-popUp"});
    flush();
    EXPECT_TRUE(states.empty());
}

TEST_F(PagesListEditorTest, TitleSizesAndAccessibleNames)
{
    list->assign({PropertyValue("a-popUp"), PropertyValue("none")});
    auto editor = open();
    EXPECT_EQ(editor->windowTitle(), "Pages list");
    EXPECT_EQ(editor->accessibleName(), editor->windowTitle());
    EXPECT_EQ(editor->size(), QSize(600, 500));
    auto* box = control<QWidget>(editor.get(), "entriesBox");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->size(), QSize(500, 300));
    const auto buttons = editor->findChildren<QAbstractButton*>();
    // Two entries give 2 + 2 × 2 = 6 buttons.
    EXPECT_EQ(buttons.size(), 6); // add, Close, and a delete and a pick per entry
    for (QAbstractButton* b : buttons) {
        EXPECT_FALSE(b->accessibleName().isEmpty()) << b->objectName().toStdString();
        // Each button's accessible name is either its visible text or, for one showing no text,
        // its tooltip.
        EXPECT_TRUE(b->accessibleName() == b->text() || b->accessibleName() == b->toolTip())
            << b->objectName().toStdString();
    }
    EXPECT_EQ(control<QAbstractButton>(editor.get(), "deleteEntry:2")->accessibleName(), "Delete value = 2");
    EXPECT_EQ(control<QAbstractButton>(editor.get(), "addEntry")->accessibleName(), "Add");
    EXPECT_EQ(control<QAbstractButton>(editor.get(), "pickEntry:1")->accessibleName(), "a-popUp");
}

// The running program's editor: a tap on an entry opens the pop-up form list
// for a single pick, whose tap on a name closes it at once.
TEST_F(PagesListEditorTest, TheProgramsEditorPicksFromThePopUpFormList)
{
    // A pop-up form and a plain form are added; only the pop-up is expected among the names the
    // picker shows.
    run(AddFormEvent{initFormTab("dlg-popUp"), FormType::popUp});
    run(AddFormEvent{initFormTab("info"), FormType::only});
    // Back to the widget's own form, where its edits land.
    context.selectedTabIndex = context.openFormTabs->indexOfTitle("main");
    run(SelectedTabChangedEvent{});
    list->assign({PropertyValue("none")});
    states.clear();
    // The real seams, not scripted ones, so editPagesList opens the program's own editor and form
    // picker.
    const auto seams = makeQtPropertyEditorSeams(*store, ChannelPickerHost{}, QString());

    QStringList shown;
    QElapsedTimer clock;
    clock.start();
    QTimer driver;
    int step = 0;
    // The open dialogs: the picker stands in an overlay over the editor.
    auto visible = [](auto* type) {
        using D = std::remove_pointer_t<decltype(type)>;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* d = qobject_cast<D*>(w); d && d->isVisible())
                return d;
        return static_cast<D*>(nullptr);
    };
    // Each 10 ms tick looks at which dialogs are open and takes at most one step; step records how
    // far the script got, and 3 means every step ran.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* picker = visible(static_cast<FormListDialog*>(nullptr));
        auto* editor = visible(static_cast<PagesListEditor*>(nullptr));
        // After 30 s the dialog nearest the top is rejected, letting editPagesList return so the
        // test fails instead of hanging.
        if (clock.elapsed() > 30000) { // never hang: close whatever is open
            if (picker)
                picker->reject();
            else if (editor)
                editor->reject();
            return;
        }
        // Step 0 waits until the editor is up with no picker over it.
        if (step == 0 && editor && !picker) {
            ++step;
            // Later: the picker's own loop must not run inside this timer.
            QTimer::singleShot(0, editor, [editor] { press(editor, "pickEntry:1"); });
        } else if (step == 1 && picker) {
            ++step;
            // The names shown are taken before the tap, since the tap closes the picker at once.
            shown = picker->shownNames();
            picker->tapEntry("dlg-popUp");
        } else if (step == 2 && editor && !picker) {
            ++step;
            // Back in the editor with the picker gone, the pick already sits in the list, before
            // any Close.
            EXPECT_EQ(texts(list), QStringList{"dlg-popUp"});
            press(editor, "closeButton");
        }
    });
    driver.start(10);
    // Blocks in the editor's modal loop until Close or the timeout ends it; the timer keeps firing
    // inside that loop.
    seams.dialogs->editPagesList(inFront(*widget->id()), list, nullptr);
    driver.stop();
    flush();
    EXPECT_EQ(step, 3);
    EXPECT_EQ(shown, QStringList{"dlg-popUp"});
    EXPECT_EQ(texts(list), QStringList{"dlg-popUp"});
    // Only Close sent a change; the pick itself sent none.
    EXPECT_EQ(countOf<WidgetPropertyChangedState>(), 1);
}

} // namespace
