/*
 * Checks what a saved project looks like after it is closed and opened again through the menu,
 * including files changed by hand in between. The fixture drives one Program through menu items,
 * saves with `saveUi`, and can rewrite the project file on disk. `reopen` then closes the project
 * and opens it with its "Main" form in front. Each test then compares the stored record from
 * `record` with the drawn view from `viewOf`, and sometimes with the next save. The channels-file
 * tests use the same close-and-open menu path, but they read the message bar or the session
 * instead of a form tab.
 */
#include "programfixture.h"

#include "channeleditor/channeleditorpage.h"
#include "designer/formtabbody.h"
#include "designer/formview.h"
#include "model/consolelog.h"
#include "shell/messagebar.h"
#include "views/editabletextview.h"
#include "views/labelview.h"
#include "views/objecttableview.h"
#include "views/radialindicatorview.h"

#include "support/nestedfolders.h"

#include <QFile>
#include <QImage>
#include <QLabel>

#include <limits>

namespace {

// What a user saved, opened again through the menu with its form in front.
class ReopenedProject : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Console output is dropped for the whole test; `TearDown` clears this sink again so it
        // does not outlive the fixture.
        setConsoleLogSink([](const QString&) {});
        // Every helper below looks up this form by the name "Main", and `reopen` asks to open that
        // name again.
        p.newForm("Main");
    }
    void TearDown() override { setConsoleLogSink({}); }

    QString projectPath() const { return p.dir.filePath("Plant.proj"); }
    // If the file cannot be opened, this returns an empty array, so a missing file shows up as a
    // failed comparison rather than an error here.
    QByteArray fileBytes() const
    {
        QFile file(projectPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // `ASSERT_TRUE` inside a void helper only returns from the helper; the calling test goes on,
    // so a failed open surfaces later as a mismatch.
    void setFileBytes(const QByteArray& bytes)
    {
        QFile file(projectPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    void saveUi()
    {
        p.page().menu()->item({"File", "Save UI"})->trigger();
        // The save is only known to be on disk after `settle`, so `fileBytes` must not run before
        // it.
        p.settle();
    }
    void reopen()
    {
        // The seams stand in for the file and form pickers so no dialog blocks the test; they stay
        // set after this call.
        auto& seams = p.root.seams();
        seams.pickOpenFile = [this](const QString&) { return std::optional<QString>(projectPath()); };
        seams.askOpenForm = [](FormListHost) { return std::optional<QString>("Main"); };
        p.page().menu()->item({"File", "Close project"})->trigger();
        p.settle();
        // Closing must leave no tab, or the count of one checked below could come from the old
        // form.
        ASSERT_EQ(p.tabs()->count(), 0);
        p.page().menu()->item({"File", "Open", "Project"})->trigger();
        p.settle();
        p.page().menu()->item({"File", "Open", "Form"})->trigger();
        (void)QTest::qWaitFor(
            [&] {
                p.settle();
                return p.tabs()->count() == 1;
            },
            30000);
        ASSERT_EQ(p.tabs()->count(), 1); // the wait above is bounded, its outcome read here
    }
    template <class View> View* viewOf(int id)
    {
        // Returns null if the current tab is not a form, the form has no canvas, or the view for
        // `id` is not of type `View`.
        auto* body = qobject_cast<FormTabBody*>(p.tabs()->currentWidget());
        FormView* canvas = body ? body->formView() : nullptr;
        return canvas ? dynamic_cast<View*>(canvas->viewOf(id)) : nullptr;
    }
    WidgetRecordPtr record(int id)
    {
        // Reads the designer's current model, so after `reopen` it shows what the file loaded, not
        // what was typed before.
        const auto form = p.designer().form("Main");
        const auto layer = form ? form->findLayer(id) : nullptr;
        return layer ? layer->child() : nullptr;
    }

    Program p;
};

// A text typed into the panel that reads like a stored enumeration value is
// still the text on the canvas after a save and an open.
TEST_F(ReopenedProject, TextsThatReadLikeEnumerationValuesAreShownAsTyped)
{
    struct Case {
        const char* text;
        const char* prefix;
    };
    const Case cases[] = {
        {"BoxFit.cover", "InputType.text"},
        {"LabelDataType.currentTime", "LegendPosition.auto"},
        {"InputType.datePicker", "HorizontalTextAllignmentMenu.left"},
    };
    // Filled in the same order as `cases`, so index i pairs each case with the ids of its two
    // widgets.
    std::vector<std::pair<int, int>> ids; // label, editable text
    for (const Case& c : cases) {
        const int label = p.add(WidgetType::labelWidget);
        p.type("widgetText", c.text);
        const int editable = p.add(WidgetType::editableTextWidget);
        p.type("widgetPrefix", c.prefix);
        ids.emplace_back(label, editable);
    }
    saveUi();
    // Kept so the final save can be compared byte for byte: an open followed by a save must not
    // change the file at all.
    const QByteArray saved = fileBytes();
    reopen();

    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto [label, editable] = ids[i];
        // Both the stored property and the drawn text are checked, since either could be turned
        // into an enumeration value without the other.
        EXPECT_EQ(record(label)->property("widgetText"), PropertyValue(cases[i].text));
        EXPECT_EQ(record(editable)->property("widgetPrefix"), PropertyValue(cases[i].prefix));
        auto* labelView = viewOf<LabelView>(label);
        ASSERT_TRUE(labelView);
        EXPECT_EQ(labelView->shownText(), cases[i].text);
        auto* editableView = viewOf<EditableTextView>(editable);
        ASSERT_TRUE(editableView && editableView->field());
        EXPECT_EQ(editableView->field()->prefixLabel()->text(), cases[i].prefix);
    }
    saveUi();
    EXPECT_EQ(fileBytes(), saved);
}

// Counts typed into the file by hand are held on open, so the record, the
// view and the next save all hold the largest table there is.
TEST_F(ReopenedProject, HandEditedObjectTableCountsAreHeldOnOpen)
{
    const int table = p.add(WidgetType::objectTableWidget);
    saveUi();
    QByteArray bytes = fileBytes();
    for (const char* key : {"widgetColumnsCount", "widgetRowsCount"}) {
        // A new object table is saved with 10 for both counts. The `ASSERT` makes sure the replace
        // really changed the file, so the test cannot pass without any edit.
        const QByteArray written = "\"" + QByteArray(key) + "\": 10";
        ASSERT_TRUE(bytes.contains(written)) << key;
        bytes.replace(written, "\"" + QByteArray(key) + "\": 1e9");
    }
    setFileBytes(bytes);
    reopen();

    const auto opened = record(table);
    ASSERT_TRUE(opened);
    // The value 1e9 is clamped to `maxCount` on open. The save checked below expects 200 followed
    // by a comma, so these checks rely on `maxCount` being 200.
    for (const char* key : {"widgetColumnsCount", "widgetRowsCount"})
        EXPECT_EQ(opened->property(key), PropertyValue(qint64(ObjectTableWidget::maxCount))) << key;
    auto* view = viewOf<ObjectTableView>(table);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->state().columns, ObjectTableWidget::maxCount);
    EXPECT_EQ(view->state().rows, ObjectTableWidget::maxCount);

    saveUi();
    const QByteArray again = fileBytes();
    for (const char* key : {"widgetColumnsCount", "widgetRowsCount"})
        EXPECT_TRUE(again.contains("\"" + QByteArray(key) + "\": 200,")) << key;
    // The clamp must hold in both spellings, so neither the typed exponent form nor its expanded
    // integer may come back.
    EXPECT_FALSE(again.contains("1e9"));
    EXPECT_FALSE(again.contains("1000000000"));
}

// Gauges whose scales were typed into the file by hand: any two finite ends,
// however far apart, draw the needle where the value lies and the three
// ranges in proportion, and label the scale with numbers only.
TEST_F(ReopenedProject, HandEditedExtremeScalesDrawSaneGauges)
{
    constexpr double big = std::numeric_limits<double>::max();
    const struct Case {
        const char* name;
        // `at` = (value − min) / (max − min); for the usual scale that is 100 / 150 = 2/3. For the
        // largest doubles, max − min overflows to infinity in double arithmetic, yet the case
        // still expects 0.75.
        double min, max, lowEnd, midEnd, value;
        // Where the value and the two inner bounds lie, 0 at min and 1 at max.
        double at, lowTo, midTo;
    } cases[] = {
        {"a usual scale", 0, 150, 80, 140, 100, 2.0 / 3, 80.0 / 150, 140.0 / 150},
        {"plus and minus 1e308", -1e308, 1e308, -5e307, 5e307, 0, 0.5, 0.25, 0.75},
        {"the largest doubles", -big, big, -big / 2, big / 2, big / 2, 0.75, 0.25, 0.75},
        {"zero to the largest", 0, big, big / 4, big / 2, big * 0.9, 0.9, 0.25, 0.5},
        {"the largest negative to zero", -big, 0, -big * 0.75, -big / 4, -big / 2, 0.5, 0.25, 0.75},
        {"the tiniest doubles", 0, 4e-323, 1e-323, 2e-323, 3e-323, 0.75, 0.25, 0.5},
    };
    // Four distinct opaque colours, so a single sampled pixel tells which part of the gauge drew
    // it.
    constexpr QRgb needle = 0xFFFF00FF, low = 0xFF0000FF, middle = 0xFF00FF00, high = 0xFFFF0000;
    std::vector<int> ids;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        ids.push_back(p.add(WidgetType::radialIndicatorWidget));
    saveUi();
    // The file is edited through the project reader and writer rather than by text replacement, so
    // each double is stored exactly; an empty string from the writer means no error.
    auto project = readProjectFile(projectPath());
    ASSERT_TRUE(project.ok());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        PropertyMap& map = project->forms.find("Main")->findLayer(ids[i])->child()->properties();
        map.set("widgetMinValue", c.min);
        map.set("widgetMaxValue", c.max);
        map.set("widgetEndOfMinvalue", c.lowEnd);
        map.set("widgetEndOfMidleValue", c.midEnd);
        // The ranges list repeats the four bounds in order, from min to max.
        map.set("widgetRanges", makeList({c.min, c.lowEnd, c.midEnd, c.max}));
        map.set("widgetValue", c.value);
        map.set("widgetNeelleColor", Color{needle});
        map.set("widgetLowRangeColor", Color{low});
        map.set("widgetMidleRangeColor", Color{middle});
        map.set("widgetHighRangeColor", Color{high});
    }
    ASSERT_EQ(writeProjectFile(*project, projectPath()), "");
    reopen();

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        auto* view = viewOf<RadialIndicatorView>(ids[i]);
        ASSERT_TRUE(view);
        const RadialScale s = view->scale();
        const QImage image = view->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // A fraction of the scale maps to an angle that sweeps 280 from 130. Fraction 0 gives 130,
        // 1 gives 410, and 2/3 gives about 316.7.
        const auto colourAt = [&](double fraction, double radius) {
            return image.pixel(
                RadialIndicatorView::pointAt(s.centre, radius, 130 + 280 * fraction).toPoint());
        };
        EXPECT_EQ(colourAt(c.at, 0.45 * s.radius), needle);
        // Every case has `at` above 0, so the needle must not also show at the start. This rules
        // out a needle drawn everywhere or stuck at min.
        EXPECT_NE(colourAt(0, 0.45 * s.radius), needle);
        // This radius runs through the middle of the axis stroke, where the range colours are
        // drawn.
        const double band = s.radius - s.axisWidth / 2;
        // Each range is sampled at its midpoint. For the usual scale these are 40/150, 110/150 and
        // 145/150 of the sweep.
        EXPECT_EQ(colourAt(c.lowTo / 2, band), low);
        EXPECT_EQ(colourAt((c.lowTo + c.midTo) / 2, band), middle);
        EXPECT_EQ(colourAt((c.midTo + 1) / 2, band), high);
        for (const RadialLabel& label : s.labels) {
            bool ok = false;
            // Labels such as "inf" or "nan" fail here, because the parsed value must be finite and
            // the parse must succeed.
            EXPECT_TRUE(std::isfinite(label.text.toDouble(&ok)) && ok) << label.text.toStdString();
        }
    }
}

