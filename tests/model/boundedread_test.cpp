#include "model/boundedread.h"
#include "model/jsonio.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <limits>

#if defined(__SANITIZE_ADDRESS__)
#define HMI_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HMI_ASAN 1
#endif
#endif

namespace {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Runs the body in a child process and gives its exit code; 100 when the
// child did not end by itself (a crash, or the alarm of a blocked read).
template <class Body> int inChild(Body body)
{
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(10);
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

// Pages of address space the process holds now.
long addressSpaceBytes()
{
    long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return pages * sysconf(_SC_PAGESIZE);
}

TEST(BoundedRead, SmallFilesReadUnderAnAddressSpaceLimit)
{
#ifdef HMI_ASAN
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
#endif
    QTemporaryDir dir;
    const QString project = dir.filePath("tiny.proj");
    writeBytes(project, "{}");
    const QString sparse = dir.filePath("sparse.png"); // holds more than the limit leaves room for
    {
        QFile file(sparse);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(qint64(512) << 20));
    }
    const int code = inChild([&] {
        // Far less room than the caps: a read that takes memory for its cap fails here.
        const long room = addressSpaceBytes() + (long(128) << 20);
        const rlimit limit{rlim_t(room), rlim_t(room)};
        if (addressSpaceBytes() == 0 || setrlimit(RLIMIT_AS, &limit) != 0)
            return 4;
        const auto json = readJsonFile(project);
        if (!json)
            return 2;
        const auto bytes = readWholeFile(project, qint64(1) << 40);
        if (!bytes || *bytes != "{}")
            return 3;
        // Running out of memory is a failure like any other.
        return readFileBytes(sparse, qint64(1) << 30).error() == "not enough memory" ? 0 : 5;
    });
    EXPECT_EQ(code, 0) << "2: the project read failed, 3: the capped read failed, 4: no limit set, "
                          "5: running out of memory was not reported";
}

TEST(BoundedRead, FilesOverTheCapAreRefusedByName)
{
    QTemporaryDir dir;
    const QString small = dir.filePath("small.bin");
    const QString large = dir.filePath("large.bin");
    writeBytes(small, QByteArray(100, 'x'));
    writeBytes(large, QByteArray((1 << 20) + 1, 'y'));
    struct Case {
        QString path;
        qint64 cap;
        const char* reason; // nullptr: read whole
    };
    const Case cases[] = {
        {small, 100, nullptr},
        {small, 99, "the file is larger than 99 bytes"},
        {small, 0, "the file is larger than 0 bytes"},
        {large, 1 << 20, "the file is larger than 1 MiB"},
        {large, 2 << 20, nullptr},
        {small, std::numeric_limits<qint64>::max(), nullptr},
    };
    for (const auto& c : cases) {
        const auto bytes = readWholeFile(c.path, c.cap);
        if (!c.reason) {
            ASSERT_TRUE(bytes) << bytes.error().toStdString();
            EXPECT_EQ(bytes->size(), QFile(c.path).size());
            continue;
        }
        ASSERT_FALSE(bytes) << c.cap;
        EXPECT_EQ(bytes.error(), QStringLiteral("Cannot read %1: %2").arg(c.path, c.reason));
        EXPECT_EQ(readFileBytes(c.path, c.cap).error(), c.reason);
    }
}

TEST(BoundedRead, AFileWithoutASizeIsStillCappedWhileReading)
{
    // Files under /proc say they are empty, and hold text.
    const QString status = QStringLiteral("/proc/self/status");
    const auto whole = readFileBytes(status, 1 << 20);
    ASSERT_TRUE(whole) << whole.error().toStdString();
    EXPECT_TRUE(whole->startsWith("Name:")) << whole->left(40).toStdString();
    EXPECT_EQ(readFileBytes(status, 16).error(), "the file is larger than 16 bytes");
}

TEST(BoundedRead, OnlyRegularFilesAreReadAndAFifoNeverBlocks)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.proj");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // In a child, so that a read that blocks ends as a failure by its alarm.
    const int code = inChild([&] {
        const auto json = readJsonFile(fifo);
        return !json && json.error().contains(fifo) ? 0 : 1;
    });
    EXPECT_EQ(code, 0) << "1: the FIFO was read, 100: the read blocked";

    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {fifo, "not a regular file"},        {dir.path(), "not a regular file"},
        {"/dev/zero", "not a regular file"}, {dir.filePath("missing.proj"), "no such file"},
        {QString(), "no file is named"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readFileBytes(c.path, 1000).error(), c.reason) << c.path.toStdString();
}

TEST(BoundedRead, ContentIsReadWholeAcrossManyReads)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("pattern.bin");
    QByteArray pattern;
    for (int i = 0; i < (3 << 20) + 7; ++i)
        pattern.append(char(i * 7 + i / 251));
    writeBytes(path, pattern);
    const auto bytes = readWholeFile(path, 4 << 20);
    ASSERT_TRUE(bytes) << bytes.error().toStdString();
    EXPECT_TRUE(*bytes == pattern);
    // Room past the end, which the project decoder reads into rather than copy.
    EXPECT_GE(bytes->capacity() - bytes->size(), 64) << bytes->size() << " " << bytes->capacity();
    writeBytes(path, QByteArray());
    EXPECT_EQ(readWholeFile(path, 10)->size(), 0);
}

} // namespace
