/*
 * Drives the whole application through its menus and checks the messages it gives the user: report
 * dialogs, the message bar and the console log. Each test gets a fresh RootApp whose seams answer
 * the new-project, save-path and new-form questions, run deferred work on the next event-loop
 * turn, and start from File > New Project saved as Plant in a temporary folder. whileRunning lets
 * a test act on a modal dialog while the menu action that opened it is still blocked in the
 * dialog's own loop. settle flushes the stores and processes events in rounds, so work that one
 * round queues is done before the test checks.
 */
#include "rootappsupport.h"
#include "shell/messagebar.h"
#include "shell/reportdialog.h"
#include "shell/rootapp.h"

#include "designer/formlistdialog.h"
#include "designer/formtabbody.h"
#include "designer/formview.h"
#include "designer/paletteentry.h"
#include "designer/widgetpalette.h"
#include "model/consolelog.h"
#include "model/widgetrecords.h"
#include "uikit/elidedlabel.h"
#include "views/navscrollview.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Runs `handle` on each modal dialog that opens while `run` runs, until it
// returns true (it must close the dialog). After ten seconds every dialog
// still open is closed, so that a fault fails the test instead of hanging it.
void whileRunning(const std::function<void()>& run, const std::function<bool(QWidget*)>& handle)
{
    // Fires every 10 ms while run() is blocked, because a modal dialog's nested event loop still
    // delivers timer events.
    QTimer poll;
    int ticks = 0;
    // The dialog already offered to handle, so each dialog is offered only once; a handler that
    // returns false leaves that dialog to its own flow until a different widget is found.
    QWidget* last = nullptr;
    // A dialog drawn into a graphics scene is no active modal window.
    const auto openDialog = []() -> QWidget* {
        if (QWidget* modal = QApplication::activeModalWidget())
            return modal;
        // Fallback when no modal widget is active: the first visible QDialog among all widgets.
        for (QWidget* w : QApplication::allWidgets())
            if (qobject_cast<QDialog*>(w) && w->isVisible())
                return w;
        return nullptr;
    };
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = openDialog();
        // 1000 ticks of 10 ms make the ten seconds; from then on every tick adds a failure and
        // rejects the open dialog, if it is a QDialog, so nested loops unwind and run() can
        // return.
        if (++ticks > 1000) {
            ADD_FAILURE() << "a dialog stayed open";
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            return;
        }
        // No dialog, or the one already offered on an earlier tick: wait for the next tick.
        if (!modal || modal == last)
            return;
        last = modal;
        // Once a handler returns true the poll stops, so any dialog opened later is neither
        // handled nor closed by the time guard.
        if (handle(modal))
            poll.stop();
    });
    poll.start(10);
    run();
    // Stopped here as well for the case where no handler ever returned true.
    poll.stop();
}

