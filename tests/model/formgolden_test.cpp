/*
 * Pins the form writer and reader to the bytes of form_all_kinds.json. A form built in code with
 * one widget of every placeable kind must encode to exactly those bytes; decoding and writing them
 * again must give the same bytes; and the read form must hold the ids, kinds, positions and key
 * order the builder put in. formWithEveryKind and the fixture therefore change together: a new
 * placeable kind, a new default property or a change in placement changes the expected bytes.
 */
#include "model/consolelog.h"
#include "model/formreader.h"
#include "model/recordjson.h"
#include "model/widgetrecords.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

const QString fixturePath = QStringLiteral(HMI_TEST_DATA "/model/form_all_kinds.json");

QByteArray fixture()
{
    QFile file(fixturePath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fixturePath.toStdString();
    return file.readAll();
}

// The order of this list fixes the ids 1, 2, … and so the order of the widgets in the fixture and
// in the layer checks below.
const auto& placedKinds = placeableKinds();

// Placed the way the designer places new widgets: left 100 + 5 id, top 50 + 5 id.
FormRecord formWithEveryKind()
{
    FormRecord form("Overview");
    form.setFormType(FormType::portrait);
    form.properties().set("formIsFixed", true);
    // Called while the widget list is still empty, so the watermark comes before every placed
    // widget.
    form.addWatermarkIfEmpty();
    int id = 0;
    for (const auto& placed : placedKinds) {
        ++id;
        // Kind and chart type come from the list entry, the id from the running count.
        auto record = createWidgetRecord(placed.kind, id, placed.chartType);
        // For id 3 this gives top 65 and left 115.
        const double top = 50.0 + 5 * id, left = 100.0 + 5 * id;
        record->properties().set("widgetTop", top);
        record->properties().set("widgetLeft", left);
        const auto& p = record->properties();
        form.widgets().emplace_back(std::make_shared<WidgetLayer>(
            id, *p.value("widgetHeight").toDouble(), *p.value("widgetWidth").toDouble(), record, top, left));
    }
    return form;
}

class FormGolden : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Silences console output for the test; TearDown sets an empty sink again.
        setConsoleLogSink([](const QString&) {});
    }
    void TearDown() override { setConsoleLogSink({}); }
};

TEST_F(FormGolden, EveryKindWritesTheFixtureBytes)
{
    const auto bytes = encodeJson(formWithEveryKind().toJson());
    ASSERT_TRUE(bytes.ok()) << bytes.error().toStdString();
    const QByteArray expected = fixture();
    ASSERT_FALSE(expected.isEmpty());
    // Comparing as std::string lets gtest print both texts when they differ.
    EXPECT_EQ(bytes->toStdString(), expected.toStdString());
}

TEST_F(FormGolden, ReadingAndWritingAgainGivesTheSameBytes)
{
    const QByteArray expected = fixture();
    const auto json = decodeJson(expected);
    ASSERT_TRUE(json.ok()) << json.error().toStdString();
    const auto read = readFormJson("Overview", *json, {"Plant.proj"});
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    // The fixture names no image file that fails to load, so none is reported.
    EXPECT_TRUE(read->unreadableImages.isEmpty());
    const auto again = encodeJson(read->form->toJson());
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->toStdString(), expected.toStdString());
}

TEST_F(FormGolden, TheReadFormHasItsWatermarkLayersAndRecords)
{
    const auto read = readFormJson("Overview", *decodeJson(fixture()), {"Plant.proj"});
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    const FormRecord& form = *read->form;
    EXPECT_EQ(form.formType(), FormType::portrait);
    EXPECT_EQ(form.properties().value("formIsFixed"), PropertyValue(true));
    // The form itself carries widgetId 0, below every widget's id.
    EXPECT_EQ(form.properties().value("widgetId"), PropertyValue(0));
    EXPECT_EQ(form.properties().value("formBackgroundColor"), PropertyValue(Color{0xFF2196F3}));

    // The extra entry is the watermark, which widgets() counts but which has no id.
    ASSERT_EQ(form.widgets().size(), placedKinds.size() + 1);
    const auto watermark = form.watermark();
    ASSERT_TRUE(watermark);
    EXPECT_FALSE(watermark->id().has_value());
    EXPECT_EQ(watermark->formName(), "Overview");

    // The loop expects layers() to give only the placed widgets, in id order, so index i holds id
    // i + 1.
    const auto layers = form.layers();
    for (size_t i = 0; i < layers.size(); ++i) {
        const int id = int(i) + 1;
        const auto& layer = *layers[i];
        ASSERT_TRUE(layer.child());
        EXPECT_EQ(layer.id(), id);
        EXPECT_EQ(layer.child()->id(), id);
        EXPECT_EQ(layer.child()->kind(), placedKinds[i].kind);
        EXPECT_EQ(layer.top(), 50.0 + 5 * id);
        // On a read the remembered top starts equal to the top.
        EXPECT_EQ(layer.rememberedTop(), 50.0 + 5 * id);
        EXPECT_EQ(layer.left(), 100.0 + 5 * id);
        EXPECT_FALSE(layer.selected());
        // A read map holds the stored keys in stored order.
        QStringList stored = layer.child()->properties().keys();
        QStringList sorted = stored;
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            // persistedKeyIndex ranks each key in the writer's order, so sorting by it must leave
            // the read order unchanged.
            return persistedKeyIndex(a) < persistedKeyIndex(b);
        });
        EXPECT_EQ(stored, sorted);
    }
}

} // namespace
