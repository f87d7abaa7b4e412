/*
 * Checks the JSON helpers: the exact text layout of encodeJson and its refusal of non-finite
 * numbers, decodeJson's error texts and number kinds, and the file functions. The file functions
 * must leave an existing file untouched when a write fails, and must name the path in each error.
 * Small helpers at the top turn failed results into test failures instead of dereferencing an
 * error. inChild runs risky steps in a forked process, so a file size limit set there never
 * reaches the rest of the run.
 */
#include "model/jsonio.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cmath>
#include <limits>

namespace {

// Records the error and returns empty bytes on failure, so a failed encode shows up as a mismatch
// in the caller.
QByteArray encoded(const Json& json)
{
    const auto bytes = encodeJson(json);
    EXPECT_TRUE(bytes.ok()) << bytes.error().toStdString();
    return bytes.ok() ? *bytes : QByteArray();
}

// A failed open is recorded but not fatal; readAll on an unopened file gives empty bytes, which
// then fails the caller's comparison.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// ASSERT in a void helper only leaves the helper; the test is marked failed but its body goes on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// name labels a failing case; expected is the exact byte output.
struct LayoutCase {
    const char* name;
    Json value;
    QByteArray expected;
};

TEST(JsonLayout, OneBlankIndentOrderedMembersRawUtf8)
{
    // Keys go in z before a, so the expected text proves members keep insertion order rather than
    // being sorted.
    Json order = Json::object();
    order["z"] = 1;
    order["a"] = 2;
    Json nested = Json::object();
    nested["list"] = Json::array({1, Json::object(), Json::array()});
    nested["empty"] = Json::object();

    // One space of indent per level; empty containers stay on one line; whole doubles keep their
    // point (600.0 against integer 600); doubles use the shortest text that reads back the same;
    // UTF-8 goes out raw while quotes, backslashes and control characters are escaped.
    const LayoutCase cases[] = {
        {"empty object", Json::object(), "{}"},
        {"empty array", Json::array(), "[]"},
        {"members keep insertion order", order, "{\n \"z\": 1,\n \"a\": 2\n}"},
        {"nested containers", nested, "{\n \"list\": [\n  1,\n  {},\n  []\n ],\n \"empty\": {}\n}"},
        {"integer stays integer", Json(600), "600"},
        {"whole double keeps its point", Json(600.0), "600.0"},
        {"shortest round-trip double", Json(0.1), "0.1"},
        {"tiny double", Json(0.00001), "1e-05"},
        {"raw UTF-8, no escapes", Json("\xC3\x84\xE2\x82\xAC"), "\"\xC3\x84\xE2\x82\xAC\""},
        {"control characters and quotes escaped", Json("a\"b\\c\x01"), "\"a\\\"b\\\\c\\u0001\""},
        {"unsigned 64-bit", Json(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(encoded(c.value), c.expected) << c.name;
}

TEST(JsonLayout, NonFiniteNumbersAreRefusedAnywhere)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // deep hides -inf two levels down, inside an array inside an object.
    Json deep = Json::object();
    deep["a"] = Json::array({1.0, Json::object({{"b", -inf}})});
    // Any non-finite number anywhere fails the whole encode, and the error must contain "not
    // finite".
    for (const Json& value : {Json(nan), Json(inf), Json::array({0.0, nan}), deep}) {
        const auto bytes = encodeJson(value);
        EXPECT_FALSE(bytes.ok());
        EXPECT_TRUE(bytes.error().contains("not finite")) << bytes.error().toStdString();
    }
}

TEST(JsonDecode, AcceptsBomAndRejectsBadInputWithAReason)
{
    // A leading UTF-8 byte order mark is skipped, so the object parses.
    const auto withBom = decodeJson("\xEF\xBB\xBF{\"a\": 1}");
    ASSERT_TRUE(withBom.ok()) << withBom.error().toStdString();
    EXPECT_EQ((*withBom)["a"], 1);

    const QByteArray bad[] = {
        "{\"a\": \"\xC3\x28\"}", // invalid UTF-8 inside a text
        "\xFF\xFE{}",            // UTF-16 mark
        "{\"a\": 1",             // truncated
        "{\"a\" 1}",             // syntax
        "[1e400]",               // out of double range
        "",                      // nothing at all
        "{} {}",                 // trailing content
    };
    // Every rejection must come with a non-empty reason.
    for (const auto& bytes : bad) {
        const auto json = decodeJson(bytes);
        ASSERT_FALSE(json.ok()) << bytes.toStdString();
        EXPECT_FALSE(json.error().isEmpty());
    }
}

TEST(JsonDecode, ErrorsSayWhatIsWrongAndWhereInPlainWords)
{
    // Lines and columns count from 1; on truncated input the column points just past the end, e.g.
    // the text {"a": 1 has 7 characters, so column 8. An out-of-range number gets its own reason,
    // with no position.
    const std::pair<QByteArray, QString> cases[] = {
        {"x", "not valid JSON (line 1, column 1)"},
        {"", "not valid JSON (line 1, column 1)"},
        {"{\n \"a\": x}", "not valid JSON (line 2, column 7)"},
        {"{\"a\": 1", "not valid JSON (line 1, column 8)"},
        {"[1,\n2,\n3 4]", "not valid JSON (line 3, column 3)"},
        {"[1e400]", "not valid JSON (a number is too large)"},
    };
    for (const auto& [bytes, expected] : cases) {
        const auto json = decodeJson(bytes);
        ASSERT_FALSE(json.ok()) << bytes.toStdString();
        EXPECT_EQ(json.error(), expected) << bytes.toStdString();
    }
}

TEST(JsonDecode, IntegerAndDoubleStayApartAndLargePositivesAreUnsigned)
{
    // 600 and 600.0 decode to different kinds, so a read then write keeps the point;
    // 18446744073709551615 is 2^64-1, which fits only as unsigned.
    const auto json = decodeJson("[600, 600.0, -5, 18446744073709551615]");
    ASSERT_TRUE(json.ok());
    EXPECT_TRUE((*json)[0].is_number_integer());
    EXPECT_TRUE((*json)[1].is_number_float());
    EXPECT_TRUE((*json)[2].is_number_integer());
    EXPECT_TRUE((*json)[3].is_number_unsigned());
}

TEST(JsonFile, WritesTheLayoutWithoutBomOrFinalNewline)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.json");
    Json value = Json::object();
    value["name"] = "K\xC3\xBChlraum";
    value["list"] = Json::array({1, 2.5});
    // An empty string means success; anything else is the error text.
    ASSERT_EQ(writeJsonFile(path, value), QString());
    // The file holds the same layout encodeJson gives, with no BOM before it and no newline after
    // the closing brace.
    EXPECT_EQ(fileBytes(path),
              QByteArray("{\n \"name\": \"K\xC3\xBChlraum\",\n \"list\": [\n  1,\n  2.5\n ]\n}"));

    // Reading back must give an equal value, the non-ASCII name and the 2.5 double included.
    const auto back = readJsonFile(path);
    ASSERT_TRUE(back.ok()) << back.error().toStdString();
    EXPECT_EQ(*back, value);
}

TEST(JsonFile, FailedWriteKeepsTheOldFileAndNamesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.json");
    writeBytes(path, "old");
    // NaN cannot be encoded, so the write fails; the existing file must still hold "old".
    const QString error = writeJsonFile(path, Json(std::nan("")));
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_EQ(fileBytes(path), QByteArray("old"));

    // A missing parent folder also fails, and that error also contains the full path.
    const QString missingFolder = dir.filePath("no/such/folder/x.json");
    const QString folderError = writeJsonFile(missingFolder, Json::object());
    EXPECT_TRUE(folderError.contains(missingFolder)) << folderError.toStdString();
}

// Runs the body in a child process and gives its exit code.
template <class Body> int inChild(Body body)
{
    // The child leaves with _exit, so the parent's atexit handlers and gtest teardown do not run a
    // second time in the forked copy.
    const pid_t pid = fork();
    if (pid == 0)
        _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status, so it is mapped to 100, which no body returns.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST(JsonFile, AShortWriteIsReportedAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    // Below and above the size of a file buffer: a small file used to reach
    // the disk only at commit, cut short and reported as written.
    for (const int size : {6000, 40000}) {
        const QString path = dir.filePath(QStringLiteral("full-%1.json").arg(size));
        writeBytes(path, "old");
        const int code = inChild([&] {
            std::signal(SIGXFSZ, SIG_IGN); // writes beyond 4 KiB fail, as on a full disk
            // 4096 bytes is below both payloads, so each write must fail part-way through, as on a
            // full disk.
            const rlimit limit{4096, 4096};
            setrlimit(RLIMIT_FSIZE, &limit);
            const QString error = writeJsonFile(path, Json(std::string(size, 'x')));
            // Codes for the parent: 0 means correct, 2 a failure that went unreported, 3 an error
            // without the path.
            if (error.isEmpty())
                return 2;
            return error.contains(path) ? 0 : 3;
        });
        EXPECT_EQ(code, 0) << size << " bytes: 2 = reported as written, 3 = error without the file name";
        // The parent has no limit, so it can check that "old" survived for both sizes.
        EXPECT_EQ(fileBytes(path), QByteArray("old")) << size;
    }
}

TEST(JsonFile, ReadErrorsNameTheFile)
{
    QTemporaryDir dir;
    const QString broken = dir.filePath("broken.json");
    writeBytes(broken, "{\"a\": ");
    // A syntax error, a missing file and a folder given as a file; every error must include the
    // path.
    const QString paths[] = {broken, dir.filePath("missing.json"), dir.path()};
    for (const auto& path : paths) {
        const auto json = readJsonFile(path);
        ASSERT_FALSE(json.ok()) << path.toStdString();
        EXPECT_TRUE(json.error().contains(path)) << json.error().toStdString();
    }
}

TEST(WholeFile, RefusesFilesAboveTheCapAndNonFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.bin");
    writeBytes(path, QByteArray(100, 'x'));
    // The cap is inclusive: a 100-byte file reads with cap 100 and fails with 99; a folder and
    // /dev/zero are refused.
    EXPECT_TRUE(readWholeFile(path, 100).ok());
    EXPECT_FALSE(readWholeFile(path, 99).ok());
    EXPECT_FALSE(readWholeFile(dir.path(), 1000).ok());
    EXPECT_FALSE(readWholeFile("/dev/zero", 1000).ok());

    // The new bytes replace all 100 old ones, so a read with cap 10 gives exactly "new".
    ASSERT_EQ(writeWholeFile(path, "new"), QString());
    EXPECT_EQ(*readWholeFile(path, 10), QByteArray("new"));
}

} // namespace