class Notices : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Console lines are collected in log so a test can compare them with what its dialogs
        // show.
        setConsoleLogSink([this](const QString& line) { log << line; });
        root = std::make_unique<RootApp>(std::make_unique<NoLauncher>());
        auto& seams = root->seams();
        // The dialogs of New Project, Save and New Form are replaced by fixed answers, so these
        // actions never block; the project lands in the temporary folder as Plant, which later
        // tests find as Plant.proj and Plant.mdb.
        seams.askNewProject = [] { return std::optional<ProjectRatio>(ProjectRatio{}); };
        seams.pickSaveFile = [this](const QString&) { return std::optional<QString>(dir.path() + "/Plant"); };
        seams.askNewForm = [] { return std::optional<NewFormChoice>(NewFormChoice{"Main", FormType::only}); };
        // The delay is ignored and the work runs on the next event-loop turn, where settle's
        // processEvents picks it up.
        seams.later = [](int, std::function<void()> run) { QTimer::singleShot(0, std::move(run)); };
        // A message stays until the test reads it, however long a busy machine takes to get there.
        page().messageBar()->findChild<QTimer*>()->setInterval(3600 * 1000);
        page().resize(1000, 800);
        page().show();
        // Every test starts with a new project already created and settled.
        trigger({"File", "New", "Project"});
    }
    void TearDown() override
    {
        // The app is destroyed before the sink is cleared, so lines it logs while shutting down
        // still go to this test's log.
        root.reset();
        setConsoleLogSink({});
    }
    MainPage& page() { return root->mainPage(); }
    void trigger(const QStringList& path)
    {
        page().menu()->item(path)->trigger();
        settle();
    }
    void settle()
    {
        // Five rounds: a flush or an event can queue work for another store, which the next round
        // handles.
        for (int i = 0; i < 5; ++i) {
            root->vars().designerStore->flush();
            root->vars().projectTitleStore->flush();
            root->vars().channelTreeStore->flush();
            QCoreApplication::processEvents();
        }
    }
    FormRecordPtr addForm()
    {
        // Puts a form named Main straight into the session's project and makes it the main form,
        // without going through the designer.
        auto form = std::make_shared<FormRecord>("Main");
        form->addWatermarkIfEmpty();
        root->vars().session()->project->forms.insert("Main", form);
        root->vars().session()->project->mainForm = "Main";
        return form;
    }
    void placeImage(const FormRecordPtr& form, const QString& path)
    {
        // The id is the current widget count, so images get ids 0, 1, … in the order they are
        // placed, each at 50,50.
        const int id = int(form->widgets().size());
        auto image = std::make_shared<ImageWidget>(id);
        image->properties().set("widgetImage", path);
        form->widgets().emplace_back(std::make_shared<WidgetLayer>(id, 50, 50, image));
    }
    // The bar's whole current text, whatever part of it the label shows.
    QString shown() { return static_cast<MessageBar*>(page().messageBar())->shownText(); }

    QTemporaryDir dir;
    QStringList log;
    std::unique_ptr<RootApp> root;
};

TEST_F(Notices, CreateBundleListsEveryFileLeftOutInOneDialogAndTheLog)
{
    auto form = addForm();
    const QString missing = dir.path() + "/missing.png";
    const QString passwd = dir.path() + "/passwd.png";
    // A link inside the temporary folder whose own name ends in .png but whose target's name has
    // no image extension.
    ASSERT_TRUE(QFile::link("/etc/passwd", passwd));
    placeImage(form, missing);
    placeImage(form, passwd);
    // Saved first so the bundle is made from a project on disk; the log is then cleared so only
    // the bundle's lines are compared.
    trigger({"File", "Save project"});
    log.clear();

    QString title, heading;
    QStringList lines;
    whileRunning(
        [&] {
            trigger({"File", "Create bundle"});
        },
        [&](QWidget* modal) {
            auto* report = qobject_cast<ReportDialog*>(modal);
            if (!report)
                return false;
            title = report->windowTitle();
            heading = report->heading();
            lines = report->lines();
            // Clicking the report's "ok" button ends its loop and lets Create bundle return.
            report->findChild<QPushButton*>("ok")->click();
            return true;
        });
    // One line per file left out, in the order the images were placed; the same lines go to the
    // log, and the bar shows the heading without its colon.
    const QStringList expected{
        "error adding to arhive image file--> " + missing + ": no such file",
        "error adding to arhive image file--> " + passwd +
            ": it links to /etc/passwd, whose name does not end in .bmp, .jpg, .jpeg, .png or .gif"};
    EXPECT_EQ(title, "Bundle report");
    EXPECT_EQ(heading, "Bundle was created, but 2 of its files could not be added:");
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(log, expected);
    EXPECT_EQ(shown(), "Bundle was created, but 2 of its files could not be added");
}

TEST_F(Notices, OpeningAMovedProjectWithAnUnreadableImageSaysBothTogether)
{
    auto form = addForm();
    const QString background = dir.path() + "/back.png";
    // The background names a file that is never created.
    form->properties().set("formbackgroundImage", background);
    trigger({"File", "Save project"});
    trigger({"File", "Close project"});
    ASSERT_TRUE(QDir(dir.path()).mkdir("moved"));
    const QString moved = dir.path() + "/moved/Plant.proj";
    // Project and channels files are both moved into moved/, so opening from there is reported as
    // a move.
    ASSERT_TRUE(QFile::rename(dir.path() + "/Plant.proj", moved));
    ASSERT_TRUE(QFile::rename(dir.path() + "/Plant.mdb", dir.path() + "/moved/Plant.mdb"));
    root->seams().pickOpenFile = [&](const QString&) { return std::optional<QString>(moved); };

    QStringList seen;
    whileRunning(
        [&] {
            trigger({"File", "Open", "Project"});
        },
        [&](QWidget* modal) {
            auto* report = qobject_cast<ReportDialog*>(modal);
            if (!report)
                return false;
            seen = report->lines();
            report->accept();
            return true;
        });
    // The move and the unreadable image arrive as two lines of one report.
    EXPECT_EQ(seen, (QStringList{"The project was moved: it is saved in " + dir.path() + "/moved/ now",
                                 "Cannot read image " + background + ": no such file"}));
    // Not one after the other in the bar, where only the last could be read.
    EXPECT_FALSE(shown().startsWith("Cannot read image")) << shown().toStdString();
    // The image line still reaches the console log.
    EXPECT_TRUE(log.contains("Cannot read image " + background + ": no such file"));
}

