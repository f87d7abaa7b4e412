/*
 * Tests the text-like views (label, dynamic text, editable text, watermark and voice button) and
 * the view factory. A Recorder stands in for the view context: it captures sent edits and shown
 * messages and answers with a clock the test controls. Tests change a record's properties and then
 * post a notice on the context's bus, so the views redraw from their maps. Pixels are checked by
 * grabbing widgets into ARGB32 images and scanning for loosely matched colours. The last tests
 * feed every view wrong values and check the factory's placeholder and embedded behaviour.
 */
#include "views/dynamictextview.h"
#include "views/editabletextview.h"
#include "views/labelview.h"
#include "views/placeholderview.h"
#include "views/viewfactory.h"
#include "views/voicebuttonview.h"
#include "views/watermarkview.h"

#include "model/consolelog.h"
#include "model/widgetrecords.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// One captured sendEdit call: the key, the value and the record id it names.
struct Edit {
    QString key;
    PropertyValue value;
    int id;
};

// A context that records what the views send and says a fixed time.
struct Recorder {
    ViewContextPtr context = std::make_shared<ViewContext>();
    std::vector<Edit> edits;
    QStringList messages;
    // Returned by context->now; tests move it forward to check what a view keeps from its first
    // display.
    QDateTime now{QDate(2024, 3, 5), QTime(9, 5, 7)};

    Recorder()
    {
        context->sendEdit = [this](const QString& k, const PropertyValue& v, int id) {
            edits.push_back({k, v, id});
        };
        context->showMessage = [this](const QString& t) { messages << t; };
        context->now = [this] { return now; };
        // Log lines are thrown away. The destructor clears the process-wide sink, because it
        // outlives each Recorder.
        setConsoleLogSink([](const QString&) {});
    }
    ~Recorder() { setConsoleLogSink({}); }
    // An empty notice is enough, in these tests, to make the views on the bus reread their
    // records.
    void notify(ViewNotice n = {}) { context->bus->notify(n); }
    void propertyChanged(int id, const QString& key, const PropertyValue& value)
    {
        notify({ViewNotice::Kind::propertyChanged, id, key, value});
    }
};

WidgetRecordPtr record(WidgetType kind, int id)
{
    return createWidgetRecord(kind, id);
}

// The widget is resized before grabbing, since grab paints at its current size. ARGB32 lets
// pixel() values compare directly with QRgb constants.
QImage render(QWidget& w, QSize size = {150, 50})
{
    w.resize(size);
    return w.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Columns holding at least one pixel of that colour (loosely matched, for
// anti-aliased text).
std::vector<int> columnsWith(const QImage& image, QRgb color)
{
    // A pixel matches when its summed channel difference is under 60, with alpha ignored. Each
    // column is added once, at its first match, so the result is sorted and front and back give
    // the leftmost and rightmost inked columns.
    std::vector<int> out;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            const QColor want = QColor::fromRgb(color);
            if (std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) +
                    std::abs(c.blue() - want.blue()) <
                60) {
                out.push_back(x);
                break;
            }
        }
    return out;
}

TEST(LabelView, ShowsEachDisplayMode)
{
    // The expected texts follow the Recorder's clock: the date reads day/month/year and the time
    // reads hours:minutes seconds, without zero padding. A text value of 0 shows as 0.0.
    struct Case {
        int mode;
        QString shown;
    } cases[] = {
        {LabelDataType::none, "Label Widget text"},
        {LabelDataType::textValue, "Label Widget text 0.0"},
        {LabelDataType::currentDate, "Label Widget text 5/3/2024"},
        {LabelDataType::currentTime, "Label Widget text 9:5 7"},
    };
    for (const auto& c : cases) {
        Recorder r;
        auto rec = record(WidgetType::labelWidget, 1);
        rec->properties().set("widgetToShowValue", EnumValue{EnumType::LabelDataType, c.mode});
        LabelView view(rec, r.context);
        EXPECT_EQ(view.shownText(), c.shown) << c.mode;
    }
}

TEST(LabelView, KeepsTheTimeItWasFirstShownAtAndRedrawsFromTheMap)
{
    Recorder r;
    auto rec = record(WidgetType::labelWidget, 3);
    rec->properties().set("widgetToShowValue",
                          EnumValue{EnumType::LabelDataType, LabelDataType::currentTime});
    LabelView view(rec, r.context);
    // The clock moves an hour on, yet after both notices the label must still show the time from
    // when it was first shown.
    r.now = r.now.addSecs(3600);
    r.notify({.kind = ViewNotice::Kind::selectionChanged});
    rec->properties().set("widgetText", "T");
    r.propertyChanged(3, "widgetText", "T");
    EXPECT_EQ(view.shownText(), "T 9:5 7");

    // A value shown with its text form: integers plainly, reals with a point.
    rec->properties().set("widgetToShowValue", EnumValue{EnumType::LabelDataType, LabelDataType::textValue});
    rec->properties().set("widgetValue", 15);
    // No propertyChanged is sent here; an empty notice is enough for the label to reread the map.
    r.notify();
    EXPECT_EQ(view.shownText(), "T 15");
    rec->properties().set("widgetValue", 2.5);
    r.notify();
    EXPECT_EQ(view.shownText(), "T 2.5");
}

