/*
 * Exercises the project file layer from end to end: making sessions from a chosen path, writing
 * project and summary files, reading them back and reporting faults. A written file is compared
 * byte for byte with a golden file from projectData, so any change in member order, spacing or
 * escaping fails a test. Fault tests start from a golden JSON document and change one member. They
 * write it into the fixture's temporary folder and expect readProjectFile to fail with an error
 * that names both the file path and the member. A damage test feeds cut and randomly altered bytes
 * through decodeJson and parseProjectJson, and it fails only if the reader crashes.
 */
#include "testfiles.h"

#include "project/projectfiles.h"
#include "project/projectsession.h"

#include "model/consolelog.h"
#include "support/damagedbytes.h"

#include <QTemporaryDir>

#include <functional>

namespace {

// Each test gets its own fresh QTemporaryDir, which is removed with the fixture, so files written
// by one test are never seen by another; tmp builds a path inside it.
class ProjectFile : public ::testing::Test {
protected:
    QString tmp(const QString& name) const { return m_dir.path() + "/" + name; }
    QTemporaryDir m_dir;
};

// Writes the session's files into the temporary folder; the record keeps the
// paths it was made with.
void redirect(ProjectSession& session, const QString& folder)
{
    // Only these two members change, so the written record still holds the chosen path rather than
    // the temporary folder, and the golden files can carry that fixed path.
    session.projectDir = folder + "/";
    session.projectFilePath = folder + "/" + session.projectFileName;
}

TEST_F(ProjectFile, NewProjectTakesItsNamesAndPathsFromTheChosenPath)
{
    const auto session = newProjectSession("C:\\Work\\Plant", ProjectRatio{});
    EXPECT_EQ(session->projectFileName, "Plant.proj");
    EXPECT_EQ(session->project->projectName, "Plant.proj");
    EXPECT_EQ(session->projectDir, "C:\\Work\\");
    EXPECT_EQ(session->projectFilePath, "C:\\Work\\Plant.proj");
    EXPECT_EQ(session->project->projectPathPlusName, "C:\\Work\\Plant.proj");
    EXPECT_EQ(session->channelsFilePath, "C:\\Work\\Plant.mdb");
    EXPECT_EQ(session->project->channelsConfigName, "C:\\Work\\Plant.mdb");
    EXPECT_EQ(summaryFilePath(*session), "C:\\Work\\Plant.thumb");
    EXPECT_EQ(bundleFilePath(*session), "C:\\Work\\Plant.bundle");
    EXPECT_EQ(session->currentFormName, "");
    EXPECT_TRUE(session->aliasedChannels.empty());
}

// The default ProjectRatio goes with the desktop golden file, and the altered 1280 by 720
// non-portrait ratio goes with the mobile one.
TEST_F(ProjectFile, NewDesktopAndMobileProjectsAreWrittenByteForByte)
{
    ProjectRatio mobile;
    mobile.isDesktop = false;
    mobile.isPortrait = false;
    mobile.sideA = 1280;
    mobile.sideB = 720;
    const struct {
        const char* chosenPath;
        ProjectRatio ratio;
        const char* golden;
    } cases[] = {
        {"C:\\Work\\Plant", ProjectRatio{}, "new-desktop"},
        {"/home/eng/hmi/Panel", mobile, "new-mobile"},
    };
    for (const auto& c : cases) {
        auto session = newProjectSession(c.chosenPath, c.ratio);
        redirect(*session, m_dir.path());
        // An empty string means success, because the writers report failure as text rather than as
        // a flag.
        ASSERT_EQ(writeProjectFile(*session), "");
        ASSERT_EQ(writeSummaryFile(*session), "");
        const QString name = QString::fromUtf8(c.golden);
        // Streaming the golden name tells which case failed, since both cases run inside one test.
        EXPECT_EQ(fileBytes(session->projectFilePath), fileBytes(projectData(name + ".proj"))) << c.golden;
        EXPECT_EQ(fileBytes(summaryFilePath(*session)), fileBytes(projectData(name + ".thumb"))) << c.golden;
    }
}

// Reading a golden file and writing the record again must give the same bytes, so the reader must
// keep every member the writer emits. New projects have no main form, splash image or thumbnail.
TEST_F(ProjectFile, GoldenFilesReadBackToTheSameRecordAndBytes)
{
    for (const char* name : {"new-desktop.proj", "new-mobile.proj"}) {
        const QString path = projectData(name);
        const auto record = readProjectFile(path);
        ASSERT_TRUE(record.ok()) << record.error().toStdString();
        EXPECT_FALSE(record->mainForm.has_value());
        EXPECT_FALSE(record->splashImage.has_value());
        EXPECT_FALSE(record->thumbnail.has_value());
        ASSERT_EQ(writeProjectFile(*record, tmp(name)), "");
        EXPECT_EQ(fileBytes(tmp(name)), fileBytes(path)) << name;
    }
    const auto summary = readSummaryFile(projectData("new-desktop.thumb"));
    ASSERT_TRUE(summary.ok()) << summary.error().toStdString();
    EXPECT_EQ(*summary, (ProjectSummary{"Plant.proj", std::nullopt, ""}));
}

// The fields are set in a different order from the expected key list, which shows that toJson
// emits keys in a fixed order; splashImage is still listed even though it was never set.
TEST_F(ProjectFile, SetFieldsAreWrittenInTheFileOrderWhateverOrderTheyWereSetIn)
{
    ProjectRecord record = initProjectRecord("Plant.proj");
    record.toKeepJournal = true;
    record.description = "Pump \"A\"\\B\tÄ";
    record.thumbnail = "/img/logo.png";
    record.mainForm = "Main";
    const Json json = record.toJson();
    std::vector<std::string> keys;
    for (const auto& item : json.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"projectName", "channelsConfigName", "projectPathPlusName",
                                              "mainForm", "splashImage", "thumbnail", "description",
                                              "toKeepJournal", "projectRatio", "forms"}));
    ASSERT_EQ(writeProjectFile(record, tmp("x.proj")), "");
    const QByteArray bytes = fileBytes(tmp("x.proj"));
    // The expected text is the escaped form inside a C++ literal: the quotes and the backslash are
    // escaped, the tab becomes \t, and Ä stays as raw UTF-8. A member line ends with a comma and a
    // newline, and an unset optional is written as null.
    EXPECT_TRUE(bytes.contains("\"description\": \"Pump \\\"A\\\"\\\\B\\tÄ\",\n")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("\"splashImage\": null,\n"));
    const auto back = readProjectFile(tmp("x.proj"));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->description, record.description);
    EXPECT_EQ(back->thumbnail, record.thumbnail);
    EXPECT_EQ(back->mainForm, record.mainForm);
    EXPECT_TRUE(back->toKeepJournal);
}

