/*
 * Exercises SetWidgetPropertyEvent through the designer fixture. Each edit runs the event against
 * a layer id wrapped by inFront and reads back the newest WidgetPropertyChangedState. A positive
 * id edits that widget's record on the current form. Id zero edits the form itself, and a negative
 * id only flips the selection flag of the layer with the matching positive id. Edits that find no
 * target, carry a non-finite number, send a bad ranges list or name an unreadable image emit
 * nothing, which the tests check through the store's emit count.
 */
#include "designerfixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// A form "Main" with a label (1), a level indicator (2), a gif (3) and a
// button (4), Main current.
class PropertyEditTest : public DesignerFixture {
protected:
    // The base SetUp must run first so the context and store exist before forms and widgets are
    // added. Clearing states at the end throws away the states emitted while building the form, so
    // last<>() and countOf<>() in each test see only that test's own edits.
    void SetUp() override
    {
        DesignerFixture::SetUp();
        form = addForm("Main");
        label = addWidget(WidgetType::labelWidget);
        level = addWidget(WidgetType::levelIndicatorWidget);
        gif = addWidget(WidgetType::gifWidget);
        button = addWidget(WidgetType::buttonWidget);
        states.clear();
    }
    // Returns the newest WidgetPropertyChangedState recorded so far. Tests that expect an edit to
    // be dropped compare store->emitCount() instead of trusting this pointer.
    const WidgetPropertyChangedState* edit(const QString& key, PropertyValue value, int id)
    {
        run(SetWidgetPropertyEvent{key, std::move(value), inFront(id)});
        return last<WidgetPropertyChangedState>();
    }
    // The shown value of a key in a flat list.
    static PropertyValue shown(const FlatPropertyList& list, const QString& key)
    {
        // The flat list alternates key and value. The loop steps by two and stops once i + 1 would
        // pass the end, so an odd trailing key is never read as a key. Example: for {"widgetId",
        // 4, "widgetLeft", 120.0}, a lookup of "widgetLeft" checks index 0, then index 2, and
        // returns index 3.
        for (size_t i = 0; i + 1 < list.size(); i += 2) {
            if (list[i] == PropertyValue(key))
                return list[i + 1];
        }
        // No expected value in these tests equals this marker, so a key missing from the list
        // makes the comparison fail instead of passing by accident.
        return PropertyValue(QStringLiteral("<absent>"));
    }
    QString writeFile(const QByteArray& bytes)
    {
        // The counter gives each call its own name (image1.png, image2.png, …), so two writes in
        // one test never overwrite each other.
        const QString path = dir.filePath(QString("image%1.png").arg(++files));
        QFile file(path);
        // EXPECT rather than ASSERT, so a failed open is recorded while the test goes on. The
        // later edit then meets a missing or empty file.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The QFile closes when it leaves scope at this return, so the bytes are on disk before
        // the caller hands the path to an edit.
        return path;
    }

    FormRecordPtr form;
    WidgetLayerPtr label, level, gif, button;
    // The temporary folder and every image written into it are removed when the fixture is
    // destroyed.
    QTemporaryDir dir;
    int files = 0;
};

// Every kind of value must reach the record unchanged. Each state must echo the key, value, id and
// widget pointer, and its flat list must open with the widgetId pair. A key the record never had,
// carrying Null, is still stored.
TEST_F(PropertyEditTest, ValuesAreStoredAsSentAndEveryKindOfValueIsKept)
{
    auto options = makeList({"on", "off"});
    struct Case {
        const char* key;
        PropertyValue value;
    };
    const Case cases[] = {
        {"widgetText", "Pump 1"},
        {"widgetFontBold", true},
        {"widgetFontColor", Color{0xff112233}},
        {"widgetBackgroundColor", Colors::red()},
        {"widgetFontSize", 17.5},
        {"widgetMinorTicksPerInterval", 3},
        {"widgetBindedChannel", "plc_temp"},
        {"widgetOptionsList", options},
        {"widgetFitTo", EnumValue{EnumType::ImageFitMode, ImageFitMode::contain}},
        {"widgetBrandNewKey", Null{}},
    };
    for (const auto& c : cases) {
        const auto* state = edit(c.key, c.value, 4);
        ASSERT_TRUE(state) << c.key;
        EXPECT_EQ(button->child()->property(c.key), c.value) << c.key;
        EXPECT_EQ(state->value, c.value) << c.key;
        EXPECT_EQ(state->propertyName, c.key);
        EXPECT_EQ(state->widgetId, 4);
        EXPECT_EQ(state->widget, button->child());
        EXPECT_EQ(state->properties.at(0), PropertyValue("widgetId"));
        EXPECT_EQ(state->properties.at(1), PropertyValue(4));
    }
    // A list is stored as the very object sent, so list dialogs edit in place.
    EXPECT_EQ(*button->child()->property("widgetOptionsList").get<SharedList>(), options);
    // The edit writes the target's id to the log in this exact form.
    EXPECT_TRUE(log.contains("child.id-->4"));
    // Integers stay integers.
    EXPECT_TRUE(button->child()->property("widgetMinorTicksPerInterval").is<qint64>());
}