TEST(LabelView, DrawsTextByAlignmentInItsColourOverItsBackground)
{
    struct Case {
        int align;
        int minX, maxX; // where the text's columns must lie
    } cases[] = {
        {HorizontalTextAllignmentMenu::left, 0, 60},
        {HorizontalTextAllignmentMenu::right, 90, 150},
        {HorizontalTextAllignmentMenu::center, 45, 105},
    };
    for (const auto& c : cases) {
        Recorder r;
        auto rec = record(WidgetType::labelWidget, 1);
        rec->properties().set("widgetText", "WW");
        rec->properties().set("widgetFontColor", Color{0xFFFF0000});
        rec->properties().set("widgetBackgroundColor", Color{0xFF0000FF});
        rec->properties().set("horizontalTextAllignment",
                              EnumValue{EnumType::HorizontalTextAllignmentMenu, c.align});
        LabelView view(rec, r.context);
        const QImage image = render(view);
        // The background fills the view right to its corner pixel, exactly.
        EXPECT_EQ(image.pixel(0, 0), 0xFF0000FFu);
        // The text's leftmost and rightmost red columns must fall within the band given for its
        // alignment.
        const auto cols = columnsWith(image, 0xFFFF0000);
        ASSERT_FALSE(cols.empty()) << c.align;
        EXPECT_GE(cols.front(), c.minX) << c.align;
        EXPECT_LE(cols.back(), c.maxX) << c.align;
    }
}

TEST(LabelView, RepaintsOnlyWhenWhatItDrawsChanged)
{
    Recorder r;
    auto rec = record(WidgetType::labelWidget, 1);
    LabelView view(rec, r.context);
    view.resize(150, 50);
    view.show();
    // Waits for the window to be exposed and flushes pending events, so the first paints are done
    // before counting starts.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, 30000));
    QCoreApplication::processEvents();
    int paints = 0;
    // Counts paint events and returns false, so the view still handles every event it receives.
    struct Counter : QObject {
        int* n;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                ++*n;
            return false;
        }
    } counter;
    counter.n = &paints;
    view.installEventFilter(&counter);
    // Selection notices change nothing the label draws, so they must cause no repaint.
    for (int i = 0; i < 5; ++i)
        r.notify({.kind = ViewNotice::Kind::selectionChanged});
    QCoreApplication::processEvents();
    EXPECT_EQ(paints, 0);
    rec->properties().set("widgetText", "new");
    r.notify();
    QCoreApplication::processEvents();
    // A real change of text gives exactly one paint.
    EXPECT_EQ(paints, 1);
}

