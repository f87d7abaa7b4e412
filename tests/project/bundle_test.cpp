/*
 * Checks project bundles: the zip that createBundle builds from a project's images, thumbnail,
 * danger sounds and three project files (.proj, .thumb, .mdb). The Bundle fixture makes a project
 * named Plant in a temporary folder, with a main form and those three files on disk. It collects
 * status-bar messages in a RecordingSink and console log lines in m_log. Tests place widgets that
 * name files, build the bundle, then read it back with readZip and compare entry names, order,
 * bytes, CRCs and the reported problems. Further tests cover the compression level choice, the
 * source size cap, atomic replacement of the bundle, and how danger sounds are gathered from the
 * channel tree.
 */
#include "testfiles.h"

#include "model/paths.h"
#include "project/bundlesource.h"
#include "project/channeltreedangersounds.h"
#include "project/deflatedentry.h"
#include "project/projectbundle.h"
#include "project/projectfiles.h"

#include "channels/channeltreenode.h"
#include "model/consolelog.h"
#include "model/widgetrecords.h"
#include "support/processortime.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <zlib.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One archive entry as readZip sees it. The CRC and size are the stored values, so they can be
// checked against the bytes actually read.
struct ZipEntry {
    QString name;
    quint16 method;
    QByteArray bytes;
    quint32 crc;    // as the central directory gives it
    qint64 size;    // uncompressed, as the central directory gives it
    bool readWhole; // the library read it to its end and found its CRC right
};

// Returns an empty vector when the archive cannot be opened. For each entry it reads all bytes and
// closes the entry. With minizip, the CRC is checked when an entry read to its end is closed, so
// getZipError after close tells whether the bytes matched.
std::vector<ZipEntry> readZip(const QString& path)
{
    std::vector<ZipEntry> entries;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return entries;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        zip.getCurrentFileInfo(&info);
        QuaZipFile file(&zip);
        const bool opened = file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        file.close();
        const bool whole = opened && file.getZipError() == UNZ_OK;
        entries.push_back({info.name, info.method, bytes, info.crc, qint64(info.uncompressedSize), whole});
    }
    return entries;
}

QStringList names(const std::vector<ZipEntry>& entries)
{
    QStringList out;
    for (const auto& e : entries)
        out.append(e.name);
    return out;
}

QByteArray noise(qsizetype size, quint32 seed)
{
    // fillRange writes whole 32-bit words, so the size is rounded up to a multiple of 4 and then
    // cut back. For example, size 1001 fills 1004 bytes and keeps 1001. The fixed seed gives the
    // same bytes on every run.
    QByteArray bytes((size + 3) / 4 * 4, Qt::Uninitialized);
    QRandomGenerator(seed).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    bytes.truncate(size);
    return bytes;
}

// Repetitive JSON-like text that deflates well. i % 977 keeps the numbers short and cycling.
QByteArray pattern(qsizetype size)
{
    QByteArray bytes;
    for (int i = 0; bytes.size() < size; ++i)
        bytes += "{\"widgetX\": " + QByteArray::number(i % 977) + "}, ";
    bytes.truncate(size);
    return bytes;
}

// Sound source with a fixed list, so tests choose the danger sounds without building a channel
// tree.
class ListedSounds : public DangerSoundSource {
public:
    explicit ListedSounds(QStringList paths = {}) : m_paths(std::move(paths)) {}
    QStringList dangerSounds() const override { return m_paths; }

private:
    QStringList m_paths;
};

