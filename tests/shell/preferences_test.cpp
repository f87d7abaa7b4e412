/*
 * Tests the Preferences dialog (ProjectPropertiesDialog) in two ways. One is directly, with seams
 * that stand in for the file pickers. The other is through the running RootApp, where timers or
 * DialogDriver steps act on whichever dialog is in front. Choosing a channels file is held until
 * Close, and only then does it change the session path, the record and, for a file that reads, the
 * channel tree. Main form, thumbnail, journal and description write to the record at once. Further
 * tests cover the accessible texts, the border contrast, Tab focus, unsaved-change questions and
 * the refusal of channels files not ending in .mdb.
 */
#include "shell/projectpropertiesdialog.h"

#include "channeleditor/channeltoolbar.h"
#include "channels/channelsfile.h"
#include "channels/channeltreenodefactory.h"
#include "dialogdriver.h"
#include "project/projectsession.h"
#include "rootappsupport.h"
#include "shell/messagebar.h"
#include "shell/rootapp.h"
#include "support/contrast.h"
#include "uikit/toggleswitch.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Session at "/work/Plant", so the default channels row the tests expect is that path with ".mdb"
// appended. `picked` answers every file pick and `form` the main-form pick, and an empty optional
// acts as a cancelled pick.
struct Fixture {
    std::shared_ptr<ProjectSession> session = newProjectSession("/work/Plant", ProjectRatio{});
    std::optional<QString> picked;
    std::optional<QString> form;
    QStringList askedExtensions;
    PreferencesSeams seams()
    {
        PreferencesSeams s;
        // Records the extension filter of the latest pick, so a test can check which filter each
        // chooser asked for.
        s.pickFile = [this](const QStringList& ext) {
            askedExtensions = ext;
            return picked;
        };
        // The channels pick shares the lambda, so it also records its filter and answers with
        // `picked`.
        s.pickChannelsFile = s.pickFile;
        s.pickMainForm = [this] { return form; };
        s.assetsDir = "/nowhere";
        return s;
    }
};

// The default description is written when the dialog is built, and reject does not undo it.
TEST(Preferences, EmptyDescriptionGetsTheDefaultAtOnce)
{
    Fixture f;
    ProjectPropertiesDialog dialog(*f.session, f.seams());
    dialog.reject();
    EXPECT_EQ(f.session->project->description, ProjectPropertiesDialog::defaultDescription());
    EXPECT_EQ(dialog.rowText("channels"), "/work/Plant.mdb");
    EXPECT_EQ(dialog.rowText("mainForm"), "not defined");
    EXPECT_EQ(dialog.windowTitle(), dialog.accessibleName());
}

TEST(Preferences, ChannelsFileAppliesOnlyOnClose)
{
    // Runs once ending with Close and once with reject. The row shows the choice at once, but the
    // session and record change only on Close. Streaming `close` marks which pass failed.
    for (bool close : {true, false}) {
        Fixture f;
        f.picked = QString("/other/Lines.mdb");
        ProjectPropertiesDialog dialog(*f.session, f.seams());
        dialog.chooseChannelsFile();
        EXPECT_EQ(f.askedExtensions, QStringList{"mdb"});
        EXPECT_EQ(dialog.rowText("channels"), "/other/Lines.mdb");
        if (close)
            dialog.pressClose();
        else
            dialog.reject();
        const QString expected = close ? "/other/Lines.mdb" : "/work/Plant.mdb";
        EXPECT_EQ(f.session->channelsFilePath, expected) << close;
        EXPECT_EQ(f.session->project->channelsConfigName, expected) << close;
    }
}

