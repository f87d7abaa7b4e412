// The sequences that lost work or crashed the program while a dialog showed
// over the window: close requests, menu keys beneath Preferences and beneath
// the close question, and the focus after a stacked question goes.
#include "modalprobe.h"

#include "uikit/toggleswitch.h"

#include <QElapsedTimer>

namespace {

// The real questions, over a project with an edit not saved yet.
struct Unsaved : Screens {
    Unsaved() : Screens({800, 700})
    {
        setConsoleLogSink([](const QString&) {});
        root.seams().askUnsavedChanges = real.askUnsavedChanges;
        add(createWidgetRecord(WidgetType::labelWidget), 20, 20, 150, 50);
    }
    ~Unsaved()
    {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                d->reject();
        settle();
        setConsoleLogSink({});
    }
    QList<QMessageBox*> questions() { return unsavedQuestions(); }
    QAbstractButton* answer(QMessageBox* box, const QString& text)
    {
        for (QAbstractButton* b : box->buttons())
            if (b->text() == text)
                return b;
        return nullptr;
    }
    void closeRequest() { requestClose(&page()); }
    void keys(std::initializer_list<Qt::Key> sequence)
    {
        for (Qt::Key k : sequence) {
            typeKey(k);
            settle();
        }
    }
    bool projectOpen() { return root.vars().session() != nullptr; }
    // A step that waits for the condition.
    static Step until(std::function<bool()> condition) { return condition; }
    // A step that runs once.
    static Step once(std::function<void()> run)
    {
        return [run] {
            run();
            return true;
        };
    }
    // A step that waits this long from its first try.
    static Step pause(int ms)
    {
        auto since = std::make_shared<QElapsedTimer>();
        return [since, ms] {
            if (!since->isValid())
                since->start();
            return since->elapsed() >= ms;
        };
    }
    Step question()
    {
        return until([this] { return !questions().isEmpty(); });
    }
    Step noQuestion()
    {
        return until([this] { return questions().isEmpty(); });
    }
    Step answerLater(const QString& text)
    {
        return once([this, text] {
            QAbstractButton* button = questions().isEmpty() ? nullptr : answer(questions().first(), text);
            ASSERT_TRUE(button) << "no question to answer " << text.toStdString();
            clickLater(button);
        });
    }
    static Step shown(bool preferences)
    {
        return until(
            [preferences] { return (shownDialog<ProjectPropertiesDialog>() != nullptr) == preferences; });
    }
    std::function<void()> menu(QStringList path)
    {
        return [this, path] { page().menu()->item(path)->trigger(); };
    }
};

// A double click on the window manager's close button, or three slow
// clicks: one question, the window stays, and its Cancel keeps the project.
TEST(Modality, CloseRequestsWithUnsavedWorkAskOnceAndLoseNothing)
{
    for (int apartMs : {0, 250}) {
        SCOPED_TRACE(testing::Message() << apartMs << " ms apart");
        Unsaved s;
        s.run(
            [&s, apartMs] {
                for (int i = 0; i < 3; ++i)
                    QTimer::singleShot(i * apartMs, &s.page(), [&s] { s.closeRequest(); });
            },
            {s.question(), s.pause(3 * apartMs + 200), s.once([&s] {
                 EXPECT_EQ(s.questions().size(), 1);
                 EXPECT_TRUE(s.page().isVisible());
             }),
             s.answerLater("Cancel"), s.noQuestion()});
        s.settle();
        EXPECT_TRUE(s.page().isVisible());
        EXPECT_TRUE(s.projectOpen());
        EXPECT_TRUE(s.questions().isEmpty());
    }
}

// Alt, Down, Up, Return beneath Preferences would run Close project; a click
// in Preferences afterwards read the project that close had dropped.
TEST(Modality, TheMenuKeysBeneathPreferencesCloseNothing)
{
    Unsaved s;
    triggerMenu(s.root, {"File", "Save project"});
    bool was = s.root.vars().session()->project->toKeepJournal;
    s.run(s.menu({"File", "Preferences"}),
          {s.shown(true), s.once([&s] {
               // What Return does in Preferences itself is not looked at here.
               const DialogKeySink sink(shownDialog<ProjectPropertiesDialog>());
               s.keys({Qt::Key_Alt, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return});
           }),
           s.once([&s] {
               EXPECT_TRUE(s.projectOpen());
               auto* preferences = shownDialog<ProjectPropertiesDialog>();
               ASSERT_TRUE(preferences);
               auto* journal = preferences->findChild<ToggleSwitch*>("journal");
               QTest::mouseClick(journal, Qt::LeftButton, {}, journal->rect().center());
               s.settle();
           }),
           s.once([&s] { s.keys({Qt::Key_Escape}); }), s.shown(false)});
    ASSERT_TRUE(s.projectOpen());
    EXPECT_NE(s.root.vars().session()->project->toKeepJournal, was);
}

// A dialog that shows the project closes with it, whoever closes it.
TEST(Modality, PreferencesClosesWithItsProject)
{
    Unsaved s;
    s.root.seams().askUnsavedChanges = [](const UnsavedParts&) { return UnsavedAnswer::discard; };
    s.run(s.menu({"File", "Preferences"}),
          {s.shown(true), s.once([&s] {
               QTimer::singleShot(0, &s.page(), s.menu({"File", "Close project"}));
           }),
           s.shown(false)});
    EXPECT_FALSE(s.projectOpen());
}

// The keys beneath the close question opened a second one; an answer on
// each then closed the project twice.
TEST(Modality, TheMenuKeysBeneathTheCloseQuestionAskNoSecond)
{
    Unsaved s;
    s.run(s.menu({"File", "Close project"}),
          {s.question(), s.once([&s] {
               // What Return does in the question itself is not looked at here.
               const DialogKeySink sink(s.questions().first());
               s.keys({Qt::Key_Alt, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return});
           }),
           s.pause(100), s.once([&s] { EXPECT_EQ(s.questions().size(), 1); }), s.answerLater("Discard"),
           s.noQuestion()});
    s.settle();
    EXPECT_FALSE(s.projectOpen());
    EXPECT_TRUE(s.page().isVisible());
}

// After the question stacked over Preferences goes, the keys are back in
// Preferences on the control that had them; Esc closes it.
TEST(Modality, TheFocusGoesBackToTheDialogThatAsked)
{
    Unsaved s;
    const QString other = s.editTreeAndWriteOtherChannelsFile();
    const auto preferences = [] { return shownDialog<ProjectPropertiesDialog>(); };
    const auto focusText = [] {
        QWidget* focus = QApplication::focusWidget();
        return focus ? describe(focus).toStdString() : std::string("nothing");
    };
    s.run(s.menu({"File", "Preferences"}),
          {s.shown(true), s.once([&] {
               // It opens with the keys on a control the user can see and hear of.
               QWidget* first = QApplication::focusWidget();
               ASSERT_TRUE(first && preferences()->isAncestorOf(first)) << focusText();
               EXPECT_TRUE(first->isVisible());
               EXPECT_FALSE(accessibleNameOf(first).isEmpty()) << focusText();
               clickLater(preferences()->findChild<QWidget*>("channels"));
           }),
           typeIntoFileDialog(other), s.until([] { return !shownDialog<QFileDialog>(); }), s.once([&] {
               buttonNamed(preferences(), "Close")->setFocus(Qt::TabFocusReason);
               QTimer::singleShot(0, &s.page(), [&s] { s.keys({Qt::Key_Space}); });
           }),
           s.question(), s.once([&] {
               s.saveLook(&s.page(), "question over preferences");
               QAbstractButton* cancel = s.answer(s.questions().first(), "Cancel");
               for (int i = 0; i < 10 && QApplication::focusWidget() != cancel; ++i)
                   s.keys({Qt::Key_Tab});
               ASSERT_EQ(QApplication::focusWidget(), cancel);
               QTimer::singleShot(0, &s.page(), [&s] { s.keys({Qt::Key_Space}); });
           }),
           s.noQuestion(), s.once([&] {
               s.settle();
               EXPECT_EQ(QApplication::focusWidget(), buttonNamed(preferences(), "Close")) << focusText();
               s.saveLook(&s.page(), "preferences after the question's cancel");
               for (int i = 0; i < 12; ++i) {
                   s.keys({Qt::Key_Tab});
                   QWidget* focus = QApplication::focusWidget();
                   EXPECT_TRUE(focus && preferences()->isAncestorOf(focus))
                       << "Tab " << i + 1 << ": " << focusText();
               }
               QTimer::singleShot(0, &s.page(), [&s] { s.keys({Qt::Key_Escape}); });
           }),
           s.shown(false)});
    EXPECT_TRUE(s.projectOpen());
}

} // namespace
