/*
 * Feeds the form reader damaged copies of the all-kinds fixture in three ways: cut at many
 * lengths, bytes edited by damagedBytes, and the decoded tree edited at random JSON pointers.
 * Every candidate ends in readAndCheck, which accepts a failure whose message starts with the file
 * and form prefix, or a form that has a watermark and encodes again. Console output is silenced in
 * SetUp and the sink is reset in TearDown. The generator starts from a fixed seed, so every run
 * draws the same random stream and the counts checked in MutatedStructure stay the same from run
 * to run.
 */
#include "model/consolelog.h"
#include "model/formreader.h"

#include "support/damagedbytes.h"

#include <QFile>

#include <gtest/gtest.h>

#include <random>

// Truncated and mutated form JSON must give a form or an error, never a crash;
// a form that reads must also write.
namespace {

// The file name that every read error must begin with, as readAndCheck checks.
const FormReadContext context{"Plant.proj"};

QByteArray seedBytes()
{
    // HMI_TEST_DATA is pasted in as a string literal, so the fixture's path is fixed when the test
    // is built.
    QFile file(QStringLiteral(HMI_TEST_DATA "/model/form_all_kinds.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

class FormFuzz : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Thousands of failing reads would otherwise each print their console lines.
        setConsoleLogSink([](const QString&) {});
        seed = seedBytes();
        // Every case derives its input from the seed, so an unreadable fixture stops the test
        // here.
        ASSERT_FALSE(seed.isEmpty());
    }
    void TearDown() override { setConsoleLogSink({}); }

    // Returns whether the form was read.
    bool readAndCheck(const Json& json)
    {
        // The form name is always "Main", so a refusal's prefix can be checked exactly.
        const auto read = readFormJson("Main", json, context);
        if (!read.ok()) {
            // Whatever the damage, a refusal still names the file and the form.
            EXPECT_TRUE(read.error().startsWith("Plant.proj: form \"Main\": ")) << read.error().toStdString();
            return false;
        }
        // A form that reads holds a watermark even when the input had none, and must encode back
        // to bytes.
        EXPECT_TRUE(read->form->watermark());
        EXPECT_TRUE(encodeJson(read->form->toJson()).ok());
        return true;
    }

    bool readBytes(const QByteArray& bytes)
    {
        const auto json = decodeJson(bytes);
        // Bytes that do not decode as JSON count as not read and never reach the form reader.
        return json.ok() && readAndCheck(*json);
    }

    QByteArray seed;
    std::mt19937 random{20240611};
};

TEST_F(FormFuzz, TruncatedBytes)
{
    int read = 0;
    // For a 30,000-byte seed the step is 20, giving about 1500 prefixes; a seed under 1500 bytes
    // has every length tried.
    const qsizetype step = std::max<qsizetype>(1, seed.size() / 1500);
    for (qsizetype length = 0; length < seed.size(); length += step)
        read += readBytes(seed.left(length));
    EXPECT_EQ(read, 0); // a cut form is never whole JSON
    // The whole seed must read, so the zero count above comes from the cutting and not from a
    // broken fixture.
    EXPECT_TRUE(readBytes(seed));
}

TEST_F(FormFuzz, MutatedBytes)
{
    for (int i = 0; i < 1500; ++i) {
        // random() % 4 gives 0 to 3, so each input gets one to four edits.
        const int edits = 1 + int(random() % 4);
        const QByteArray bytes = damagedBytes(seed, random, edits);
        readBytes(bytes);
    }
}

// Records a pointer to every value of the tree, the root included, depth first, so a mutation can
// land on any node.
void collectPointers(const Json& json, const Json::json_pointer& at, std::vector<Json::json_pointer>& out)
{
    out.push_back(at);
    if (json.is_object())
        for (const auto& [key, value] : json.items())
            collectPointers(value, at / key, out);
    else if (json.is_array())
        for (size_t i = 0; i < json.size(); ++i)
            collectPointers(json[i], at / i, out);
}

Json nested(int depth)
{
    // nested(2) gives [[1]]; the replacement table uses 80 levels.
    Json json = 1;
    for (int i = 0; i < depth; ++i)
        json = Json::array({json});
    return json;
}

Json replacement(std::mt19937& random)
{
    // Values sit at the borders of kinds: integers at the edges of the 64-bit ranges, texts shaped
    // like stored colours, enumerations, images and fits (some whole, some cut short or unknown),
    // paths to a device and to the root folder, and empty, mixed and nested containers.
    static const Json values[] = {
        nullptr,
        true,
        false,
        0,
        -1,
        1.5,
        18446744073709551615ull,
        -9223372036854775807ll - 1,
        2147483648ll,
        1e308,
        "",
        "none",
        "Color(",
        "Color(0xff",
        "Color(0xffffffffff)",
        "ColorSwatch(primary value: Color(0xzz))",
        "MaterialColor",
        "MemoryImage(3 bytes)",
        "BoxFit.",
        "BoxFit.none",
        "InputType.text",
        "LegendPosition.bogus",
        "FormType.popUp",
        "FormType.",
        "WidgetType.labelWidget",
        "WidgetType.cartesianChartWidget",
        "WidgetType.watermarkWidget",
        "/dev/zero",
        "/",
        Json::array(),
        Json::object(),
        Json::array({1, "a", nullptr}),
        Json::object({{"widgetId", 1}}),
        nested(80),
    };
    // Each pick is copied out of the static table, so assigning it never alters the table.
    return values[random() % std::size(values)];
}

TEST_F(FormFuzz, MutatedStructure)
{
    // Dereferenced without a check: the seed is expected to decode.
    const Json original = *decodeJson(seed);
    std::vector<Json::json_pointer> pointers;
    collectPointers(original, Json::json_pointer(), pointers);
    int read = 0;
    for (int i = 0; i < 2500; ++i) {
        Json json = original;
        const int edits = 1 + int(random() % 3);
        for (int e = 0; e < edits; ++e) {
            // Pointers come from the original tree, so after an earlier erase in the same round a
            // pointer may no longer exist, and contains skips it.
            const auto& pointer = pointers[random() % pointers.size()];
            if (!json.contains(pointer))
                continue;
            // One edit in four removes the value instead of replacing it; the root, having no
            // parent, is never removed.
            if (!pointer.empty() && random() % 4 == 0) {
                Json& parent = json[pointer.parent_pointer()];
                if (parent.is_object())
                    parent.erase(pointer.back());
                else if (parent.is_array())
                    parent.erase(std::stoul(pointer.back()));
                continue;
            }
            json[pointer] = replacement(random);
        }
        read += readAndCheck(json);
    }
    // Many mutations land where the reader copies values as they are.
    EXPECT_GT(read, 100);
    // Some mutations must fail, which shows the edits also reach members the reader checks.
    EXPECT_LT(read, 2500);
}

} // namespace