TEST(Preferences, MainFormThumbnailJournalAndDescriptionChangeTheRecordAtOnce)
{
    QTemporaryDir dir;
    const QString png = dir.path() + "/thumb.png";
    // A real 8x8 PNG is saved so the thumbnail pick names an existing image file.
    QImage(8, 8, QImage::Format_ARGB32).save(png);
    Fixture f;
    f.session->project->splashImage = QString("/img/splash.png");
    ProjectPropertiesDialog dialog(*f.session, f.seams());
    EXPECT_EQ(dialog.rowText("splash"), "/img/splash.png");
    f.form = QString("main");
    dialog.chooseMainForm();
    EXPECT_EQ(f.session->project->mainForm, QString("main"));
    // An empty main-form pick leaves the earlier choice, "main", in the record.
    f.form.reset();
    dialog.chooseMainForm();
    EXPECT_EQ(f.session->project->mainForm, QString("main"));
    f.picked = png;
    dialog.chooseThumbnail();
    EXPECT_EQ(f.askedExtensions, QStringList({"jpg", "png"}));
    EXPECT_EQ(f.session->project->thumbnail, png);
    dialog.findChild<ToggleSwitch*>("journal")->setChecked(true);
    EXPECT_TRUE(f.session->project->toKeepJournal);
    dialog.findChild<QPlainTextEdit*>("description")->setPlainText("Boiler house");
    EXPECT_EQ(f.session->project->description, "Boiler house");
    // Reject does not roll back edits already written, as the thumbnail check after it shows.
    dialog.reject();
    EXPECT_EQ(f.session->project->thumbnail, png);
}

// Returns the whole file, or an empty array when it cannot be opened (for example, a missing
// file). Tests use it to prove a file was left byte-for-byte unchanged.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A project in a folder of its own, with a channels file of its own and
// three other choices beside it: a file that reads, one missing, one broken.
struct ChannelsChoiceFixture : Fixture {
    // Declared before the paths below because members are initialised in declaration order, and
    // those paths are built with dir.filePath.
    QTemporaryDir dir;
    ChannelCounters counters;
    ChannelTreeNodePtr openTree;
    QStringList messages;
    // Counts treeReplaced calls.
    int replaced = 0;
    QString readable = dir.filePath("Lines.mdb");
    QString missing = dir.filePath("New.mdb");
    QString broken = dir.filePath("Broken.mdb");

    // Replaces the base session with one inside the temporary folder. The open tree uses the
    // fixture's counters, while the file's tree uses separate counters so its keys and ids are
    // independent. writeChannelsFile returns an empty string on success. `missing` is never
    // created, and `broken` holds text that is not a channels file.
    ChannelsChoiceFixture()
    {
        session = newProjectSession(dir.filePath("Plant"), ProjectRatio{});
        openTree = newProjectChannelTree(counters);
        session->channelTreeRoot = openTree;
        ChannelCounters elsewhere;
        auto other = newProjectChannelTree(elsewhere);
        auto connection = addConnectionNode(elsewhere, *other, "Boilers");
        addConnectionFolderNode(elsewhere, *connection, "Pumps");
        EXPECT_TRUE(writeChannelsFile(readable, *other).isEmpty());
        QFile bad(broken);
        EXPECT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("{ not a channels file");
    }
    // Adds the open project's counters plus recorders for messages and tree replacements to the
    // plain seams.
    PreferencesSeams choiceSeams()
    {
        PreferencesSeams s = seams();
        s.counters = &counters;
        s.showMessage = [this](const QString& text) { messages << text; };
        s.treeReplaced = [this] { ++replaced; };
        return s;
    }
};

