/*
 * Checks that the streaming JsonWriter and the fast reader give the same results as the document
 * path. Records are written both through writeJson and through toJson plus encodeJson, and the
 * bytes, console lines and errors must match. Files are read both by parseProjectBytes and by
 * decodeJson plus parseProjectJson, and each read project is written again so that the two reads
 * can be compared as bytes. The inputs are seeded random projects, large generated projects
 * handled on 0, 1 or 3 threads, damaged bytes and hand-made edge files. Each fixture installs a
 * console log sink in SetUp and clears it in TearDown.
 */
#include "randomproject.h"

#include "project/projectfiles.h"

#include "model/consolelog.h"
#include "support/damagedbytes.h"
#include "support/generatedforms.h"

#include <gtest/gtest.h>

namespace {

// Gives a project named "Large.proj" with its forms filled by addGeneratedForms; the parallel
// tests require its written form to exceed 256 KiB.
ProjectRecord largeProject(int forms, int widgetsPerForm)
{
    ProjectRecord record = initProjectRecord("Large.proj");
    addGeneratedForms(record, forms, widgetsPerForm);
    return record;
}

// Writes with the writer's default thread count and unwraps the finished bytes directly.
QByteArray written(const ProjectRecord& record)
{
    JsonWriter writer;
    record.writeJson(writer);
    return *writer.finish();
}

} // namespace

// The streaming writer against the document writer it replaces: the same
// records must give the same bytes.
namespace {

// Catches every console line in log while a test runs, so that the lines one writer emits can be
// compared with the other's.
class ProjectJsonDifferential : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda captures this; TearDown replaces the sink so that it never outlives the
        // fixture.
        setConsoleLogSink([this](const QString& line) { log << line; });
    }
    void TearDown() override { setConsoleLogSink({}); }

    // A threads value of 0 is the default; the tests expect 0, 1 and 3 to give identical outcomes
    // and use 1 as the reference.
    static Result<QByteArray> streamed(const ProjectRecord& record, int threads = 0)
    {
        JsonWriter writer;
        record.writeJson(writer, threads);
        return writer.finish();
    }

    QStringList log;
};

TEST_F(ProjectJsonDifferential, RandomProjectsAreWrittenAsTheDocumentWriterWritesThem)
{
    // Sixty fixed seeds: seed % 4 gives 1 to 4 forms and (seed % 9) * 3 gives 0 to 24 widgets; for
    // example, seed 7 gives 4 forms of 21 widgets.
    for (unsigned seed = 1; seed <= 60; ++seed) {
        RandomProject random(seed);
        const ProjectRecord record = random.project(1 + int(seed % 4), int(seed % 9) * 3);
        // The log is cleared before each writer, so referenceLog holds only the document writer's
        // lines and log holds only the streaming writer's.
        log.clear();
        const auto reference = encodeJson(record.toJson());
        const QStringList referenceLog = log;
        log.clear();
        const auto bytes = streamed(record);
        // Both results are checked before they are dereferenced, and the error text is printed on
        // failure.
        ASSERT_TRUE(reference.ok()) << reference.error().toStdString();
        ASSERT_TRUE(bytes.ok()) << bytes.error().toStdString();
        ASSERT_EQ(*bytes, *reference) << "seed " << seed;
        EXPECT_EQ(log, referenceLog) << "seed " << seed;
    }
}

// Large projects have their forms written side by side, and joined as one
// writer writes them: the same bytes, the same lines, the same failure.
TEST_F(ProjectJsonDifferential, LargeProjectsAreWrittenOnManyThreadsAsOnOne)
{
    // Holds one generated project and four random ones of 24 forms by 40 widgets. Random lists may
    // hold infinity, which gives the logged or failing case.
    std::vector<ProjectRecord> records{largeProject(30, 40)};
    for (unsigned seed = 1; seed <= 4; ++seed) // numbers that are not finite, written as null and told
        records.push_back(RandomProject(seed).project(24, 40));
    int logged = 0;
    for (const ProjectRecord& record : records) {
        // Packs the bytes (empty on failure), the error (empty on success) and the captured lines
        // into one tuple, so that a single EXPECT_EQ compares all three.
        const auto outcome = [&](const std::function<Result<QByteArray>()>& write) {
            log.clear();
            const auto bytes = write();
            return std::tuple(bytes.ok() ? *bytes : QByteArray(), bytes.ok() ? QString() : bytes.error(), log);
        };
        const auto oneThread = outcome([&] { return streamed(record, 1); });
        // Rules out an empty comparison: at least one of the bytes or the error text must be
        // non-empty.
        ASSERT_GT(std::get<0>(oneThread).size() + std::get<1>(oneThread).size(), 0);
        EXPECT_EQ(outcome([&] { return streamed(record, 0); }), oneThread);
        EXPECT_EQ(outcome([&] { return streamed(record, 3); }), oneThread);
        EXPECT_EQ(outcome([&] { return encodeJson(record.toJson()); }), oneThread);
        // Counts records whose write logged something; the check after the loop needs at least
        // one, so the log comparison is not empty for every record.
        logged += !std::get<2>(oneThread).isEmpty();
    }
    EXPECT_GT(logged, 0);
    // 256 << 10 is 262144 bytes. The failure message ties parallel writing to a size of that
    // order, so the generated project must exceed it.
    EXPECT_GT(written(records[0]).size(), 256 << 10) << "too small to be written in parallel";
}