class Bundle : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The session for "Plant" places its files in the temporary folder. All three project
        // files are written here, so a default bundle has all three entries.
        m_session = newProjectSession(path("Plant"), ProjectRatio{});
        m_session->project->mainForm = "Main";
        m_form = std::make_shared<FormRecord>("Main");
        m_form->addWatermarkIfEmpty();
        m_session->project->forms.insert("Main", m_form);
        ASSERT_EQ(writeProjectFile(*m_session), "");
        ASSERT_EQ(writeSummaryFile(*m_session), "");
        ASSERT_EQ(writeJsonFile(m_session->channelsFilePath, Json::object({{"root", 1}})), "");
        setConsoleLogSink([this](const QString& line) { m_log << line; });
    }
    // Clears the sink, because its lambda captures this and must not be called after the fixture
    // is gone.
    void TearDown() override { setConsoleLogSink({}); }

    QString path(const QString& name) const { return m_dir.path() + "/" + name; }

    // Appends the name to the bytes so that files made with the same default bytes still differ.
    // Also creates any folders the name needs.
    QString image(const QString& name, const QByteArray& bytes = "image bytes")
    {
        const QString p = path(name);
        QDir().mkpath(folderOf(p));
        putFile(p, bytes + name.toUtf8());
        return p;
    }

    void place(const WidgetRecordPtr& widget)
    {
        // The id is the layer count before insertion, so ids follow the order of placing.
        const int id = int(m_form->widgets().size());
        widget->setId(id);
        m_form->widgets().emplace_back(std::make_shared<WidgetLayer>(id, 100.0, 100.0, widget));
    }

    void placeImage(const QString& imagePath)
    {
        auto widget = std::make_shared<ImageWidget>();
        widget->properties().set("widgetImage", imagePath);
        place(widget);
    }

    BundleOutcome create(const QStringList& sounds = {})
    {
        return ProjectBundle::createBundle(m_session.get(), ListedSounds(sounds), m_messages);
    }

    std::vector<ZipEntry> bundle() const { return readZip(bundleFilePath(*m_session)); }

    QTemporaryDir m_dir;
    std::shared_ptr<ProjectSession> m_session;
    FormRecordPtr m_form;
    RecordingSink m_messages;
    QStringList m_log;
};

const QString success = QStringLiteral("Bundle was created successfully");

// A new project yields exactly its three files, in this order, deflated and byte-equal to the
// files on disk. When unzip is installed, its -Z1 listing of names only must agree with that
// order.
TEST_F(Bundle, ASavedNewProjectGivesItsThreeFilesDeflatedInOrder)
{
    const BundleOutcome outcome = create();
    EXPECT_TRUE(outcome.written);
    EXPECT_EQ(m_messages.messages, QStringList{success});
    EXPECT_EQ(bundleFilePath(*m_session), path("Plant.bundle"));
    const auto entries = bundle();
    EXPECT_EQ(names(entries), (QStringList{"Plant.proj", "Plant.thumb", "Plant.mdb"}));
    for (const auto& entry : entries) {
        EXPECT_EQ(entry.method, Z_DEFLATED) << entry.name.toStdString();
        EXPECT_EQ(entry.bytes, fileBytes(path(entry.name))) << entry.name.toStdString();
    }
    const QString unzip = QStandardPaths::findExecutable("unzip");
    if (!unzip.isEmpty()) {
        QProcess list;
        list.start(unzip, {"-Z1", path("Plant.bundle")});
        ASSERT_TRUE(list.waitForFinished(10000));
        EXPECT_EQ(list.readAllStandardOutput(), "Plant.proj\nPlant.thumb\nPlant.mdb\n");
    }
}

// Three guards, each producing a message: a null session, a session without a project record, and
// a project without a main form. None of them may leave a bundle file behind.
TEST_F(Bundle, GuardsStopBeforeAnythingIsWritten)
{
    ProjectBundle::createBundle(nullptr, ListedSounds(), m_messages);
    ProjectSession noRecord = initProjectSession("Plant.proj");
    ProjectBundle::createBundle(&noRecord, ListedSounds(), m_messages);
    m_session->project->mainForm.reset();
    create();
    EXPECT_EQ(m_messages.messages,
              (QStringList{"Create or open existing project first!", "Create or open existing project first!",
                           "Define the main form of project first!"}));
    EXPECT_FALSE(QFileInfo::exists(path("Plant.bundle")));
}