// The first, scoped dialog shows that a choice dismissed by reject installs no tree and leaves the
// key counter where it was.
TEST(Preferences, ChosenChannelsFileThatReadsBecomesTheTreeOnClose)
{
    ChannelsChoiceFixture f;
    const QByteArray onDisk = bytesOf(f.readable);
    const qint64 keysBefore = f.counters.nodeKeyCounter;
    const ProjectRecord* record = f.session->project.get();
    {
        // Dismissed: nothing of the choice stays.
        f.picked = f.readable;
        ProjectPropertiesDialog dialog(*f.session, f.choiceSeams());
        dialog.chooseChannelsFile();
        dialog.reject();
        EXPECT_EQ(f.session->channelTreeRoot, f.openTree);
        EXPECT_EQ(f.counters.nodeKeyCounter, keysBefore);
    }
    ProjectPropertiesDialog dialog(*f.session, f.choiceSeams());
    dialog.chooseChannelsFile();
    EXPECT_EQ(dialog.rowText("channels"), f.readable);
    dialog.pressClose();
    // The record object is kept and only edited, so anything holding it still sees the new path.
    EXPECT_EQ(f.session->project.get(), record);
    EXPECT_EQ(f.session->channelsFilePath, f.readable);
    EXPECT_EQ(f.session->project->channelsConfigName, f.readable);
    ASSERT_NE(f.session->channelTreeRoot, f.openTree);
    EXPECT_EQ(f.session->channelTreeRoot->children->last()->connectionName, "Boilers");
    EXPECT_EQ(f.replaced, 1);
    // Keys stay unique over the run; new ids come after the file's largest.
    EXPECT_GE(f.session->channelTreeRoot->key, keysBefore);
    EXPECT_GT(f.counters.nodeKeyCounter, f.session->channelTreeRoot->children->last()->key);
    EXPECT_GT(f.counters.nodeIdCounter, *f.session->channelTreeRoot->children->last()->children->last()->id);
    // Reading the chosen file does not rewrite it.
    EXPECT_EQ(bytesOf(f.readable), onDisk);
}

// A missing file is accepted with a single message naming it. On Close only the paths change,
// because there is nothing to load, and no file is created.
TEST(Preferences, ChosenChannelsFileThatDoesNotExistIsWhereTheNextSaveWrites)
{
    ChannelsChoiceFixture f;
    f.picked = f.missing;
    ProjectPropertiesDialog dialog(*f.session, f.choiceSeams());
    dialog.chooseChannelsFile();
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_TRUE(f.messages[0].contains(f.missing));
    EXPECT_TRUE(f.messages[0].contains("does not exist"));
    dialog.pressClose();
    EXPECT_EQ(f.session->channelsFilePath, f.missing);
    EXPECT_EQ(f.session->project->channelsConfigName, f.missing);
    EXPECT_EQ(f.session->channelTreeRoot, f.openTree);
    EXPECT_EQ(f.replaced, 0);
    EXPECT_FALSE(QFile::exists(f.missing));
}

// Three choices that cannot be read: text that does not parse, a well-formed list that is not a
// tree, and a folder with an .mdb name. Each gets one message with the fixed prefix and leaves the
// row, paths, tree and the file itself as they were.
TEST(Preferences, ChosenChannelsFileThatDoesNotReadIsRefusedByName)
{
    ChannelsChoiceFixture f;
    const QString notATree = f.dir.filePath("List.mdb");
    QFile list(notATree);
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("[1, 2]");
    list.close();
    const QString folder = f.dir.filePath("Folder.mdb");
    ASSERT_TRUE(QDir().mkdir(folder));
    for (const QString& path : {f.broken, notATree, folder}) {
        SCOPED_TRACE(path.toStdString());
        f.messages.clear();
        // The fixture is reused across passes, so the earlier refusals must not have moved the
        // path.
        const QString before = f.session->channelsFilePath;
        const QByteArray onDisk = bytesOf(path);
        f.picked = path;
        ProjectPropertiesDialog dialog(*f.session, f.choiceSeams());
        dialog.chooseChannelsFile();
        ASSERT_EQ(f.messages.size(), 1);
        // Named once, with the reason.
        EXPECT_EQ(f.messages[0].count(path), 1) << f.messages[0].toStdString();
        EXPECT_TRUE(f.messages[0].startsWith("Channels config file not changed: "));
        EXPECT_EQ(dialog.rowText("channels"), before);
        dialog.pressClose();
        EXPECT_EQ(f.session->channelsFilePath, before);
        EXPECT_EQ(f.session->project->channelsConfigName, before);
        EXPECT_EQ(f.session->channelTreeRoot, f.openTree);
        EXPECT_EQ(bytesOf(path), onDisk);
    }
}