// For some keys the record keeps the sent double while the flat list shows it truncated toward
// zero and still typed as a double. 120.7 is shown as 120.0, and -3.9 is shown as -3.0 rather than
// -4.0.
TEST_F(PropertyEditTest, TheListShowsDoublesTruncatedButTheRecordKeepsThem)
{
    const auto* state = edit("widgetLeft", 120.7, 3);
    ASSERT_TRUE(state);
    EXPECT_EQ(gif->child()->property("widgetLeft"), PropertyValue(120.7));
    EXPECT_EQ(state->value, PropertyValue(120.7));
    EXPECT_EQ(shown(state->properties, "widgetLeft"), PropertyValue(120.0));
    EXPECT_TRUE(shown(state->properties, "widgetLeft").is<double>());
    // The list carries the widget's other properties too, not just the edited key.
    EXPECT_EQ(shown(state->properties, "widgetGifControlValue"), PropertyValue(1));

    state = edit("widgetTop", -3.9, 3);
    EXPECT_EQ(shown(state->properties, "widgetTop"), PropertyValue(-3.0));

    // A widget added after SetUp gets an id the fixture does not hold, so it is read back with
    // slider->id().
    auto slider = addWidget(WidgetType::sliderWidget);
    state = edit("widgetStepSize", 0.25, slider->id());
    ASSERT_TRUE(state);
    EXPECT_EQ(slider->child()->property("widgetStepSize"), PropertyValue(0.25));
    // The step size keeps its fraction in the list, so truncation applies only to some keys.
    EXPECT_EQ(shown(state->properties, "widgetStepSize"), PropertyValue(0.25));
}

TEST_F(PropertyEditTest, RangesSetTheEndsOfTheLowAndMiddleRange)
{
    // From {0, 30, 60, 100}, the second element becomes widgetEndOfMinvalue and the third becomes
    // widgetEndOfMidleValue. The first and last elements set neither end.
    auto ranges = makeList({0.0, 30.0, 60.0, 100.0});
    const auto* state = edit("widgetRanges", ranges, 2);
    ASSERT_TRUE(state);
    const auto& props = level->child()->properties();
    EXPECT_EQ(props.value("widgetEndOfMinvalue"), PropertyValue(30.0));
    EXPECT_EQ(props.value("widgetEndOfMidleValue"), PropertyValue(60.0));
    EXPECT_EQ(shown(state->properties, "widgetEndOfMinvalue"), PropertyValue(30.0));

    // Too short a list would have no ends: the edit is dropped whole.
    const auto emits = store->emitCount();
    // A two-element list and a plain string are both rejected. The list and both ends keep the
    // values from the first edit.
    edit("widgetRanges", makeList({1.0, 2.0}), 2);
    edit("widgetRanges", "not a list", 2);
    EXPECT_EQ(store->emitCount(), emits);
    EXPECT_EQ(*props.value("widgetRanges").get<SharedList>(), ranges);
    EXPECT_EQ(props.value("widgetEndOfMidleValue"), PropertyValue(60.0));
}

TEST_F(PropertyEditTest, ImageKeysReadTheFileIntoMemory)
{
    // Only the bytes written here are compared with the stored memory image; their content is
    // never read as an image.
    const QByteArray gifBytes("GIF89a\x01\x00\x01\x00", 10);
    const QString gifPath = writeFile(gifBytes);
    const auto* state = edit("widgetAnimatedImage", gifPath, 3);
    ASSERT_TRUE(state);
    EXPECT_EQ(gif->child()->property("widgetAnimatedImage"), PropertyValue(gifPath));
    EXPECT_EQ(gif->child()->property("widgetAnimatedMemoryImage"), PropertyValue(MemoryImage{gifBytes}));
    EXPECT_EQ(shown(state->properties, "widgetAnimatedMemoryImage"), PropertyValue(MemoryImage{gifBytes}));

    const QByteArray pngBytes("\x89PNG\r\n", 6);
    const QString pngPath = writeFile(pngBytes);
    // The same path-to-memory rule holds for the form's background: id 0, with no widget in the
    // state.
    state = edit("formbackgroundImage", pngPath, 0);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->widget, nullptr);
    EXPECT_EQ(form->properties().value("formbackgroundImage"), PropertyValue(pngPath));
    EXPECT_EQ(form->properties().value("formbackgroundMemoryImage"), PropertyValue(MemoryImage{pngBytes}));
}

