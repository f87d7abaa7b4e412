/*
 * Tests for the property panel: which editor each property key gets, the text shown in cells, the
 * items of each popup picker, how typed numbers are checked before they become edits, and how form
 * layers are reordered and listed as rows. expectedEditors holds the whole key-to-editor table,
 * and editorCode turns a descriptor into the same short codes so the two can be compared as
 * strings. everyDefaultMap collects the default property maps of the widget kinds, the watermark
 * and the form, so every real key is checked against the table. NumberSubmit builds a form whose
 * widgets supply the limits that submitPropertyText looks up by id.
 */
#include "propertieseditorfixture.h"

#include "designer/describepropertyeditor.h"
#include "designer/formcontentrow.h"
#include "designer/propertiespaneltext.h"
#include "designer/propertyeditormenu.h"
#include "designer/propertynumber.h"

#include <QHash>

namespace {

// The editor every default key must get, written out from the editor table;
// "number" and "text" are the numeric and plain text fields, "image" and
// "gif" the two image pickers, "route", "cell", "popUp" the form-list cells.
const QHash<QString, QString>& expectedEditors()
{
    // The table is built only once, by an immediately invoked lambda that initialises a
    // function-local static, so every test and every call shares one hash.
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        // put maps each listed key to one editor code. Because QHash::insert replaces an existing
        // value, a key listed in two groups keeps only the later code, and the group counts
        // checked below would no longer match.
        auto put = [&t](const char* editor, std::initializer_list<const char*> keys) {
            for (const char* k : keys)
                t.insert(QLatin1String(k), QLatin1String(editor));
        };
        // These 32 keys are the count that GroupSizesAndFlagsOfTheWholeTable expects for "number";
        // adding or removing a key here means changing that number too.
        put("number", {"formWidth",
                       "formHeight",
                       "widgetHeight",
                       "widgetWidth",
                       "widgetTop",
                       "widgetLeft",
                       "widgetValue",
                       "widgetNotFixedValue",
                       "widgetFontSize",
                       "widgetMinValue",
                       "widgetMaxValue",
                       "widgetValueFontSize",
                       "widgetAxisStartAngle",
                       "widgetAxisEndAngle",
                       "widgetLabelInterval",
                       "widgetStepSize",
                       "widgetMinorTicksPerInterval",
                       "widgetInactiveTrackHeight",
                       "widgetActiveTrackHeight",
                       "widgetValueUpdateInterval",
                       "widgetRowsPerPage",
                       "widgetStickyRowHeight",
                       "widgetStickyColumnWidth",
                       "widgetContentRowHeight",
                       "widgetContentRowWidth",
                       "widgetRowsCount",
                       "widgetColumnsCount",
                       "widgetInitialPopUpVisible",
                       "widgetTargetPopUp",
                       "widgetCardHeight",
                       "widgetPadding",
                       "widgetCardsCount"});
        // These are the 14 textEditor keys whose descriptor has isDigital false; editorCode turns
        // them into "text".
        put("text", {"widgetName", "formWidgetsAlias", "widgetPopUpFormAlias", "widgetText", "widgetPrefix",
                     "widgetTextOverImage", "widgetTextUp", "widgetTextDown", "widgetTitle",
                     "widgetCornerText", "widgetStickyRowPrefix", "widgetStickyColumnPrefix",
                     "widgetInitialPopUpAlias", "widgetTipText"});
        // For checkBox and the other plain choosers below, editorCode returns
        // chooserName(editorType) unchanged.
        put("checkBox",
            {"formShowbackgroundImage", "widgetIsFixed", "widgetIsVertical", "widgetObscureText",
             "widgetFontItalic", "widgetFontBold", "widgetShowRanges", "widgetShowLabels", "widgetShowTicks",
             "widgetEnableTooltip", "widgetLegendIsVisible", "widgetMarkerIsVisible", "widgetLabelIsVisible",
             "widgetToShowTooltips", "widgetPopUpHide", "widgetUseCrossButtonToClose", "widgetIsFloating",
             "widgetToShowLeadingImage"});
        // Both image groups come from Chooser::imagePicker; only isAnimated splits them, so "gif"
        // holds just the single key on the next line.
        put("image",
            {"formbackgroundImage", "widgetImage", "widgetbackgroundImageDown", "widgetbackgroundImageUp"});
        put("gif", {"widgetAnimatedImage"});
        // Eleven of these keys also have their item lists checked below: ten in
        // LabelsAndValuesOfEveryPicker and widgetGifControl in its own test.
        put("popupPicker",
            {"widgetFitTo", "formbackgroundImageFitTo", "widgetbackgroundImageFitTo", "widgetGifControl",
             "textOverImagePosition", "horizontalTextAllignment", "widgetDirection", "widgetTextPosition",
             "widgetLegendPosition", "widgetInputType", "widgetToShowValue", "widgetSlideDirection"});
        put("colorPicker", {"widgetFontColor",
                            "widgetInActiveLabelFontColor",
                            "widgetActiveLabelFontColor",
                            "widgetInActiveTrackColor",
                            "widgetActiveTrackColor",
                            "formBackgroundColor",
                            "widgetBackgroundColor",
                            "widgetAxisColor",
                            "widgetTickColor",
                            "widgetValueFontColor",
                            "widgetLowRangeColor",
                            "widgetMidleRangeColor",
                            "widgetHighRangeColor",
                            "widgetNeelleColor",
                            "widgetKnobColor",
                            "widgetRadioButtonColor",
                            "widgetBarColor",
                            "widgetListBackgroundColor",
                            "widgetChartColor",
                            "widgetLabelColor",
                            "widgetLabelFontColor",
                            "widgetAxisFontColor",
                            "widgetBackgroundContentColor",
                            "widgetBackgroundStickyRowColor",
                            "widgetBackgroundStickyColumnColor",
                            "widgetBackgroundStickyCornerColor",
                            "widgetGridLineColor",
                            "widgetCardColor",
                            "widgetPlateColor"});
        // For dialog codes, describePropertyEditor decides whether the string comes from
        // chooserName or from an openFormDialog's callType; this table only pins the resulting
        // string.
        put("dynamicImagesDialog", {"widgetDynamicImagesList"});
        put("pagesFormNamesDialog", {"widgetPagesList"});
        put("dynamicTextDialog", {"widgetDynamicTextList", "widgetOptionsList", "widgetItemsList"});
        put("rangeDialog", {"widgetRanges"});
        put("channelBindingDialog", {"widgetBindedChannel"});
        put("aliasedChannelBindingDialog", {"widgetBindedAliasedChannel"});
        put("route", {"widgetRoute"});
        put("cell", {"widgetCustomCell"});
        put("popUp", {"widgetListOfPopUpForms"});
        put("popUpContainerBindingDialog", {"widgetTargetPopUpContainer"});
        put("journalChannelsSelectingDialog", {"widgetAvailableChannels"});
        // These keys appear in default maps but are shown read-only; unknown keys get the same
        // uneditableText chooser, as the last checks of the second test show.
        put("uneditableText",
            {"widgetId", "formName", "formIsFixed", "formbackgroundMemoryImage", "widgetAnimatedMemoryImage",
             "widgetGifControlValue", "widgetEndOfMinvalue", "widgetEndOfMidleValue", "widgetTextList",
             "widgetImageList", "widgetRouteList", "widgetCellAliasesArray", "widgetCellTargetPopUpsArray",
             "widgetPositionIsFixed", "widgetListOfPopUps"});
        return t;
    }();
    return table;
}