// This file has three forms, and its main form starts with a watermark widget; equal bytes after
// the rewrite show that forms and widgets also survive the round trip. The UnreadableImage list
// passed in must stay empty for this file.
TEST_F(ProjectFile, AProjectWithFormsReadAndWrittenAgainGivesTheSameBytes)
{
    const QString path = projectData("with-forms.proj");
    QList<UnreadableImage> unreadable;
    const auto record = readProjectFile(path, &unreadable);
    ASSERT_TRUE(record.ok()) << record.error().toStdString();
    EXPECT_TRUE(unreadable.isEmpty());
    EXPECT_EQ(record->forms.names(), (QStringList{"Main", "Alarms-popUp", "Row-cell"}));
    EXPECT_EQ(record->mainForm, "Main");
    EXPECT_EQ(record->thumbnail, "/srv/hmi/img/thumb.png");
    EXPECT_TRUE(record->toKeepJournal);
    const FormRecordPtr main = record->forms.find("Main");
    ASSERT_TRUE(main);
    ASSERT_EQ(main->widgets().size(), 6u);
    EXPECT_TRUE(main->widgets()[0].isWatermark());
    ASSERT_EQ(writeProjectFile(*record, tmp("again.proj")), "");
    EXPECT_EQ(fileBytes(tmp("again.proj")), fileBytes(path));
}

