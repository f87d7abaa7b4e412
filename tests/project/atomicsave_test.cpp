/*
 * Checks that saving a project file never leaves a damaged file behind: a save cut off before
 * commit, a save that hits a file size limit with a large or a small file, and a save killed
 * mid-write each leave either the previous file or a whole new one. SetUp writes a known record
 * and keeps its bytes, and expectOldFileWhole compares against them. Each risky save runs in a
 * forked child, so resource limits and kills never reach the test process.
 */
#include "testfiles.h"

#include "project/projectfiles.h"

#include <QElapsedTimer>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class AtomicSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        // writeProjectFile returns an empty string on success and error text otherwise.
        m_path = m_dir.path() + "/Plant.proj";
        ProjectRecord record = initProjectRecord("Plant.proj");
        record.description = "the saved one";
        ASSERT_EQ(writeProjectFile(record, m_path), "");
        m_old = fileBytes(m_path);
    }

    // Runs body in a child process and gives its exit code (-signal when killed).
    static int inChild(const std::function<int()>& body)
    {
        // The child leaves through _exit with body's result, so it runs no gtest teardown or exit
        // handlers of the parent's copy. A child ended by SIGKILL is reported as -9.
        const pid_t pid = fork();
        if (pid == 0)
            _exit(body());
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

    static ProjectRecord bigRecord(char fill)
    {
        ProjectRecord record = initProjectRecord("Plant.proj");
        // 1 << 20 is 1048576 characters. That is far past the 4096-byte limits used below and long
        // enough that a kill can land mid-save.
        record.description = QString(1 << 20, QChar(fill));
        return record;
    }

    void expectOldFileWhole() const
    {
        // Checks both byte equality with the saved bytes and that the file still reads back with
        // its description.
        EXPECT_EQ(fileBytes(m_path), m_old);
        const auto record = readProjectFile(m_path);
        ASSERT_TRUE(record.ok()) << record.error().toStdString();
        EXPECT_EQ(record->description, "the saved one");
    }

    QTemporaryDir m_dir;
    QString m_path;
    QByteArray m_old;
};

TEST_F(AtomicSave, ASaveStoppedAfterTheTemporaryFileIsWrittenLeavesThePreviousFile)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit.
    const QByteArray next = *encodeJson(bigRecord('n').toJson());
    const int code = inChild([&] {
        QSaveFile file(m_path);
        if (!file.open(QIODevice::WriteOnly) || file.write(next) != next.size())
            return 1;
        file.flush();
        // _exit skips QSaveFile's destructor, so commit never runs and the temporary file is never
        // moved over the target.
        _exit(0); // dies before commit, as a killed save would
    });
    ASSERT_EQ(code, 0);
    expectOldFileWhole();
}

TEST_F(AtomicSave, AFailedWriteIsReportedWithTheFileNameAndKeepsTheOldFile)
{
    const int code = inChild([&] {
        // Writes beyond 4 KiB fail, as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        // Exit code 0 means an error was returned and it named the target path, which the
        // assertion message below decodes.
        const QString error = writeProjectFile(bigRecord('f'), m_path);
        if (error.isEmpty())
            return 2;
        return error.contains(m_path) ? 0 : 3;
    });
    ASSERT_EQ(code, 0) << "2: reported success, 3: error without the file name";
    expectOldFileWhole();
}

TEST_F(AtomicSave, AShortWriteOfASmallFileIsReportedAndKeepsTheOldFile)
{
    // Below the file buffer's size the bytes reach the disk only at commit,
    // where a short write would otherwise pass unnoticed.
    const int code = inChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        ProjectRecord record = initProjectRecord("Plant.proj");
        // 6000 characters is over the 4096-byte limit, yet small enough to stay in the file buffer
        // until commit.
        record.description = QString(6000, QChar('s'));
        const QString error = writeProjectFile(record, m_path);
        if (error.isEmpty())
            return 2;
        return error.contains(m_path) ? 0 : 3;
    });
    ASSERT_EQ(code, 0) << "2: reported success, 3: error without the file name";
    expectOldFileWhole();
}

// Whether a file named like a temporary beside the target was made within
// the time: the directory's own events say so, however short the write.
bool temporaryMadeWithin(int events, int milliseconds)
{
    // Polls in slices of up to 100 ms until the deadline. One read can return several events, each
    // a fixed header followed by len bytes of name, so the loop steps by their sum.
    QElapsedTimer clock;
    clock.start();
    // The alignment makes the reinterpret_cast to inotify_event below land on a correctly aligned
    // header.
    alignas(inotify_event) char buffer[4096];
    while (clock.elapsed() < milliseconds) {
        pollfd ready{events, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0)
            continue;
        const ssize_t length = read(events, buffer, sizeof buffer);
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Any created name that starts with Plant.proj, other than Plant.proj itself, is taken
            // as the save's temporary file.
            if (event->len > 0 && QString::fromUtf8(event->name).startsWith("Plant.proj") &&
                QString::fromUtf8(event->name) != "Plant.proj")
                return true;
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    return false;
}

TEST_F(AtomicSave, ASaveKilledWhileWritingLeavesAWholeFile)
{
    // Killed as a temporary file appears, and a little later, while it is written.
    for (const int delayMicroseconds : {0, 500, 2000}) {
        const int events = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(events, 0);
        // IN_CREATE on the directory reports each new entry in it, including the save's temporary
        // file.
        ASSERT_GE(inotify_add_watch(events, QFile::encodeName(m_dir.path()).constData(), IN_CREATE), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            QElapsedTimer clock;
            clock.start();
            for (int i = 0; clock.elapsed() < 60000; ++i) // killed long before
                writeProjectFile(bigRecord(i % 2 ? 'a' : 'b'), m_path);
            _exit(0);
        }
        const bool writing = temporaryMadeWithin(events, 30000);
        if (writing)
            QThread::usleep(delayMicroseconds);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        // The inotify descriptor is closed before any ASSERT below can return, so it does not leak
        // into the next round.
        close(events);
        EXPECT_TRUE(writing) << "no save was seen in progress";
        const auto record = readProjectFile(m_path);
        ASSERT_TRUE(record.ok()) << record.error().toStdString();
        const QString d = record->description;
        // Whichever way the kill lands, the file must hold the baseline or one complete record,
        // never a mix of 'a' and 'b'.
        EXPECT_TRUE(d == "the saved one" || d == QString(1 << 20, QChar('a')) ||
                    d == QString(1 << 20, QChar('b')));
    }
}

} // namespace
