/*
 * Tests readFormJson and readWidgetEntryJson on forms built in code and on hand-written JSON.
 * Values come back with their kind, stored texts become colours or enumerations only under keys
 * that take them, missing members become Null, images are loaded into memory or reported, object
 * table counts are clamped, and each failure names the file, the form and the member. Forms built
 * in code go through readBack, which encodes and decodes them as a project file would carry them.
 * Console lines go into log for the length of each test.
 */
#include "model/consolelog.h"
#include "model/formreader.h"
#include "model/widgetrecords.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Its file name opens every error message the tests compare.
const FormReadContext context{"Plant.proj"};

class FormReader : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sink captures this, so TearDown must empty it before the fixture is destroyed.
        setConsoleLogSink([this](const QString& line) { log << line; });
    }
    void TearDown() override { setConsoleLogSink({}); }
    QStringList log;
};

// Puts a watermark first, then one layer per record with height 50 and width 150; each record must
// have an id, as *record->id() is dereferenced.
Json formJsonWith(const std::vector<WidgetRecordPtr>& records)
{
    FormRecord form("Main");
    form.addWatermarkIfEmpty();
    for (const auto& record : records)
        form.widgets().emplace_back(std::make_shared<WidgetLayer>(*record->id(), 50, 150, record));
    return form.toJson();
}

FormRecordPtr readBack(const Json& json)
{
    // Through the bytes, as the project file goes.
    const auto decoded = decodeJson(*encodeJson(json));
    EXPECT_TRUE(decoded.ok());
    const auto read = readFormJson("Main", *decoded, context);
    EXPECT_TRUE(read.ok()) << read.error().toStdString();
    // Null on failure, which firstRecord turns into a null record, so the caller's ASSERT_TRUE
    // stops on the named case.
    return read.ok() ? read->form : nullptr;
}

WidgetRecordPtr firstRecord(const FormRecordPtr& form)
{
    // Gives the child of the first layer, or null when there is no form or no layer.
    const auto layers = form ? form->layers() : std::vector<WidgetLayerPtr>{};
    return layers.empty() ? nullptr : layers.front()->child();
}

struct RoundTripCase {
    const char* name;
    WidgetType kind;
    const char* key;
    PropertyValue written; // Null = keep the default
    // Compared with the read value, kind included, so an integer 0 and a double 0.0 differ.
    PropertyValue expected;
    const char* storedText; // what the file shows, or ""
};

TEST_F(FormReader, ValuesComeBackWithTheirKind)
{
    // Each case pins a key's stored text and its read kind; the free-text cases hold texts that
    // look like tagged values under text keys, to show such keys keep them as text. In the null
    // colour case the expected value is the text "null", not Null.
    const RoundTripCase cases[] = {
        {"enumeration", WidgetType::labelWidget, "widgetToShowValue", Null{},
         EnumValue{EnumType::LabelDataType, LabelDataType::none}, "\"LabelDataType.none\""},
        {"ranges list", WidgetType::levelIndicatorWidget, "widgetRanges", Null{},
         makeList({0.0, 80.0, 140.0, 150.0}), "\"widgetRanges\": [\n"},
        {"option with a point", WidgetType::radioButtonsWidget, "widgetOptionsList",
         makeList({"1.5 bar", "2 bar"}), makeList({"1.5 bar", "2 bar"}), "\"1.5 bar\""},
        {"shaded colour keeps its primary", WidgetType::radialIndicatorWidget, "widgetAxisColor", Null{},
         Colors::grey(), "\"ColorSwatch(primary value: Color(0xff9e9e9e))\""},
        {"null colour", WidgetType::popUpPointerWidget, "widgetBackgroundColor", Null{}, "null",
         "\"widgetBackgroundColor\": \"null\""},
        {"plain colour", WidgetType::labelWidget, "widgetFontColor", Color{0x12345678}, Color{0x12345678},
         "\"Color(0x12345678)\""},
        {"integer value", WidgetType::buttonWidget, "widgetValue", Null{}, 0, "\"widgetValue\": 0,"},
        {"double value", WidgetType::dropdownListWidget, "widgetValue", Null{}, 1.0, "\"widgetValue\": 1.0"},
        {"null text", WidgetType::dynamicImageWidget, "widgetTipText", Null{}, "", ""},
        {"free text like a colour", WidgetType::labelWidget, "widgetText", "Color of the pump",
         "Color of the pump", ""},
        {"free text like an enumeration", WidgetType::labelWidget, "widgetText", "InputType.textual",
         "InputType.textual", ""},
        {"free text like a fit", WidgetType::labelWidget, "widgetText", "BoxFit.", "BoxFit.", ""},
        {"free text like an image", WidgetType::labelWidget, "widgetText", "MemoryImage of the plant",
         "MemoryImage of the plant", ""},
        {"free text like a swatch", WidgetType::labelWidget, "widgetTextUp", "ColorSwatch(primary",
         "ColorSwatch(primary", ""},
        {"list of colour-like texts", WidgetType::dynamicTextWidget, "widgetDynamicTextList",
         makeList({"Color(0xff000000)", "LabelDataType.none"}),
         makeList({"Color(0xff000000)", "LabelDataType.none"}), ""},
    };
    for (const auto& c : cases) {
        auto record = createWidgetRecord(c.kind, 1);
        // Only a non-null value replaces the kind's default.
        if (!c.written.isNull())
            record->properties().set(c.key, c.written);
        const Json json = formJsonWith({record});
        // The encoded text is checked before reading, so each case also pins the writer's text
        // form.
        if (*c.storedText) {
            EXPECT_TRUE(encodeJson(json)->contains(c.storedText)) << c.name;
        }
        const auto back = firstRecord(readBack(json));
        ASSERT_TRUE(back) << c.name;
        // textForm shows the value actually read when the comparison fails.
        EXPECT_EQ(back->property(c.key), c.expected)
            << c.name << ": " << textForm(back->property(c.key)).toStdString();
    }
}

