/*
 * Tests that dialogs shown as panels inside the main window close on a tap outside without giving
 * a result, and that the new project dialog works with the mouse alone and delays its tooltip.
 * open() blocks in the dialog's own loop, so tappedAway, DialogDriver and the tooltip poll all run
 * on timers that fire inside that loop and act on whatever dialog is showing. Clicks go through
 * the window's QWindow handle, so they take the path real input takes. Program drives the designer
 * for the form list cases; the NewProject fixture holds a shown RootApp and silences the console
 * log until teardown.
 */
#include "dialogdriver.h"
#include "programfixture.h"

#include "designer/formlistdialog.h"
#include "model/consolelog.h"
#include "shell/newprojectdialog.h"
#include "shell/projectpropertiesdialog.h"

#include <QElapsedTimer>
#include <QEnterEvent>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

namespace {

// A press and release on a window's point away from the panel, as the
// windowing system hands it to the window.
void tapAwayFrom(QWidget* panel)
{
    // The panel's rectangle in window coordinates, tested against corners of the window inset by 6
    // px, in the order bottom-left, bottom-right, top-right, top-left. A panel covering the left
    // half skips bottom-left and picks bottom-right; if every corner is covered, bottom-left is
    // used anyway.
    QWidget* window = panel->window();
    const QRect inWindow(panel->mapTo(window, QPoint(0, 0)), panel->size());
    const QRect area = window->rect().adjusted(6, 6, -6, -6);
    QPoint at = area.bottomLeft();
    for (QPoint p : {area.bottomLeft(), area.bottomRight(), area.topRight(), area.topLeft()})
        if (!inWindow.contains(p)) {
            at = p;
            break;
        }
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
}

// Runs `open`, which waits for a dialog of type D; once D shows, a tap
// outside it. Gives whether the dialog showed inside a window, and closed.
template <class D> bool tappedAway(const std::function<void()>& open)
{
    bool tapped = false;
    // The timer runs inside the dialog's loop, because open() returns only once the dialog has
    // closed.
    QTimer poll;
    int ticks = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        D* dialog = shownDialog<D>();
        if (!dialog) {
            // 3000 ticks of 10 ms stop the polling after about 30 seconds.
            if (++ticks > 3000) // ends a hang only; the result says the rest
                poll.stop();
            return;
        }
        poll.stop();
        // A dialog that is a window of its own counts as a failure even if the tap closes it.
        tapped = !dialog->isWindow();
        tapAwayFrom(dialog);
    });
    poll.start(10);
    open();
    poll.stop();
    // A dialog still showing means the tap did not close it; it is rejected so that the next case
    // starts with none open.
    if (D* left = shownDialog<D>()) {
        left->reject();
        return false;
    }
    return tapped;
}