TEST_F(ProjectFile, AFaultInsideAFormNamesTheFileTheFormAndTheMember)
{
    auto json = readJsonFile(projectData("with-forms.proj"));
    ASSERT_TRUE(json.ok());
    (*json)["forms"]["Alarms-popUp"]["formType"] = "FormType.window";
    ASSERT_EQ(writeJsonFile(tmp("bad.proj"), *json), "");
    const auto record = readProjectFile(tmp("bad.proj"));
    ASSERT_FALSE(record.ok());
    for (const QString& part : {tmp("bad.proj"), QString("Alarms-popUp"), QString("formType")})
        EXPECT_TRUE(record.error().contains(part)) << record.error().toStdString();
}

// EXPECT_TRUE is used here because gtest's fatal ASSERT macros return from the function, so they
// only compile in functions returning void.
Json goldenJson()
{
    const auto json = readJsonFile(projectData("new-desktop.proj"));
    EXPECT_TRUE(json.ok());
    return *json;
}

// Each pass parses in memory, with no disk. An absent member and a null one must read the same
// way: description becomes an empty string, and channelsConfigName and mainForm become empty
// optionals. An unknown member such as ignoredMember is accepted.
TEST_F(ProjectFile, AbsentOrNullDescriptionAndPathsReadAsNone)
{
    for (const bool asNull : {false, true}) {
        Json json = goldenJson();
        json.erase("channelsConfigName");
        json["mainForm"] = nullptr;
        if (asNull)
            json["description"] = nullptr;
        else
            json.erase("description");
        json["ignoredMember"] = 5;
        const auto record = parseProjectJson(json);
        ASSERT_TRUE(record.ok()) << record.error().toStdString();
        EXPECT_EQ(record->description, "");
        EXPECT_FALSE(record->channelsConfigName.has_value());
        EXPECT_FALSE(record->mainForm.has_value());
    }
}

// One row of the fault table holds a label for failure output, a change to apply to the golden
// JSON and the member name the error must quote.
struct Fault {
    const char* what;
    std::function<void(Json&)> mutate;
    const char* member;
};

TEST_F(ProjectFile, ReadFailuresNameTheFileAndTheMember)
{
    // Type checks are strict: a double, text or number is refused where an integer, bool or text
    // is expected. 2^63 is also refused, because it does not fit a signed 64-bit integer.
    const Fault faults[] = {
        {"name missing", [](Json& j) { j.erase("projectName"); }, "projectName"},
        {"name a number", [](Json& j) { j["projectName"] = 5; }, "projectName"},
        {"path a number", [](Json& j) { j["channelsConfigName"] = 5; }, "channelsConfigName"},
        {"thumbnail a list", [](Json& j) { j["thumbnail"] = Json::array(); }, "thumbnail"},
        {"description a bool", [](Json& j) { j["description"] = true; }, "description"},
        {"journal missing", [](Json& j) { j.erase("toKeepJournal"); }, "toKeepJournal"},
        {"journal a text", [](Json& j) { j["toKeepJournal"] = "false"; }, "toKeepJournal"},
        {"ratio missing", [](Json& j) { j.erase("projectRatio"); }, "projectRatio"},
        {"ratio a list", [](Json& j) { j["projectRatio"] = Json::array(); }, "projectRatio"},
        {"sideA a double", [](Json& j) { j["projectRatio"]["sideA"] = 600.0; }, "sideA"},
        {"sideB a text", [](Json& j) { j["projectRatio"]["sideB"] = "1200"; }, "sideB"},
        {"isDesktop a number", [](Json& j) { j["projectRatio"]["isDesktop"] = 1; }, "isDesktop"},
        {"size beyond 64 bits signed",
         [](Json& j) { j["projectRatio"]["desktopPortraitW"] = std::uint64_t(1) << 63; }, "desktopPortraitW"},
        {"forms missing", [](Json& j) { j.erase("forms"); }, "forms"},
        {"forms a list", [](Json& j) { j["forms"] = Json::array(); }, "forms"},
    };
    // Each of the eight projectRatio members is required, so dropping any one of them must fail
    // with its name.
    for (const char* key : {"isDesktop", "isPortrait", "sideA", "sideB", "desktopLandscapeW",
                            "desktopLandscapeH", "desktopPortraitW", "desktopPortraitH"}) {
        Json json = goldenJson();
        json["projectRatio"].erase(key);
        ASSERT_EQ(writeJsonFile(tmp("bad.proj"), json), "");
        const auto record = readProjectFile(tmp("bad.proj"));
        ASSERT_FALSE(record.ok()) << key;
        EXPECT_TRUE(record.error().contains(QString::fromUtf8(key))) << record.error().toStdString();
    }
    for (const Fault& fault : faults) {
        Json json = goldenJson();
        fault.mutate(json);
        ASSERT_EQ(writeJsonFile(tmp("bad.proj"), json), "");
        const auto record = readProjectFile(tmp("bad.proj"));
        ASSERT_FALSE(record.ok()) << fault.what;
        const QString error = record.error();
        EXPECT_TRUE(error.contains(tmp("bad.proj"))) << fault.what << ": " << error.toStdString();
        // The member name must appear inside double quotes, so a match on a longer name or on the
        // path alone does not count.
        EXPECT_TRUE(error.contains("\"" + QString::fromUtf8(fault.member) + "\""))
            << fault.what << ": " << error.toStdString();
    }
}