// The message at open says why the image could not be read, as the console
// line does.
TEST_F(Notices, AnUnreadableImageAtOpenSaysWhy)
{
    const QString text = dir.filePath("notes.png");
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a picture at all");
    notes.close();
    const QString folder = dir.filePath("folder.png");
    ASSERT_TRUE(QDir().mkdir(folder));
    // Three ways an image cannot be read, each with the reason expected after the path.
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {dir.filePath("missing.png"), "no such file"},
        {folder, "not a regular file"},
        {text, "not an image"},
    };
    auto form = addForm();
    root->seams().pickOpenFile = [&](const QString&) {
        return std::optional<QString>(dir.filePath("Plant.proj"));
    };
    // Each case saves, closes and reopens the same project, because the reason is reported when
    // the project opens.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        form->properties().set("formbackgroundImage", c.path);
        trigger({"File", "Save project"});
        trigger({"File", "Close project"});
        trigger({"File", "Open", "Project"});
        ASSERT_TRUE(root->vars().session() && root->vars().session()->project);
        EXPECT_EQ(shown(), "Cannot read image " + c.path + ": " + c.reason);
        // After reopening, the form is the record loaded from disk, so it is fetched again for the
        // next case to change.
        form = root->vars().session()->project->forms.find("Main");
        ASSERT_TRUE(form);
        // Without the image in memory, as the form's view expects of a file it cannot show.
        EXPECT_EQ(form->properties().value("formbackgroundMemoryImage"), PropertyValue(""));
    }
}

// A project file that names no channels file is refused in words.
TEST_F(Notices, AProjectNamingNoChannelsFileIsRefusedInWords)
{
    // Closed first, then the Plant.proj saved in SetUp is edited on disk.
    trigger({"File", "Close project"});
    const QString project = dir.filePath("Plant.proj");
    QFile file(project);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    // The exact text the save wrote; asserting it is present makes sure the replacement really
    // takes effect.
    const QByteArray stored = "\"channelsConfigName\": \"" + dir.filePath("Plant.mdb").toUtf8() + "\"";
    ASSERT_TRUE(bytes.contains(stored));
    bytes.replace(stored, "\"channelsConfigName\": null");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    root->seams().pickOpenFile = [&](const QString&) { return std::optional<QString>(project); };
    trigger({"File", "Open", "Project"});
    // Refused: no session is opened.
    EXPECT_FALSE(root->vars().session());
    EXPECT_EQ(shown(), "Cannot open Plant.proj: the project file names no channels file (its "
                       "\"channelsConfigName\" holds no path)");
}

TEST_F(Notices, AMessageWiderThanTheBarIsCutWithTheWholeTextAtHand)
{
    // Too narrow for the message, so the label has to cut it.
    page().resize(500, 600);
    settle();
    const QString text = "This computer's network address was not found; no devices can be scanned; "
                         "The device scan could not start on 127.0.0.1: the address is not available";
    auto* bar = static_cast<MessageBar*>(page().messageBar());
    bar->showMessage(text);
    settle();
    ElidedLabel* label = bar->textLabel();
    // The cut text ends in an ellipsis and fits the label, while the tooltip, the accessible name
    // and shownText keep the whole message.
    EXPECT_LE(label->geometry().right(), bar->width());
    EXPECT_TRUE(label->isElided());
    EXPECT_TRUE(label->text().endsWith(QChar(0x2026)));
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
    EXPECT_EQ(label->toolTip(), text);
    EXPECT_EQ(bar->shownText(), text);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
    ASSERT_TRUE(accessible);
    EXPECT_EQ(accessible->text(QAccessible::Name), text);
    // Wide enough again, it shows whole.
    page().resize(1600, 600);
    settle();
    EXPECT_EQ(label->text(), text);
}