// A tap outside a form list dialog, opened wherever the program opens one,
// closes it without a result.
TEST(DialogsOutside, ATapOutsideAFormListClosesItWithoutAResult)
{
    Program p;
    p.newForm("Main");
    p.newForm("Info");
    const int button = p.add(WidgetType::navButtonWidget);
    p.tapRow(button);
    // The route is read again through the layer each time, so it reflects what the form holds
    // after the dialog.
    const auto route = [&] {
        return p.designer().currentForm()->findLayer(button)->child()->property("widgetRoute");
    };
    const PropertyValue routeBefore = route();
    const auto mainFormBefore = p.root.vars().session()->project->mainForm;
    const struct {
        const char* caller;
        std::function<void()> open;
        std::function<void()> check;
    } cases[] = {
        {"File > Open > Form",
         [&] {
             p.page().menu()->item({"File", "Open", "Form"})->trigger();
         },
         [&] { EXPECT_EQ(p.front(), "Info"); }},
        {"the widgetRoute cell", [&] { p.valueButton("widgetRoute")->click(); },
         [&] { EXPECT_EQ(route(), routeBefore); }},
        {"the main form of Preferences",
         [&] {
             // The outer zero-delay timer fires once the Preferences dialog's loop is running. The
             // inner one runs chooseMainForm, which waits in the form list while the poll taps
             // outside it, and then rejects Preferences.
             QTimer::singleShot(0, [] {
                 if (auto* preferences = shownDialog<ProjectPropertiesDialog>())
                     QTimer::singleShot(0, preferences, [preferences] {
                         preferences->chooseMainForm();
                         preferences->reject();
                     });
             });
             p.page().menu()->item({"File", "Preferences"})->trigger();
         },
         [&] { EXPECT_EQ(p.root.vars().session()->project->mainForm, mainFormBefore); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caller);
        EXPECT_TRUE(tappedAway<FormListDialog>(c.open));
        p.settle();
        c.check();
        // No way of opening the form list may add, drop or reorder forms.
        EXPECT_EQ(p.designer().projectSession->project->forms.names(), QStringList({"Main", "Info"}));
    }
}

class NewProject : public ::testing::Test {
protected:
    void SetUp() override
    {
        setConsoleLogSink([](const QString&) {});
        root.mainPage().resize(1000, 800);
        root.mainPage().show();
        // The window must be exposed before any test, since clicks sent through its window handle
        // need a mapped window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&root.mainPage(), 30000));
    }
    void TearDown() override { setConsoleLogSink({}); }
    void ask() { root.mainPage().menu()->item({"File", "New", "Project"})->trigger(); }
    RootApp root{std::make_unique<NoLauncher>()};
};

TEST_F(NewProject, ATapOutsideTheDialogClosesItWithoutAProject)
{
    bool saved = false;
    // Any call to pickSaveFile would mean the dialog gave a project to save, so the test records
    // it.
    root.seams().pickSaveFile = [&saved](const QString&) {
        saved = true;
        return std::optional<QString>();
    };
    EXPECT_TRUE(tappedAway<NewProjectDialog>([this] { ask(); }));
    settle(root);
    EXPECT_FALSE(saved) << "no project is made";
    EXPECT_FALSE(root.vars().session() && root.vars().session()->project);
}

// A mouse alone makes a mobile landscape project: the Mobile icon, the
// orientation box, typed sizes and Submit, each hit where the user sees it.
TEST_F(NewProject, AMouseMakesAMobileLandscapeProject)
{
    QTemporaryDir dir;
    root.seams().pickSaveFile = [&dir](const QString&) {
        return std::optional<QString>(dir.filePath("Panel"));
    };
    // Clicks the widget's centre, mapped into window coordinates and sent to the window handle.
    const auto click = [](QWidget* w) {
        // Through the window, as the windowing system hands a click over.
        QWidget* window = w->window();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, w->mapTo(window, w->rect().center()));
    };
    std::vector<std::function<bool()>> steps = {
        [&] {
            auto* dialog = shownDialog<NewProjectDialog>();
            auto* mobile = dialog ? dialog->findChild<QToolButton*>("Mobile") : nullptr;
            // Returns false until the Mobile button is laid out with a size, so the driver tries
            // again on the next tick.
            if (!mobile || mobile->size().isEmpty())
                return false;
            click(mobile);
            // The step counts as done only once the dialog shows the Mobile design, quotes
            // included.
            return dialog->designLabel() == "\"Mobile\"";
        },
        [&] {
            auto* dialog = shownDialog<NewProjectDialog>();
            auto* box = dialog->findChild<QWidget*>("orientationBox");
            if (!box || !box->isVisible())
                return false;
            click(box);
            return dialog->orientationText() == "Landscape";
        },
        [&] {
            auto* dialog = shownDialog<NewProjectDialog>();
            // Each field is clicked for focus and fully selected, so the typed digits replace its
            // text: W becomes 1280 and H becomes 720.
            for (auto [name, text] : {std::pair{"W", "1280"}, std::pair{"H", "720"}}) {
                QLineEdit* field = dialog->field(name);
                click(field);
                EXPECT_TRUE(field->hasFocus()) << name;
                field->selectAll();
                QTest::keyClicks(field, text);
            }
            auto* submit = dialog->findChild<QPushButton*>("submit");
            EXPECT_TRUE(submit && !submit->size().isEmpty());
            // The click waits for a zero-delay timer, so this step returns true and is counted
            // before the dialog closes.
            if (submit)
                QTimer::singleShot(0, submit, [submit, click] { click(submit); });
            return true;
        },
    };
    DialogDriver driver(std::move(steps));
    ask();
    settle(root);
    EXPECT_TRUE(driver.finished());
    // pickSaveFile answered "Panel", and the project is saved as Panel.proj.
    auto read = readProjectFile(dir.filePath("Panel.proj"));
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    const ProjectRatio& ratio = read->projectRatio;
    EXPECT_FALSE(ratio.isDesktop);
    EXPECT_FALSE(ratio.isPortrait);
    EXPECT_EQ(ratio.sideA, 1280);
    EXPECT_EQ(ratio.sideB, 720);
}

// The pointer rests on a design icon for two seconds before "choose a design
// type" shows; the toolkit's own tooltip wake-up, which comes far sooner,
// shows nothing.
TEST_F(NewProject, TheDesignTooltipWaitsTwoSecondsOfHovering)
{
    QElapsedTimer sinceHover;
    qint64 shownAfter = -1;
    bool earlyTip = true;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = shownDialog<NewProjectDialog>();
        auto* icon = dialog ? dialog->findChild<QToolButton*>("Mobile") : nullptr;
        if (!icon)
            return;
        // On the first tick that finds the icon, the pointer enters it and the toolkit's tooltip
        // request is sent at once. earlyTip records whether anything showed then, and it must not.
        if (!sinceHover.isValid()) {
            const QPointF local = icon->rect().center();
            const QPointF global = icon->mapToGlobal(local);
            QEnterEvent enter(local, icon->mapTo(icon->window(), local), global);
            QApplication::sendEvent(icon, &enter);
            sinceHover.start();
            // As the toolkit asks after its own wake-up delay.
            QHelpEvent help(QEvent::ToolTip, local.toPoint(), global.toPoint());
            QApplication::sendEvent(icon, &help);
            earlyTip = QToolTip::isVisible();
            return;
        }
        // Later ticks wait for the dialog's own tip and note how long after the hover it appeared.
        if (QToolTip::isVisible() && QToolTip::text() == "choose a design type") {
            shownAfter = sinceHover.elapsed();
            poll.stop();
            dialog->reject();
        } else if (sinceHover.elapsed() > 60000) { // ends a hang only
            poll.stop();
            dialog->reject();
        }
    });
    poll.start(10);
    ask();
    poll.stop();
    EXPECT_FALSE(earlyTip);
    ASSERT_GE(shownAfter, 0) << "the tip showed";
    // 50 ms of slack allows for the 10 ms polling and for timer jitter.
    EXPECT_GE(shownAfter, NewProjectDialog::toolTipDelayMs - 50);
    EXPECT_EQ(NewProjectDialog::toolTipDelayMs, 2000);
}

} // namespace