// The text 600.0 must fail as sideA even though its value is whole. The replace depends on the
// golden file spelling sideA as 600 followed by a comma.
TEST_F(ProjectFile, TheTextSideA600Point0IsNotAnInteger)
{
    QByteArray bytes = fileBytes(projectData("new-desktop.proj"));
    bytes.replace("\"sideA\": 600,", "\"sideA\": 600.0,");
    putFile(tmp("p.proj"), bytes);
    const auto record = readProjectFile(tmp("p.proj"));
    ASSERT_FALSE(record.ok());
    EXPECT_TRUE(record.error().contains("\"sideA\"")) << record.error().toStdString();
}

// The reader's whole path but the disk: decode, then parse.
bool readsInMemory(const QByteArray& bytes)
{
    const auto json = decodeJson(bytes);
    return json.ok() && parseProjectJson(*json).ok();
}

// The console sink is silenced so the thousands of failures do not flood the output, and it is
// cleared again at the end.
TEST_F(ProjectFile, TruncatedAndMutatedFilesNeverCrashTheReader)
{
    setConsoleLogSink([](const QString&) {});
    const QByteArray withForms = fileBytes(projectData("with-forms.proj"));
    // Every prefix shorter than the whole file must fail. The larger file is stepped by three
    // bytes to keep the run short, and the golden file is tried at every length.
    for (qsizetype n = 0; n < withForms.size(); n += 3)
        EXPECT_FALSE(readsInMemory(withForms.left(n))) << n;
    const QByteArray golden = fileBytes(projectData("new-desktop.proj"));
    for (qsizetype n = 0; n < golden.size(); ++n)
        EXPECT_FALSE(readsInMemory(golden.left(n))) << n;
    // A fixed seed makes the damaged inputs repeat from run to run, so a failure can be
    // reproduced.
    std::mt19937 pick(20240611);
    for (int round = 0; round < 4000; ++round) {
        // Rounds alternate between the two files and apply one to four damages each. The result is
        // ignored, since damage may leave a valid file; only a crash fails this loop.
        const QByteArray bytes = damagedBytes(round % 2 ? golden : withForms, pick, 1 + int(pick() % 4));
        readsInMemory(bytes);
        // Every 300th round also goes through the disk reader, to check that any error it gives
        // names the file.
        if (round % 300 == 0) {
            putFile(tmp("m.proj"), bytes);
            const auto record = readProjectFile(tmp("m.proj"));
            if (!record.ok()) {
                EXPECT_TRUE(record.error().contains(tmp("m.proj"))) << record.error().toStdString();
            }
        }
    }
    setConsoleLogSink({});
}

