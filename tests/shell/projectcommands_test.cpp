/*
 * Drives ProjectCommands directly against a ClientGlobalVars, a sink that records messages and
 * CommandSeams whose dialogs answer from fields the test sets. Each test then checks the files
 * written to a temporary folder and the session and title left behind. Store changes are held
 * until flush, so tests flush after a command before they read the session, the title or an emit
 * count. Golden files under HMI_TEST_DATA pin the exact bytes of a new project. The last test goes
 * through the whole main window with Program, to show that a saved-as copy behaves as a project of
 * its own.
 */
#include "shell/projectcommands.h"

#include "channels/channelcheck.h"
#include "channels/channelsfile.h"
#include "channels/channeltreenodefactory.h"
#include "designer/formtab.h"
#include "model/messagesink.h"
#include "model/widgetrecords.h"
#include "programfixture.h"
#include "project/projectfiles.h"
#include "support/generatedforms.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <quazip/quazip.h>

#include <sys/stat.h>

namespace {

// Keeps every message the commands show, in order, so a test can compare the last one or the whole
// list.
class RecordingSink : public MessageSink {
public:
    QStringList texts;
    void showMessage(const QString& text) override { texts << text; }
};

// Gives an empty array when the file cannot be opened, so a missing file and an empty file compare
// the same.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The golden new-project file with its paths moved into the test's folder.
QByteArray goldenWithFolder(const QString& name, const QString& folder)
{
    // Each occurrence of the golden file's folder prefix, written with doubled backslashes,
    // becomes the test's folder plus a slash, so the bytes can match what newProject writes there.
    QByteArray bytes = readBytes(QString(HMI_TEST_DATA) + "/" + name);
    bytes.replace("C:\\\\Work\\\\", (folder + "/").toUtf8());
    return bytes;
}

// Each dialog seam answers from a field: ratio for the new-project question, savePath and openPath
// for the file pickers. existsShown and checkDialogs count the refusals the commands show instead
// of going on.
struct Fixture {
    QTemporaryDir dir;
    ClientGlobalVars vars;
    RecordingSink sink;
    CommandSeams seams;
    // Engaged by default so a new project goes ahead; resetting it acts as a cancelled dialog.
    std::optional<ProjectRatio> ratio = ProjectRatio{};
    std::optional<QString> savePath, openPath;
    QStringList existsShown;
    int checkDialogs = 0;
    // A test that changes a seam after this point either sets it through commands->seams() or
    // builds a second ProjectCommands from the fixture's seams.
    std::unique_ptr<ProjectCommands> commands;