// Turns a descriptor into one comparable string. A textEditor is split by isDigital into "number"
// or "text", and an imagePicker by isAnimated into "gif" or "image". An openFormDialog returns its
// callType, so different form dialogs stay apart. Everything else returns the chooser's name. For
// example, widgetStepSize gives a textEditor with isDigital set, which becomes "number".
QString editorCode(const PropertyEditorDescriptor& d)
{
    if (d.editorType == Chooser::textEditor)
        return d.isDigital ? QStringLiteral("number") : QStringLiteral("text");
    if (d.editorType == Chooser::imagePicker)
        return d.isAnimated ? QStringLiteral("gif") : QStringLiteral("image");
    if (d.editorType == Chooser::openFormDialog)
        return d.callType;
    return chooserName(d.editorType);
}

// Returns one (owner, properties) pair per default map. The owner string appears only in failure
// messages.
std::vector<std::pair<QString, PropertyMap>> everyDefaultMap()
{
    std::vector<std::pair<QString, PropertyMap>> maps;
    for (WidgetType kind : allWidgetTypes) {
        // customWidget gets no map here. The watermark is added after the loop from its own
        // constructor, not through createWidgetRecord.
        if (kind == WidgetType::customWidget || kind == WidgetType::watermarkWidget)
            continue;
        if (kind == WidgetType::cartesianChartWidget) {
            // A cartesian chart gets one map per style, because createWidgetRecord takes the style
            // as its third argument and each style's keys must be covered.
            for (const char* chart : {"line", "step", "column"})
                maps.emplace_back(QLatin1String(chart),
                                  createWidgetRecord(kind, {}, QLatin1String(chart))->properties());
            continue;
        }
        maps.emplace_back(widgetTypeName(kind), createWidgetRecord(kind)->properties());
    }
    // Adds the watermark and the form maps, both named "main", so keys that only forms or
    // watermarks carry are checked as well.
    maps.emplace_back(QStringLiteral("watermark"), WatermarkWidget(QStringLiteral("main")).properties());
    maps.emplace_back(QStringLiteral("form"), FormRecord(QStringLiteral("main")).properties());
    return maps;
}

