/*
 * Checks how records become stored JSON: the fixed list of persisted keys, the per-key writer rule
 * of storedPropertyValue, colour text parsing, the short colour form and FormRecord::toJson. Some
 * of these calls write lines through the console log sink. So a test that triggers them first
 * installs its own sink, then puts back the empty one at the end, keeping each test's lines out of
 * the others.
 */
#include "model/consolelog.h"
#include "model/formrecord.h"
#include "model/recordjson.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(PersistedKeys, HoldTheStoredKeysWithTheirRepeats)
{
    const auto& keys = persistedPropertyKeys();
    // The list holds 130 keys with repeats: entries 120 and 121 repeat 107 and 106.
    ASSERT_EQ(keys.size(), 130);
    EXPECT_EQ(keys[0], "widgetType");
    EXPECT_EQ(keys[129], "widgetPopUpHide");
    EXPECT_EQ(keys[120], keys[107]);
    EXPECT_EQ(keys[121], keys[106]);

    // persistedKeyIndex gives the first position, so widgetColumnsCount maps to 107, not 120;
    // widgetType sits at index 0 yet gives -1, as do keys not in the list.
    EXPECT_EQ(persistedKeyIndex("widgetId"), 1);
    EXPECT_EQ(persistedKeyIndex("widgetColumnsCount"), 107);
    EXPECT_EQ(persistedKeyIndex("widgetRowsCount"), 106);
    EXPECT_EQ(persistedKeyIndex("widgetType"), -1);
    EXPECT_EQ(persistedKeyIndex("widgetListOfPopUps"), -1);
    EXPECT_EQ(persistedKeyIndex("formName"), -1);
}

struct StoredCase {
    const char* key;
    PropertyValue value;
    const char* json;
};

TEST(StoredValue, FollowsTheWriterRule)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto map = std::make_shared<PropertyMap>();
    map->set("a", 1);
    // Enums become prefixed text, colours Color(0x...) with eight lowercase digits, lists and maps
    // JSON arrays and objects, and doubles keep their point. Null depends on the key: the text
    // "null" for a background colour, JSON null for tip text. Integer 5 under a colour key stays
    // 5, NaN in a list turns into null, and a memory image becomes a size line.
    const StoredCase cases[] = {
        {"widgetToShowValue", EnumValue{EnumType::LabelDataType, LabelDataType::none},
         "\"LabelDataType.none\""},
        {"widgetFitTo", EnumValue{EnumType::ImageFitMode, ImageFitMode::scaleDown}, "\"BoxFit.scaleDown\""},
        {"widgetLegendPosition", EnumValue{EnumType::LegendPlace, LegendPlace::autoPlace},
         "\"LegendPosition.auto\""},
        {"widgetFontColor", Color{0xFF000000}, "\"Color(0xff000000)\""},
        {"widgetPlateColor", Color{0x0000000A}, "\"Color(0x0000000a)\""},
        {"widgetAxisColor", Colors::grey(), "\"ColorSwatch(primary value: Color(0xff9e9e9e))\""},
        {"widgetBackgroundColor", Null{}, "\"null\""},
        {"widgetTipText", Null{}, "null"},
        {"widgetText", "1.5 bar", "\"1.5 bar\""},
        {"widgetText", "Color me", "\"Color me\""},
        {"widgetIsFixed", true, "true"},
        {"widgetValue", 0, "0"},
        {"widgetValue", 0.0, "0.0"},
        {"widgetValue", 1.0, "1.0"},
        {"widgetFontColor", 5, "5"},
        {"widgetRanges", makeList({0.0, 80.0, 140.0, 150.0}), "[0.0,80.0,140.0,150.0]"},
        {"widgetOptionsList", makeList({"1.5 bar", "Option 2"}), "[\"1.5 bar\",\"Option 2\"]"},
        {"widgetPagesList", makeList({makeList({"a", 2})}), "[[\"a\",2]]"},
        {"widgetRanges", makeList({1.0, nan}), "[1.0,null]"},
        {"widgetCellAliasesArray", map, "{\"a\":1}"},
        {"widgetAnimatedMemoryImage", MemoryImage{"GIF89a"}, "\"MemoryImage(6 bytes, scale: 1.0)\""},
    };
    // Some cases log, so a silent sink keeps their lines out of the test output; the empty sink
    // afterwards resets it.
    setConsoleLogSink([](const QString&) {});
    for (const auto& c : cases)
        EXPECT_EQ(storedPropertyValue(c.key, c.value).dump(), c.json) << c.key << " " << c.json;
    setConsoleLogSink({});
}

struct ColorCase {
    const char* text;
    std::optional<quint32> argb;
};