TEST_F(PropertyEditTest, AnUnreadableImageDropsTheEdit)
{
    const auto emits = store->emitCount();
    const QString missing = dir.filePath("missing.gif");
    edit("widgetAnimatedImage", missing, 3);
    edit("formbackgroundImage", missing, 0);
    // Both the missing file and the folder fail to be read, so each edit emits nothing.
    edit("formbackgroundImage", dir.path(), 0); // a folder is no file
    // Read whatever the id: a toggle with an unreadable image is dropped too.
    edit("widgetAnimatedImage", missing, -1);
    EXPECT_EQ(store->emitCount(), emits);
    // Both image keys keep the "none" they had before any edit.
    EXPECT_EQ(gif->child()->property("widgetAnimatedImage"), PropertyValue("none"));
    EXPECT_EQ(form->properties().value("formbackgroundImage"), PropertyValue("none"));
    // Id -1 would flip the label's flag (the label is layer 1), so its staying unselected shows
    // that the toggle never ran.
    EXPECT_FALSE(label->selected());
}

TEST_F(PropertyEditTest, IdZeroEditsTheCurrentForm)
{
    // The form keeps 800.9, and the flat list shows 800.0 for formWidth.
    const auto* state = edit("formWidth", 800.9, 0);
    ASSERT_TRUE(state);
    EXPECT_EQ(form->properties().value("formWidth"), PropertyValue(800.9));
    EXPECT_EQ(state->widgetId, 0);
    EXPECT_EQ(state->widget, nullptr);
    EXPECT_EQ(state->properties.at(0), PropertyValue("widgetId"));
    EXPECT_EQ(state->properties.at(1), PropertyValue(0));
    EXPECT_EQ(shown(state->properties, "formWidth"), PropertyValue(800.0));
    // The list also reports formHeight, which reads 800.0 here.
    EXPECT_EQ(shown(state->properties, "formHeight"), PropertyValue(800.0));
    // Widgets are untouched.
    EXPECT_EQ(label->child()->property("widgetWidth"), PropertyValue(150.0));
}

// Each toggle flips the flag whatever value is sent, so two edits with true select and then
// deselect. Each toggle emits one state with an empty list, and the record's properties stay
// exactly as they were.
TEST_F(PropertyEditTest, NegativeIdsToggleTheLayerFlagOnly)
{
    const auto before = button->child()->properties();
    const auto* state = edit("resizebleisSelected", true, -4);
    ASSERT_TRUE(state);
    EXPECT_TRUE(button->selected());
    EXPECT_TRUE(state->properties.empty());
    EXPECT_EQ(state->widgetId, -4);
    EXPECT_EQ(state->widget, nullptr);
    EXPECT_TRUE(log.contains("MyCheckBox in form content row is changed"));
    state = edit("resizebleisSelected", true, -4);
    ASSERT_TRUE(state);
    EXPECT_FALSE(button->selected());
    EXPECT_EQ(button->child()->properties(), before);
    EXPECT_EQ(countOf<WidgetPropertyChangedState>(), 2);
}

TEST_F(PropertyEditTest, EditsThatFindNothingChangeNothing)
{
    // Id 9 has no widget and -9 has no layer. The most negative int has no positive counterpart.
    // Infinity and NaN are rejected as values. None of these edits emits anything.
    const auto emits = store->emitCount();
    edit("widgetText", "x", 9);
    edit("resizebleisSelected", true, -9);
    edit("resizebleisSelected", true, std::numeric_limits<int>::min());
    edit("widgetLeft", std::numeric_limits<double>::infinity(), 1);
    edit("formWidth", std::nan(""), 0);
    EXPECT_EQ(store->emitCount(), emits);
    EXPECT_EQ(label->child()->property("widgetLeft"), PropertyValue(105.0));

    // The edit goes to the current form, not to a form of the same widget id.
    addForm("Other");
    // The new label on Other also gets id 1. selectTab(0) makes Main current again, so id 1 must
    // resolve on Main.
    addWidget(WidgetType::labelWidget);
    selectTab(0);
    edit("widgetText", "on Main", 1);
    EXPECT_EQ(label->child()->property("widgetText"), PropertyValue("on Main"));
    EXPECT_NE(context.form("Other")->findLayer(1)->child()->property("widgetText"), PropertyValue("on Main"));

    // Without a project session, the edit is dropped and the label keeps its last text.
    context.projectSession.reset();
    edit("widgetText", "no project", 1);
    EXPECT_EQ(label->child()->property("widgetText"), PropertyValue("on Main"));
}

} // namespace