// Walks every key of every default map. The ASSERT stops at the first key missing from the table,
// so a new property must be added there before its editor can be compared.
TEST(DescribePropertyEditor, EveryDefaultKeyOfEveryKindGetsItsEditor)
{
    int keysSeen = 0;
    for (const auto& [owner, map] : everyDefaultMap()) {
        for (const auto& [key, value] : map) {
            ++keysSeen;
            ASSERT_TRUE(expectedEditors().contains(key))
                << owner.toStdString() << " has unlisted key " << key.toStdString();
            // Compares the key's live descriptor, reduced by editorCode, with the code the table
            // lists for it.
            EXPECT_EQ(editorCode(describePropertyEditor(key)), expectedEditors().value(key))
                << owner.toStdString() << ": " << key.toStdString();
        }
    }
    // Stops the test from passing with nothing checked if everyDefaultMap ever yields few or empty
    // maps.
    EXPECT_GT(keysSeen, 300);
}

// Works from the other direction: every table entry, including keys no default map holds, must
// describe to its listed code, and the group sizes must match the put lists.
TEST(DescribePropertyEditor, GroupSizesAndFlagsOfTheWholeTable)
{
    QHash<QString, int> sizes;
    for (auto it = expectedEditors().begin(); it != expectedEditors().end(); ++it) {
        EXPECT_EQ(editorCode(describePropertyEditor(it.key())), it.value()) << it.key().toStdString();
        // Counts table keys per editor code; a key moved or overwritten between groups changes two
        // of these counts.
        ++sizes[it.value()];
    }
    EXPECT_EQ(sizes["number"], 32);
    EXPECT_EQ(sizes["text"], 14);
    EXPECT_EQ(sizes["checkBox"], 18);
    EXPECT_EQ(sizes["colorPicker"], 29);
    EXPECT_EQ(sizes["popupPicker"], 12);
    // isDigital only on numeric fields, isAnimated only on the gif picker.
    for (auto it = expectedEditors().begin(); it != expectedEditors().end(); ++it) {
        // Each key is checked for both flags, so a stray isDigital on a text key or isAnimated on
        // an image key fails here.
        const auto d = describePropertyEditor(it.key());
        EXPECT_EQ(d.isDigital, it.value() == "number") << it.key().toStdString();
        EXPECT_EQ(d.isAnimated, it.value() == "gif") << it.key().toStdString();
    }
    // Exact equality only.
    EXPECT_EQ(describePropertyEditor("widgetwidth").editorType, Chooser::uneditableText);
    EXPECT_EQ(describePropertyEditor("widgetWidth ").editorType, Chooser::uneditableText);
    EXPECT_EQ(describePropertyEditor("").editorType, Chooser::uneditableText);
}

