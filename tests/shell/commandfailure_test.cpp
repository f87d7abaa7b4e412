/*
 * Checks two paths by which a project command fails without harm: an open that runs out of memory
 * partway must leave the open project as it was, and a guarded command must turn whatever it
 * throws into one message. Every form of new and delete goes through malloc and free, and a
 * nonzero failAbove makes any single request larger than it fail. Fixture builds ProjectCommands
 * over seams that read its savePath and openPath at call time, then makes and flushes a project
 * named Plant in a temporary directory. A test points openPath at new files, calls openProject and
 * flushes before reading the stores.
 */
#include "shell/projectcommands.h"

#include "model/messagesink.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <stdexcept>

// While set, a single allocation above the limit fails the way it does when
// memory runs out, so that a reader throws std::bad_alloc from deep inside.
// Every plain form of new and delete is replaced together: a runtime that
// brings its own (the address sanitizer's) would otherwise pair its new with
// this delete.
static std::atomic<std::size_t> failAbove{0};

// Zero in failAbove means no limit. With a limit of 4 MiB, copying the 8 MiB buffer fails while a
// 100-byte string still succeeds. A request for zero bytes asks malloc for one, so a successful
// new never hands back null.
static void* allocate(std::size_t size) noexcept
{
    const std::size_t limit = failAbove.load();
    if (limit != 0 && size > limit)
        return nullptr;
    return std::malloc(size ? size : 1);
}
// The throwing forms of new turn a refused request into std::bad_alloc, which is what the reader
// under test must meet.
static void* allocateOrThrow(std::size_t size)
{
    if (void* p = allocate(size))
        return p;
    throw std::bad_alloc();
}

void* operator new(std::size_t size)
{
    return allocateOrThrow(size);
}
void* operator new[](std::size_t size)
{
    return allocateOrThrow(size);
}
// The nothrow forms share the same limit but give null instead of throwing.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}
// Every form of delete frees with std::free, since all memory here comes from malloc; the size and
// nothrow arguments are ignored.
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

namespace {

// Keeps every message in arrival order, so a test can read the first or the last one.
class RecordingSink : public MessageSink {
public:
    QStringList texts;
    void showMessage(const QString& text) override { texts << text; }
};

struct Fixture {
    QTemporaryDir dir;
    ClientGlobalVars vars;
    RecordingSink sink;
    // The seam lambdas read these at each call, so setting openPath after construction decides
    // what the next openProject opens.
    std::optional<QString> savePath, openPath;
    std::unique_ptr<ProjectCommands> commands;

    Fixture()
    {
        CommandSeams seams;
        seams.askNewProject = [] { return std::optional<ProjectRatio>(ProjectRatio{}); };
        seams.pickSaveFile = [this](const QString&) { return savePath; };
        seams.pickOpenFile = [this](const QString&) { return openPath; };
        commands = std::make_unique<ProjectCommands>(vars, sink, seams);
        // newProject asks pickSaveFile where to save, so the path must be set first; the tests
        // then expect Plant.proj and Plant.mdb beside it.
        savePath = path("Plant");
        commands->newProject();
        // Flushing applies queued events, so the snapshots a test takes afterwards describe the
        // new project.
        flush();
    }
    QString path(const QString& name) const { return dir.path() + "/" + name; }
    void flush()
    {
        vars.designerStore->flush();
        vars.projectTitleStore->flush();
        vars.channelTreeStore->flush();
    }
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The description and channels path are spliced into the JSON unescaped, so they must hold no
    // quote or backslash.
    QByteArray project(const QByteArray& description, const QString& channelsFile)
    {
        return R"({"projectName": "Big.proj", "channelsConfigName": ")" + channelsFile.toUtf8() +
               R"(", "description": ")" + description + R"(", "toKeepJournal": false,
"projectRatio": {"isDesktop": true, "isPortrait": false, "sideA": 600, "sideB": 1200,
"desktopLandscapeW": 1200, "desktopLandscapeH": 800, "desktopPortraitW": 600, "desktopPortraitH": 800},
"forms": {}})";
    }
};

TEST(CommandFailure, AnOpenThatRunsOutOfMemoryLeavesTheOpenProjectAsItWas)
{
    // 8 MiB, twice the limit set before the open, so a single copy of it fails while ordinary
    // allocations pass.
    const QByteArray huge(8 << 20, 'x');
    struct Case {
        const char* name;
        QByteArray projectDescription;
        QByteArray channelsFile; // empty: the good one of the open project
    };
    const Case cases[] = {
        {"while the project file is read", huge, {}},
        {"while the channels file is read", "small",
         R"({"nodeType": "root", "id": 1, "parentIdPath": [], "folderName": ")" + huge + "\"}"},
    };
    for (const auto& c : cases) {
        Fixture f;
        const auto before = f.vars.designer.projectSession;
        const ChannelCounters counters = f.vars.channels.counters;
        // An empty channelsFile leaves the project pointing at the channels file of the project
        // already open.
        const QString channels = c.channelsFile.isEmpty() ? f.path("Plant.mdb") : f.path("Big.mdb");
        if (!c.channelsFile.isEmpty())
            f.write("Big.mdb", c.channelsFile);
        f.write("Big.proj", f.project(c.projectDescription, channels));
        f.openPath = f.path("Big.proj");

        // The limit is lifted right after the open, before flush and the checks, so that gtest's
        // own allocations are not refused.
        failAbove = 4 << 20;
        f.commands->openProject();
        failAbove = 0;
        f.flush();

        // An unchanged nodeIdCounter shows that a channels read which failed midway left no
        // counters advanced.
        EXPECT_EQ(f.vars.designer.projectSession, before) << c.name;
        EXPECT_EQ(f.vars.projectTitleStore->latest()->text, f.path("Plant.proj")) << c.name;
        EXPECT_EQ(f.vars.channels.counters.nodeIdCounter, counters.nodeIdCounter) << c.name;
        ASSERT_FALSE(f.sink.texts.isEmpty());
        EXPECT_EQ(f.sink.texts.last(), "Not enough memory to open " + f.path("Big.proj")) << c.name;

        // With memory enough, the same files open.
        f.commands->openProject();
        f.flush();
        // The same files open without the limit, so the failure above came from the limit and not
        // from bad files.
        ASSERT_TRUE(f.vars.session() && f.vars.session()->project) << c.name;
        EXPECT_EQ(f.vars.session()->projectFileName, "Big.proj");
    }
}

TEST(CommandFailure, AGuardedCommandReportsWhatItThrew)
{
    Fixture f;
    struct Case {
        std::function<void()> command;
        QString message;
    };
    // For the action "save Plant.proj": bad_alloc gives "Not enough memory to " plus the action, a
    // std::exception gives "Cannot " plus the action, a colon and what(), and any other throw
    // gives "Cannot " plus the action. No throw gives no message, which value(0) reads as an empty
    // string.
    const Case cases[] = {
        {[] { throw std::bad_alloc(); }, "Not enough memory to save Plant.proj"},
        {[] { throw std::runtime_error("the disk fell off"); }, "Cannot save Plant.proj: the disk fell off"},
        {[] { throw 5; }, "Cannot save Plant.proj"},
        {[] {}, QString()},
    };
    for (const auto& c : cases) {
        f.sink.texts.clear();
        f.commands->runGuarded("save " + f.commands->projectName(), c.command);
        EXPECT_EQ(f.sink.texts.value(0), c.message);
    }
    // Once the project is closed, projectName falls back to "the project".
    f.commands->closeProject();
    EXPECT_EQ(f.commands->projectName(), "the project");
}

} // namespace