// A label text of megabytes lays out, at each paint, only as much as its box
// could show; texts that fit, or overflow a little, are drawn whole.
TEST(LabelView, AHugeTextLaysOutOnlyWhatItsBoxCouldShow)
{
    QString huge;
    // Grows to at least 5 Mi characters of varied short words.
    while (huge.size() < (5 << 20))
        huge += QStringLiteral("word%1 ").arg(huge.size() % 97);
    const struct {
        const char* name;
        QString text;
        int mode;
        bool whole;
    } cases[] = {
        {"short", "Pump 1", LabelDataType::none, true},
        {"overflowing a little", QString(400, 'w'), LabelDataType::none, true},
        {"five megabytes", huge, LabelDataType::none, false},
        {"five megabytes and its value", huge, LabelDataType::textValue, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder r;
        auto rec = record(WidgetType::labelWidget, 1);
        rec->properties().set("widgetText", c.text);
        rec->properties().set("widgetFontColor", Color{0xFFFF0000});
        rec->properties().set("widgetToShowValue", EnumValue{EnumType::LabelDataType, c.mode});
        LabelView view(rec, r.context);
        const QImage image = render(view, {300, 100});
        EXPECT_TRUE(view.shownText().startsWith(c.text));
        if (c.whole) {
            EXPECT_EQ(view.drawnText(), view.shownText());
        } else {
            // Only a prefix of the text is drawn, under 3612 characters, so the layout work does
            // not grow with a multi-megabyte text.
            EXPECT_LT(view.drawnText().size(), 301 * 12);
            EXPECT_TRUE(c.text.startsWith(view.drawnText()));
        }
        // Even when cut, some text is visibly drawn in the font colour.
        EXPECT_FALSE(columnsWith(image, 0xFFFF0000).empty());
    }
}

TEST(DynamicTextView, EntryIndexCountsFromOne)
{
    // Values from 1 up to just below 4 pick entry floor(value) - 1 out of three, and 0.5 also
    // gives the first entry. Values of 0, 4, negatives, NaN and ±1e300, as well as an empty list,
    // give no index.
    struct Case {
        double value;
        qsizetype count;
        std::optional<qsizetype> index;
    } cases[] = {
        {0.0, 3, {}},  {1.0, 3, 0},  {0.5, 3, 0},           {3.0, 3, 2},    {3.9, 3, 2},     {4.0, 3, {}},
        {-2.0, 3, {}}, {1.0, 0, {}}, {std::nan(""), 3, {}}, {1e300, 3, {}}, {-1e300, 3, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DynamicTextView::entryIndex(c.value, c.count), c.index) << c.value << " " << c.count;
}

TEST(DynamicTextView, ShowsTheChosenEntryOnly)
{
    Recorder r;
    auto rec = record(WidgetType::dynamicTextWidget, 2);
    rec->properties().set("widgetDynamicTextList", makeTextList({"one", "two", "three"}));
    DynamicTextView view(rec, r.context);
    // The default value selects no entry, so the text is empty.
    EXPECT_EQ(view.shownText(), "");
    rec->properties().set("widgetValue", 1.0);
    r.notify();
    EXPECT_EQ(view.shownText(), "one");
    rec->properties().set("widgetValue", 4.0);
    r.notify();
    EXPECT_EQ(view.shownText(), "");
    rec->properties().set("widgetValue", -2.0);
    r.notify();
    EXPECT_EQ(view.shownText(), "");
    // A list that is not a list, and a value that is not a number.
    rec->properties().set("widgetDynamicTextList", "text");
    rec->properties().set("widgetValue", "x");
    r.notify();
    EXPECT_EQ(view.shownText(), "");
}

TEST(EditableTextView, ParsesRealsOnly)
{
    // Accepts decimal reals with surrounding spaces, a sign, an exponent, or a leading or trailing
    // point. Rejects empty text, commas, hex, inf, nan, inner spaces and 1e400, which overflows a
    // double.
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"15", 15.0}, {" -2.5 ", -2.5}, {"+1e3", 1000.0}, {".5", 0.5},   {"5.", 5.0},
        {"12,5", {}}, {"", {}},         {"abc", {}},      {"1e400", {}}, {"inf", {}},
        {"nan", {}},  {"0x10", {}},     {"1 2", {}},      {"1,000", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EditableTextView::parseNumber(c.text), c.value) << c.text;
}

TEST(EditableTextView, SubmitChecksTheRangeOfItsOwnRecord)
{
    // The range is enforced only when max is above min: with min 10 and max 0, 25 is sent, and
    // with both 0 any value passes. Both bounds are inclusive. Text that does not parse shows a
    // different message and sends nothing.
    struct Case {
        double min, max;
        const char* typed;
        bool sent;
        const char* message;
    } cases[] = {
        {10, 0, "25", true, ""},  {10, 20, "25", false, "Value does not match condition!"},
        {10, 20, "20", true, ""}, {10, 20, "10", true, ""},
        {0, 0, "-3", true, ""},   {10, 20, "12,5", false, "Wrong digital input"},
    };
    for (const auto& c : cases) {
        Recorder r;
        auto rec = record(WidgetType::editableTextWidget, 4);
        rec->properties().set("widgetMinValue", c.min);
        rec->properties().set("widgetMaxValue", c.max);
        EditableTextView view(rec, r.context);
        ASSERT_NE(view.field(), nullptr);
        // Setting the text and emitting returnPressed stands in for the user submitting the field.
        view.field()->entry()->setText(c.typed);
        emit view.field()->entry()->returnPressed();
        ASSERT_EQ(r.edits.size(), c.sent ? 1u : 0u) << c.typed;
        if (c.sent) {
            EXPECT_EQ(r.edits[0].key, "widgetValue");
            EXPECT_EQ(r.edits[0].id, 4);
            // The value is sent as a double even when the typed text is an integer.
            EXPECT_TRUE(r.edits[0].value.is<double>());
            EXPECT_EQ(r.edits[0].value, PropertyValue(*EditableTextView::parseNumber(c.typed)));
        }
        EXPECT_EQ(r.messages.join("|"), QString(c.message)) << c.typed;
    }
}

TEST(EditableTextView, FieldShowsItsOwnValueAndStyleOnEveryRedraw)
{
    Recorder r;
    auto two = record(WidgetType::editableTextWidget, 2);
    auto five = record(WidgetType::editableTextWidget, 5);
    // Both views share one context and bus, so every notice reaches both of them.
    EditableTextView viewTwo(two, r.context);
    EditableTextView viewFive(five, r.context);
    five->properties().set("widgetValue", 7.0);
    two->properties().set("widgetFontBold", true);
    two->properties().set("widgetObscureText", true);
    two->properties().set("widgetPrefix", "p: ");
    r.propertyChanged(2, "widgetFontBold", true);
    // Selection notices also redraw, so view five shows its 7.0 without a notice of its own, while
    // id 2's bold, password and prefix settings stay on view two only.
    for (int i = 0; i < 3; ++i)
        r.notify({.kind = ViewNotice::Kind::selectionChanged});
    EXPECT_EQ(viewTwo.field()->entryText(), "0.0");
    EXPECT_EQ(viewFive.field()->entryText(), "7.0");
    EXPECT_EQ(viewTwo.field()->entry()->font().weight(), QFont::Bold);
    EXPECT_EQ(viewFive.field()->entry()->font().weight(), QFont::Normal);
    EXPECT_EQ(viewTwo.field()->entry()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(viewFive.field()->entry()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(viewTwo.field()->prefixLabel()->text(), "p: ");

    // A stored value comes back into the field, replacing what was typed.
    viewTwo.field()->entry()->setText("99");
    two->properties().set("widgetValue", 15.0);
    r.propertyChanged(2, "widgetValue", 15.0);
    EXPECT_EQ(viewTwo.field()->entryText(), "15.0");
}

TEST(EditableTextView, InputTypeSwitchesBetweenFieldAndPickerButtons)
{
    Recorder r;
    auto rec = record(WidgetType::editableTextWidget, 1);
    EditableTextView view(rec, r.context);
    EXPECT_NE(view.field(), nullptr);
    // A picker input type removes the text field and shows a button holding the clock's date,
    // day/month/year. The time picker shows hours:minutes without seconds.
    rec->properties().set("widgetInputType", EnumValue{EnumType::InputType, InputType::datePicker});
    r.notify();
    EXPECT_EQ(view.field(), nullptr);
    ASSERT_NE(view.pickerButton(), nullptr);
    EXPECT_EQ(view.pickerButton()->text(), "5/3/2024");
    rec->properties().set("widgetInputType", EnumValue{EnumType::InputType, InputType::timePicker});
    r.notify();
    EXPECT_EQ(view.pickerButton()->text(), "9:5");
    rec->properties().set("widgetInputType", EnumValue{EnumType::InputType, InputType::text});
    r.notify();
    // Switching back to text input builds a field again.
    EXPECT_NE(view.field(), nullptr);
}

TEST(WatermarkView, StandsAtThreeHundredLessSixPerCharacter)
{
    // The offset is 300 - 6 × 13 = 222. Fifty characters reach 0, and longer texts go negative.
    EXPECT_DOUBLE_EQ(WatermarkView::textOffset("thirteen-char"), 222.0);
    EXPECT_DOUBLE_EQ(WatermarkView::textOffset(QString(50, 'x')), 0.0);
    EXPECT_LT(WatermarkView::textOffset(QString(60, 'x')), 0.0);

    Recorder r;
    // A watermark record is built directly from its text and id, not through createWidgetRecord.
    auto mark = std::make_shared<WatermarkWidget>("thirteen-char", 0);
    WatermarkView view(mark, r.context);
    // A black background lets the faint white text be found as a red channel above 8.
    QImage image(600, 200, QImage::Format_ARGB32);
    image.fill(Qt::black);
    view.resize(600, 200);
    view.render(&image, {}, {}, QWidget::DrawChildren);
    // Faint white on black: the text's first column is just right of 222,
    // and it lies in the top band of the form.
    int first = -1, lowest = -1;
    for (int x = 0; x < image.width() && first < 0; ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qRed(image.pixel(x, y)) > 8) {
                first = x;
                break;
            }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qRed(image.pixel(x, y)) > 8)
                lowest = y;
    EXPECT_GE(first, 222);
    EXPECT_LE(first, 232);
    // The lowest inked row lies between 10 and 50, which keeps the text near the top of the form.
    EXPECT_GT(lowest, 10);
    EXPECT_LT(lowest, 50);
}

TEST(VoiceButtonView, IsABlueGreyBoxWithItsName)
{
    Recorder r;
    auto rec = record(WidgetType::voiceButtonWidget, 6);
    VoiceButtonView view(rec, r.context);
    const QImage image = render(view, {150, 100});
    // The far corner must be exactly the box colour, while at least one of the three points near
    // the top-left must differ from it.
    EXPECT_EQ(image.pixel(140, 90), VoiceButtonView::boxColor);
    EXPECT_EQ(image.pixel(1, 1) == VoiceButtonView::boxColor &&
                  image.pixel(5, 8) == VoiceButtonView::boxColor &&
                  image.pixel(10, 8) == VoiceButtonView::boxColor,
              false);
}

TEST(ViewFactory, EveryKindGetsAViewAndUnbuiltKindsAPlaceholder)
{
    Recorder r;
    for (WidgetType kind : allWidgetTypes) {
        // Watermark records need their own constructor, so they are built directly here.
        WidgetRecordPtr rec = kind == WidgetType::watermarkWidget ? std::make_shared<WatermarkWidget>("F", 0)
                                                                  : createWidgetRecord(kind, 1);
        if (!rec)
            continue; // customWidget has no record
        std::unique_ptr<WidgetView> view(createView(rec, r.context));
        ASSERT_NE(view, nullptr) << widgetTypeName(kind).toStdString();
        EXPECT_EQ(view->record(), rec);
        const bool placeholder = dynamic_cast<PlaceholderView*>(view.get()) != nullptr;
        // Kinds the standard factory lacks must get a PlaceholderView, and registered kinds must
        // get a real view.
        EXPECT_EQ(placeholder, !ViewFactory::standard().has(kind)) << widgetTypeName(kind).toStdString();
    }
    EXPECT_TRUE(ViewFactory::standard().has(WidgetType::labelWidget));
    EXPECT_TRUE(ViewFactory::standard().has(WidgetType::sliderWidget));
}

TEST(TextViews, SurviveHostileValues)
{
    Recorder r;
    for (WidgetType kind :
         {WidgetType::labelWidget, WidgetType::editableTextWidget, WidgetType::dynamicTextWidget,
          WidgetType::voiceButtonWidget, WidgetType::sliderWidget, WidgetType::navScrollWidget,
          WidgetType::gifWidget, WidgetType::radioButtonsWidget, WidgetType::dropdownListWidget,
          WidgetType::pageListWidget}) {
        auto rec = record(kind, 1);
        auto& map = rec->properties();
        // Wrong types, huge and negative numbers, min above max, an interval that is too fine, a
        // missing image path and a tiny in-memory image are set on every kind at once.
        map.set("widgetFontSize", 1e9);
        map.set("widgetFontColor", "not a colour");
        map.set("widgetBackgroundColor", 5);
        map.set("widgetValue", std::numeric_limits<double>::max());
        map.set("widgetToShowValue", EnumValue{EnumType::InputType, 2});
        map.set("widgetInputType", "text");
        map.set("widgetDynamicTextList", makeList({1, true, Null{}}));
        map.set("widgetCardsCount", 1e300);
        map.set("widgetCardHeight", 1e9);
        map.set("widgetPadding", -50.0);
        map.set("widgetTextList", "not a list");
        map.set("widgetOptionsList", makeList({Null{}, 3.5}));
        map.set("widgetItemsList", 7);
        map.set("widgetPagesList", makeList({true}));
        map.set("widgetMinValue", 5.0);
        map.set("widgetMaxValue", -5.0);
        map.set("widgetLabelInterval", 1e-300);
        map.set("widgetStepSize", -1.0);
        map.set("widgetMinorTicksPerInterval", 1e300);
        map.set("widgetAnimatedImage", "/gone.gif");
        map.set("widgetAnimatedMemoryImage", MemoryImage{"GIF89a"});
        std::unique_ptr<WidgetView> view(createView(rec, r.context));
        // Each view is painted at zero, one-pixel and normal sizes, then notified; the test passes
        // if nothing crashes.
        for (QSize size : {QSize(0, 0), QSize(1, 1), QSize(150, 50)})
            render(*view, size);
        r.notify();
    }
    SUCCEED();
}

TEST(ViewFactory, EmbeddedViewsTakeNoPointerInput)
{
    Recorder r;
    // With an embedded context, the factory marks views transparent to mouse events, so pointer
    // input passes through them.
    r.context->embedded = true;
    std::unique_ptr<WidgetView> view(createView(record(WidgetType::editableTextWidget, 1), r.context));
    EXPECT_TRUE(view->testAttribute(Qt::WA_TransparentForMouseEvents));
}

} // namespace