// Numeric keys are cut toward zero: 150.7 gives "150", -3.9 gives "-3", and -0.5 gives "0" with no
// sign. widgetStepSize keeps its decimals, so 10.0 prints as "10.0". A value too big to cut, such
// as 1e300, falls back to doubleText. Text keys pass through unchanged. A pop-up container id of 0
// reads "none", and any other id reads "ID:n", whether it is held as an int or a double.
TEST(PropertyCellText, NumbersCutButStepSizeAndContainerIds)
{
    EXPECT_EQ(textEditorText("widgetWidth", 150.7), "150");
    EXPECT_EQ(textEditorText("widgetLeft", -3.9), "-3");
    EXPECT_EQ(textEditorText("widgetLeft", -0.5), "0");
    EXPECT_EQ(textEditorText("widgetStepSize", 0.5), "0.5");
    EXPECT_EQ(textEditorText("widgetStepSize", 10.0), "10.0");
    EXPECT_EQ(textEditorText("widgetCardsCount", 10), "10");
    EXPECT_EQ(textEditorText("widgetWidth", 1e300), doubleText(1e300));
    EXPECT_EQ(textEditorText("widgetName", "Slider Widget1"), "Slider Widget1");
    EXPECT_EQ(popUpContainerText(0), "none");
    EXPECT_EQ(popUpContainerText(0.0), "none");
    EXPECT_EQ(popUpContainerText(3), "ID:3");
    EXPECT_EQ(popUpContainerText(3.0), "ID:3");
}

// Each picker item must carry exactly one edit that sets the picker's own key to an EnumValue
// whose text form is "Type.member". QStringList equality also checks order, so the menu order is
// fixed too. Labels and member names can differ: the label "date" stores InputType.datePicker.
TEST(PopupPickerItems, LabelsAndValuesOfEveryPicker)
{
    struct Case {
        const char* key;
        QStringList labels;
        QStringList storedTexts;
    };
    const Case cases[] = {
        {"widgetFitTo",
         {"contain", "fill", "cover", "fitWidth", "fitHeight"},
         {"BoxFit.contain", "BoxFit.fill", "BoxFit.cover", "BoxFit.fitWidth", "BoxFit.fitHeight"}},
        {"formbackgroundImageFitTo",
         {"contain", "fill", "cover", "fitWidth", "fitHeight"},
         {"BoxFit.contain", "BoxFit.fill", "BoxFit.cover", "BoxFit.fitWidth", "BoxFit.fitHeight"}},
        {"widgetSlideDirection",
         {"Up", "Down", "Left", "Right"},
         {"SlideDirection.up", "SlideDirection.down", "SlideDirection.left", "SlideDirection.right"}},
        {"textOverImagePosition",
         {"top", "center", "bottom"},
         {"TextOverImageMenu.top", "TextOverImageMenu.center", "TextOverImageMenu.bottom"}},
        {"horizontalTextAllignment",
         {"left", "center", "right"},
         {"HorizontalTextAllignmentMenu.left", "HorizontalTextAllignmentMenu.center",
          "HorizontalTextAllignmentMenu.right"}},
        {"widgetTextPosition",
         {"left", "right"},
         {"RadioButtonTextPositionMenu.left", "RadioButtonTextPositionMenu.right"}},
        {"widgetDirection",
         {"vertical", "horizontal"},
         {"RadioButtonDirectionMenu.vertical", "RadioButtonDirectionMenu.horizontal"}},
        {"widgetLegendPosition",
         {"bottom", "left", "right", "top"},
         {"LegendPosition.bottom", "LegendPosition.left", "LegendPosition.right", "LegendPosition.top"}},
        {"widgetInputType",
         {"text", "date", "time"},
         {"InputType.text", "InputType.datePicker", "InputType.timePicker"}},
        {"widgetToShowValue",
         {"textValue", "currentDate", "currentTime", "none"},
         {"LabelDataType.textValue", "LabelDataType.currentDate", "LabelDataType.currentTime",
          "LabelDataType.none"}},
    };
    for (const auto& c : cases) {
        const auto items = popupPickerItems(c.key);
        QStringList labels, texts;
        for (const auto& item : items) {
            labels << item.label;
            ASSERT_EQ(item.edits.size(), 1u) << c.key;
            EXPECT_EQ(item.edits[0].name, c.key);
            ASSERT_TRUE(item.edits[0].value.is<EnumValue>());
            texts << textForm(item.edits[0].value);
        }
        EXPECT_EQ(labels, c.labels) << c.key;
        EXPECT_EQ(texts, c.storedTexts) << c.key;
    }
    // A key that is not a popup picker yields no items.
    EXPECT_TRUE(popupPickerItems("widgetName").empty());
}