// A channels file nested too deeply is refused with a message that names
// the place by its start and its end, short enough for the message bar.
TEST_F(ReopenedProject, ATooDeepChannelsFileIsRefusedInAShortMessage)
{
    saveUi();
    // 1500 levels go past the 1000-level limit named in the message. The file is written after the
    // save, so the project opened next reads it.
    const std::string text = nestedFolders(1500);
    QFile channels(p.dir.filePath("Plant.mdb"));
    ASSERT_TRUE(channels.open(QIODevice::WriteOnly | QIODevice::Truncate));
    channels.write(text.c_str());
    channels.close();

    auto& seams = p.root.seams();
    // Only a project is opened; no form picker is set because the result is read from the message
    // bar.
    seams.pickOpenFile = [this](const QString&) { return std::optional<QString>(projectPath()); };
    p.page().menu()->item({"File", "Close project"})->trigger();
    p.settle();
    p.page().menu()->item({"File", "Open", "Project"})->trigger();
    p.settle();
    const QString shown = p.page().messageBar()->shownText();
    EXPECT_TRUE(shown.contains("nested more than 1000 levels deep at /children/0/children/0"))
        << shown.left(400).toStdString();
    // The path is shortened with an ellipsis between its start and its end; the check on the next
    // line keeps the whole message under 400 characters.
    EXPECT_TRUE(shown.contains(QStringLiteral("/children/0…/children/0"))) << shown.left(400).toStdString();
    EXPECT_LT(shown.size(), 400) << shown.left(400).toStdString();
}

