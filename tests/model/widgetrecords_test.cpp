/*
 * Checks that each widget kind made by createWidgetRecord gets a fixed set of default properties,
 * in a fixed order and with values of the right kind. The kindCases table drives the first two
 * tests, and expectedKeys turns each row into the full key order: the shared base keys, then the
 * optional binding keys, then geometry, then the kind's own keys. The remaining tests cover the
 * widgetId property, newWithId copies, lists shared between records and their maps, the one-time
 * setKind, refusal of non-finite numbers, and the round trip of widget type texts.
 */
#include "model/widgetrecords.h"

#include <gtest/gtest.h>

namespace {

// One row per widget kind, and one per chart type for cartesian charts, describing what
// createWidgetRecord must build. chartType is passed straight to the factory and is empty for
// every kind that is not a chart. bindingKept says whether widgetBindedChannel and
// widgetBindedAliasedChannel sit between widgetName and widgetHeight.
struct KindCase {
    WidgetType kind;
    const char* chartType;
    bool stateful;
    const char* name;
    double width;
    double height;
    bool bindingKept;
    QStringList ownKeys; // after the base keys, in the order the class sets them
};

// Font tail shared by several rows. Its place in a row's own keys depends on where that row
// concatenates it, so the order of the + operands matters.
const QStringList fontKeys = {"widgetFontSize", "widgetFontColor", "widgetFontBold", "widgetFontItalic"};
// These are the whole own-key list of the back button and image widgets and the tail of the nav
// button's list. The last four entries repeat fontKeys, so the font keys come after the image
// keys.
const QStringList imageKeys = {"widgetImage",           "widgetFitTo",     "widgetTextOverImage",
                               "textOverImagePosition", "widgetFontSize",  "widgetFontColor",
                               "widgetFontBold",        "widgetFontItalic"};
// Tail that every cartesian chart row ends with, whatever its chart type.
const QStringList chartTail = {"widgetAvailableChannels", "widgetToShowTooltips", "widgetFontSize",
                               "widgetChartColor", "widgetAxisFontColor"};
// Legend and label keys that only the line and step rows place between widgetTitle and chartTail.
// The column and pie rows leave them out.
const QStringList chartLegend = {"widgetLegendIsVisible", "widgetLegendPosition", "widgetMarkerIsVisible",
                                 "widgetLabelIsVisible",  "widgetLabelColor",     "widgetLabelFontColor"};

// Function-local static, built once on the first call. Because of that, kindCases().begin() and
// kindCases().end(), taken from separate calls in
// EveryPlacedKindIsCoveredAndOnlyChartsHaveAChartType, refer to the same vector.
const std::vector<KindCase>& kindCases()
{
    static const std::vector<KindCase> cases = {
        {WidgetType::labelWidget,
         "",
         false,
         "Label Widget",
         150,
         50,
         true,
         {"widgetText", "widgetValue", "widgetToShowValue", "widgetFontSize", "widgetFontColor",
          "widgetBackgroundColor", "widgetFontBold", "widgetFontItalic", "horizontalTextAllignment"}},
        {WidgetType::editableTextWidget,
         "",
         false,
         "Editable Text Widget",
         150,
         50,
         true,
         {"widgetPrefix", "widgetValue", "widgetInputType", "widgetMinValue", "widgetMaxValue",
          "widgetFontSize", "widgetFontColor", "widgetFontBold", "widgetFontItalic", "widgetObscureText",
          "widgetBackgroundColor"}},
        {WidgetType::dynamicTextWidget,
         "",
         false,
         "Dynamic Text Widget",
         150,
         50,
         true,
         {"widgetDynamicTextList", "widgetValue", "widgetFontSize", "widgetFontColor",
          "widgetBackgroundColor", "widgetFontBold", "widgetFontItalic", "horizontalTextAllignment"}},
        {WidgetType::buttonWidget, "", true, "Button Widget", 100, 50, true,
         QStringList{"widgetbackgroundImageUp", "widgetbackgroundImageDown", "widgetbackgroundImageFitTo",
                     "widgetTextUp", "widgetTextDown"} +
             fontKeys + QStringList{"widgetIsFixed", "widgetValue", "widgetNotFixedValue"}},
        {WidgetType::navButtonWidget, "", false, "NavButton Widget", 100, 100, false,
         QStringList{"widgetRoute"} + imageKeys},
        {WidgetType::navScrollWidget, "", true, "Navigation Scroll Widget", 200, 200, false,
         QStringList{"widgetPadding", "widgetCardHeight", "widgetCardsCount", "widgetCardColor",
                     "widgetPlateColor", "widgetImageList", "widgetToShowLeadingImage", "widgetTextList",
                     "widgetRouteList"} +
             fontKeys},
        {WidgetType::backButtonWidget, "", false, "BackButton Widget", 100, 100, false, imageKeys},
        {WidgetType::imageWidget, "", false, "Image Widget", 150, 100, false, imageKeys},
        {WidgetType::gifWidget,
         "",
         true,
         "Gif Widget",
         150,
         100,
         true,
         {"widgetAnimatedImage", "widgetAnimatedMemoryImage", "widgetGifControl", "widgetGifControlValue"}},
        {WidgetType::dynamicImageWidget,
         "",
         false,
         "DynamicImage Widget",
         150,
         100,
         true,
         {"widgetTipText", "widgetDynamicImagesList", "widgetValue", "widgetFitTo"}},
        {WidgetType::qrCodeWidget,
         "",
         false,
         "QR code Widget",
         150,
         150,
         true,
         {"widgetBarColor", "widgetBackgroundColor", "widgetValue"}},
        {WidgetType::sliderWidget,
         "",
         true,
         "Slider Widget",
         300,
         100,
         true,
         {"widgetMinValue",
          "widgetMaxValue",
          "widgetValue",
          "widgetValueUpdateInterval",
          "widgetIsVertical",
          "widgetShowLabels",
          "widgetShowTicks",
          "widgetEnableTooltip",
          "widgetActiveTrackHeight",
          "widgetInactiveTrackHeight",
          "widgetFontSize",
          "widgetLabelInterval",
          "widgetStepSize",
          "widgetMinorTicksPerInterval",
          "widgetActiveLabelFontColor",
          "widgetInActiveLabelFontColor",
          "widgetActiveTrackColor",
          "widgetInActiveTrackColor",
          "widgetFontBold",
          "widgetFontItalic"}},
        {WidgetType::levelIndicatorWidget,
         "",
         false,
         "LevelIndicator Widget",
         20,
         250,
         true,
         {"widgetBackgroundColor", "widgetMinValue", "widgetMaxValue", "widgetEndOfMinvalue",
          "widgetEndOfMidleValue", "widgetValue", "widgetRanges"}},
        {WidgetType::radialIndicatorWidget,
         "",
         false,
         "RadialIndicator Widget",
         150,
         150,
         true,
         {"widgetAxisStartAngle", "widgetAxisEndAngle", "widgetAxisColor", "widgetTickColor",
          "widgetLowRangeColor", "widgetMidleRangeColor", "widgetHighRangeColor", "widgetNeelleColor",
          "widgetKnobColor", "widgetMinValue", "widgetMaxValue", "widgetValue", "widgetValueFontSize",
          "widgetValueFontColor", "widgetEndOfMinvalue", "widgetEndOfMidleValue", "widgetShowRanges",
          "widgetRanges"}},
        {WidgetType::radioButtonsWidget, "", true, "RadioButtons Widget", 285, 150, true,
         QStringList{"widgetOptionsList", "widgetDirection", "widgetTextPosition"} + fontKeys +
             QStringList{"widgetRadioButtonColor"}},
        {WidgetType::dropdownListWidget, "", true, "DropdownList Widget", 100, 50, true,
         QStringList{"widgetItemsList", "widgetValue"} + fontKeys +
             QStringList{"widgetBackgroundColor", "widgetListBackgroundColor"}},
        {WidgetType::cartesianChartWidget, "line", true, "line type Widget", 500, 300, true,
         QStringList{"widgetTitle"} + chartLegend + chartTail},
        {WidgetType::cartesianChartWidget, "step", true, "step type Widget", 500, 300, true,
         QStringList{"widgetTitle"} + chartLegend + chartTail},
        {WidgetType::cartesianChartWidget, "column", true, "column diagram", 500, 300, true,
         QStringList{"widgetTitle"} + chartTail},
        {WidgetType::cartesianChartWidget, "pie", true, "column diagram", 500, 300, true,
         QStringList{"widgetTitle"} + chartTail},
        {WidgetType::journalTableWidget,
         "",
         true,
         "Journal Widget",
         500,
         300,
         true,
         {"widgetTitle", "widgetRowsPerPage", "widgetFontSize", "widgetBackgroundColor", "widgetFontColor",
          "widgetAvailableChannels"}},
        {WidgetType::objectTableWidget,
         "",
         true,
         "Object Table Widget",
         500,
         300,
         false,
         {"widgetCustomCell",
          "widgetStickyRowHeight",
          "widgetStickyColumnWidth",
          "widgetContentRowHeight",
          "widgetContentRowWidth",
          "widgetTargetPopUpContainer",
          "widgetTitle",
          "widgetRowsCount",
          "widgetColumnsCount",
          "widgetFontSize",
          "widgetCornerText",
          "widgetStickyRowPrefix",
          "widgetStickyColumnPrefix",
          "widgetGridLineColor",
          "widgetBackgroundContentColor",
          "widgetBackgroundStickyRowColor",
          "widgetBackgroundStickyColumnColor",
          "widgetBackgroundStickyCornerColor",
          "widgetFontColor",
          "widgetCellAliasesArray",
          "widgetCellTargetPopUpsArray"}},
        {WidgetType::pageListWidget,
         "",
         false,
         "PageList Widget",
         600,
         500,
         false,
         {"widgetPagesList", "widgetValue"}},
        {WidgetType::popUpContainerWidget,
         "",
         true,
         "PopUpContainer Widget",
         200,
         200,
         false,
         {"widgetUseCrossButtonToClose", "widgetInitialPopUpVisible", "widgetInitialPopUpAlias",
          "widgetIsFloating", "widgetPopUpHide", "widgetBackgroundColor", "widgetListOfPopUpForms",
          "widgetSlideDirection"}},
        {WidgetType::popUpPointerWidget, "", true, "PopUpPointerWidget Widget", 100, 50, false,
         QStringList{"widgetTipText", "widgetTargetPopUpContainer", "widgetTargetPopUp",
                     "widgetPopUpFormAlias", "widgetbackgroundImageUp", "widgetbackgroundImageDown",
                     "widgetbackgroundImageFitTo", "widgetBackgroundColor", "widgetTextUp",
                     "widgetTextDown"} +
             fontKeys + QStringList{"widgetIsFixed", "widgetValue"}},
        {WidgetType::voiceButtonWidget, "", false, "VoiceButton Widget", 150, 100, true, {}},
    };
    // The voice button row has an empty own-key list, so its map holds only the base keys.
    return cases;
}

// Builds the expected key order for a row. For navButtonWidget, where bindingKept is false, this
// gives widgetId, widgetName, widgetHeight, widgetWidth, widgetTop, widgetLeft, then widgetRoute
// and the eight imageKeys, 15 keys in all. labelWidget keeps the two binding keys and gives 8 base
// keys plus 9 own keys.
QStringList expectedKeys(const KindCase& c)
{
    QStringList keys = {"widgetId", "widgetName"};
    if (c.bindingKept)
        keys << "widgetBindedChannel"
             << "widgetBindedAliasedChannel";
    keys << "widgetHeight"
         << "widgetWidth"
         << "widgetTop"
         << "widgetLeft";
    return keys + c.ownKeys;
}

// Returns nullptr when the key is absent or its value does not hold a SharedList. Otherwise it
// returns the shared pointer itself, so callers that change the list through it change the list
// the record holds, as ListsAreSharedWithTheMap relies on.
SharedList listOf(const WidgetRecord& record, const char* key)
{
    const auto value = record.properties().find(key);
    const auto list = value ? value->get<SharedList>() : nullptr;
    return list ? *list : nullptr;
}

// Appends the chart type so the four cartesian rows can be told apart in failure output. Rows that
// are not charts end with a trailing space.
std::string label(const KindCase& c)
{
    return (widgetTypeName(c.kind) + " " + c.chartType).toStdString();
}

TEST(WidgetKinds, EveryKindHasItsDefaultKeysInOrderAndItsSummary)
{
    for (const auto& c : kindCases()) {
        // No id is given, so the widgetId key is present but null (see
        // WithoutAnIdTheIdPropertyIsNull).
        const auto record = createWidgetRecord(c.kind, std::nullopt, c.chartType);
        // ASSERT leaves the whole loop on the first kind that cannot be built, because the lines
        // below dereference record.
        ASSERT_TRUE(record) << label(c);
        EXPECT_EQ(record->kind(), c.kind) << label(c);
        EXPECT_EQ(record->isStateful(), c.stateful) << label(c);
        // Compares whole ordered lists, so the property map must keep keys in the order the
        // classes set them, not merely hold the same set.
        EXPECT_EQ(record->properties().keys(), expectedKeys(c)) << label(c);
        EXPECT_EQ(record->property("widgetName"), PropertyValue(c.name)) << label(c);
        EXPECT_EQ(record->property("widgetWidth"), PropertyValue(c.width)) << label(c);
        EXPECT_EQ(record->property("widgetHeight"), PropertyValue(c.height)) << label(c);
        EXPECT_EQ(record->property("widgetTop"), PropertyValue(0.0)) << label(c);
        EXPECT_EQ(record->property("widgetLeft"), PropertyValue(0.0)) << label(c);
        // The "none" default is only checked for kinds that keep the binding keys. For the others
        // the key must be absent, which the key-order check above already covers.
        if (c.bindingKept) {
            EXPECT_EQ(record->property("widgetBindedChannel"), PropertyValue("none")) << label(c);
        }
    }
}

TEST(WidgetKinds, EveryPlacedKindIsCoveredAndOnlyChartsHaveAChartType)
{
    // allWidgetTypes also holds watermarkWidget and customWidget, for which createWidgetRecord
    // must return null. Every other kind must both be built and appear in kindCases, so a new kind
    // added without a table row fails here.
    for (WidgetType kind : allWidgetTypes) {
        // Only the kind is given. Even so, a cartesian chart record must come back with some chart
        // type value.
        const auto record = createWidgetRecord(kind);
        const bool placed = kind != WidgetType::watermarkWidget && kind != WidgetType::customWidget;
        EXPECT_EQ(bool(record), placed) << widgetTypeName(kind).toStdString();
        if (!record)
            continue;
        EXPECT_EQ(record->chartType().has_value(), kind == WidgetType::cartesianChartWidget);
        const bool listed = std::any_of(kindCases().begin(), kindCases().end(),
                                        [&](const KindCase& c) { return c.kind == kind; });
        EXPECT_TRUE(listed) << widgetTypeName(kind).toStdString();
    }
}

// Pairs a kind and key with the expected default, compared as a PropertyValue so that the value's
// kind counts as well as its text.
struct ValueCase {
    WidgetType kind;
    const char* key;
    PropertyValue expected;
};

// Values whose kind the stored text alone would not show.
TEST(WidgetKinds, DefaultValuesKeepTheirKind)
{
    // For example, PropertyValue(0) and PropertyValue(0.0) must differ here: button and pop-up
    // pointer widgetValue defaults are whole numbers, while label and dropdown widgetValue
    // defaults are doubles. Likewise, the pointer's background colour is Null rather than an empty
    // string, while the gif's memory image is an empty string.
    const ValueCase cases[] = {
        {WidgetType::buttonWidget, "widgetValue", PropertyValue(0)},
        {WidgetType::buttonWidget, "widgetNotFixedValue", PropertyValue(0)},
        {WidgetType::popUpPointerWidget, "widgetValue", PropertyValue(0)},
        {WidgetType::dropdownListWidget, "widgetValue", PropertyValue(1.0)},
        {WidgetType::labelWidget, "widgetValue", PropertyValue(0.0)},
        {WidgetType::navScrollWidget, "widgetCardsCount", PropertyValue(10)},
        {WidgetType::sliderWidget, "widgetMinorTicksPerInterval", PropertyValue(1)},
        {WidgetType::gifWidget, "widgetGifControlValue", PropertyValue(1)},
        {WidgetType::journalTableWidget, "widgetRowsPerPage", PropertyValue(10)},
        {WidgetType::objectTableWidget, "widgetTargetPopUpContainer", PropertyValue(0)},
        {WidgetType::popUpContainerWidget, "widgetInitialPopUpVisible", PropertyValue(0)},
        {WidgetType::popUpPointerWidget, "widgetBackgroundColor", PropertyValue(Null{})},
        {WidgetType::gifWidget, "widgetAnimatedMemoryImage", PropertyValue("")},
        {WidgetType::labelWidget, "widgetToShowValue",
         EnumValue{EnumType::LabelDataType, LabelDataType::none}},
        {WidgetType::labelWidget, "horizontalTextAllignment",
         EnumValue{EnumType::HorizontalTextAllignmentMenu, HorizontalTextAllignmentMenu::center}},
        {WidgetType::editableTextWidget, "widgetInputType", EnumValue{EnumType::InputType, InputType::text}},
        {WidgetType::imageWidget, "widgetFitTo", EnumValue{EnumType::ImageFitMode, ImageFitMode::contain}},
        {WidgetType::navButtonWidget, "textOverImagePosition",
         EnumValue{EnumType::TextOverImageMenu, TextOverImageMenu::center}},
        {WidgetType::gifWidget, "widgetGifControl",
         EnumValue{EnumType::GifControlMenu, GifControlMenu::play}},
        {WidgetType::radioButtonsWidget, "widgetDirection",
         EnumValue{EnumType::RadioButtonDirectionMenu, RadioButtonDirectionMenu::vertical}},
        {WidgetType::radioButtonsWidget, "widgetTextPosition",
         EnumValue{EnumType::RadioButtonTextPositionMenu, RadioButtonTextPositionMenu::left}},
        {WidgetType::cartesianChartWidget, "widgetLegendPosition",
         EnumValue{EnumType::LegendPlace, LegendPlace::bottom}},
        {WidgetType::popUpContainerWidget, "widgetSlideDirection",
         EnumValue{EnumType::SlideDirection, SlideDirection::up}},
        {WidgetType::radialIndicatorWidget, "widgetAxisColor", Colors::grey()},
        {WidgetType::radialIndicatorWidget, "widgetNeelleColor", Colors::red()},
        {WidgetType::radialIndicatorWidget, "widgetKnobColor", Color{0xFF605858}},
        {WidgetType::sliderWidget, "widgetActiveTrackColor", Colors::red()},
        {WidgetType::objectTableWidget, "widgetBackgroundStickyRowColor", Colors::blueGrey()},
        {WidgetType::objectTableWidget, "widgetBackgroundStickyCornerColor", Colors::indigo()},
        {WidgetType::navScrollWidget, "widgetCardColor", Color{0xFF424242}},
        {WidgetType::navScrollWidget, "widgetPlateColor", Color{0x8AFFFFFF}},
        {WidgetType::levelIndicatorWidget, "widgetRanges", makeList({0.0, 80.0, 140.0, 150.0})},
        {WidgetType::radialIndicatorWidget, "widgetRanges", makeList({0.0, 80.0, 140.0, 150.0})},
        {WidgetType::radioButtonsWidget, "widgetOptionsList", makeList({"Option 1", "Option 2", "Option 3"})},
        {WidgetType::dropdownListWidget, "widgetItemsList", makeList({"Item 1"})},
    };
    for (const auto& c : cases) {
        // record is used without a null check. Every kind listed here is one that
        // EveryPlacedKindIsCoveredAndOnlyChartsHaveAChartType requires to be built.
        const auto record = createWidgetRecord(c.kind);
        // The failure message prints textForm of the actual value, which shows what was stored
        // when only its kind is wrong.
        EXPECT_EQ(record->property(c.key), c.expected)
            << widgetTypeName(c.kind).toStdString() << " " << c.key << ": "
            << textForm(record->property(c.key)).toStdString();
    }
}

TEST(WidgetRecord, WithoutAnIdTheIdPropertyIsNull)
{
    // A default-built label has no id, yet its map still carries a widgetId key holding null.
    // setId must then update id() and the widgetId property together.
    LabelWidget label;
    EXPECT_FALSE(label.id().has_value());
    ASSERT_TRUE(label.properties().contains("widgetId"));
    EXPECT_TRUE(label.property("widgetId").isNull());

    label.setId(4);
    EXPECT_EQ(label.id(), 4);
    EXPECT_EQ(label.property("widgetId"), PropertyValue(4));
}

// newWithId must give a new record of the same dynamic class holding only the class defaults under
// the new id. The name and text edited on the source must not carry over.
TEST(WidgetRecord, NewWithIdGivesOnlyTheClassDefaults)
{
    LabelWidget label(3);
    label.properties().set("widgetName", "Pump state");
    label.properties().set("widgetText", "changed");
    const auto copy = label.newWithId(7);
    ASSERT_TRUE(copy);
    EXPECT_NE(dynamic_cast<LabelWidget*>(copy.get()), nullptr);
    EXPECT_EQ(copy->id(), 7);
    EXPECT_EQ(copy->property("widgetId"), PropertyValue(7));
    EXPECT_EQ(copy->property("widgetName"), PropertyValue("Label Widget"));
    // Comparing the whole map against a freshly built LabelWidget(7) catches any edited value that
    // leaks into the copy, not just the two checked above.
    EXPECT_EQ(copy->properties(), LabelWidget(7).properties());

    // The chart type does carry over to the copy, and with it the default name derived from it.
    CartesianChartWidget step("step");
    const auto stepCopy = step.newWithId(2);
    EXPECT_EQ(stepCopy->chartType(), QString("step"));
    EXPECT_EQ(stepCopy->property("widgetName"), PropertyValue("step type Widget"));

    // A watermark cannot be copied this way: newWithId returns nullptr for it.
    EXPECT_EQ(WatermarkWidget("Main", 0).newWithId(1), nullptr);
}

// Each of the three navigation lists has 10 entries. The text entries are numbered from 0) to 9),
// and the image entries start as empty strings.
TEST(WidgetRecord, NavigationListHasTenCardsOfEachList)
{
    NavScrollWidget nav;
    for (const char* key : {"widgetImageList", "widgetTextList", "widgetRouteList"}) {
        const auto list = listOf(nav, key);
        ASSERT_TRUE(list) << key;
        EXPECT_EQ(list->size(), 10u) << key;
    }
    const auto texts = listOf(nav, "widgetTextList");
    EXPECT_EQ(texts->front(), PropertyValue("0) define the Label text here"));
    EXPECT_EQ(texts->back(), PropertyValue("9) define the Label text here"));
    EXPECT_EQ(listOf(nav, "widgetImageList")->front(), PropertyValue(""));
}

TEST(WidgetRecord, ListsAreSharedWithTheMap)
{
    // chosenOption gives the first entry of the default options list.
    RadioButtonsWidget radio;
    EXPECT_EQ(radio.chosenOption(), "Option 1");
    // Appending through the pointer from listOf must show up on the next lookup, so the map holds
    // the list by sharing rather than by value.
    listOf(radio, "widgetOptionsList")->emplace_back("Option 4");
    EXPECT_EQ(listOf(radio, "widgetOptionsList")->size(), 4u);

    // Two records never share a default list.
    DropdownListWidget a, b;
    listOf(a, "widgetItemsList")->emplace_back("Item 2");
    EXPECT_EQ(listOf(b, "widgetItemsList")->size(), 1u);
}

TEST(WidgetRecord, RangesFollowTheCurrentValues)
{
    // rangesOf is computed from the current properties. After widgetMaxValue is set to 300, the
    // last entry, 150 in the default ranges list, becomes 300 while 0, 80 and 140 stay.
    LevelIndicatorWidget level;
    level.properties().set("widgetMaxValue", 300.0);
    EXPECT_EQ(PropertyValue(rangesOf(level.properties())),
              PropertyValue(makeList({0.0, 80.0, 140.0, 300.0})));
}

// Test-only subclass that reaches the protected setKind. Its constructor sets the slider kind once
// and keeps the result in first, and setAgain tries a second call.
class TwiceKindedRecord : public StatefulWidgetRecord {
public:
    TwiceKindedRecord() : StatefulWidgetRecord(1) { first = setKind(WidgetType::sliderWidget); }
    bool setAgain(WidgetType kind) { return setKind(kind); }
    // Starts false, so a first setKind that fails still fails AStatefulKindIsSetOnceOnly.
    bool first = false;
};

TEST(WidgetRecord, AStatefulKindIsSetOnceOnly)
{
    TwiceKindedRecord record;
    EXPECT_TRUE(record.first);
    // The second call must be refused and must leave the kind from the first call in place.
    EXPECT_FALSE(record.setAgain(WidgetType::buttonWidget));
    EXPECT_EQ(record.kind(), WidgetType::sliderWidget);
}

TEST(WidgetRecord, NonFiniteNumbersAreNeverStored)
{
    LabelWidget label;
    // set reports refusal by returning false, both for NaN and for negative infinity, and the
    // earlier 0.0 default stays stored.
    EXPECT_FALSE(label.properties().set("widgetValue", std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(label.properties().set("widgetValue", -std::numeric_limits<double>::infinity()));
    EXPECT_EQ(label.property("widgetValue"), PropertyValue(0.0));
}

TEST(WidgetType, TextsRoundTripAndStrangersAreRefused)
{
    // Every kind's text must parse back to the same kind.
    for (WidgetType kind : allWidgetTypes)
        EXPECT_EQ(parseWidgetTypeText(widgetTypeText(kind)), kind);
    // Each of these is refused: the prefix alone, an unknown name, a lower-case prefix, a bare
    // name without the prefix, a trailing space, and a different prefix.
    for (const char* text : {"WidgetType.", "WidgetType.label", "widgetType.labelWidget", "labelWidget",
                             "WidgetType.labelWidget ", "FormType.only"})
        EXPECT_FALSE(parseWidgetTypeText(text).has_value()) << text;
    EXPECT_EQ(widgetTypeText(WidgetType::popUpPointerWidget), "WidgetType.popUpPointerWidget");
}

} // namespace