// Each gif choice sends two edits in order: the enum at index i, then widgetGifControlValue as i +
// 1. So play sends 1, stop sends 2 and hide sends 3.
TEST(PopupPickerItems, GifChoiceSendsTheControlThenItsCode)
{
    const auto items = popupPickerItems("widgetGifControl");
    ASSERT_EQ(items.size(), 3u);
    const QStringList labels{"play", "stop", "hide"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items[size_t(i)].label, labels[i]);
        const PropertyEdits expected{{"widgetGifControl", EnumValue{EnumType::GifControlMenu, i}},
                                     {"widgetGifControlValue", qint64(i + 1)}};
        EXPECT_EQ(items[size_t(i)].edits, expected) << labels[i].toStdString();
        // The code value must be held as qint64, not as a double.
        EXPECT_TRUE(items[size_t(i)].edits[1].value.is<qint64>());
    }
}

// Numeric submits against a slider (1: min 0, max 100), a label (2: no
// range), an editable text (3: min 0, max 0) and an object table (4).
class NumberSubmit : public PropertiesFixture {
protected:
    // The order of the add calls sets the widget ids the cases use. Raising the slider's maximum
    // to 100 gives widgetValue on id 1 the range 0 to 100.
    void SetUp() override
    {
        PropertiesFixture::SetUp();
        slider = add(WidgetType::sliderWidget);
        slider->properties().set("widgetMaxValue", 100.0);
        add(WidgetType::labelWidget);
        add(WidgetType::editableTextWidget);
        add(WidgetType::objectTableWidget);
    }
    // Submits against the current form; digital defaults to true, so the text is parsed as a
    // number unless a test says otherwise.
    TextSubmit submit(const QString& text, const QString& name, int id, bool digital = true)
    {
        return submitPropertyText(text, digital, name, id, context.currentForm().get());
    }
    WidgetRecordPtr slider;
};

