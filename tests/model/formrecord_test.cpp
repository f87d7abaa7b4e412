/*
 * Checks the form model through its public calls only: a new FormRecord's default properties and
 * their order, the watermark added to an empty widget list, what copyWithName keeps, layer lookup,
 * WidgetLayer geometry and copies, the log text form, and FormType names. Each test builds its own
 * form or layer, so no state passes between tests. Widgets are added by pushing WidgetLayer
 * objects straight onto widgets(), with the watermark, when present, at index 0.
 */
#include "model/formrecord.h"
#include "model/widgetrecords.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(FormRecord, NewFormHasItsDefaultsInOrderAndNoWidgets)
{
    FormRecord form("Main");
    EXPECT_EQ(form.formName(), "Main");
    EXPECT_EQ(form.formType(), FormType::only);
    EXPECT_TRUE(form.widgets().empty());
    EXPECT_EQ(form.watermark(), nullptr);

    // The loop below walks properties() in the model's own order and compares by position, so a
    // reordered, missing or extra key fails even when every value matches.
    const std::pair<const char*, PropertyValue> expected[] = {
        {"widgetId", 0},
        {"formName", "Main"},
        {"formWidgetsAlias", ""},
        {"formWidth", 600.0},
        {"formHeight", 1200.0},
        {"formIsFixed", false},
        {"formBackgroundColor", Colors::blue()},
        {"formbackgroundImage", "none"},
        {"formbackgroundMemoryImage", ""},
        {"formbackgroundImageFitTo", EnumValue{EnumType::ImageFitMode, ImageFitMode::contain}},
        {"formShowbackgroundImage", false},
    };
    // ASSERT rather than EXPECT, so the indexed loop never reads past the end of expected when the
    // sizes differ.
    ASSERT_EQ(form.properties().size(), qsizetype(std::size(expected)));
    qsizetype i = 0;
    for (const auto& [key, value] : form.properties()) {
        EXPECT_EQ(key, expected[i].first);
        // The key is streamed because a value mismatch alone would not say which property failed.
        EXPECT_EQ(value, expected[i].second) << key.toStdString();
        ++i;
    }
    // Pins the concrete ARGB value behind the default background colour used above.
    EXPECT_EQ(Colors::blue().primary, 0xFF2196F3u);
}

TEST(FormRecord, ShowingAddsTheWatermarkOnlyToAnEmptyList)
{
    FormRecord form("Main");
    // The watermark is a record with id 0 that carries the form's name and a default widget name.
    form.addWatermarkIfEmpty();
    ASSERT_EQ(form.widgets().size(), 1u);
    const auto watermark = form.watermark();
    ASSERT_TRUE(watermark);
    EXPECT_EQ(watermark->formName(), "Main");
    EXPECT_EQ(watermark->id(), 0);
    EXPECT_EQ(watermark->property("widgetName"), PropertyValue("Widget Name"));
    // A second call on a list that already holds a widget must add nothing, so calling it each
    // time the form is shown is harmless.
    form.addWatermarkIfEmpty();
    EXPECT_EQ(form.widgets().size(), 1u);
}

TEST(FormRecord, CopyWithNameTakesOnlyTheSize)
{
    // The source differs from a new form in type, size, alias and widgets, so each check on the
    // copy shows which of these it drops: only formWidth and formHeight carry over.
    FormRecord form("Alarms-popUp");
    form.setFormType(FormType::popUp);
    form.properties().set("formWidth", 800.0);
    form.properties().set("formHeight", 480.0);
    form.properties().set("formWidgetsAlias", "alias");
    form.addWatermarkIfEmpty();
    form.widgets().emplace_back(std::make_shared<WidgetLayer>(1, 50, 150, std::make_shared<LabelWidget>(1)));

    const auto copy = form.copyWithName("Copy");
    EXPECT_EQ(copy->formName(), "Copy");
    EXPECT_EQ(copy->formType(), FormType::only);
    EXPECT_TRUE(copy->widgets().empty());
    EXPECT_EQ(copy->properties().value("formWidth"), PropertyValue(800.0));
    EXPECT_EQ(copy->properties().value("formHeight"), PropertyValue(480.0));
    EXPECT_EQ(copy->properties().value("formName"), PropertyValue("Copy"));
    EXPECT_EQ(copy->properties().value("formWidgetsAlias"), PropertyValue(""));

    // A missing size copies as null.
    form.properties().remove("formHeight");
    // With formHeight removed from the source, the copy's height is null rather than the 1200.0
    // default, so the copy takes the source value as it is, absence included.
    EXPECT_TRUE(form.copyWithName("Other")->properties().value("formHeight").isNull());
}