TEST_F(Bundle, ImagesAreGatheredPerFormAndWidgetKindSkippingEntriesThatNameNoFile)
{
    // Gathered order: the form background, then widgets in layer order, then the next form.
    // Entries of "none", "" and "default" are skipped, and /i/image.png, named again by the scroll
    // widget, appears once. The pointer's /i/never.png is not in the expected list.
    m_form->properties().set("formbackgroundImage", "/i/bg.png");
    placeImage("/i/image.png");
    place(std::make_shared<LabelWidget>());
    auto gif = std::make_shared<GifWidget>();
    gif->properties().set("widgetAnimatedImage", "/i/fan.gif");
    place(gif);
    auto dynamic = std::make_shared<DynamicImageWidget>();
    dynamic->properties().set("widgetDynamicImagesList",
                              makeTextList({"/i/d1.png", "none", "", "/i/d2.png"}));
    place(dynamic);
    auto button = std::make_shared<ButtonWidget>();
    button->properties().set("widgetbackgroundImageUp", "/i/up.png");
    button->properties().set("widgetbackgroundImageDown", "default");
    place(button);
    auto pointer = std::make_shared<PopUpPointerWidget>();
    pointer->properties().remove("widgetbackgroundImageUp");
    pointer->properties().set("widgetbackgroundImageDown", "/i/never.png");
    place(pointer);
    auto navScroll = std::make_shared<NavScrollWidget>();
    navScroll->properties().set("widgetImageList", makeTextList({"", "/i/card.png", "/i/image.png"}));
    place(navScroll);
    auto back = std::make_shared<BackButtonWidget>();
    back->properties().set("widgetImage", "none");
    place(back);

    // A form never shown has no watermark in front; its first layer still counts.
    auto second = std::make_shared<FormRecord>("Second");
    // The nav button's id and the layer's id are both 1, with no watermark layer before it.
    auto nav = std::make_shared<NavButtonWidget>(1);
    nav->properties().set("widgetImage", "/i/nav.png");
    second->widgets().emplace_back(std::make_shared<WidgetLayer>(1, 10.0, 10.0, nav));
    m_session->project->forms.insert("Second", second);

    // Sounds keep their order, and the empty entry and the repeated /s/a.wav are dropped.
    const BundleFiles files = ProjectBundle::collectBundleFiles(
        *m_session->project, ListedSounds({"/s/a.wav", "", "/s/a.wav", "/s/b.mp3"}));
    EXPECT_EQ(files.images(), (QStringList{"/i/bg.png", "/i/image.png", "/i/fan.gif", "/i/d1.png",
                                           "/i/d2.png", "/i/up.png", "/i/card.png", "/i/nav.png"}));
    EXPECT_EQ(files.sounds(), (QStringList{"/s/a.wav", "/s/b.mp3"}));
}

TEST_F(Bundle, EntriesComeAsImagesThumbnailSoundsThenTheProjectFiles)
{
    // Entries are named by file name only, with folders dropped and the case of the ending kept.
    // Images come in placing order (b.png before a.jpg), then the thumbnail, sounds, and the
    // project files.
    placeImage(image("img/b.png"));
    placeImage(image("img/a.jpg"));
    m_session->project->thumbnail = image("thumb/logo.PNG");
    const QString sound = image("snd/alarm.wav");
    create({sound});
    EXPECT_EQ(m_messages.messages, QStringList{success});
    const auto entries = bundle();
    EXPECT_EQ(names(entries), (QStringList{"b.png", "a.jpg", "logo.PNG", "alarm.wav", "Plant.proj",
                                           "Plant.thumb", "Plant.mdb"}));
    EXPECT_EQ(entries[0].bytes, fileBytes(path("img/b.png")));
}

TEST_F(Bundle, MissingFilesAreReportedTogetherAndTheRestStillPacked)
{
    placeImage(image("a.png"));
    placeImage(path("missing.png"));
    placeImage(image("b.png"));
    // A missing image and a missing sound do not stop the bundle. The problems list keeps images
    // before sounds, and the console log gets the same lines.
    const BundleOutcome outcome = create({path("gone.wav"), image("s.mp3")});
    EXPECT_TRUE(outcome.written);
    EXPECT_EQ(names(bundle()),
              (QStringList{"a.png", "b.png", "s.mp3", "Plant.proj", "Plant.thumb", "Plant.mdb"}));
    const QStringList lines{"error adding to arhive image file--> " + path("missing.png") + ": no such file",
                            "error adding to arhive sound file--> " + path("gone.wav") + ": no such file"};
    EXPECT_EQ(outcome.problems, lines);
    EXPECT_EQ(m_log, lines);
    // One message in the bar: a message per file would replace the last unread.
    EXPECT_EQ(m_messages.messages, QStringList{"Bundle was created, but 2 of its files could not be added"});
}