// Each case gives either edits or messages. Examples: the update interval accepts 0 or 200 and up,
// so 150 and 199.9 fail. widgetWidth cuts 12.9 to 12.0. widgetMinorTicksPerInterval stores qint64
// 3. A new minimum of 99 below the slider's maximum of 100 is accepted and also resets widgetValue
// to 0. Id 3 stores 12345 even though its minimum and maximum are both 0. Id 9 does not exist, so
// it gives two messages. Counts on the object table must lie between 0 and 200.
TEST_F(NumberSubmit, ChecksAndMessagesAsATable)
{
    const QString interval = "widgetValueUpdateInterval";
    const QString wrongRange = "value does not match condition";
    struct Case {
        QString text;
        QString name;
        int id;
        PropertyEdits edits;
        QStringList messages;
    };
    const std::vector<Case> cases = {
        {"0", interval, 1, {{interval, 0.0}}, {}},
        {"200", interval, 1, {{interval, 200.0}}, {}},
        {"150", interval, 1, {}, {"Value must be = 0 or >= 200"}},
        {"199.9", interval, 1, {}, {"Value must be = 0 or >= 200"}},
        {"12.9", "widgetWidth", 1, {{"widgetWidth", 12.0}}, {}},
        {"0.25", "widgetStepSize", 1, {{"widgetStepSize", 0.25}}, {}},
        {"1e-3", "widgetStepSize", 1, {{"widgetStepSize", 0.001}}, {}},
        {"3.7", "widgetMinorTicksPerInterval", 1, {{"widgetMinorTicksPerInterval", qint64(3)}}, {}},
        {"100", "widgetMinValue", 1, {}, {"minValue must be < maxValue"}},
        {"99", "widgetMinValue", 1, {{"widgetMinValue", 99.0}, {"widgetValue", 0}}, {}},
        {"-5", "widgetMaxValue", 1, {}, {"maxValue must be > minValue"}},
        {"0", "widgetMaxValue", 1, {}, {"maxValue must be > minValue"}},
        {"300", "widgetMaxValue", 1, {{"widgetMaxValue", 300.0}, {"widgetValue", 0}}, {}},
        {"101", "widgetValue", 1, {}, {wrongRange}},
        {"-1", "widgetValue", 1, {}, {wrongRange}},
        {"100", "widgetValue", 1, {{"widgetValue", 100.0}}, {}},
        {"100.9", "widgetValue", 1, {{"widgetValue", 100.0}}, {}},
        {"12345", "widgetValue", 3, {{"widgetValue", 12345.0}}, {}},
        {"5", "widgetValue", 2, {{"widgetValue", 5.0}}, {}},
        {" 42 ", "widgetLeft", 2, {{"widgetLeft", 42.0}}, {}},
        {"1e3", "widgetLeft", 2, {{"widgetLeft", 1000.0}}, {}},
        {"-7.9", "widgetLeft", 2, {{"widgetLeft", -7.0}}, {}},
        {"+.5", "widgetLeft", 2, {{"widgetLeft", 0.0}}, {}},
        {"1e5", "formWidth", 0, {{"formWidth", 100000.0}}, {}},
        {"5", "widgetLeft", 9, {}, {"index widgetID 9 не найден!!", wrongDigitalInput}},
        // Counts a screen can show; 1e9 once made a 112 MB project file.
        {"1e9", "widgetColumnsCount", 4, {}, {"count must be from 0 to 200"}},
        {"201", "widgetRowsCount", 4, {}, {"count must be from 0 to 200"}},
        {"-1", "widgetColumnsCount", 4, {}, {"count must be from 0 to 200"}},
        {"200", "widgetRowsCount", 4, {{"widgetRowsCount", 200.0}}, {}},
        {"0", "widgetColumnsCount", 4, {{"widgetColumnsCount", 0.0}}, {}},
    };
    // Each submit runs against the same fixture. None of the accepted cases change the slider's
    // minimum or maximum, which are widgetMinValue 0 and widgetMaxValue 100.
    for (const auto& c : cases) {
        const TextSubmit out = submit(c.text, c.name, c.id);
        EXPECT_EQ(out.edits, c.edits) << c.name.toStdString() << " <- " << c.text.toStdString();
        EXPECT_EQ(out.messages, c.messages) << c.name.toStdString() << " <- " << c.text.toStdString();
        // Also compares each value's variant index, which pins the stored kind (double or qint64)
        // that edit equality alone may not tell apart.
        for (size_t i = 0; i < std::min(out.edits.size(), c.edits.size()); ++i)
            EXPECT_EQ(out.edits[i].value.v.index(), c.edits[i].value.v.index()) << c.text.toStdString();
    }
}

// Every one of these gives no edits, only the wrongDigitalInput message, and no log line. The list
// covers non-finite values, hex, a comma decimal, trailing junk, and magnitudes such as 9.3e18 or
// 1e19 that a cut to qint64 (maximum about 9.22e18) cannot hold.
TEST_F(NumberSubmit, UnreadableAndNonFiniteInputIsRefused)
{
    for (const char* text : {"abc", "", " ", "nan", "NaN", "inf", "-inf", "Infinity", "1e400", "-1e309",
                             "0x10", "1,5", "12abc", "9.3e18", "-9.3e18", "1e19", "--5", "5e", "."}) {
        const TextSubmit out = submit(text, "widgetLeft", 1);
        EXPECT_TRUE(out.edits.empty()) << text;
        EXPECT_EQ(out.messages, QStringList{wrongDigitalInput}) << text;
        EXPECT_TRUE(out.logLines.empty()) << text;
    }
    // The largest cut number that still fits is taken.
    EXPECT_EQ(submit("9.2e18", "widgetLeft", 1).edits, (PropertyEdits{{"widgetLeft", 9.2e18}}));
    // -0.4 cuts to zero and must come out as positive zero, so signbit is false.
    EXPECT_EQ(submit("-0.4", "widgetLeft", 1).edits[0].value.toDouble(), 0.0);
    EXPECT_FALSE(std::signbit(*submit("-0.4", "widgetLeft", 1).edits[0].value.toDouble()));
}