TEST_F(ProjectFile, UnreadableFilesFailWithTheirName)
{
    // Both a missing file and a directory must fail with the path in the error.
    for (const QString& path : {tmp("absent.proj"), m_dir.path()}) {
        const auto record = readProjectFile(path);
        ASSERT_FALSE(record.ok());
        EXPECT_TRUE(record.error().contains(path)) << record.error().toStdString();
    }
}

// The folder and file name come from where the file was picked, but projectFilePath and
// channelsFilePath come from the paths stored in the file, here the C:\\Work ones. A file that
// cannot be parsed still gives a session with its name and no record, plus an error naming the
// file.
TEST_F(ProjectFile, OpenedProjectTakesItsFolderFromThePickAndItsPathsFromTheFile)
{
    const QString picked = tmp("Plant.proj");
    ASSERT_TRUE(QFile::copy(projectData("new-desktop.proj"), picked));
    const OpenedProject opened = openProjectSession(picked);
    ASSERT_EQ(opened.error, "");
    EXPECT_EQ(opened.session->projectFileName, "Plant.proj");
    EXPECT_EQ(opened.session->projectDir, m_dir.path() + "/");
    EXPECT_EQ(opened.session->projectFilePath, "C:\\Work\\Plant.proj");
    EXPECT_EQ(opened.session->channelsFilePath, "C:\\Work\\Plant.mdb");

    putFile(tmp("Broken.proj"), "{");
    const OpenedProject broken = openProjectSession(tmp("Broken.proj"));
    ASSERT_TRUE(broken.session);
    EXPECT_FALSE(broken.session->project);
    EXPECT_EQ(broken.session->projectFileName, "Broken.proj");
    EXPECT_TRUE(broken.error.contains(tmp("Broken.proj")));
}

// The summary name is the last path component of the record's projectName, with the text after its
// last dot replaced by thumb, or thumb added when there is no dot: "Plant.old.proj" gives
// Plant.old.thumb. Relative and backslash directory parts are dropped, so in each case the summary
// lands in projectDir. The bundle name comes from the session's file name instead, which is why
// every case gives Plant.bundle.
TEST_F(ProjectFile, SummaryNameComesFromTheProjectNamesFileNameCutAtItsLastPoint)
{
    const struct {
        const char* projectName;
        const char* summaryName;
    } cases[] = {
        {"Plant.old.proj", "Plant.old.thumb"},
        {"Plant", "Plant.thumb"},
        {"../../outside.proj", "outside.thumb"},
        {"C:\\elsewhere\\x.proj", "x.thumb"},
    };
    for (const auto& c : cases) {
        ProjectSession session = initProjectSession("Plant.old.proj");
        session.projectDir = m_dir.path() + "/";
        session.project = std::make_shared<ProjectRecord>(initProjectRecord(c.projectName));
        EXPECT_EQ(summaryFilePath(session), m_dir.path() + "/" + c.summaryName);
        ASSERT_EQ(writeSummaryFile(session), "") << c.projectName;
        EXPECT_TRUE(QFileInfo(m_dir.path() + "/" + c.summaryName).isFile()) << c.summaryName;
        EXPECT_EQ(bundleFilePath(session), m_dir.path() + "/Plant.bundle");
    }
}

// When the session's path points at an existing file that does not end in .proj, the writer
// refuses it, names it in the error and leaves its bytes unchanged. A session with no record makes
// both writers return the same fixed message.
TEST_F(ProjectFile, AStoredPathIsWrittenOnlyWhenItEndsInProj)
{
    const QString victim = tmp("notes.txt");
    putFile(victim, "keep me");
    auto session = newProjectSession(tmp("Plant"), ProjectRatio{});
    session->projectFilePath = victim;
    const QString error = writeProjectFile(*session);
    EXPECT_TRUE(error.contains(victim)) << error.toStdString();
    EXPECT_EQ(fileBytes(victim), "keep me");

    ProjectSession noRecord = initProjectSession("Plant.proj");
    EXPECT_EQ(writeProjectFile(noRecord), "Project is not createed yet!");
    EXPECT_EQ(writeSummaryFile(noRecord), "Project is not createed yet!");
}

} // namespace