TEST_F(Bundle, MissingProjectFilesAndThumbnailAreReportedInTheBundlesOrder)
{
    // Removing the summary and channels files leaves only Plant.proj. The three problems follow
    // entry order: thumbnail, thumb, then channels config.
    QFile::remove(summaryFilePath(*m_session));
    QFile::remove(m_session->channelsFilePath);
    m_session->project->thumbnail = path("thumb.png");
    const BundleOutcome outcome = create();
    EXPECT_EQ(names(bundle()), QStringList{"Plant.proj"});
    EXPECT_EQ(outcome.problems,
              (QStringList{"error adding to arhive thumbnail file--> " + path("thumb.png") + ": no such file",
                           "error adding to arhive thumb file--> " + path("Plant.thumb") + ": no such file",
                           "error adding to arhive channels config file--> " + path("Plant.mdb") +
                               ": no such file"}));
    EXPECT_EQ(m_messages.messages, QStringList{"Bundle was created, but 3 of its files could not be added"});
}

// Each kind of file left out, with the line the report and the console log
// get. A link is followed only to a file whose own name has the kind's ending.
TEST_F(Bundle, EveryFileLeftOutIsReportedWithWhy)
{
    // Each case below is a file that is not regular, a link to a file that is not an image, or a
    // name without an image ending. Each must be refused by name or by file type without reading
    // its contents.
    ASSERT_EQ(mkfifo(path("pipe.png").toLocal8Bit().constData(), 0600), 0);
    QDir().mkpath(path("folder.png"));
    ASSERT_TRUE(QFile::link("/dev/zero", path("zero.png")));
    ASSERT_TRUE(QFile::link("/etc/passwd", path("passwd.png")));
    ASSERT_TRUE(QFile::link(path("nowhere.png"), path("dangling.png")));
    putFile(path("notes.txt"), "text");
    ASSERT_TRUE(QFile::link(path("notes.txt"), path("notes.png")));
    image("ok.bmp");
    // A link is accepted when its target's own name has an image ending, here ok.bmp behind
    // linked.gif.
    ASSERT_TRUE(QFile::link(path("ok.bmp"), path("linked.gif")));
    image("one/same.png");
    image("two/same.png");
    putFile(path("id_rsa"), "secret");
    QFile big(path("big.png"));
    // Resizing an empty file makes it sparse, so the oversized source takes no real disk space.
    ASSERT_TRUE(big.open(QIODevice::WriteOnly) && big.resize(BundleSource::maxBytes + 1)); // sparse
    big.close();
    // This list appears word for word in the refusal text.
    const QString endings = ".bmp, .jpg, .jpeg, .png or .gif";
    const struct {
        QString path;
        QString why; // empty: packed
    } cases[] = {
        {path("missing.png"), "no such file"},
        {path("pipe.png"), "not a regular file"},
        {path("folder.png"), "not a regular file"},
        {path("zero.png"), "it links to /dev/zero, whose name does not end in " + endings},
        {path("passwd.png"), "it links to /etc/passwd, whose name does not end in " + endings},
        {path("dangling.png"), "it links to a file that does not exist"},
        {path("notes.png"), "it links to " + path("notes.txt") + ", whose name does not end in " + endings},
        {path("id_rsa"), "the name does not end in " + endings},
        {QStringLiteral("/dev/zero"), "the name does not end in " + endings},
        {path("big.png"), "the file is larger than 128 MiB"},
        {path("ok.bmp"), ""},
        {path("linked.gif"), ""},
        {path("one/same.png"), ""},
        {path("two/same.png"), "another file in the bundle is named same.png"},
    };
    QStringList expected;
    QStringList packed;
    // Cases are placed in table order, so the expected problem lines and packed names follow that
    // order too.
    for (const auto& c : cases) {
        placeImage(c.path);
        if (c.why.isEmpty())
            packed << fileNameOf(c.path);
        else
            expected << "error adding to arhive image file--> " + c.path + ": " + c.why;
    }
    // Processor time, which a busy machine does not stretch; a FIFO opened for
    // reading would hold the test until its time-out.
    const qint64 started = processorMs();
    const BundleOutcome outcome = create();
    // Processor time under 5 s shows that neither the FIFO nor /dev/zero was read from.
    EXPECT_LT(processorMs() - started, 5000) << "a FIFO or device must not be read";
    EXPECT_TRUE(outcome.written);
    EXPECT_EQ(outcome.problems, expected);
    EXPECT_EQ(m_log, expected);
    packed << "Plant.proj"
           << "Plant.thumb"
           << "Plant.mdb";
    EXPECT_EQ(names(bundle()), packed);
    EXPECT_EQ(
        m_messages.messages,
        QStringList{
            QString("Bundle was created, but %1 of its files could not be added").arg(expected.size())});
}