// With digital false, the text is stored exactly as typed, with no message, and the same text is
// logged once.
TEST_F(NumberSubmit, TextFieldsStoreWhatWasTyped)
{
    const TextSubmit out = submit("abc 12", "widgetText", 2, false);
    EXPECT_EQ(out.edits, (PropertyEdits{{"widgetText", "abc 12"}}));
    EXPECT_TRUE(out.messages.empty());
    EXPECT_EQ(out.logLines, QStringList{"abc 12"});
}

// A widget id is looked up in the form that is passed in, so a null form gives fault. Id 0 (the
// form itself) needs no lookup and accepts even -1e9 with a null form.
TEST_F(NumberSubmit, ValidationOnlyLooksAtTheCurrentFormsLayers)
{
    EXPECT_EQ(validatePropertyNumber(1, "widgetValue", 50, context.currentForm().get()).check,
              NumberCheck::accepted);
    EXPECT_EQ(validatePropertyNumber(1, "widgetValue", 50, nullptr).check, NumberCheck::fault);
    EXPECT_EQ(validatePropertyNumber(0, "widgetValue", -1e9, nullptr).check, NumberCheck::accepted);
}

// Row 0 is the form row, held by the front watermark, and rows 1 to 4 are labels 1 to 4. ids reads
// f.layers(), which the expected orders show lists only the labels. Moving down inserts before the
// target place, so 1 to 3 ends at row 2, and 5 means the end. A move onto its own place, from or
// to row 0, or an index out of range returns false and leaves the order unchanged.
TEST(ReorderFormLayer, MovesOnlyBelowTheFormRow)
{
    auto makeForm = [] {
        FormRecord f("main");
        f.addWatermarkIfEmpty();
        for (int id = 1; id <= 4; ++id)
            f.widgets().emplace_back(
                std::make_shared<WidgetLayer>(id, 10, 10, createWidgetRecord(WidgetType::labelWidget, id)));
        return f;
    };
    auto ids = [](const FormRecord& f) {
        std::vector<int> out;
        for (const auto& l : f.layers())
            out.push_back(l->id());
        return out;
    };
    struct Case {
        int from, to;
        bool moved;
        std::vector<int> order;
    };
    const Case cases[] = {
        {4, 1, true, {4, 1, 2, 3}},                               // last row to just below the form row
        {1, 5, true, {2, 3, 4, 1}},                               // first to the end
        {1, 3, true, {2, 1, 3, 4}},                               // down: one less than the place
        {3, 2, true, {1, 3, 2, 4}},  {2, 3, false, {1, 2, 3, 4}}, // dropped where it was
        {0, 3, false, {1, 2, 3, 4}},                              // the form row never moves
        {3, 0, false, {1, 2, 3, 4}},                              // nothing above the form row
        {7, 1, false, {1, 2, 3, 4}}, {1, 9, false, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        FormRecord f = makeForm();
        EXPECT_EQ(reorderFormLayer(f.widgets(), c.from, c.to), c.moved) << c.from << "->" << c.to;
        EXPECT_EQ(ids(f), c.order) << c.from << "->" << c.to;
        // The watermark must stay at the front after every case, whether or not anything moved.
        EXPECT_TRUE(f.widgets().front().isWatermark());
    }
}

// A form with no layers still gives the single Form row (id 0, row 0). After the watermark is
// added and slider 7 is placed, the list gains only one row, with the slider's widgetName, id 7
// and row index 1; the watermark adds no row of its own.
TEST(FormContentRows, FormRowThenOneRowPerLayer)
{
    FormRecord f("main");
    EXPECT_EQ(buildFormContentRows(f.widgets()), (std::vector<FormContentRow>{{"Form", 0, 0}}));
    f.addWatermarkIfEmpty();
    auto record = createWidgetRecord(WidgetType::sliderWidget, 7);
    record->properties().set("widgetName", "Slider Widget7");
    f.widgets().emplace_back(std::make_shared<WidgetLayer>(7, 10, 10, record));
    EXPECT_EQ(buildFormContentRows(f.widgets()),
              (std::vector<FormContentRow>{{"Form", 0, 0}, {"Slider Widget7", 7, 1}}));
}

} // namespace