// The real save dialog, as the user types a name that is taken: the program
// asks its own question once, and the file dialog none of its own.
TEST_F(Notices, SaveProjectAsOverAnExistingFileAsksOnceAndWritesNothing)
{
    // A RootApp left unchanged supplies its default pickSaveFile, which here opens the QFileDialog
    // the handler below fills in.
    RootApp fresh(std::make_unique<NoLauncher>());
    auto& seams = root->seams();
    seams.pickSaveFile = fresh.seams().pickSaveFile;
    QString existsShown;
    // Records the path it is given instead of showing anything.
    seams.showFileExists = [&](const QString& path) { existsShown = path; };
    const QString copy = dir.path() + "/Copy.proj";
    QFile taken(copy);
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("kept");
    taken.close();

    QStringList asked;
    bool typed = false;
    whileRunning(
        [&] {
            trigger({"File", "Save project as"});
        },
        [&](QWidget* modal) {
            // Any message box is recorded and answered Yes, or accepted; returning false keeps the
            // poll running, and asked must stay empty.
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                asked << box->text();
                box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes)->click() : box->accept();
                return false;
            }
            auto* files = qobject_cast<QFileDialog*>(modal);
            // Only the first file dialog is filled in; later ones are left alone.
            if (!files || typed)
                return false;
            typed = true;
            files->setDirectory(dir.path());
            auto* name = files->findChild<QLineEdit*>("fileNameEdit");
            name->setText("Copy.proj");
            // Later: a question it asks runs its own loop, which this poll must see.
            QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
            return false;
        });
    EXPECT_TRUE(asked.isEmpty()) << asked.join(" | ").toStdString();
    // The program's own notice named the taken file, the file kept its contents and no channels
    // file was written beside it.
    EXPECT_EQ(existsShown, copy);
    QFile kept(copy);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "kept");
    EXPECT_FALSE(QFile::exists(dir.path() + "/Copy.mdb"));
}

// From a navigation card on the zoomed canvas, the form list is the same
// dialog, of the same size, as from File > Open > Form.
TEST_F(Notices, TheFormListFromANavigationCardIsTheSizeItIsEverywhere)
{
    trigger({"File", "New", "Form"});
    auto* palette = page().findChild<WidgetPalette*>();
    ASSERT_TRUE(palette);
    // Clicks the palette entry named Navigation list, so the form gets one.
    for (auto* entry : palette->entries())
        if (entry->accessibleName() == "Navigation list")
            QTest::mouseClick(entry, Qt::LeftButton);
    settle();
    auto* body = qobject_cast<FormTabBody*>(page().formTabs()->widget(0));
    ASSERT_TRUE(body);
    body->setZoom(0.5);
    settle();
    auto* nav = body->formView()->findChild<NavScrollView*>();
    ASSERT_TRUE(nav);
    ASSERT_FALSE(nav->cards().empty());

    auto sizeOf = [&](const std::function<void()>& open) {
        QSize size;
        QWidget* parentWindow = nullptr;
        whileRunning(open, [&](QWidget* modal) {
            auto* list = qobject_cast<FormListDialog*>(modal);
            if (!list)
                return false;
            size = list->size();
            parentWindow = list->parentWidget() ? list->parentWidget()->window() : nullptr;
            // Whichever way it is opened, the list must not be embedded in a graphics scene and
            // must have the main page as its window.
            EXPECT_FALSE(list->graphicsProxyWidget());
            list->reject();
            return true;
        });
        EXPECT_EQ(parentWindow, &page());
        return size;
    };
    const QSize fromMenu = sizeOf([&] { trigger({"File", "Open", "Form"}); });
    // Taps the whole of the first card, which opens the same list.
    const QSize fromCard = sizeOf([&] { nav->tapCard(0, NavScrollCard::Part::card); });
    // From the menu the width is the dialog's fixed width and the height over 100; from the card
    // both must match exactly.
    EXPECT_EQ(fromMenu.width(), FormListDialog::dialogWidth);
    EXPECT_GT(fromMenu.height(), 100);
    EXPECT_EQ(fromCard, fromMenu);
}

} // namespace