TEST_F(FormReader, UnstoredKeysAndTheFormSettingsAfterARead)
{
    auto popUp = std::make_shared<PopUpContainerWidget>(1);
    // Set only to show it is not stored: after the read the key is absent from the record.
    popUp->properties().set("widgetListOfPopUps", makeList({"x"}));
    FormRecord form("Main");
    form.setFormType(FormType::cell);
    form.properties().set("formIsFixed", true);
    form.properties().set("formWidgetsAlias", "Main alias");
    form.properties().set("formBackgroundColor", Color{0x80FF0000});
    form.widgets().emplace_back(std::make_shared<WidgetLayer>(1, 50, 150, popUp));

    const auto back = readBack(form.toJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->formType(), FormType::cell);
    EXPECT_EQ(back->properties().value("formIsFixed"), PropertyValue(true));
    EXPECT_EQ(back->properties().value("formWidgetsAlias"), PropertyValue("Main alias"));
    EXPECT_EQ(back->properties().value("formBackgroundColor"), PropertyValue(Color{0x80FF0000}));
    EXPECT_EQ(back->properties().value("widgetId"), PropertyValue(0));
    // The read form holds exactly a new form's keys in a new form's order, adding none and
    // dropping none.
    EXPECT_EQ(back->properties().keys(), FormRecord("Main").properties().keys());
    const auto record = firstRecord(back);
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->properties().contains("widgetListOfPopUps"));
    // No watermark was written, yet the read list starts with one.
    ASSERT_TRUE(back->watermark());
    EXPECT_FALSE(back->watermark()->id().has_value());
}

Json parsed(const char* text)
{
    auto json = decodeJson(text);
    EXPECT_TRUE(json.ok()) << text;
    // A decode failure gives an empty Json after a failed expectation, so the caller goes on and
    // fails on its own checks.
    return json.ok() ? *json : Json();
}

// The background colour is a bare hex text with no Color( around it; formType is map and there are
// no widgets; every other member is missing.
const char* const minimalForm = R"({
 "formName": "Main", "formType": "FormType.map",
 "formProperties": {"formBackgroundColor": "0xff2196f3", "formbackgroundImageFitTo": "BoxFit.cover"},
 "formWidgets": []
})";