TEST_F(ProjectJsonDifferential, EmptyContainersAndAnEmptyProject)
{
    // A project with an empty name and no forms is the first case.
    ProjectRecord record = initProjectRecord("");
    EXPECT_EQ(*streamed(record), *encodeJson(record.toJson()));
    auto form = std::make_shared<FormRecord>("Empty");
    auto label = createWidgetRecord(WidgetType::labelWidget, 1);
    // Every default property is removed, leaving only an empty list and an empty map to write.
    label->properties().clear();
    label->properties().set("widgetDynamicTextList", makeList());
    label->properties().set("widgetPagesList", std::make_shared<PropertyMap>());
    form->widgets().emplace_back(std::make_shared<WidgetLayer>(1, 1.0, 1.0, label));
    // A layer with a null child; both writers must treat it alike.
    form->widgets().emplace_back(std::make_shared<WidgetLayer>(2, 1.0, 1.0, nullptr));
    record.forms.insert("Empty", form);
    // A form with no widgets at all.
    record.forms.insert("Still empty", std::make_shared<FormRecord>("Still empty"));
    EXPECT_EQ(*streamed(record), *encodeJson(record.toJson()));
}

TEST_F(ProjectJsonDifferential, KeysThatUtf8MakesOneAreWrittenOnce)
{
    // Lone surrogates all become "?": two map keys, or two form names, then
    // meet in one member, as the document writer keeps them.
    ProjectRecord record = initProjectRecord("P");
    // a and b differ only in a lone high surrogate versus a lone low surrogate, so they are
    // distinct QStrings that, per the comment above, encode to the same bytes.
    const QString a = QStringLiteral("x") + QChar(0xD800), b = QStringLiteral("x") + QChar(0xDC01);
    auto map = std::make_shared<PropertyMap>();
    // Two map keys that collide after encoding; the writers must agree on which single member
    // remains and where it stands.
    map->set(a, 1);
    map->set(b, 2);
    auto form = std::make_shared<FormRecord>(a);
    auto label = createWidgetRecord(WidgetType::labelWidget, 1);
    label->properties().set("widgetPagesList", map);
    form->widgets().emplace_back(std::make_shared<WidgetLayer>(1, 1.0, 1.0, label));
    // The same collision among form names, as members of the forms object.
    record.forms.insert(a, form);
    record.forms.insert(b, std::make_shared<FormRecord>(b));
    EXPECT_EQ(*streamed(record), *encodeJson(record.toJson()));
}

TEST_F(ProjectJsonDifferential, WholeNumbersTakeTheShortFormTheReferenceGives)
{
    JsonWriter writer;
    writer.beginArray();
    Json reference = Json::array();
    // Steps of 7919 from -(2^24)-3 up to 2^24+3, about 4,200 whole values. Each value goes both
    // into the streaming writer and into the reference array.
    for (qint64 i = -(qint64(1) << 24) - 3; i <= (qint64(1) << 24) + 3; i += 7919) {
        writer.real(double(i));
        reference.push_back(double(i));
    }
    // Signed zeros, the values around 2^24, a fraction and a very large magnitude, written
    // alongside the stepped values.
    for (double d : {-0.0, 0.0, 16777215.0, 16777216.0, 16777217.0, -16777216.0, 0.5, 1e300})
        writer.real(d), reference.push_back(d);
    writer.endArray();
    // The short form of each number must match the reference byte for byte.
    EXPECT_EQ(*writer.finish(), *encodeJson(reference));
}