// A hand-edited id so large that the nodes made after it would run out of
// ids is refused at open, naming the file; one that leaves room counts on.
TEST_F(ReopenedProject, AnIdThatLeavesNoRoomForNewNodesIsRefusedAtOpen)
{
    saveUi();
    QFile channels(p.dir.filePath("Plant.mdb"));
    ASSERT_TRUE(channels.open(QIODevice::ReadOnly));
    const QByteArray saved = channels.readAll();
    channels.close();
    // The saved channels file holds the id 3, and each case swaps in its own id for it.
    ASSERT_TRUE(saved.contains("\"id\": 3"));
    const struct {
        qint64 id;
        bool opens;
    } cases[] = {
        {std::numeric_limits<qint64>::max() - 1, false},
        {qint64(1) << 53, false},
        {(qint64(1) << 53) - 1, true},
        {1000, true},
    };
    auto& seams = p.root.seams();
    seams.pickOpenFile = [this](const QString&) { return std::optional<QString>(projectPath()); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        QByteArray edited = saved;
        edited.replace("\"id\": 3", "\"id\": " + QByteArray::number(c.id));
        ASSERT_TRUE(channels.open(QIODevice::WriteOnly | QIODevice::Truncate));
        channels.write(edited);
        channels.close();
        p.page().menu()->item({"File", "Close project"})->trigger();
        p.settle();
        p.page().menu()->item({"File", "Open", "Project"})->trigger();
        p.settle();
        auto* session = p.root.vars().session();
        // A refused open leaves no session, so the session pointer alone tells whether the case
        // opened.
        ASSERT_EQ(session != nullptr, c.opens) << p.page().messageBar()->shownText().toStdString();
        if (!c.opens) {
            EXPECT_EQ(p.page().messageBar()->shownText(),
                      QStringLiteral("Cannot open Plant.proj: its channels file Plant.mdb: the id %1 is too "
                                     "large: a channels file holds ids up to 9007199254740991")
                          .arg(c.id));
            continue;
        }
        // The next folder takes an id after the largest, none of the old ones;
        // at the largest id there is none left, and the folder is refused.
        const auto tree = session->channelTreeRoot;
        p.page().menu()->item({"Channel Editor"})->trigger();
        p.settle();
        auto* editor = p.page().findChild<ChannelEditorPage*>();
        ASSERT_TRUE(editor);
        const auto children = tree->children->size();
        editor->runNodeMenuItem(tree, "Add new folder");
        p.settle();
        // At the largest accepted id no further id exists, so no folder is added and the message
        // bar shows the counter's message.
        if (c.id == ChannelCounters::largestReadId) {
            EXPECT_EQ(tree->children->size(), children);
            EXPECT_EQ(p.page().messageBar()->shownText(), ChannelCounters::noIdLeftMessage());
        } else {
            // `value_or(0)` makes a folder without an id fail this check instead of throwing.
            EXPECT_GT(tree->children->last()->id.value_or(0), c.id);
        }
        // Returns to the form editor before the next case closes and reopens the project.
        p.page().menu()->item({"Form Editor"})->trigger();
        p.settle();
    }
}

} // namespace