TEST_F(FormReader, MissingCopiedMembersBecomeNull)
{
    const auto read = readFormJson("Main", parsed(minimalForm), context);
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    const auto& p = read->form->properties();
    EXPECT_EQ(read->form->formType(), FormType::map);
    EXPECT_TRUE(p.value("formWidth").isNull());
    EXPECT_TRUE(p.value("formbackgroundImage").isNull());
    // A missing show flag reads as false, not as Null like the two members above.
    EXPECT_EQ(p.value("formShowbackgroundImage"), PropertyValue(false));
    EXPECT_EQ(p.value("formbackgroundImageFitTo"),
              PropertyValue(EnumValue{EnumType::ImageFitMode, ImageFitMode::cover}));
    // The single widget is the watermark the reader puts first.
    EXPECT_EQ(read->form->widgets().size(), 1u);
}

// Builds one formWidgets entry; its own resizebleLayer, width and height hold values unlike the
// map's, so the test can see the layer ignores them.
Json entry(const char* properties, const char* kind = "WidgetType.labelWidget", const char* chart = nullptr)
{
    Json child = Json::object();
    if (chart)
        child["chartType"] = chart;
    child["widgetType"] = kind;
    child["properties"] = parsed(properties);
    Json json = Json::object();
    json["resizebleLayer"] = 99;
    json["width"] = 1.0;
    json["height"] = 1.0;
    json["child"] = child;
    return json;
}

const char* const geometry =
    R"("widgetHeight": 50.0, "widgetWidth": 150.0, "widgetTop": 5, "widgetLeft": 7.5)";

std::string props(const std::string& extra)
{
    // props("") gives {"widgetId": 4, …geometry…}; any extra text is added after a comma before
    // the closing brace.
    return "{\"widgetId\": 4, " + std::string(geometry) + (extra.empty() ? "" : ", " + extra) + "}";
}

TEST_F(FormReader, AnEntryGivesAWatermarkALayerOrNothing)
{
    // A watermark entry needs no child and no properties.
    const auto watermark =
        readWidgetEntryJson("Main", parsed(R"({"widgetType": "WidgetType.watermarkWidget"})"), context);
    ASSERT_TRUE(watermark.ok());
    ASSERT_TRUE(watermark->element && watermark->element->isWatermark());
    EXPECT_EQ(watermark->element->watermark()->formName(), "Main");

    const auto layer = readWidgetEntryJson("Main", entry(props("").c_str()), context);
    ASSERT_TRUE(layer.ok()) << layer.error().toStdString();
    ASSERT_TRUE(layer->element && layer->element->isLayer());
    const auto placed = layer->element->layer();
    // The layer is rebuilt from the map, not from the entry's own members.
    EXPECT_EQ(placed->id(), 4);
    EXPECT_EQ(placed->height(), 50.0);
    EXPECT_EQ(placed->width(), 150.0);
    EXPECT_EQ(placed->top(), 5.0);
    EXPECT_EQ(placed->left(), 7.5);
    EXPECT_EQ(placed->rememberedTop(), 5.0);
    // An integer geometry value is taken as a double.
    EXPECT_EQ(placed->child()->property("widgetTop"), PropertyValue(5.0));
    EXPECT_EQ(placed->child()->id(), 4);
    // Only the stored keys are kept, in stored order; the kind's other defaults are not added.
    EXPECT_EQ(placed->child()->properties().keys(),
              QStringList({"widgetId", "widgetHeight", "widgetWidth", "widgetTop", "widgetLeft"}));

    // Each reads without error yet gives no element: kinds the reader drops, a watermark inside an
    // entry with a child, a kind without its WidgetType. prefix, and a cartesian chart whose chart
    // type is pie or missing.
    const std::pair<const char*, const char*> nothing[] = {
        {"WidgetType.customWidget", nullptr},       {"WidgetType.watermarkWidget", nullptr},
        {"WidgetType.sparkWidget", nullptr},        {"labelWidget", nullptr},
        {"WidgetType.cartesianChartWidget", "pie"}, {"WidgetType.cartesianChartWidget", nullptr},
    };
    for (const auto& [kind, chart] : nothing) {
        const auto read = readWidgetEntryJson("Main", entry(props("").c_str(), kind, chart), context);
        ASSERT_TRUE(read.ok()) << kind << " " << read.error().toStdString();
        EXPECT_FALSE(read->element.has_value()) << kind;
    }
    const auto column = readWidgetEntryJson(
        "Main", entry(props("").c_str(), "WidgetType.cartesianChartWidget", "column"), context);
    ASSERT_TRUE(column.ok() && column->element);
    // The column chart is the one cartesian case that reads, and it keeps its chart type.
    EXPECT_EQ(column->element->layer()->child()->chartType(), QString("column"));
}