TEST_F(Bundle, ProjectFilesOfTheWrongKindAreLeftOut)
{
    putFile(path("secret.txt"), "top secret");
    putFile(path("id_rsa"), "secret");
    // Points the project and channels paths at files with the wrong endings. Only Plant.thumb may
    // then be packed.
    m_session->projectFilePath = path("secret.txt");
    m_session->channelsFilePath = path("id_rsa");
    // zero.png does not exist in this test, yet it is refused for its ending rather than reported
    // missing, so the ending is checked first. song.mp3.txt shows that only the final ending
    // counts.
    const BundleOutcome outcome = create({path("zero.png"), path("song.mp3.txt")});
    EXPECT_EQ(names(bundle()), (QStringList{"Plant.thumb"}));
    EXPECT_EQ(outcome.problems, (QStringList{"error adding to arhive sound file--> " + path("zero.png") +
                                                 ": the name does not end in .mp3 or .wav",
                                             "error adding to arhive sound file--> " + path("song.mp3.txt") +
                                                 ": the name does not end in .mp3 or .wav",
                                             "error adding to arhive project file--> " + path("secret.txt") +
                                                 ": the name does not end in .proj",
                                             "error adding to arhive channels config file--> " +
                                                 path("id_rsa") + ": the name does not end in .mdb"}));
    EXPECT_FALSE(m_messages.messages.contains(success));
}

// Stored blocks, deflated text, an empty file and entries astride the
// writer's 4 MiB gathering all come back whole, to the zip library and to unzip.
TEST_F(Bundle, EveryKindOfContentComesBackWholeWithItsCrc)
{
    // An empty file must still come back as a deflated entry with size 0 and a correct CRC.
    const QString empty = path("empty.gif");
    putFile(empty, {});
    // Three 1.5 MiB noise files make 4.5 MiB of incompressible data, enough to cross the 4 MiB
    // gathering the comment above names. The pattern files are text that deflates.
    const QStringList files{image("photo1.jpg", noise(1536 * 1024, 1)),
                            image("photo2.jpg", noise(1536 * 1024, 2)),
                            image("photo3.jpg", noise(1536 * 1024, 3)),
                            image("small.png", noise(3000, 4)),
                            image("plan.bmp", pattern(300000)),
                            image("packed.png", pattern(50000)),
                            empty};
    for (const QString& file : files)
        placeImage(file);
    const BundleOutcome outcome = create();
    ASSERT_TRUE(outcome.written);
    EXPECT_EQ(m_messages.messages, QStringList{success});

    QStringList expected;
    for (const QString& file : files)
        expected.append(fileNameOf(file));
    expected << "Plant.proj"
             << "Plant.thumb"
             << "Plant.mdb";
    const auto entries = bundle();
    ASSERT_EQ(names(entries), expected);
    for (const auto& entry : entries) {
        // For the three project entries, indexOf gives an index past the end of files, so value
        // falls back to the file of that name in the project folder.
        const QByteArray original = fileBytes(files.value(expected.indexOf(entry.name), path(entry.name)));
        // CRC-32 from zlib over the original bytes, the same value the central directory must
        // store.
        const auto crc =
            quint32(crc32(0, reinterpret_cast<const Bytef*>(original.constData()), uInt(original.size())));
        SCOPED_TRACE(entry.name.toStdString());
        EXPECT_EQ(entry.method, Z_DEFLATED);
        EXPECT_TRUE(entry.readWhole);
        EXPECT_EQ(entry.crc, crc);
        EXPECT_EQ(entry.size, original.size());
        EXPECT_EQ(entry.bytes, original);
    }

    const QString unzip = QStandardPaths::findExecutable("unzip");
    if (unzip.isEmpty())
        GTEST_SKIP() << "unzip is not installed";
    QProcess test;
    test.start(unzip, {"-t", path("Plant.bundle")});
    ASSERT_TRUE(test.waitForFinished(20000));
    const QByteArray report = test.readAllStandardOutput();
    EXPECT_EQ(test.exitCode(), 0) << report.toStdString();
    EXPECT_TRUE(report.contains("No errors detected")) << report.toStdString();
    // unzip -t prints one "  OK" line per entry, so the count must equal the number of entries.
    EXPECT_EQ(report.count("  OK"), expected.size()) << report.toStdString();
}