    Fixture()
    {
        seams.askNewProject = [this] { return ratio; };
        seams.pickSaveFile = [this](const QString&) { return savePath; };
        seams.pickOpenFile = [this](const QString&) { return openPath; };
        seams.showFileExists = [this](const QString& p) { existsShown << p; };
        seams.showChannelCheck = [this](const ChannelCheckReport&) { ++checkDialogs; };
        commands = std::make_unique<ProjectCommands>(vars, sink, seams);
    }
    QString path(const QString& name) const { return dir.path() + "/" + name; }
    // Each store holds what a command sends until it is flushed; tests call this before reading
    // the session, the title or an emit count.
    void flush()
    {
        vars.designerStore->flush();
        vars.projectTitleStore->flush();
        vars.channelTreeStore->flush();
    }
    QString title() const { return vars.projectTitleStore->latest()->text; }
    // The picker answers "Plant" with no extension, and the tests below find Plant.proj and
    // Plant.mdb beside it.
    void newPlant()
    {
        savePath = path("Plant");
        commands->newProject();
        flush();
    }
};

// A cancelled new-project dialog leaves no session and an empty folder, yet the designer store
// still emits exactly once.
TEST(ProjectCommands, NewProjectCancelledWritesNothingAndStillRefreshes)
{
    Fixture f;
    f.ratio.reset();
    const auto before = f.vars.designerStore->emitCount();
    f.commands->newProject();
    f.flush();
    EXPECT_FALSE(f.vars.session());
    EXPECT_TRUE(QDir(f.dir.path()).isEmpty());
    EXPECT_EQ(f.vars.designerStore->emitCount(), before + 1);
}

TEST(ProjectCommands, NewProjectWritesProjectAndChannelsFilesAtOnce)
{
    Fixture f;
    f.newPlant();
    ASSERT_TRUE(f.vars.session());
    EXPECT_EQ(f.title(), f.path("Plant.proj"));
    // Both files are compared byte for byte; the project file differs from its golden copy only by
    // the folder.
    EXPECT_EQ(readBytes(f.path("Plant.proj")), goldenWithFolder("project/new-desktop.proj", f.dir.path()));
    EXPECT_EQ(readBytes(f.path("Plant.mdb")), readBytes(QString(HMI_TEST_DATA) + "/channels/newproject.mdb"));
}

TEST(ProjectCommands, NewProjectAndSaveAsRefuseExistingFiles)
{
    // Either file already on disk is enough to refuse. Nothing is opened, exactly that one path is
    // shown, and the empty file stays empty.
    for (const char* existing : {"Plant.proj", "Plant.mdb"}) {
        Fixture f;
        QFile(f.path(existing)).open(QIODevice::WriteOnly);
        f.newPlant();
        EXPECT_FALSE(f.vars.session()) << existing;
        EXPECT_EQ(f.existsShown, QStringList{f.path(existing)});
        EXPECT_EQ(readBytes(f.path(existing)), QByteArray());
    }
    Fixture f;
    f.newPlant();
    // Save as checks the same pair: a clashing Copy.mdb stops it before Copy.proj is written.
    QFile(f.path("Copy.mdb")).open(QIODevice::WriteOnly);
    f.savePath = f.path("Copy");
    f.commands->saveProjectAs();
    EXPECT_EQ(f.existsShown, QStringList{f.path("Copy.mdb")});
    EXPECT_FALSE(QFile::exists(f.path("Copy.proj")));
}

TEST(ProjectCommands, SaveAsWritesACopyThatNamesItsOwnFiles)
{
    Fixture f;
    f.newPlant();
    f.savePath = f.path("Copy");
    f.commands->saveProjectAs();
    // The copy is read back from disk, so the paths checked are the ones its file holds.
    auto copy = readProjectFile(f.path("Copy.proj"));
    ASSERT_TRUE(copy) << copy.error().toStdString();
    EXPECT_EQ(copy->projectPathPlusName, f.path("Copy.proj"));
    EXPECT_EQ(copy->channelsConfigName, f.path("Copy.mdb"));
    EXPECT_TRUE(QFile::exists(f.path("Copy.mdb")));
    // The open project stays where it was.
    EXPECT_EQ(f.vars.session()->projectFilePath, f.path("Plant.proj"));
    EXPECT_EQ(f.title(), f.path("Plant.proj"));
}

TEST(ProjectCommands, SaveProjectWritesAllThreeOrStopsAtTheTreeCheck)
{
    Fixture f;
    f.newPlant();
    // A plain save also writes the thumbnail; .proj and .mdb already exist from newPlant.
    f.commands->saveProject();
    EXPECT_EQ(f.sink.texts.last(), "Project has been saved successfully");
    EXPECT_TRUE(QFile::exists(f.path("Plant.thumb")));

    // Two Modbus channels of one name on one connection: the check refuses.
    auto& counters = f.vars.channels.counters;
    // Two channels go on one connection, and b then takes a's name, so the connection holds the
    // duplicate the tree check refuses.
    auto root = f.vars.session()->channelTreeRoot;
    auto connection = addConnectionNode(counters, *root, "Line1");
    ASSERT_TRUE(connection);
    auto a = addModbusChannelNode(counters, *connection);
    auto b = addModbusChannelNode(counters, *connection);
    ASSERT_TRUE(a && b);
    b->channel->name = a->channel->name;
    // Taken before the refused save, to show the channels file untouched; the thumbnail is removed
    // to see whether that save writes it again.
    const QByteArray mdbBefore = readBytes(f.path("Plant.mdb"));
    QFile::remove(f.path("Plant.thumb"));
    f.sink.texts.clear();
    f.commands->saveProject();
    EXPECT_EQ(f.checkDialogs, 1);
    EXPECT_TRUE(f.sink.texts.isEmpty());
    // A refused save still writes the thumbnail, but leaves the channels file as it was and shows
    // no message; only the check dialog appears.
    EXPECT_TRUE(QFile::exists(f.path("Plant.thumb")));
    EXPECT_EQ(readBytes(f.path("Plant.mdb")), mdbBefore);
}

TEST(ProjectCommands, SaveUiFixesPositionsOnCellFormsOnly)
{
    Fixture f;
    f.newPlant();
    // The forms go straight into the project record, not through the store, each with one label at
    // layer 1.
    auto* record = f.vars.designer.project();
    // Panel-cell is a cell form and Panel is not. After the save only the first label holds
    // widgetPositionIsFixed set to true, and the other holds no value at all.
    for (const char* name : {"Panel-cell", "Panel"}) {
        auto form = std::make_shared<FormRecord>(name);
        form->addWatermarkIfEmpty();
        auto label = createWidgetRecord(WidgetType::labelWidget, 1);
        form->widgets().push_back(FormElement(std::make_shared<WidgetLayer>(1, 50.0, 150.0, label)));
        record->forms.insert(name, form);
    }
    f.commands->saveUi();
    EXPECT_EQ(f.sink.texts.last(), "UI has been saved successfully");
    auto fixedOf = [&](const char* name) {
        return record->forms.find(name)->layers().front()->child()->property("widgetPositionIsFixed");
    };
    EXPECT_EQ(fixedOf("Panel-cell"), PropertyValue(true));
    EXPECT_TRUE(fixedOf("Panel").isNull());
    // Save UI leaves no thumbnail, unlike saveProject above.
    EXPECT_FALSE(QFile::exists(f.path("Plant.thumb")));
}

TEST(ProjectCommands, OpenProjectReadsBothFilesAndAMovedProjectSavesWhereItIs)
{
    Fixture f;
    f.newPlant();
    // Closing clears the session and the title and names the closed file in its message.
    f.commands->closeProject();
    f.flush();
    EXPECT_EQ(f.sink.texts.last(), "Project \"Plant.proj\" was closed");
    EXPECT_EQ(f.title(), "");
    EXPECT_FALSE(f.vars.session());

    // Both files are copied, since an open fails without its channels file, as
    // FailedOpenLeavesNoHalfOpenProject shows.
    QTemporaryDir other;
    for (const char* name : {"Plant.proj", "Plant.mdb"})
        QFile::copy(f.path(name), other.path() + "/" + name);
    f.openPath = other.path() + "/Plant.proj";
    f.commands->openProject();
    f.flush();
    ASSERT_TRUE(f.vars.session() && f.vars.session()->project);
    EXPECT_EQ(f.vars.session()->projectFilePath, other.path() + "/Plant.proj");
    EXPECT_EQ(f.vars.session()->channelsFilePath, other.path() + "/Plant.mdb");
    EXPECT_TRUE(f.vars.session()->channelTreeRoot);
    EXPECT_TRUE(f.sink.texts.last().contains(other.path())) << f.sink.texts.last().toStdString();
    // The copy's file still records paths in f's folder. The original Plant.proj matching its
    // golden bytes after saveUi shows the save went to the opened copy's folder, not to those
    // recorded paths.
    f.commands->saveUi();
    EXPECT_EQ(readBytes(f.path("Plant.proj")), goldenWithFolder("project/new-desktop.proj", f.dir.path()));
}

// A project large enough that its forms are written and read side by side
// opens whole and saves back byte for byte.
TEST(ProjectCommands, ALargeProjectOpensWholeAndSavesBackAsItWas)
{
    Fixture f;
    f.newPlant();
    // The file is read, grown and written back outside ProjectCommands, so the open below meets a
    // file that ProjectCommands did not write.
    auto record = readProjectFile(f.path("Plant.proj"));
    ASSERT_TRUE(record) << record.error().toStdString();
    addGeneratedForms(*record, 30, 40, false);
    ASSERT_EQ(writeProjectFile(*record, f.path("Plant.proj")), QString());
    const QByteArray written = readBytes(f.path("Plant.proj"));
    // 256 << 10 is 262144 bytes, 256 KiB; the file must be at least that large for the test to
    // cover a large project.
    ASSERT_GT(written.size(), 256 << 10);
    f.commands->closeProject();
    f.flush();

    f.openPath = f.path("Plant.proj");
    f.commands->openProject();
    f.flush();
    ASSERT_TRUE(f.vars.session() && f.vars.session()->project) << f.sink.texts.last().toStdString();
    const ProjectRecord& opened = *f.vars.session()->project;
    EXPECT_EQ(opened.forms.size(), record->forms.size());
    // Form 29 must be among the opened forms; the expected 41 counts the watermark ahead of the
    // generated widgets.
    EXPECT_EQ(opened.forms.find("Form 29")->widgets().size(), 41u); // the watermark first
    f.commands->saveUi();
    // Equal bytes after the round trip mean that open and save keep every form and field as
    // written.
    EXPECT_TRUE(readBytes(f.path("Plant.proj")) == written);
}

TEST(ProjectCommands, FailedOpenLeavesNoHalfOpenProject)
{
    // bytes writes the given text, overTheCap grows the file one byte past the size limit, and
    // fifo puts a named pipe where the file would be.
    enum class Kind { bytes, overTheCap, fifo };
    const struct {
        Kind kind;
        const char* content;
        const char* message;
    } cases[] = {
        {Kind::bytes, "{ broken", "Cannot open Bad.proj: not valid JSON (line 1, column 3)"},
        {Kind::bytes, "", "Cannot open Bad.proj: not valid JSON (line 1, column 1)"},
        {Kind::bytes, R"({"projectName": 5})", nullptr},
        // Refused by its size alone (the file is sparse), and before anything is read.
        {Kind::overTheCap, "", "Cannot open Bad.proj: the file is larger than 1024 MiB"},
        {Kind::fifo, "", "Cannot open Bad.proj: not a regular file"},
    };
    for (const auto& c : cases) {
        Fixture f;
        QFile file(f.path("Bad.proj"));
        if (c.kind == Kind::fifo) {
            // mkfifo returns 0 on success. Opening a pipe for reading can block until a writer
            // comes, so the refusal as not a regular file has to come before any read.
            ASSERT_EQ(mkfifo(QFile::encodeName(file.fileName()).constData(), 0600), 0);
        } else {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
            if (c.kind == Kind::overTheCap) {
                // (1 << 30) + 1 is 1073741825 bytes, one more than 1024 MiB, the limit the
                // expected message names.
                ASSERT_TRUE(file.resize((qint64(1) << 30) + 1));
            }
            file.close();
        }
        f.openPath = f.path("Bad.proj");
        f.commands->openProject();
        f.flush();
        EXPECT_FALSE(f.vars.session()) << c.content;
        EXPECT_EQ(f.title(), "");
        ASSERT_FALSE(f.sink.texts.isEmpty());
        const QString shown = f.sink.texts.last();
        EXPECT_TRUE(shown.startsWith("Cannot open Bad.proj: ")) << shown.toStdString();
        // Whatever the case, no raw exception text from the JSON parser may reach the user.
        EXPECT_FALSE(shown.contains("json.exception")) << shown.toStdString();
        // A null message checks only the common prefix, as for the wrongly typed projectName whose
        // wording is not pinned.
        if (c.message) {
            EXPECT_EQ(shown, c.message);
        }
    }
    // A missing channels file fails the open too.
    Fixture f;
    f.newPlant();
    f.commands->closeProject();
    // The project file still names Plant.mdb, so the open fails with that name after the project's
    // name.
    QFile::remove(f.path("Plant.mdb"));
    f.openPath = f.path("Plant.proj");
    f.commands->openProject();
    f.flush();
    EXPECT_FALSE(f.vars.session());
    EXPECT_TRUE(f.sink.texts.last().startsWith("Cannot open Plant.proj: its channels file Plant.mdb: "))
        << f.sink.texts.last().toStdString();
}

TEST(ProjectCommands, GuardsWithoutARecordAndNewFormWithAnEmptyName)
{
    Fixture f;
    // A session with no project record: both saves refuse with the same message, one for each
    // call.
    f.vars.designer.projectSession = std::make_shared<ProjectSession>(initProjectSession("x.proj"));
    f.commands->saveProject();
    f.commands->saveUi();
    EXPECT_EQ(f.sink.texts, QStringList({"Project is not createed yet!", "Project is not createed yet!"}));

    Fixture g;
    g.newPlant();
    // An empty optional stands for a form dialog closed without an answer. The new ProjectCommands
    // below is built from g's seams with this answer, and no form is added and no editor opened.
    g.seams.askNewForm = [] { return std::optional<NewFormChoice>(); };
    ProjectCommands commands(g.vars, g.sink, g.seams);
    commands.newForm();
    g.flush();
    EXPECT_TRUE(g.vars.designer.project()->forms.empty());
    EXPECT_EQ(g.vars.designer.currentEditor, WindowOfEditor::none);
}

TEST(ProjectCommands, NewFormAddsItsTabAndOpensTheFormEditor)
{
    Fixture f;
    f.newPlant();
    f.seams.askNewForm = [] {
        return std::optional<NewFormChoice>(NewFormChoice{"Main-portrait", FormType::portrait});
    };
    ProjectCommands commands(f.vars, f.sink, f.seams);
    commands.newForm();
    f.flush();
    f.flush();
    ASSERT_TRUE(f.vars.designer.project()->forms.find("Main-portrait"));
    EXPECT_EQ(f.vars.designer.openFormTabs->size(), 1);
    EXPECT_EQ(f.vars.designer.currentEditor, WindowOfEditor::form);
    EXPECT_EQ(f.vars.session()->currentFormName, "Main-portrait");
}

TEST(ProjectCommands, EditorSwitchOrder)
{
    Fixture f;
    QStringList order;
    // switchPage records each page change and runs its completion at once; later only queues its
    // work, which the test runs by hand.
    f.seams.switchPage = [&](int page, std::function<void()> done) {
        order << QString("page %1").arg(page);
        if (done)
            done();
    };
    std::vector<std::function<void()>> pending;
    f.seams.later = [&](int, std::function<void()> run) { pending.push_back(std::move(run)); };
    ProjectCommands commands(f.vars, f.sink, f.seams);
    QObject ctx;
    f.vars.designerStore->subscribe(&ctx, [&](const auto& s) {
        if (std::holds_alternative<EditorSwitchedState>(*s))
            order << "editor";
    });
    commands.showFormEditor();
    f.flush();
    // The queued work runs only after the flush, so the form editor's state is already recorded
    // when its page switch comes.
    for (auto& run : pending)
        run();
    commands.showChannelEditor();
    f.flush();
    // The form editor's value is sent before its page; the channel page comes first.
    EXPECT_EQ(order, QStringList({"editor", "page 0", "page 1", "editor"}));
}

// The four ways the open project is dropped, against what changed and the
// answer given, with the files on disk checked after each.
TEST(ProjectCommands, UnsavedChangesAreAskedAboutBeforeTheProjectIsDropped)
{
    // Every command meets every change and every answer: 4 × 3 × 3 gives 36 runs, each in a fresh
    // Fixture and named by SCOPED_TRACE.
    enum class Command { close, newProject, open, window };
    enum class Change { nothing, form, channels };
    const std::pair<Command, const char*> commands[] = {{Command::close, "close"},
                                                        {Command::newProject, "new"},
                                                        {Command::open, "open"},
                                                        {Command::window, "window"}};
    const std::pair<Change, const char*> changes[] = {
        {Change::nothing, "nothing"}, {Change::form, "form"}, {Change::channels, "channels"}};
    const std::pair<UnsavedAnswer, const char*> answers[] = {{UnsavedAnswer::save, "Save"},
                                                             {UnsavedAnswer::discard, "Discard"},
                                                             {UnsavedAnswer::cancel, "Cancel"}};

    for (const auto& [command, commandName] : commands)
        for (const auto& [change, changeName] : changes)
            for (const auto& [answer, answerName] : answers) {
                SCOPED_TRACE(std::string(commandName) + " / " + changeName + " / " + answerName);
                Fixture f;
                int asked = 0;
                // The answer is captured by value so each run's seam gives that run's answer. The
                // checks inside test which parts are reported unsaved, and settings never are.
                f.commands->seams().askUnsavedChanges = [&, a = answer](const UnsavedParts& unsaved) {
                    ++asked;
                    EXPECT_FALSE(unsaved.settings);
                    EXPECT_EQ(unsaved.forms, change == Change::form);
                    EXPECT_EQ(unsaved.channels, change == Change::channels);
                    return a;
                };
                f.newPlant();
                // Another project to open: a copy in a folder of its own.
                QTemporaryDir other;
                for (const char* name : {"Plant.proj", "Plant.mdb"})
                    QFile::copy(f.path(name), other.path() + "/" + name);
                const QByteArray projBefore = readBytes(f.path("Plant.proj"));
                const QByteArray mdbBefore = readBytes(f.path("Plant.mdb"));

                auto& session = *f.vars.session();
                if (change == Change::form) {
                    f.vars.designerStore->add(AddFormEvent{initFormTab("Extra"), FormType::only});
                    f.flush();
                    ASSERT_TRUE(session.project->forms.contains("Extra"));
                } else if (change == Change::channels) {
                    ASSERT_TRUE(addFolderNode(f.vars.channels.counters, *session.channelTreeRoot, "Pumps"));
                }
                // The session as it was; comparing with it later tells whether newProject or
                // openProject replaced it.
                const auto opened = f.vars.session();

                bool wentOn = false;
                switch (command) {
                case Command::close:
                    f.commands->closeProject();
                    // wentOn means the command went ahead: the session is gone after close,
                    // replaced after new or open, or mayDropProject agreed for the window.
                    wentOn = !f.vars.session();
                    break;
                case Command::newProject:
                    // Second clashes with none of Plant's files, so the new project can be made
                    // once the old one is dropped.
                    f.savePath = f.path("Second");
                    f.commands->newProject();
                    wentOn = f.vars.session() != opened;
                    break;
                case Command::open:
                    f.openPath = other.path() + "/Plant.proj";
                    f.commands->openProject();
                    wentOn = f.vars.session() != opened;
                    break;
                case Command::window:
                    wentOn = f.commands->mayDropProject();
                    break;
                }
                f.flush();

                const bool changed = change != Change::nothing;
                // When nothing changed nothing is asked; any change asks exactly once, and only
                // Cancel stops the command.
                EXPECT_EQ(asked, changed ? 1 : 0);
                EXPECT_EQ(wentOn, !changed || answer != UnsavedAnswer::cancel);
                const QByteArray projAfter = readBytes(f.path("Plant.proj"));
                const QByteArray mdbAfter = readBytes(f.path("Plant.mdb"));
                const bool saved = changed && answer == UnsavedAnswer::save;
                // Only Save writes, and only the part that changed: the new form's name lands in
                // .proj and the folder's name in .mdb.
                EXPECT_EQ(projAfter.contains("\"Extra\""), saved && change == Change::form);
                EXPECT_EQ(mdbAfter.contains("\"Pumps\""), saved && change == Change::channels);
                if (!saved) {
                    EXPECT_EQ(projAfter, projBefore);
                    EXPECT_EQ(mdbAfter, mdbBefore);
                }
                if (changed && answer == UnsavedAnswer::cancel) {
                    // Everything as it was, the change still in memory.
                    EXPECT_EQ(f.vars.session(), opened);
                    EXPECT_EQ(session.project->forms.contains("Extra"), change == Change::form);
                }
            }
}

TEST(ProjectCommands, NothingIsAskedAfterASaveOrForAFreshOpen)
{
    Fixture f;
    int asked = 0;
    // Cancel makes any unwanted question show twice: in asked and in mayDropProject returning
    // false.
    f.commands->seams().askUnsavedChanges = [&](const UnsavedParts&) {
        ++asked;
        return UnsavedAnswer::cancel;
    };
    f.newPlant();
    f.vars.designerStore->add(AddFormEvent{initFormTab("Extra"), FormType::only});
    f.flush();
    f.commands->saveUi();
    // saveUi counts the form change as saved, so nothing is asked here.
    EXPECT_TRUE(f.commands->mayDropProject());
    // The channels written by another save (the channel editor's) count too.
    addFolderNode(f.vars.channels.counters, *f.vars.session()->channelTreeRoot, "Pumps");
    // This is the test's one question; the Cancel answer makes mayDropProject refuse.
    EXPECT_FALSE(f.commands->mayDropProject());
    // An empty error string means the channels file was written.
    ASSERT_EQ(writeChannelsFile(f.path("Plant.mdb"), *f.vars.session()->channelTreeRoot), QString());
    EXPECT_TRUE(f.commands->mayDropProject());
    EXPECT_EQ(asked, 1);

    f.commands->closeProject();
    f.openPath = f.path("Plant.proj");
    f.commands->openProject();
    f.flush();
    ASSERT_TRUE(f.vars.session());
    // A project just opened counts as saved, so asked stays at 1.
    EXPECT_TRUE(f.commands->mayDropProject());
    EXPECT_EQ(asked, 1);
}

// Through the main window: the copy Save project as makes is a project of its
// own. Opened and saved, it writes its own summary and bundles its own
// files, and every file of the original stays as it was.
TEST(ProjectCommands, ASavedAsCopyOpenedAndSavedLeavesTheOriginalAlone)
{
    // Program runs the whole main window over a temporary folder of its own, and each menu item is
    // reached by its titles.
    Program program;
    RootApp& root = program.root;
    program.newForm("Main");
    ProjectRecord& record = *program.designer().projectSession->project;
    // Set on the record directly, so Save project has a main form and a description of this
    // project's own to write.
    record.mainForm = QString("Main");
    record.description = "The boiler house";
    triggerMenu(root, {"File", "Save project"});
    const QString plant = program.dir.filePath("Plant");
    const QString copy = program.dir.filePath("Copy");
    std::map<QString, QByteArray> original;
    // Each of the original's three files must exist and hold bytes, so that a later change to any
    // of them shows.
    for (const char* extension : {".proj", ".mdb", ".thumb"}) {
        original[extension] = readBytes(plant + extension);
        ASSERT_FALSE(original[extension].isEmpty()) << extension;
    }

    root.seams().pickSaveFile = [&](const QString&) { return std::optional<QString>(copy); };
    triggerMenu(root, {"File", "Save project as"});
    // Closing first, so the open below loads the copy alone.
    triggerMenu(root, {"File", "Close project"});
    root.seams().pickOpenFile = [&](const QString&) { return std::optional<QString>(copy + ".proj"); };
    triggerMenu(root, {"File", "Open", "Project"});
    ASSERT_TRUE(root.vars().session() && root.vars().session()->project);
    ProjectRecord& opened = *root.vars().session()->project;
    // The opened copy's name comes from its own file, Copy.proj.
    EXPECT_EQ(opened.projectName, "Copy.proj");
    opened.description = "The copy";
    triggerMenu(root, {"File", "Save project"});
    triggerMenu(root, {"File", "Create bundle"});

    for (const auto& [extension, bytes] : original)
        EXPECT_EQ(readBytes(plant + extension), bytes) << extension.toStdString();
    // The summary in Copy.thumb carries the copy's name and its new description, not the
    // original's.
    const auto summary = readSummaryFile(copy + ".thumb");
    ASSERT_TRUE(summary) << summary.error().toStdString();
    EXPECT_EQ(summary->projectName, "Copy.proj");
    EXPECT_EQ(summary->description, "The copy");
    QuaZip bundle(copy + ".bundle");
    ASSERT_TRUE(bundle.open(QuaZip::mdUnzip));
    QStringList entries = bundle.getFileNameList();
    entries.sort();
    // The bundle holds exactly the copy's three files; the list is sorted before the comparison.
    EXPECT_EQ(entries, (QStringList{"Copy.mdb", "Copy.proj", "Copy.thumb"}));
}

} // namespace