TEST_F(FormReader, StoredTextsBecomeValuesOnlyWhereTheyFit)
{
    // Each stored text is turned into a value only when it fits the kind of its own key: colour
    // texts under colour keys, enumeration texts under enumeration keys.
    const auto read = readWidgetEntryJson(
        "Main",
        entry(props(R"x("widgetFontColor": "MaterialColor(primary value: Color(0xff2196f3))",
                      "widgetBarColor": "Color(0x11223344)",
                      "widgetText": "Color(0x11223344)",
                      "widgetInputType": "InputType.datePicker",
                      "widgetPrefix": "InputType.datePickers",
                      "widgetTextUp": "LegendPosition.auto",
                      "widgetItemsList": [{"a": [1, 2.0, null, true]}])x")
                  .c_str()),
        context);
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    const auto record = read->element->layer()->child();
    // A swatch text under a colour key reads as the matching Colors entry.
    EXPECT_EQ(record->property("widgetFontColor"), PropertyValue(Colors::blue()));
    EXPECT_EQ(record->property("widgetBarColor"), PropertyValue(Color{0x11223344}));
    // widgetText is a text key, so the same colour text stays text.
    EXPECT_EQ(record->property("widgetText"), PropertyValue("Color(0x11223344)"));
    EXPECT_EQ(record->property("widgetInputType"),
              PropertyValue(EnumValue{EnumType::InputType, InputType::datePicker}));
    // InputType has no datePickers value, and the key takes text, so the text is kept as it is.
    EXPECT_EQ(record->property("widgetPrefix"), PropertyValue("InputType.datePickers"));
    // A text key keeps a text that reads like another key's enumeration value.
    EXPECT_EQ(record->property("widgetTextUp"), PropertyValue("LegendPosition.auto"));
    // A list of objects reads as a list of PropertyMap; null inside becomes Null, and 1 and 2.0
    // keep their integer and double kinds.
    auto map = std::make_shared<PropertyMap>();
    map->set("a", makeList({1, 2.0, Null{}, true}));
    EXPECT_EQ(record->property("widgetItemsList"), PropertyValue(makeList({map})));
}

// An object table's counts are held on read to what the table can show; a
// count within that range keeps its value and kind.
TEST_F(FormReader, ObjectTableCountsAreHeldToWhatATableHolds)
{
    // Since 200 stays 200 and 201 clamps, these cases fix maxCount at 200. Larger values, the
    // double 1e9 included, become maxCount as an integer; negatives, -0.5 included, become integer
    // 0; 12.0 stays a double; a text is no count and stays text.
    const struct {
        const char* stored;
        PropertyValue read;
    } cases[] = {
        {"1e9", qint64(ObjectTableWidget::maxCount)},
        {"1000000000", qint64(ObjectTableWidget::maxCount)},
        {"201", qint64(ObjectTableWidget::maxCount)},
        {"-5", qint64(0)},
        {"-0.5", qint64(0)},
        {"200", qint64(200)},
        {"12.0", 12.0},
        {"0", qint64(0)},
        {"\"many\"", "many"},
    };
    for (const auto& c : cases) {
        const std::string counts =
            std::string("\"widgetRowsCount\": ") + c.stored + ", \"widgetColumnsCount\": " + c.stored;
        const auto read = readWidgetEntryJson(
            "Main", entry(props(counts).c_str(), "WidgetType.objectTableWidget"), context);
        ASSERT_TRUE(read.ok()) << read.error().toStdString();
        const auto record = read->element->layer()->child();
        EXPECT_EQ(record->property("widgetRowsCount"), c.read) << c.stored;
        EXPECT_EQ(record->property("widgetColumnsCount"), c.read) << c.stored;
    }
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The write result is not checked; a short write would show up as a failed image read later.
    file.write(bytes);
}