TEST(DeflatedEntry, TheLevelFollowsWhatASampleOfTheBytesSaves)
{
    const struct {
        const char* path;
        QByteArray bytes;
        int level;
    } cases[] = {
        {"photo.jpg", noise(200 * 1024, 5), 0}, // incompressible: stored blocks
        {"tone.wav", noise(1000, 6), 0},        // short: the whole of it is the sample
        {"Plant.proj", noise(300000, 7), 0},    // whatever its name
        {"packed.png", pattern(200 * 1024), 1}, // a compressed format that still shrinks
        {"Plant.proj", pattern(200 * 1024), 6}, // text is deflated well
        {"plan.bmp", QByteArray(), 6},          // nothing to sample
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Each case names the expected level: 0 (stored blocks) when a sample barely shrinks, 1
        // for a compressed format that still shrinks, and 6 for text or when there is nothing to
        // sample. The name alone never decides it, as the two Plant.proj cases show.
        EXPECT_EQ(DeflatedEntry::levelFor(c.path, c.bytes), c.level);
        const DeflatedEntry entry = DeflatedEntry::deflate(c.bytes, c.level);
        EXPECT_EQ(entry.level, c.level);
        EXPECT_EQ(entry.size, c.bytes.size());
        // Stored blocks may add only a little framing: at most 0.1% plus 16 bytes over the input.
        if (c.level == 0) {
            EXPECT_LT(entry.deflated.size(), c.bytes.size() + c.bytes.size() / 1000 + 16);
        }
        if (c.level == 6) {
            // The repeated pattern must shrink to under a quarter of its size, plus 16 bytes.
            EXPECT_LT(entry.deflated.size(), c.bytes.size() / 4 + 16);
        }
    }
}

TEST_F(Bundle, ASourceAboveTheSizeCapIsRefused)
{
    putFile(path("ten.png"), "0123456789");
    // The cap includes its limit: 10 bytes pass a cap of 10 and fail a cap of 9, and the error
    // mentions "larger".
    EXPECT_TRUE(BundleSource::read(path("ten.png"), BundleSource::imageExtensions(), 10).ok());
    const auto refused = BundleSource::read(path("ten.png"), BundleSource::imageExtensions(), 9);
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().contains("larger"));
}

TEST_F(Bundle, TwoFilesWithOneNameKeepTheFirstAndReportTheSecond)
{
    // Different contents mark which logo.png was kept, and the first one placed wins.
    const QString first = image("a/logo.png", "first");
    const QString second = image("b/logo.png", "second");
    placeImage(first);
    placeImage(second);
    const BundleOutcome outcome = create();
    const auto entries = bundle();
    EXPECT_EQ(names(entries), (QStringList{"logo.png", "Plant.proj", "Plant.thumb", "Plant.mdb"}));
    EXPECT_EQ(entries[0].bytes, fileBytes(first));
    ASSERT_EQ(outcome.problems.size(), 1);
    EXPECT_TRUE(outcome.problems[0].contains("--> " + second + ": "));
    EXPECT_EQ(m_messages.messages, QStringList{"Bundle was created, but 1 of its files could not be added"});
}

TEST_F(Bundle, TheSameFileNamedTwiceIsPackedOnceWithoutComplaint)
{
    const QString logo = image("logo.png");
    m_form->properties().set("formbackgroundImage", logo);
    m_session->project->thumbnail = logo;
    // The same file reached as the background, the thumbnail and a "/./" path is packed once
    // without a problem line, so paths are compared after resolving.
    placeImage(m_dir.path() + "/./logo.png");
    create();
    EXPECT_EQ(names(bundle()), (QStringList{"logo.png", "Plant.proj", "Plant.thumb", "Plant.mdb"}));
    EXPECT_EQ(m_messages.messages, QStringList{success});
}