TEST(ColorText, ParsesTheTenCharactersAfterTheLastColorMark)
{
    // Parsing starts after the last "Color(" mark and takes 0x with eight hex digits in either
    // case, or a decimal that fits 32 bits; no closing bracket is needed. Short, non-hex,
    // over-range, negative, space-led or non-ASCII digits give no value.
    const ColorCase cases[] = {
        {"Color(0xff2196f3)", 0xFF2196F3},
        {"Color(0x00000000)", 0x00000000},
        {"ColorSwatch(primary value: Color(0xff9e9e9e))", 0xFF9E9E9E},
        {"MaterialColor(primary value: Color(0xfff44336))", 0xFFF44336},
        {"Color(0xFF2196F3)", 0xFF2196F3},
        {"Color(4278190080)", 0xFF000000},
        {"Color(0xff2196f3", 0xFF2196F3},
        {"Color(0xff21)", std::nullopt},
        {"Color(0xzzzzzzzz)", std::nullopt},
        {"Color(9999999999)", std::nullopt},
        {"Color(-123456789)", std::nullopt},
        {"Color( 0xff2196f)", std::nullopt},
        {"Color(", std::nullopt},
        {"none", std::nullopt},
        {"", std::nullopt},
        {"Grün Color(0xff2196f3)", 0xFF2196F3},
        {"Color(0xff2196fé)", std::nullopt},
        {"Color(0xff2196f\U0001F600", std::nullopt},
    };
    QStringList log;
    setConsoleLogSink([&](const QString& line) { log << line; });
    for (const auto& c : cases)
        EXPECT_EQ(parseColorText(c.text), c.argb) << c.text;
    setConsoleLogSink({});
    // Each parse logs one line, success or not; lastIndexOf is where the last mark starts, -1 if
    // none, and length counts UTF-16 units: "Grün Color(0xff2196f3)" gives 5 and 22.
    ASSERT_EQ(log.size(), qsizetype(std::size(cases)));
    EXPECT_EQ(log[0], "parse--- Color(0xff2196f3) lastIndexOf= 0 length= 17");
    EXPECT_EQ(log[2], "parse--- ColorSwatch(primary value: Color(0xff9e9e9e)) lastIndexOf= 27 length= 45");
    EXPECT_EQ(log[13], "parse--- none lastIndexOf= -1 length= 4");
    EXPECT_EQ(log[15], "parse--- Grün Color(0xff2196f3) lastIndexOf= 5 length= 22");

    // Read from UTF-8: the same colours, and the same lines when they are kept.
    QStringList utf8Log;
    // The UTF-8 parser must give the same colours and log the same lines, so positions stay in
    // UTF-16 units even when read from UTF-8.
    setConsoleLogSink([&](const QString& line) { utf8Log << line; });
    for (const auto& c : cases)
        EXPECT_EQ(parseColorUtf8(c.text), c.argb) << c.text;
    // After discardConsoleLog the results must not change, and no line reaches the sink, which is
    // why utf8Log still equals log at the end.
    discardConsoleLog();
    for (const auto& c : cases)
        EXPECT_EQ(parseColorUtf8(c.text), c.argb) << c.text;
    setConsoleLogSink({});
    EXPECT_EQ(utf8Log, log);
}

TEST(ColorText, ShortFormOfTheFormBackground)
{
    // The short form is the eight lowercase hex digits after 0x, taken from a Color value or from
    // Color(...) text; null or text without a number give no value.
    EXPECT_EQ(shortColorText(Colors::blue()), QString("0xff2196f3"));
    EXPECT_EQ(shortColorText(Color{0x80102030}), QString("0x80102030"));
    EXPECT_EQ(shortColorText(PropertyValue("Color(0xff000000)")), QString("0xff000000"));
    EXPECT_EQ(shortColorText(Null{}), std::nullopt);
    EXPECT_EQ(shortColorText(PropertyValue("Colorless")), std::nullopt);
    EXPECT_EQ(parseColorNumber(u"0xff2196f3"), 0xFF2196F3u);
    // A bare 0x and nine digits are both refused.
    EXPECT_EQ(parseColorNumber(u"0x"), std::nullopt);
    EXPECT_EQ(parseColorNumber(u"0x123456789"), std::nullopt);
}

TEST(FormJson, MembersInOrderFromTheNameFieldAndNoMemoryImage)
{
    FormRecord form("Main");
    form.properties().set("widgetId", 5);
    form.properties().set("formbackgroundMemoryImage", MemoryImage{"png"});
    form.properties().set("formBackgroundColor", Color{0xFF102030});
    // Members come in a fixed order whatever was set: widgetId 5 is written as 0, formWidgetsAlias
    // comes first, the memory image is left out, the colour is written in short form and the fit
    // uses its BoxFit text.
    const Json json = form.toJson();
    EXPECT_EQ(json.dump(),
              "{\"formName\":\"Main\",\"formType\":\"FormType.only\",\"formProperties\":"
              "{\"formWidgetsAlias\":\"\",\"widgetId\":0,\"formName\":\"Main\",\"formWidth\":600.0,"
              "\"formHeight\":1200.0,\"formIsFixed\":false,\"formBackgroundColor\":\"0xff102030\","
              "\"formbackgroundImage\":\"none\",\"formbackgroundImageFitTo\":\"BoxFit.contain\","
              "\"formShowbackgroundImage\":false},\"formWidgets\":[]}");
}

TEST(FormJson, AFormWithoutColourOrFitStillWritesWhatTheReaderTakes)
{
    setConsoleLogSink([](const QString&) {});
    FormRecord form("Main");
    form.properties().set("formBackgroundColor", Null{});
    form.properties().remove("formbackgroundImageFitTo");
    // With the colour null the writer puts 0x00000000, and with the fit key removed it writes
    // BoxFit.contain, so both keys the reader needs are still present.
    const Json properties = form.toJson()["formProperties"];
    EXPECT_EQ(properties["formBackgroundColor"], "0x00000000");
    EXPECT_EQ(properties["formbackgroundImageFitTo"], "BoxFit.contain");
    setConsoleLogSink({});
}

} // namespace