TEST(FormRecord, LayersAreFoundByIdAndTheWatermarkIsLeftOut)
{
    FormRecord form("Main");
    form.addWatermarkIfEmpty();
    for (int id : {3, 1})
        form.widgets().emplace_back(
            std::make_shared<WidgetLayer>(id, 50, 150, std::make_shared<LabelWidget>(id)));
    // layers() leaves out the watermark at index 0 and keeps insertion order, 3 before 1, not id
    // order; findLayer(0) is null although the watermark's id is 0.
    const auto layers = form.layers();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0]->id(), 3);
    EXPECT_EQ(form.findLayer(1), layers[1]);
    EXPECT_EQ(form.findLayer(0), nullptr);
    // The entry at index 1 is the layer with id 3, and its record() is the very pointer held as
    // that layer's child.
    EXPECT_EQ(form.widgets()[1].record(), layers[0]->child());
}

TEST(WidgetLayer, DefaultPlaceAndRememberedTop)
{
    const auto label = std::make_shared<LabelWidget>(2);
    // Arguments are id, height, width, child; with no place given, top is 50.0 and left 100.0, and
    // rememberedTop starts equal to top.
    WidgetLayer layer(2, 50.0, 150.0, label);
    EXPECT_EQ(layer.top(), 50.0);
    EXPECT_EQ(layer.left(), 100.0);
    EXPECT_EQ(layer.rememberedTop(), 50.0);
    EXPECT_FALSE(layer.selected());

    WidgetLayer placed(3, 50.0, 150.0, label, 65.0, 115.0);
    EXPECT_EQ(placed.top(), 65.0);
    EXPECT_EQ(placed.left(), 115.0);
    EXPECT_EQ(placed.rememberedTop(), 65.0);
}

TEST(WidgetLayer, CopyLayerIsUnselectedWithTheSameGeometry)
{
    const auto label = std::make_shared<LabelWidget>(2);
    // The two extra arguments are top and left, as the checks on the copy confirm (10 and 20).
    WidgetLayer layer(2, 40.0, 120.0, label, 10.0, 20.0);
    layer.setSelected(true);

    // copyLayer takes a new id and clears the selection but keeps all four sizes and shares the
    // same child pointer.
    const auto same = layer.copyLayer(9);
    EXPECT_EQ(same->id(), 9);
    EXPECT_FALSE(same->selected());
    EXPECT_EQ(same->child(), label);
    EXPECT_EQ(same->height(), 40.0);
    EXPECT_EQ(same->width(), 120.0);
    EXPECT_EQ(same->top(), 10.0);
    EXPECT_EQ(same->left(), 20.0);

    const auto other = std::make_shared<ButtonWidget>(9);
    // Passing a child replaces the shared one in the copy.
    EXPECT_EQ(layer.copyLayer(9, other)->child(), other);
}

TEST(WidgetLayer, GeometryIsAlwaysFinite)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each non-finite input, NaN or either infinity, becomes 0.0 at construction; setters refuse
    // such values by returning false, so toJson stays encodable.
    WidgetLayer layer(1, nan, inf, std::make_shared<LabelWidget>(1), -inf, nan);
    EXPECT_EQ(layer.height(), 0.0);
    EXPECT_EQ(layer.width(), 0.0);
    EXPECT_EQ(layer.top(), 0.0);
    EXPECT_EQ(layer.left(), 0.0);
    EXPECT_FALSE(layer.setWidth(nan));
    EXPECT_FALSE(layer.setTop(inf));
    EXPECT_TRUE(layer.setLeft(12.5));
    EXPECT_EQ(layer.left(), 12.5);
    EXPECT_TRUE(encodeJson(layer.toJson()).ok());
}

TEST(WidgetLayer, TextFormForLogLines)
{
    const auto record = std::make_shared<VoiceButtonWidget>(3);
    WidgetLayer layer(3, 100.0, 150.0, record);
    // The expected text must match character by character, including the colons inside the quotes
    // after width, height and child, and width written before height.
    EXPECT_EQ(layer.textForm(), "{\"resizebleLayer\": 3,\"width:\" 150.0,\"height:\" 100.0,\"child:\" [" +
                                    record->textForm() + "]}");
    EXPECT_TRUE(record->textForm().startsWith("{\"widgetType\":\"WidgetType.voiceButtonWidget\""));
}

TEST(FormType, TextsRoundTrip)
{
    // Every FormType survives formTypeName then parseFormTypeName; the lowercased name "popup" is
    // not accepted, and formTypeText adds the "FormType." prefix.
    for (FormType type : allFormTypes)
        EXPECT_EQ(parseFormTypeName(formTypeName(type)), type);
    EXPECT_EQ(formTypeText(FormType::popUp), "FormType.popUp");
    EXPECT_FALSE(parseFormTypeName(u"popup").has_value());
}

} // namespace