TEST_F(Bundle, TheBundleIsNamedAfterTheProjectFileCutAtItsFirstPoint)
{
    // With "Plant.old.proj", the thumb entry keeps everything before the last ending
    // ("Plant.old.thumb"). The bundle name is cut at the first point ("Plant.bundle"). The .proj
    // entry keeps its own path's name.
    m_session->projectFileName = "Plant.old.proj";
    m_session->project->projectName = "Plant.old.proj";
    ASSERT_EQ(writeSummaryFile(*m_session), "");
    create();
    EXPECT_EQ(names(bundle()), (QStringList{"Plant.proj", "Plant.old.thumb", "Plant.mdb"}));
    EXPECT_TRUE(QFileInfo(path("Plant.bundle")).isFile());
}

TEST_F(Bundle, AFailedBundleWriteIsReportedAndLeavesTheOldBundleWhole)
{
    // A first, good bundle gives the bytes that must survive the failed write.
    create();
    const QByteArray old = fileBytes(path("Plant.bundle"));
    ASSERT_FALSE(old.isEmpty());
    QByteArray big;
    // Varied digit runs, so the image stays large after deflate and the new bundle passes the
    // 8192-byte limit set in the child.
    for (int i = 0; i < 20000; ++i)
        big += QByteArray::number(i * 7919 % 100003);
    placeImage(image("big.png", big));
    const pid_t pid = fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{8192, 8192};
        setrlimit(RLIMIT_FSIZE, &limit);
        RecordingSink sink;
        const BundleOutcome outcome = ProjectBundle::createBundle(m_session.get(), ListedSounds(), sink);
        const bool reported = !sink.messages.isEmpty() &&
                              sink.messages.last().contains(path("Plant.bundle")) &&
                              !sink.messages.contains(success);
        // The child passes only if the outcome is not written, its last message names the bundle
        // path, and no success message was sent.
        _exit(!outcome.written && reported ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The parent checks that the old bundle is still intact, byte for byte.
    EXPECT_EQ(fileBytes(path("Plant.bundle")), old);

    // A project folder that does not exist must fail with a single message naming the full bundle
    // path.
    m_session->projectDir = path("no/such/folder/");
    m_messages.messages.clear();
    const BundleOutcome outcome = create();
    EXPECT_FALSE(outcome.written);
    ASSERT_EQ(m_messages.messages.size(), 1);
    EXPECT_TRUE(m_messages.messages[0].contains(path("no/such/folder/Plant.bundle")));
}

// Tree node helper: every node it makes gets id 1.
ChannelTreeNodePtr node(NodeType type, ChannelTreeNodeList children)
{
    auto n = std::make_shared<ChannelTreeNode>();
    n->nodeType = type;
    n->id = 1;
    n->children = std::move(children);
    return n;
}

// Leaf helper that sets the danger sound on its channel record before attaching the record.
ChannelTreeNodePtr channel(NodeType type, ChannelRecordPtr record, const QString& sound)
{
    auto n = std::make_shared<ChannelTreeNode>();
    n->nodeType = type;
    record->dangerSound = sound;
    n->channel = std::move(record);
    return n;
}

TEST_F(Bundle, DangerSoundsComeFromTheChannelTreeDepthFirst)
{
    const auto root =
        node(NodeType::Root,
             {node(NodeType::Constants,
                   {channel(NodeType::ConstantChannel, std::make_shared<ConstantChannel>(), "/c.wav")}),
              node(NodeType::Connection,
                   {node(NodeType::FolderInConnection,
                         {channel(NodeType::ModbusChannel, std::make_shared<ModbusChannel>(), "/deep.mp3")}),
                    channel(NodeType::ModbusChannel, std::make_shared<ModbusChannel>(), "/flat.wav")}),
              node(NodeType::VirtualChannels,
                   {channel(NodeType::VirtualChannel, std::make_shared<VirtualChannel>(), "/virtual.wav")})});
    // The connection's folder is visited before its sibling channel, and the constant channel's
    // /c.wav is not in the expected result. A null root gives an empty list.
    EXPECT_EQ(ChannelTreeDangerSounds(root).dangerSounds(),
              (QStringList{"/deep.mp3", "/flat.wav", "/virtual.wav"}));
    EXPECT_TRUE(ChannelTreeDangerSounds(nullptr).dangerSounds().isEmpty());
}

} // namespace