// Assistive tools read each value by the text shown, and its caption as the
// description; the switch and the description box by their captions.
TEST(Preferences, ValuesAreReadByTheirVisibleTexts)
{
    Fixture f;
    f.session->project->splashImage = QString("/img/splash.png");
    ProjectPropertiesDialog dialog(*f.session, f.seams());
    dialog.show();
    auto read = [&dialog](const QString& objectName, QAccessible::Text text) {
        auto* widget = dialog.findChild<QWidget*>(objectName);
        QAccessibleInterface* face = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
        return face ? face->text(text) : QStringLiteral("<none>");
    };
    // For value rows the Name is the shown value and the Description is the caption. For the
    // switch, the description box and the thumbnail the Name is the caption, and an empty third
    // field skips the Description check.
    const std::tuple<const char*, QString, QString> rows[] = {
        {"channels", "/work/Plant.mdb", "Channels Config file:"},
        {"mainForm", "not defined", "Project's main form:"},
        {"splash", "/img/splash.png", "Splash image:"},
        {"journal", "To keep the Journal:", ""},
        {"description", "Projects description:", ""},
        {"thumbnail", "Projects thumbnail:", ""},
    };
    for (const auto& [name, shown, caption] : rows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(read(name, QAccessible::Name), shown);
        if (!caption.isEmpty()) {
            EXPECT_EQ(read(name, QAccessible::Description), caption);
        }
    }
    f.form = QString("main");
    dialog.chooseMainForm();
    // The accessible name follows the row text after a new main form is chosen.
    EXPECT_EQ(read("mainForm", QAccessible::Name), "main");
    auto* journal = QAccessible::queryAccessibleInterface(dialog.findChild<QWidget*>("journal"));
    ASSERT_NE(journal, nullptr);
    // The switch presents itself as a checkbox, and its checked state and the record both follow
    // setChecked.
    EXPECT_EQ(journal->role(), QAccessible::CheckBox);
    EXPECT_FALSE(journal->state().checked);
    dialog.findChild<ToggleSwitch*>("journal")->setChecked(true);
    EXPECT_TRUE(journal->state().checked);
    EXPECT_TRUE(f.session->project->toKeepJournal);
    dialog.reject();
}

// On the dark dialog the description box shows its edge.
TEST(Preferences, DescriptionBoxHasAVisibleBorder)
{
    // The application palette is saved and restored at the end. The dialog lives in an inner scope
    // so it is gone before the palette is put back.
    const QPalette saved = QApplication::palette();
    QPalette dark = saved;
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        dark.setColor(role, QColor(0xFF121212));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Text, Qt::white);
    QApplication::setPalette(dark);
    {
        Fixture f;
        ProjectPropertiesDialog dialog(*f.session, f.seams());
        dialog.show();
        QApplication::processEvents();
        auto* box = dialog.findChild<QPlainTextEdit*>("description");
        const QImage shot = dialog.grab().toImage();
        // Box rectangle in dialog coordinates, because the grabbed image starts at the dialog's
        // corner.
        const QRect edge(box->mapTo(&dialog, QPoint()), box->size());
        // The pixel 3 px left of the box's left edge is taken as the dialog background.
        const QColor outside = shot.pixelColor(edge.left() - 3, edge.center().y());
        for (const QPoint& at :
             {QPoint(edge.left(), edge.center().y()), QPoint(edge.right(), edge.center().y()),
              QPoint(edge.center().x(), edge.top()), QPoint(edge.center().x(), edge.bottom())}) {
            // Each edge midpoint must reach a contrast of at least 3.0 against that background.
            EXPECT_GE(contrast(shot.pixelColor(at), outside), 3.0) << at.x() << "," << at.y();
        }
        dialog.reject();
    }
    QApplication::setPalette(saved);
}