TEST_F(ProjectJsonDifferential, NumbersThatAreNotFiniteFailAsBefore)
{
    JsonWriter writer;
    writer.beginArray();
    writer.real(std::numeric_limits<double>::infinity());
    writer.endArray();
    const auto bytes = writer.finish();
    ASSERT_FALSE(bytes.ok());
    // The streaming writer's error for infinity must equal the text encodeJson gives for an array
    // holding NaN.
    EXPECT_EQ(bytes.error(), encodeJson(Json::array({std::nan("")})).error());
}

} // namespace

// The fast reader against the document reader: the same records from the
// same bytes, or the same refusal in the same words.
namespace {

// Everything a read leaves behind, compared as a whole so that one assertion covers records,
// refusal, lines and images.
struct ReadOutcome {
    QString error;
    // Encoded through encodeJson(toJson()), so reads from both readers compare as bytes.
    QByteArray records; // the read project written again
    QStringList log;
    // Messages of the unreadable images in the order the reader reported them; the parallel test
    // relies on that order.
    QStringList unreadable;
};

// All four fields must match; gtest's EXPECT_EQ on ReadOutcome uses this.
bool operator==(const ReadOutcome& a, const ReadOutcome& b)
{
    return a.error == b.error && a.records == b.records && a.log == b.log && a.unreadable == b.unreadable;
}

// gtest calls this to print a failing outcome. The records are cut to 300 bytes and the log lines
// are only counted, to keep the failure output short.
void PrintTo(const ReadOutcome& o, std::ostream* os)
{
    *os << "error: " << o.error.toStdString() << "\nrecords: " << o.records.left(300).toStdString()
        << "\nlog lines: " << o.log.size();
}

// Sends console lines into the local outcome while read runs. The context names the source
// "Plant.proj" and carries the thread count. Exactly one of error or records is filled.
template <class Read> ReadOutcome outcomeOf(Read read, int threads = 0)
{
    ReadOutcome outcome;
    setConsoleLogSink([&](const QString& line) { outcome.log << line; });
    QList<UnreadableImage> unreadable;
    FormReadContext context{"Plant.proj"};
    context.readThreads = threads;
    const Result<ProjectRecord> record = read(context, &unreadable);
    // The previous sink captured outcome by reference, and outcome is returned by value; a
    // discarding sink is installed so that later lines never reach a dead local.
    setConsoleLogSink([](const QString&) {});
    if (record)
        outcome.records = *encodeJson(record->toJson());
    else
        outcome.error = record.error();
    for (const auto& image : unreadable)
        outcome.unreadable << image.message;
    return outcome;
}

// The fast path parses the raw bytes directly, with the thread count passed through the context.
ReadOutcome fastRead(const QByteArray& bytes, int threads = 0)
{
    return outcomeOf(
        [&](const FormReadContext& c, QList<UnreadableImage>* u) { return parseProjectBytes(bytes, c, u); },
        threads);
}

// Decoding failures get the source name and ": " in front, which lets a refusal by the document
// path be compared word for word with the fast reader's.
ReadOutcome documentRead(const QByteArray& bytes)
{
    return outcomeOf([&](const FormReadContext& c, QList<UnreadableImage>* u) {
        const auto json = decodeJson(bytes);
        if (!json)
            return Result<ProjectRecord>::failure(c.sourceName + ": " + json.error());
        return parseProjectJson(*json, c, u);
    });
}

// Discards console lines by default; outcomeOf installs its own sink for the span of each read.
class ProjectReadDifferential : public ::testing::Test {
protected:
    void SetUp() override
    {
        setConsoleLogSink([](const QString&) {});
    }
    void TearDown() override { setConsoleLogSink({}); }
};

TEST_F(ProjectReadDifferential, RandomProjectsReadAsTheDocumentReaderReadsThem)
{
    // Counts reads that succeed, so that the comparison is not only between two refusals.
    int read = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        RandomProject random(seed);
        // seed % 3 gives 1 to 3 forms and (seed % 7) * 3 gives 0 to 18 widgets.
        const ProjectRecord record = random.project(1 + int(seed % 3), int(seed % 7) * 3);
        JsonWriter writer;
        record.writeJson(writer);
        const QByteArray bytes = *writer.finish();
        const ReadOutcome fast = fastRead(bytes);
        ASSERT_EQ(fast, documentRead(bytes)) << "seed " << seed;
        read += fast.error.isEmpty();
    }
    // Requires more than 10 of the 40 seeds to read successfully.
    EXPECT_GT(read, 10); // many are read, the rest refused alike
}