TEST_F(FormReader, ImagesAreReadIntoMemoryAndAMissingOneIsOnlyReported)
{
    QTemporaryDir dir;
    const QString background = dir.filePath("back.png");
    const QString gif = dir.filePath("walk.gif");
    QByteArray png;
    QBuffer pngBuffer(&png);
    pngBuffer.open(QIODevice::WriteOnly);
    // A real 4×4 PNG, so the background passes the image check that notes.png fails below.
    ASSERT_TRUE(QImage(4, 4, QImage::Format_ARGB32).save(&pngBuffer, "PNG"));
    writeFile(background, png);
    // The header is enough: the views decode the rest.
    writeFile(gif, "GIF89a-data");

    auto makeForm = [&](const QString& backgroundPath, const QString& gifPath) {
        FormRecord form("Main");
        form.properties().set("formbackgroundImage", backgroundPath);
        auto animated = std::make_shared<GifWidget>(1);
        animated->properties().set("widgetAnimatedImage", gifPath);
        // Starts as "old" so the test can see the read replace it; after a failed read it becomes
        // empty, not "old".
        animated->properties().set("widgetAnimatedMemoryImage", MemoryImage{"old"});
        form.widgets().emplace_back(std::make_shared<WidgetLayer>(1, 50, 150, animated));
        // The form goes through bytes and back, as a stored project would.
        return decodeJson(*encodeJson(form.toJson())).value();
    };

    const auto good = readFormJson("Main", makeForm(background, gif), context);
    ASSERT_TRUE(good.ok()) << good.error().toStdString();
    EXPECT_TRUE(good->unreadableImages.isEmpty());
    EXPECT_EQ(good->form->properties().value("formbackgroundMemoryImage"), PropertyValue(MemoryImage{png}));
    EXPECT_EQ(firstRecord(good->form)->property("widgetAnimatedMemoryImage"),
              PropertyValue(MemoryImage{"GIF89a-data"}));

    const QString gone = dir.filePath("gone.png");
    const QString goneGif = dir.filePath("gone.gif");
    const auto bad = readFormJson("Main", makeForm(gone, goneGif), context);
    ASSERT_TRUE(bad.ok()) << bad.error().toStdString();
    // Reports come in reading order: the form background before the widget's image.
    ASSERT_EQ(bad->unreadableImages.size(), 2);
    EXPECT_EQ(bad->unreadableImages[0].path, gone);
    EXPECT_EQ(bad->unreadableImages[1].path, goneGif);
    for (const auto& image : bad->unreadableImages) {
        EXPECT_TRUE(image.message.startsWith("Plant.proj: form \"Main\": member \""))
            << image.message.toStdString();
        EXPECT_TRUE(image.message.contains(image.path)) << image.message.toStdString();
    }
    EXPECT_TRUE(bad->unreadableImages[0].message.contains("formbackgroundImage"));
    EXPECT_TRUE(bad->unreadableImages[1].message.contains("widgetAnimatedImage"));
    EXPECT_EQ(bad->unreadableImages[0].reason, "no such file");
    EXPECT_TRUE(bad->unreadableImages[0].message.endsWith(gone + ": no such file"))
        << bad->unreadableImages[0].message.toStdString();
    // A missing image keeps its path and leaves an empty memory image.
    EXPECT_EQ(bad->form->properties().value("formbackgroundMemoryImage"), PropertyValue(""));
    EXPECT_EQ(bad->form->properties().value("formbackgroundImage"), PropertyValue(gone));
    EXPECT_EQ(firstRecord(bad->form)->property("widgetAnimatedMemoryImage"), PropertyValue(""));

    // A folder or an oversized file is not read either.
    FormReadContext small = context;
    // A 4-byte cap: the folder and the 11-byte gif each give a report.
    small.maxImageBytes = 4;
    const auto capped = readFormJson("Main", makeForm(dir.path(), gif), small);
    ASSERT_TRUE(capped.ok());
    EXPECT_EQ(capped->unreadableImages.size(), 2);

    // A file that holds no image is not kept either, and says so.
    const QString notes = dir.filePath("notes.png");
    // Readable bytes that hold no image; the gif still reads, since its header alone passes.
    writeFile(notes, "PNGDATA");
    const auto text = readFormJson("Main", makeForm(notes, gif), context);
    ASSERT_TRUE(text.ok());
    ASSERT_EQ(text->unreadableImages.size(), 1);
    EXPECT_EQ(text->unreadableImages[0].reason, "not an image");
    EXPECT_EQ(text->form->properties().value("formbackgroundMemoryImage"), PropertyValue(""));
}