TEST(Preferences, FileMenuOpensTheDialogOnTheOpenProject)
{
    QTemporaryDir dir;
    RootApp root(std::make_unique<NoLauncher>());
    const QString formName = QStringLiteral("Main");
    scriptNewProject(root, dir, &formName);
    triggerMenu(root, {"File", "New", "Project"});
    ASSERT_TRUE(root.vars().session());
    QString title, channels;
    // A zero-delay timer fires once the modal dialog's own loop is running. It reads the title and
    // row, then rejects so that trigger() returns.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<ProjectPropertiesDialog*>(dialogInFront())) {
            title = dialog->windowTitle();
            channels = dialog->rowText("channels");
            dialog->reject();
        }
    });
    root.mainPage().menu()->item({"File", "Preferences"})->trigger();
    EXPECT_EQ(title, "Preferences");
    // The default channels path is the project path in the chosen folder with ".mdb".
    EXPECT_EQ(channels, dir.filePath("Plant.mdb"));
    EXPECT_EQ(root.vars().session()->project->description, ProjectPropertiesDialog::defaultDescription());
}

// Through the real window and the real file dialog: a name typed for a file
// that is not there yet is taken, and the next Save project makes that file.
TEST(Preferences, ChannelsFileOfANewNameIsMadeByTheNextSave)
{
    QTemporaryDir dir;
    RootApp root(std::make_unique<NoLauncher>());
    // The message stays until the test reads it, however long a busy machine takes to get there.
    root.mainPage().messageBar()->findChild<QTimer*>()->setInterval(3600 * 1000);
    const QString formName = QStringLiteral("Main");
    scriptNewProject(root, dir, &formName);
    triggerMenu(root, {"File", "New", "Project"});
    ASSERT_TRUE(root.vars().session());
    const QString chosen = dir.filePath("Lines.mdb");
    ASSERT_FALSE(QFile::exists(chosen));

    // Each tick acts on the dialog in front: Preferences, then its file
    // dialog, then Preferences again. A refusal box is noted and closed.
    enum class Step { tapRow, typeName, picked, closePreferences, done } step = Step::tapRow;
    QString refusal, message, rowAfter;
    QTimer driver;
    int ticks = 0;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        // Stops after 250 ticks (20 ms each, so about 5 seconds) or when done, and closes any
        // modal still open so the blocking trigger() returns.
        if (++ticks > 250 || step == Step::done) {
            driver.stop();
            if (auto* modal = dialogInFront())
                modal->close();
            return;
        }
        QWidget* modal = dialogInFront();
        // A message box means a refusal. Its text is kept for the check below and the box is
        // dismissed.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            refusal = box->text();
            box->reject();
        } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            // After a refusal the file dialog is abandoned, so the run can end instead of waiting.
            if (!refusal.isEmpty()) {
                files->reject();
                step = Step::picked;
                return;
            }
            if (step != Step::typeName)
                return;
            auto* name = files->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            // Typed without the extension, as a user may.
            name->setText(dir.filePath("Lines"));
            step = Step::picked;
            // Return is pressed after this tick. The name lacks ".mdb", yet the row is expected to
            // read Lines.mdb.
            QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
        } else if (auto* dialog = qobject_cast<ProjectPropertiesDialog*>(modal)) {
            if (step == Step::tapRow) {
                step = Step::typeName;
                // Later, since a dialog's own loop would hold this tick.
                QTimer::singleShot(0, dialog, [dialog] {
                    auto* row = dialog->findChild<QLabel*>("channels");
                    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
                });
            } else if (step == Step::picked) {
                // The file dialog's loop ends after this tick; the choice is taken by the next.
                step = Step::closePreferences;
            } else if (step == Step::closePreferences) {
                message = root.mainPage().messageBar()->shownText();
                rowAfter = dialog->rowText("channels");
                step = Step::done;
                // Close is found by its visible text.
                for (auto* button : dialog->findChildren<QPushButton*>())
                    if (button->text() == "Close")
                        button->click();
            }
        }
    });
    // Started before the trigger, since the trigger blocks inside the Preferences dialog's loop
    // until it closes.
    driver.start(20);
    root.mainPage().menu()->item({"File", "Preferences"})->trigger();
    driver.stop();
    // No refusal box was shown for the new name.
    EXPECT_EQ(refusal, QString());
    EXPECT_EQ(rowAfter, chosen);
    EXPECT_EQ(message, "Channels config file " + chosen + " does not exist: the next save creates it");
    EXPECT_EQ(root.vars().session()->channelsFilePath, chosen);

    // Both stores are flushed before the file checks.
    root.mainPage().menu()->item({"File", "Save project"})->trigger();
    root.vars().designerStore->flush();
    root.vars().channelTreeStore->flush();
    EXPECT_TRUE(QFile::exists(chosen));
    // The project names the new file, so that it opens with it.
    EXPECT_TRUE(bytesOf(dir.filePath("Plant.proj")).contains(chosen.toUtf8()));
}