// Large files have their forms read side by side: the outcome, the order of
// the lines and images included, is the one of a read on one thread, and a
// form that fails stops the read where one thread would have stopped.
TEST_F(ProjectReadDifferential, LargeProjectsReadOnManyThreadsAsOnOne)
{
    const QByteArray bytes = written(largeProject(30, 40));
    ASSERT_GT(bytes.size(), 256 << 10) << "too small to be read in parallel";
    QByteArray broken = bytes; // a form halfway fails
    // Each of the 15 passes finds the next "\"FormType." after the previous match, so at ends on
    // the 15th match, or on -1 if there are fewer.
    qsizetype at = -1;
    for (int form = 0; form <= 14; ++form)
        at = broken.indexOf("\"FormType.", at + 1);
    ASSERT_GE(at, 0);
    // The quote plus "FormType." is 10 bytes, so "x" lands right after the dot and spoils that
    // form's type name. The test expects the error to name "Form 14".
    broken.insert(at + 10, "x");
    std::vector<QByteArray> files{bytes, broken};
    for (unsigned seed = 1; seed <= 4; ++seed) // mostly refused, at any form
        files.push_back(written(RandomProject(seed).project(24, 40)));
    for (const QByteArray& file : files) {
        // One thread is the reference; 0 and 3 threads and the document reader must give the same
        // error, records, line order and image order.
        const ReadOutcome oneThread = fastRead(file, 1);
        EXPECT_EQ(fastRead(file, 0), oneThread);
        EXPECT_EQ(fastRead(file, 3), oneThread);
        EXPECT_EQ(documentRead(file), oneThread);
    }
    // The whole file must read, with some unreadable images. The broken file must log some lines
    // but fewer than the whole file, so the read stopped partway, not at once.
    const ReadOutcome whole = fastRead(bytes), halfway = fastRead(broken);
    EXPECT_TRUE(whole.error.isEmpty()) << whole.error.toStdString();
    EXPECT_FALSE(whole.unreadable.isEmpty());
    EXPECT_GT(whole.log.size(), halfway.log.size());
    EXPECT_FALSE(halfway.log.isEmpty());
    EXPECT_TRUE(halfway.error.contains("\"Form 14\"")) << halfway.error.toStdString();
    EXPECT_TRUE(halfway.error.contains("names no form type")) << halfway.error.toStdString();
}

TEST_F(ProjectReadDifferential, MutatedFilesAreReadOrRefusedAlike)
{
    RandomProject random(7);
    ProjectRecord record = random.project(2, 6);
    JsonWriter writer;
    record.writeJson(writer);
    const QByteArray seed = *writer.finish();
    // A fixed seed of 99, so the 400 mutations are the same on every run.
    std::mt19937 pick(99);
    int read = 0;
    for (int i = 0; i < 400; ++i) {
        // Each case applies 1 to 3 damages to the same source bytes.
        const QByteArray bytes = damagedBytes(seed, pick, 1 + int(pick() % 3));
        const ReadOutcome fast = fastRead(bytes);
        ASSERT_EQ(fast, documentRead(bytes)) << "mutation " << i;
        read += fast.error.isEmpty();
    }
    // At least one damaged file must still read, so success is compared too and not only refusal.
    EXPECT_GT(read, 0); // some mutations keep a readable file
}