struct FailureCase {
    const char* name;
    std::string pointer; // JSON pointer into a valid form, "" = the form itself
    const char* value;   // JSON text to put there; nullptr = remove the member
    const char* member;  // the member the message must name
};

// After the watermark at index 0, formWidgets[1] is the label with id 3 and formWidgets[2] the
// radio buttons with id 4, which the failure pointers rely on.
Json validForm()
{
    auto label = std::make_shared<LabelWidget>(3);
    auto radio = std::make_shared<RadioButtonsWidget>(4);
    FormRecord form("Main");
    form.addWatermarkIfEmpty();
    form.widgets().emplace_back(std::make_shared<WidgetLayer>(3, 50, 150, label));
    form.widgets().emplace_back(std::make_shared<WidgetLayer>(4, 50, 150, radio));
    return form.toJson();
}

void apply(Json& json, const FailureCase& c)
{
    // A missing member is created by the assignment; removal erases the last token from its parent
    // object.
    const Json::json_pointer pointer(c.pointer);
    if (c.value) {
        json[pointer] = Json::parse(c.value);
        return;
    }
    json[pointer.parent_pointer()].erase(pointer.back());
}

TEST_F(FormReader, EveryReadFailureNamesTheFileTheFormAndTheMember)
{
    // One hundred arrays around 0, deep enough that the read of widgetValue fails.
    std::string deep = "0";
    for (int i = 0; i < 100; ++i)
        deep = "[" + deep + "]";
    const std::string p1 = "/formWidgets/1/child/properties/";
    const FailureCase cases[] = {
        {"form not an object", "", "[]", ""},
        {"unknown form type", "/formType", "\"FormType.tiny\"", "formType"},
        {"form type without point", "/formType", "\"only\"", "formType"},
        {"form type not a text", "/formType", "5", "formType"},
        {"form type missing", "/formType", nullptr, "formType"},
        {"no form properties", "/formProperties", nullptr, "formProperties"},
        {"background colour missing", "/formProperties/formBackgroundColor", nullptr,
         "formProperties.formBackgroundColor"},
        {"background colour not a number text", "/formProperties/formBackgroundColor", "\"blue\"",
         "formProperties.formBackgroundColor"},
        {"background colour as a number", "/formProperties/formBackgroundColor", "4278190080",
         "formProperties.formBackgroundColor"},
        {"unknown fit", "/formProperties/formbackgroundImageFitTo", "\"BoxFit.stretch\"",
         "formProperties.formbackgroundImageFitTo"},
        {"fit missing", "/formProperties/formbackgroundImageFitTo", nullptr,
         "formProperties.formbackgroundImageFitTo"},
        {"widgets not a list", "/formWidgets", "{}", "formWidgets"},
        {"widgets missing", "/formWidgets", nullptr, "formWidgets"},
        {"entry not an object", "/formWidgets/1", "5", "formWidgets[1]"},
        {"child missing", "/formWidgets/1/child", nullptr, "formWidgets[1].child"},
        {"properties missing", "/formWidgets/1/child/properties", nullptr, "formWidgets[1].child.properties"},
        {"kind not a text", "/formWidgets/1/child/widgetType", "7", "formWidgets[1].child.widgetType"},
        {"id a text", p1 + "widgetId", "\"3\"", "formWidgets[1].child.properties.widgetId"},
        {"id a double", p1 + "widgetId", "3.0", "formWidgets[1].child.properties.widgetId"},
        {"id null", p1 + "widgetId", "null", "formWidgets[1].child.properties.widgetId"},
        {"id too large", p1 + "widgetId", "1099511627776", "formWidgets[1].child.properties.widgetId"},
        {"id too small", p1 + "widgetId", "-1099511627776", "formWidgets[1].child.properties.widgetId"},
        {"id missing", p1 + "widgetId", nullptr, "formWidgets[1].child.properties.widgetId"},
        {"id of the form", p1 + "widgetId", "0", "formWidgets[1].child.properties.widgetId"},
        {"id negative", p1 + "widgetId", "-3", "formWidgets[1].child.properties.widgetId"},
        {"id repeated", "/formWidgets/2/child/properties/widgetId", "3",
         "formWidgets[2].child.properties.widgetId"},
        {"height a text", p1 + "widgetHeight", "\"tall\"", "formWidgets[1].child.properties.widgetHeight"},
        {"top missing", p1 + "widgetTop", nullptr, "formWidgets[1].child.properties.widgetTop"},
        {"left null", p1 + "widgetLeft", "null", "formWidgets[1].child.properties.widgetLeft"},
        {"bad colour text", p1 + "widgetFontColor", "\"Color(0xZZ)\"",
         "formWidgets[1].child.properties.widgetFontColor"},
        {"integer beyond 64 bits signed", p1 + "widgetValue", "9223372036854775808",
         "formWidgets[1].child.properties.widgetValue"},
        {"nested too deeply", p1 + "widgetValue", deep.c_str(),
         "formWidgets[1].child.properties.widgetValue"},
        {"options not a list", "/formWidgets/2/child/properties/widgetOptionsList", "\"a\"",
         "formWidgets[2].child.properties.widgetOptionsList"},
        {"options not texts", "/formWidgets/2/child/properties/widgetOptionsList", "[\"a\", 1]",
         "formWidgets[2].child.properties.widgetOptionsList"},
    };
    for (const auto& c : cases) {
        Json json = validForm();
        if (!c.pointer.empty())
            apply(json, c);
        else
            json = Json::parse(c.value);
        const auto read = readFormJson("Main", json, context);
        ASSERT_FALSE(read.ok()) << c.name;
        // With a member, the prefix ends in its name after an opening quote; without, it ends in
        // "is", which opens the form's own complaint.
        const QString expected = *c.member ? QString("Plant.proj: form \"Main\": member \"%1").arg(c.member)
                                           : QString("Plant.proj: form \"Main\": is");
        EXPECT_TRUE(read.error().startsWith(expected)) << c.name << ": " << read.error().toStdString();
        // The member named is the one itself, or an element inside it.
        const QString rest = read.error().mid(expected.size());
        const QChar next = rest.isEmpty() ? QChar() : rest.front();
        // The character after the name must be the closing quote or "[", so a name that only
        // starts with the expected one does not pass.
        EXPECT_TRUE(!*c.member || next == '"' || next == '[') << c.name << ": " << read.error().toStdString();
    }
}