// The running program over a new project, with the program's own
// unsaved-changes question.
struct PreferencesWindow {
    // Declared before root, so root is destroyed first while dir, which its pickSaveFile seam
    // refers to, still exists.
    QTemporaryDir dir;
    RootApp root{std::make_unique<NoLauncher>()};

    // Seams answer the new-project questions without dialogs (default ratio, save path "Plant" in
    // the temporary folder). `later` ignores the delay and runs on the next event-loop turn. The
    // window is shown and a new project is created before each test body runs.
    PreferencesWindow()
    {
        auto& seams = root.seams();
        seams.askNewProject = [] { return std::optional<ProjectRatio>(ProjectRatio{}); };
        seams.pickSaveFile = [this](const QString&) { return std::optional<QString>(dir.filePath("Plant")); };
        seams.later = [](int, std::function<void()> run) { QTimer::singleShot(0, std::move(run)); };
        root.mainPage().resize(1000, 800);
        root.mainPage().show();
        triggerMenu(root, {"File", "New", "Project"});
    }
    // The body runs before the members are destroyed, so root's teardown meets the discard answer.
    ~PreferencesWindow()
    {
        // Nothing is asked when the window goes.
        root.seams().askUnsavedChanges = [](const UnsavedParts&) { return UnsavedAnswer::discard; };
    }
    // Dereferences without a check, so a project must be open.
    ProjectSession& session() { return *root.vars().session(); }
    // Runs the menu item while the steps act on the dialogs it opens.
    void runWith(const QStringList& item, std::vector<std::function<bool()>> steps)
    {
        DialogDriver driver(std::move(steps));
        root.mainPage().menu()->item(item)->trigger();
        settle(root);
        EXPECT_TRUE(driver.finished()) << item.join('/').toStdString();
    }
};

// Null when the dialog in front is something else.
ProjectPropertiesDialog* preferencesInFront()
{
    return qobject_cast<ProjectPropertiesDialog*>(dialogInFront());
}