TEST_F(ProjectReadDifferential, FilesThatTheTwoDecodersTakeDifferently)
{
    // FORMS, WIDGETS and PROPS are placeholders filled in by with.
    const QByteArray project =
        R"x({"projectName": "P", "toKeepJournal": false, "projectRatio": {"isDesktop": true,
        "isPortrait": false, "sideA": 1, "sideB": 2, "desktopLandscapeW": 3, "desktopLandscapeH": 4,
        "desktopPortraitW": 5, "desktopPortraitH": 6}, "forms": FORMS})x";
    const QByteArray form = R"x({"formType": "FormType.only", "formProperties": {"formBackgroundColor":
        "0xff000000", "formbackgroundImageFitTo": "BoxFit.fill"}, "formWidgets": [WIDGETS]})x";
    // PROPS follows widgetLeft with no comma, so each props text starts with ", ".
    const QByteArray label =
        R"x({"child": {"widgetType": "WidgetType.labelWidget", "properties": {"widgetId": 1,
        "widgetHeight": 1.0, "widgetWidth": 1.0, "widgetTop": 0.0, "widgetLeft": 0.0 PROPS}}})x";
    // A null forms or widgets argument (from {}) selects the default: one form "Main" holding the
    // label. props is always substituted, even when empty.
    const auto with = [&](const QByteArray& forms, const QByteArray& widgets, const QByteArray& props) {
        QByteArray f = form;
        QByteArray l = label;
        l.replace("PROPS", props);
        f.replace("WIDGETS", widgets.isNull() ? l : widgets);
        QByteArray p = project;
        return p.replace("FORMS", forms.isNull() ? "{\"Main\": " + f + "}" : forms);
    };
    // Seventy extra members, key0 to key69, holding their own index as value.
    QByteArray manyMembers;
    for (int i = 0; i < 70; ++i)
        manyMembers += ", \"key" + QByteArray::number(i) + "\": " + QByteArray::number(i);
    const QByteArray cases[] = {
        with({}, {}, ""),
        // A repeated key: one member at its first place with its last value.
        with({}, {}, R"x(, "widgetText": "a", "widgetFontSize": 1, "widgetText": "b")x"),
        with({}, {}, R"x(, "widgetFontColor": "Color(bad", "widgetFontColor": "Color(0xff000000)")x"),
        with({}, {}, R"x(, "widgetId": 2, "widgetId": "x")x"),
        with({}, {}, R"x(, "widgetRanges": {"a": 1, "a": [2]})x"),
        with("{\"A\": 1, \"A\": {}}", {}, ""),
        QByteArray(R"x({"projectName": "P", "projectName": 2})x"),
        // Numbers at and past the edges of 64 bits, negative zero, huge exponents.
        with({}, {}, R"x(, "widgetValue": 18446744073709551615)x"),
        with({}, {}, R"x(, "widgetValue": 18446744073709551616)x"),
        with({}, {}, R"x(, "widgetValue": 9223372036854775808)x"),
        with({}, {}, R"x(, "widgetValue": -9223372036854775809)x"),
        with({}, {}, R"x(, "widgetValue": -0, "widgetMinValue": -0.0)x"),
        with({}, {}, R"x(, "widgetValue": 1e400)x"),
        with({}, {}, R"x(, "widgetValue": 1e-400)x"),
        with({}, {}, R"x(, "widgetValue": 123456789012345678901234567890)x"),
        // Escapes, a byte-order mark, what may follow the document.
        with({}, {}, R"x(, "widgetText": "\ud83d\ude00 \u0000 \ud800")x"),
        with({}, {}, R"x(, "widgetText": "\ud83d\ude00 \u0000")x"),
        "\xEF\xBB\xBF" + with({}, {}, ""),
        with({}, {}, "") + QByteArray("\0", 1),
        with({}, {}, "") + " x",
        with({}, {}, R"x(, "widgetText": "\xED\xA0\x80")x"),
        QByteArray(""),
        QByteArray("[]"),
        // Deep nesting.
        with({}, {}, ", \"widgetRanges\": " + QByteArray(70, '[') + QByteArray(70, ']')),
        with({}, {}, ", \"widgetRanges\": " + QByteArray(2000, '[') + QByteArray(2000, ']')),
        // Keys this program never writes, more members than a widget has, no id.
        with({}, {}, R"x(, "ownKey": "Color(0xff000000)", "widgetText": "a")x"),
        with({}, {}, manyMembers),
        with({}, {}, "").replace("\"widgetId\": 1,", ""),
    };
    // Each case only requires the two readers to agree, whether they read or refuse.
    for (const QByteArray& bytes : cases)
        EXPECT_EQ(fastRead(bytes), documentRead(bytes)) << bytes.left(200).toStdString();
    // The plain template must read without error, or the other cases would be compared as refusals
    // only.
    EXPECT_TRUE(fastRead(cases[0]).error.isEmpty()) << fastRead(cases[0]).error.toStdString();
}