TEST_F(FormReader, EntryErrorsNameTheMemberInsideTheEntry)
{
    const auto read = readWidgetEntryJson("Main", entry(R"({"widgetId": "x"})"), context);
    ASSERT_FALSE(read.ok());
    // In an entry read the path starts at the entry, with no formWidgets[n] in front.
    EXPECT_EQ(read.error(),
              "Plant.proj: form \"Main\": member \"child.properties.widgetId\": is not an integer");
}

// A widget with the form's id 0 would show as a second form row and take
// the form's edits; a repeated id makes two widgets one for every edit.
TEST_F(FormReader, WidgetIdsBelowOneOrRepeatedAreRefusedByName)
{
    const std::string p1 = "/formWidgets/1/child/properties/widgetId";
    const std::string p2 = "/formWidgets/2/child/properties/widgetId";
    const struct {
        std::string pointer;
        const char* value;
        const char* message;
    } cases[] = {
        {p1, "0",
         "Plant.proj: form \"Main\": member \"formWidgets[1].child.properties.widgetId\": is 0; a "
         "widget's id is 1 or more"},
        {p1, "-7",
         "Plant.proj: form \"Main\": member \"formWidgets[1].child.properties.widgetId\": is -7; a "
         "widget's id is 1 or more"},
        {p2, "3",
         "Plant.proj: form \"Main\": member \"formWidgets[2].child.properties.widgetId\": is 3, the id "
         "of another widget of the form"},
    };
    for (const auto& c : cases) {
        Json json = validForm();
        // Only the id is changed, so each message comes from the id check alone.
        json[Json::json_pointer(c.pointer)] = Json::parse(c.value);
        const auto read = readFormJson("Main", json, context);
        ASSERT_FALSE(read.ok()) << c.value;
        EXPECT_EQ(read.error(), c.message);
    }
    // The same id on two forms is no repeat.
    EXPECT_TRUE(readFormJson("Other", validForm(), context).ok());
}

} // namespace