// First button whose text matches exactly, or null.
QPushButton* buttonNamed(QWidget* dialog, const QString& text)
{
    for (auto* button : dialog->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// A click that opens a dialog of its own, made after the tick.
void clickLater(QWidget* widget)
{
    // `widget` is the context object, so the click is dropped if the widget is destroyed first.
    QTimer::singleShot(0, widget,
                       [widget] { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); });
}

// The program's question in front: its text noted, answered by the button of that text.
bool answerQuestion(const QString& answer, QString& question)
{
    // Returns false when no message box or no button with that text is in front, so the step can
    // run again on a later tick. The text is read before the click.
    auto* box = qobject_cast<QMessageBox*>(dialogInFront());
    QPushButton* button = box ? buttonNamed(box, answer) : nullptr;
    if (!button)
        return false;
    question = box->text();
    button->click();
    return true;
}

// A renamed constant lights the channel Save; choosing another channels file
// that reads would replace the tree with its own, so Close asks first.
TEST(Preferences, ReplacingATreeWithUnsavedEditsAsksFirst)
{
    // Each answer runs on a fresh window and project.
    for (const QString answer : {"Save", "Discard", "Cancel"}) {
        SCOPED_TRACE(answer.toStdString());
        PreferencesWindow w;
        auto& counters = w.root.vars().channels.counters;
        auto constant = addConstantChannelNode(counters, *w.session().channelTreeRoot->children->at(0));
        constant->channel->name = "Pressure";
        constant->channelName = channelLabel(*constant->channel);
        // Saving writes "Pressure" into Plant.mdb, so it is on disk before the rename below.
        triggerMenu(w.root, {"File", "Save project"});
        const QString plantMdb = w.dir.filePath("Plant.mdb");
        ASSERT_TRUE(bytesOf(plantMdb).contains("Pressure"));
        constant->channel->name = "Level";
        constant->channelName = channelLabel(*constant->channel);
        // The edit event lights the toolbar's Save once settled.
        w.root.vars().channelTreeStore->add(TreeEditedEvent{});
        settle(w.root);
        auto* toolbar = w.root.mainPage().findChild<ChannelToolbar*>();
        ASSERT_NE(toolbar, nullptr);
        EXPECT_TRUE(toolbar->flag(ChannelToolbar::Save));

        const QString lines = w.dir.filePath("Lines.mdb");
        ChannelCounters elsewhere;
        auto other = newProjectChannelTree(elsewhere);
        addConnectionNode(elsewhere, *other, "Boilers");
        // The replacement file, written with its own counters.
        ASSERT_TRUE(writeChannelsFile(lines, *other).isEmpty());
        const QByteArray linesBytes = bytesOf(lines);
        const auto openTree = w.session().channelTreeRoot;

        QString question;
        bool keptOpen = false;
        std::vector<std::function<bool()>> steps = {
            [] {
                auto* dialog = preferencesInFront();
                if (!dialog)
                    return false;
                clickLater(dialog->findChild<QLabel*>("channels"));
                return true;
            },
            typeIntoFileDialog(lines),
            [&] {
                auto* dialog = preferencesInFront();
                if (!dialog || dialog->rowText("channels") != lines)
                    return false;
                clickLater(buttonNamed(dialog, "Close"));
                return true;
            },
            [&] { return answerQuestion(answer, question); },
        };
        // For Cancel, Preferences must still be open afterward, and this step closes it.
        if (answer == "Cancel")
            steps.push_back([&] {
                auto* dialog = preferencesInFront();
                if (!dialog)
                    return false;
                keptOpen = true;
                dialog->reject();
                return true;
            });
        w.runWith({"File", "Preferences"}, std::move(steps));

        EXPECT_EQ(question, "The project's channels have changes that are not saved yet.");
        const bool replaced = answer != "Cancel";
        // Save and Discard both replace the tree. Cancel keeps the tree and the old path.
        EXPECT_EQ(w.session().channelTreeRoot != openTree, replaced);
        EXPECT_EQ(w.session().channelsFilePath, replaced ? lines : plantMdb);
        EXPECT_EQ(w.session().project->channelsConfigName, replaced ? lines : plantMdb);
        // Only Save writes "Level"; otherwise Plant.mdb keeps the earlier "Pressure".
        EXPECT_EQ(bytesOf(plantMdb).contains("Level"), answer == "Save");
        EXPECT_TRUE(bytesOf(plantMdb).contains(answer == "Save" ? "Level" : "Pressure"));
        EXPECT_EQ(bytesOf(lines), linesBytes);
        EXPECT_EQ(keptOpen, answer == "Cancel");
        // A replaced tree clears the Save flag.
        EXPECT_EQ(toolbar->flag(ChannelToolbar::Save), !replaced);
    }
}

TEST(Preferences, TabInTheDescriptionMovesOnToTheNextControl)
{
    PreferencesWindow w;
    QString before, after, focused;
    // Tab from the description box must leave the text as it was and move focus to the Close
    // button.
    w.runWith({"File", "Preferences"}, {[&] {
                  auto* dialog = preferencesInFront();
                  if (!dialog)
                      return false;
                  auto* box = dialog->findChild<QPlainTextEdit*>("description");
                  box->setFocus(Qt::TabFocusReason);
                  before = box->toPlainText();
                  QTest::keyClick(box, Qt::Key_Tab);
                  after = box->toPlainText();
                  QWidget* now = dialog->focusWidget();
                  focused = now ? now->accessibleName() : QString();
                  dialog->reject();
                  return true;
              }});
    EXPECT_EQ(after, before);
    EXPECT_FALSE(w.session().project->description.contains('\t'));
    EXPECT_EQ(focused, "Close");
}

// The default description Preferences fills in is no edit: closed without
// one, Close project asks nothing; an edit is asked about as the settings.
TEST(Preferences, ClosedWithoutAnEditItLeavesNothingToSave)
{
    // Closing with no edit keeps the default description yet makes Close project ask nothing.
    // Toggling the journal makes it ask about the settings, answered Discard.
    for (bool edit : {false, true}) {
        SCOPED_TRACE(edit);
        PreferencesWindow w;
        ASSERT_TRUE(w.session().project->description.isEmpty());
        w.runWith({"File", "Preferences"}, {[&] {
                      auto* dialog = preferencesInFront();
                      if (!dialog)
                          return false;
                      if (edit)
                          QTest::mouseClick(dialog->findChild<ToggleSwitch*>("journal"), Qt::LeftButton);
                      buttonNamed(dialog, "Close")->click();
                      return true;
                  }});
        EXPECT_EQ(w.session().project->description, ProjectPropertiesDialog::defaultDescription());
        EXPECT_EQ(w.session().project->toKeepJournal, edit);
        QString question;
        {
            DialogDriver driver({[&] { return answerQuestion("Discard", question); }});
            triggerMenu(w.root, {"File", "Close project"});
        }
        EXPECT_EQ(question, edit ? "The project's settings have changes that are not saved yet." : "");
        EXPECT_FALSE(w.root.vars().session());
    }
}

// The channels file is named in one way for Preferences, Save project and
// the channel toolbar's Save: a name not ending in .mdb is refused when it is
// chosen, and a stored one is never written.
TEST(Preferences, AChannelsFileNotEndingInMdbIsRefusedByEverySave)
{
    PreferencesWindow w;
    // Keeps the message visible until it is read, as in the earlier real-window test.
    w.root.mainPage().messageBar()->findChild<QTimer*>()->setInterval(3600 * 1000);
    const QString plantMdb = w.dir.filePath("Plant.mdb");
    const QString notes = w.dir.filePath("notes.txt");
    const QString refusal = "Cannot write " + notes + ": the name does not end in .mdb";
    QString message, rowAfter;
    w.runWith({"File", "Preferences"},
              {[] {
                   auto* dialog = preferencesInFront();
                   if (!dialog)
                       return false;
                   clickLater(dialog->findChild<QLabel*>("channels"));
                   return true;
               },
               typeIntoFileDialog(notes),
               [&] {
                   auto* dialog = preferencesInFront();
                   // Waits until the refusal reaches the message bar.
                   if (!dialog || w.root.mainPage().messageBar()->shownText().isEmpty())
                       return false;
                   message = w.root.mainPage().messageBar()->shownText();
                   rowAfter = dialog->rowText("channels");
                   clickLater(buttonNamed(dialog, "Close"));
                   return true;
               }});
    EXPECT_EQ(message, "Channels config file not changed: " + refusal);
    // The refused name leaves the row, the session path and the record on Plant.mdb.
    EXPECT_EQ(rowAfter, plantMdb);
    EXPECT_EQ(w.session().channelsFilePath, plantMdb);
    EXPECT_EQ(w.session().project->channelsConfigName, plantMdb);

    // A project file may still name one: neither save writes it.
    w.session().channelsFilePath = notes;
    w.session().project->channelsConfigName = notes;
    auto* toolbar = w.root.mainPage().findChild<ChannelToolbar*>();
    ASSERT_NE(toolbar, nullptr);
    toolbar->press(ChannelToolbar::Save);
    settle(w.root);
    // The toolbar Save adds its own prefix to the same refusal, and Save project shows the refusal
    // alone.
    EXPECT_EQ(w.root.mainPage().messageBar()->shownText(), "Channels config has not been saved: " + refusal);
    triggerMenu(w.root, {"File", "Save project"});
    EXPECT_EQ(w.root.mainPage().messageBar()->shownText(), refusal);
    EXPECT_FALSE(QFile::exists(notes));
}

} // namespace