// Every enumeration text, as a user may type it into a text, stays that text
// after a save and an open; under the keys that hold an enumeration its own
// texts are still its values. Both readers agree, and the project read is
// written again byte for byte.
TEST_F(ProjectReadDifferential, EnumerationTextsAreValuesOnlyUnderTheirEnumerationsKeys)
{
    // Records where a value was placed and what must be read back from there.
    struct Expected {
        QString form;
        int id;
        QString key;
        PropertyValue value;
    };
    std::vector<Expected> expected;
    ProjectRecord record = initProjectRecord("Plant.proj");
    // Creates each form on first use, with a watermark. A new widget's id is one more than the
    // form's current layer count.
    const auto place = [&](const QString& formName, WidgetType kind, const QString& key,
                           const PropertyValue& value) {
        FormRecordPtr form = record.forms.find(formName);
        if (!form) {
            form = std::make_shared<FormRecord>(formName);
            form->addWatermarkIfEmpty();
            record.forms.insert(formName, form);
        }
        const int id = int(form->layers().size()) + 1;
        auto widget = createWidgetRecord(kind, id, "line");
        widget->properties().set(key, value);
        // The layer's geometry comes from the widget's own default properties, so the layer and
        // its child agree.
        const auto at = [&](const char* side) { return *widget->property(side).toDouble(); };
        form->widgets().emplace_back(std::make_shared<WidgetLayer>(
            id, at("widgetHeight"), at("widgetWidth"), widget, at("widgetTop"), at("widgetLeft")));
        expected.push_back({formName, id, key, value});
    };
    // Text keys of several kinds, each given every enumeration's every text.
    const std::pair<WidgetType, const char*> textKeys[] = {
        {WidgetType::labelWidget, "widgetText"},
        {WidgetType::editableTextWidget, "widgetPrefix"},
        {WidgetType::buttonWidget, "widgetTextUp"},
        {WidgetType::imageWidget, "widgetTextOverImage"},
        {WidgetType::cartesianChartWidget, "widgetTitle"},
        {WidgetType::objectTableWidget, "widgetCornerText"},
        {WidgetType::labelWidget, "widgetName"},
    };
    // Every text of every enumeration type, as plain text, under seven text keys of different
    // widget kinds.
    for (EnumType type : allEnumTypes)
        for (int v = 0; v < int(enumValueNames(type).size()); ++v)
            for (const auto& [kind, key] : textKeys)
                place("Texts", kind, key, enumText({type, v}));
    // The enumeration keys of every kind's defaults, each with every value of
    // its enumeration, and once with another enumeration's text.
    for (const PlaceableKind& placeable : placeableKinds()) {
        // Uses each placeable kind's defaults to find which keys hold an enumeration.
        const auto defaults = createWidgetRecord(placeable.kind, 1, placeable.chartType);
        for (const auto& [key, value] : defaults->properties()) {
            // Only keys whose default value is an EnumValue are exercised.
            const EnumValue* e = value.get<EnumValue>();
            if (!e)
                continue;
            for (int v = 0; v < int(enumValueNames(e->type).size()); ++v)
                place("Values", placeable.kind, key, EnumValue{e->type, v});
            // A text of a different enumeration: InputType, or ImageFitMode when the key itself is
            // InputType. It must be read back as text, not as a value.
            const EnumType other =
                e->type == EnumType::InputType ? EnumType::ImageFitMode : EnumType::InputType;
            place("Values", placeable.kind, key, enumText({other, 0}));
        }
    }
    // Requires more than 300 placements, so that the enumeration loops actually placed values.
    ASSERT_GT(expected.size(), 300u);

    JsonWriter writer;
    record.writeJson(writer);
    const QByteArray bytes = *writer.finish();
    // The document path without a context, as parseProjectBytes is called here too.
    const auto viaDocument = [&] {
        const auto json = decodeJson(bytes);
        return json ? parseProjectJson(*json) : Result<ProjectRecord>::failure(json.error());
    };
    // The same checks are run on both readers' results.
    for (const Result<ProjectRecord>& read : {parseProjectBytes(bytes), viaDocument()}) {
        ASSERT_TRUE(read.ok()) << read.error().toStdString();
        for (const Expected& e : expected) {
            const FormRecordPtr form = read->forms.find(e.form);
            ASSERT_TRUE(form);
            const auto layer = form->findLayer(e.id);
            ASSERT_TRUE(layer) << e.id;
            // A text must come back as that text and an EnumValue as that value, under exactly the
            // key where it was placed.
            EXPECT_EQ(layer->child()->property(e.key), e.value)
                << e.key.toStdString() << " = " << textForm(e.value).toStdString();
        }
        JsonWriter again;
        read->writeJson(again);
        // Writing the read project must reproduce the original bytes exactly.
        EXPECT_EQ(*again.finish(), bytes);
    }
}

} // namespace
