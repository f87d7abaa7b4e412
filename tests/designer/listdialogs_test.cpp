/*
 * Tests for the list dialogs of the properties editor: dynamic images, text lists, channel lists
 * and the range dialog. Each test adds a widget to the open form, builds a list with makeList and
 * opens a dialog on that list and the store. It then presses child buttons found by object name,
 * calls flush and reads the WidgetPropertyChangedState answers gathered in states through
 * sentLists. The helpers look controls up by names such as "addEntry", "image:N", "valueLabel:N"
 * and "closeButton", so renaming them in a dialog breaks these tests. tapOutside runs a dialog
 * modally inside DialogOverlay and drives it from a zero timer, because execDialog blocks until
 * the dialog ends.
 */
#include "propertieseditorfixture.h"
#include "scriptedpropertyseams.h"

#include "designer/availablechannelseditor.h"
#include "designer/dynamicimageseditor.h"
#include "designer/listitemtextfield.h"
#include "designer/rangedialog.h"
#include "designer/textlisteditor.h"

#include "uikit/dialogoverlay.h"
#include "uikit/rangeslider.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Turns each value of a shared list into its text form with textForm, in list order, so lists
// edited in place and lists carried in sent states compare as plain strings.
QStringList texts(const SharedList& list)
{
    QStringList out;
    for (const auto& v : *list)
        out << textForm(v);
    return out;
}

// A widget on the open form, a list in its properties and the events the
// dialogs send for it.
class ListDialogTest : public PropertiesFixture {
protected:
    // The SetWidgetPropertyEvent answers: property name and the list's texts.
    std::vector<std::pair<QString, QStringList>> sentLists() const
    {
        // Keeps only WidgetPropertyChangedState entries whose value holds a SharedList, in the
        // order they were recorded, which is why the tests can index the answers with [0] and [1].
        std::vector<std::pair<QString, QStringList>> out;
        for (const auto& s : states)
            if (auto* c = std::get_if<WidgetPropertyChangedState>(s.get()))
                if (auto* list = c->value.get<SharedList>())
                    out.emplace_back(c->propertyName, texts(*list));
        return out;
    }
    static QString labelText(QWidget* dialog, int number)
    {
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("valueLabel:%1").arg(number));
        return label ? label->text() : QStringLiteral("<none>");
    }
    static void press(QWidget* dialog, const QString& name)
    {
        // A failed ASSERT_TRUE inside this void helper returns only from press; the calling test
        // goes on after the failure is recorded.
        auto* button = dialog->findChild<QAbstractButton*>(name);
        ASSERT_TRUE(button) << name.toStdString();
        button->click();
    }
    static void expectNamedControls(QWidget* dialog)
    {
        // Every button must carry an accessible name equal to its text or its tooltip, so an
        // icon-only button needs a tooltip; the dialog itself must be named by its title.
        EXPECT_EQ(dialog->accessibleName(), dialog->windowTitle());
        for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
            EXPECT_FALSE(b->accessibleName().isEmpty()) << b->objectName().toStdString();
            EXPECT_TRUE(b->accessibleName() == b->text() || b->accessibleName() == b->toolTip())
                << b->objectName().toStdString();
        }
    }
    // Runs the dialog in an overlay over a window and taps outside its panel.
    static int tapOutside(QDialog& dialog, DialogOverlay::Outside outside, bool* stillOpen = nullptr)
    {
        // The window is local and lives only as long as the blocking execDialog call below.
        QWidget window;
        window.resize(900, 700);
        window.show();
        // A zero-delay single shot fires from the loop that execDialog enters, so the taps reach
        // the dialog while it is shown; (3, 3) lies in the overlay's corner, outside the dialog's
        // panel.
        QTimer::singleShot(0, &window, [&] {
            auto* overlay = window.findChild<DialogOverlay*>();
            ASSERT_TRUE(overlay);
            QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(3, 3));
            // Esc goes to the focused child if there is one, so it passes through that child's own
            // key handling first.
            QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key_Escape);
            if (stillOpen)
                *stillOpen = dialog.isVisible();
            // If neither the tap nor Esc closed the dialog, reject ends execDialog so the test
            // cannot hang; the result is then Rejected.
            if (dialog.isVisible())
                dialog.reject(); // ends the test's loop
        });
        return DialogOverlay::execDialog(dialog, &window, outside);
    }
};

TEST_F(ListDialogTest, ImagesAddedButNotChosenLeaveOnClose)
{
    // Added entries start as "none". Closing drops every "none", so two added entries leave the
    // list empty, the single answer carries an empty list, and the result is still Accepted.
    auto widget = add(WidgetType::dynamicImageWidget);
    auto list = makeList();
    auto files = std::make_shared<ScriptedImageFiles>();
    DynamicImagesEditor editor(inFront(*widget->id()), list, *store, files, QString());
    press(&editor, "addEntry");
    press(&editor, "addEntry");
    EXPECT_EQ(texts(list), (QStringList{"none", "none"}));
    EXPECT_EQ(labelText(&editor, 2), "value = 2");
    press(&editor, "closeButton");
    flush();
    EXPECT_TRUE(list->empty());
    ASSERT_EQ(sentLists().size(), 1u);
    EXPECT_EQ(sentLists()[0], std::make_pair(QString("widgetDynamicImagesList"), QStringList{}));
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    expectNamedControls(&editor);
}

TEST_F(ListDialogTest, APickedImageIsStoredAndSentAtOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("pump.png");
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(path));
    auto widget = add(WidgetType::dynamicImageWidget);
    auto list = makeList({"none", "none", "none"});
    auto files = std::make_shared<ScriptedImageFiles>();
    DynamicImagesEditor editor(inFront(*widget->id()), list, *store, files, QString());

    // Before answer is set the picker yields no file, so nothing is sent; the picker is still
    // asked, which is why asked holds two requests after the second press.
    press(&editor, "image:2"); // cancelled: nothing changes
    flush();
    EXPECT_TRUE(sentLists().empty());
    files->answer = path;
    press(&editor, "image:2");
    ASSERT_EQ(files->asked.size(), 2);
    // The second request offers the extensions bmp, jpg, png and gif, in that order.
    EXPECT_EQ(files->asked[1], (QStringList{"bmp", "jpg", "png", "gif"}));
    flush();
    EXPECT_TRUE(log.contains(path));
    ASSERT_EQ(sentLists().size(), 1u);
    EXPECT_EQ(sentLists()[0].second, (QStringList{"none", path, "none"}));
    // The entry shows the file, 100 wide and scaled to that width.
    auto* shown = editor.findChild<QToolButton*>("image:2");
    ASSERT_TRUE(shown);
    // The 40 by 20 image scaled to a width of 100 keeps its 2 to 1 shape, giving 100 by 50.
    EXPECT_EQ(shown->iconSize(), QSize(100, 50));

    press(&editor, "closeButton");
    flush();
    // Closing drops both "none" entries: {"none", path, "none"} becomes {path}, which is sent as
    // the second answer and written to the widget's property.
    EXPECT_EQ(texts(list), QStringList{path});
    ASSERT_EQ(sentLists().size(), 2u);
    EXPECT_EQ(sentLists()[1].second, QStringList{path});
    EXPECT_EQ(texts(*widget->property("widgetDynamicImagesList").get<SharedList>()), QStringList{path});
}

TEST_F(ListDialogTest, AnUnreadableImageShowsTheBrokenImageMark)
{
    QTemporaryDir dir;
    const QString garbage = dir.filePath("broken.png");
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an image");
    file.close();
    auto widget = add(WidgetType::dynamicImageWidget);
    auto list =
        makeList({PropertyValue(garbage), PropertyValue("/nowhere/gone.png"), PropertyValue(qint64(7))});
    // Three entries fail in different ways: a file that is not an image, a path that does not
    // exist and a number instead of a path. Each must draw the same brokenImageMark; converting to
    // the mark's format makes the comparison pixel by pixel.
    DynamicImagesEditor editor(inFront(*widget->id()), list, *store, nullptr, dir.path());
    const QImage mark = brokenImageMark(DynamicImagesEditor::imageSize).toImage();
    for (int number = 1; number <= 3; ++number) {
        auto* entry = editor.findChild<QToolButton*>(QStringLiteral("image:%1").arg(number));
        ASSERT_TRUE(entry) << number;
        EXPECT_EQ(entry->icon().pixmap(entry->iconSize()).toImage().convertToFormat(mark.format()), mark)
            << number;
    }
    // No picker: a tap does nothing.
    press(&editor, "image:1");
    // The editor has no picker, so pressing an entry leaves all three entries in place.
    EXPECT_EQ(list->size(), 3u);
}

TEST_F(ListDialogTest, ATapOutsideKeepsTheEditsAndSendsNothing)
{
    auto widget = add(WidgetType::dynamicImageWidget);
    // Edits the widget's own list in place, emptied first, so the check after the dismiss reads
    // the added entry back from the property: the edit stays although nothing is sent.
    auto list = *widget->property("widgetDynamicImagesList").get<SharedList>();
    list->clear();
    auto images =
        std::make_unique<DynamicImagesEditor>(inFront(*widget->id()), list, *store, nullptr, QString());
    images->addEntry();
    EXPECT_EQ(tapOutside(*images, DialogOverlay::Outside::dismisses), QDialog::Rejected);
    flush();
    EXPECT_EQ(texts(*widget->property("widgetDynamicImagesList").get<SharedList>()), QStringList{"none"});
    EXPECT_TRUE(sentLists().empty());

    // The text list editor stays open on a tap outside and on Esc.
    auto textList = makeList({"a"});
    TextListEditor text(inFront(*widget->id()), "widgetDynamicTextList", textList, *store);
    bool stillOpen = false;
    // With isIgnored neither the overlay tap nor Esc closes the editor, so the helper's own reject
    // is what ends it.
    tapOutside(text, DialogOverlay::Outside::isIgnored, &stillOpen);
    EXPECT_TRUE(stillOpen);
    flush();
    EXPECT_TRUE(sentLists().empty());
}

TEST_F(ListDialogTest, TextEntriesAddDeleteAndRenumber)
{
    auto widget = add(WidgetType::dropdownListWidget);
    auto list = makeList({"first", "second"});
    // A new entry is named "text" plus the new count: two entries plus one gives text3.
    TextListEditor editor(inFront(*widget->id()), "widgetItemsList", list, *store);
    press(&editor, "addEntry");
    EXPECT_EQ(texts(list), (QStringList{"first", "second", "text3"}));
    press(&editor, "deleteEntry:1");
    // Deleting entry 1 renumbers the labels from 1 and removes the label for a third entry.
    EXPECT_EQ(texts(list), (QStringList{"second", "text3"}));
    // Renumbered: the entry that was second now is value = 1.
    EXPECT_EQ(labelText(&editor, 1), "value = 1");
    auto* field = editor.findChild<ListItemTextField*>("textEntry:1");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), "second");
    EXPECT_EQ(field->width(), 200);
    EXPECT_EQ(editor.findChild<QLabel*>("valueLabel:3"), nullptr);
    flush();
    EXPECT_TRUE(sentLists().empty()); // add and delete send nothing
    press(&editor, "addEntry");
    // After the delete two entries remain, so a second add again yields text3, not text4.
    EXPECT_EQ(texts(list).last(), "text3"); // the count before the add, plus one
    expectNamedControls(&editor);
}

TEST_F(ListDialogTest, OnlyEnterStoresATextEntryAndCloseSendsTheListUnfiltered)
{
    auto widget = add(WidgetType::dropdownListWidget);
    auto list = makeList({"a", "none"});
    TextListEditor editor(inFront(*widget->id()), "widgetOptionsList", list, *store);
    editor.show();
    auto* field = editor.findChild<ListItemTextField*>("textEntry:1");
    ASSERT_TRUE(field);
    field->setFocus();
    // The expected "abc" shows that the typed keys are appended after the existing "a".
    QTest::keyClicks(field, "bc");
    // Leaving the field stores nothing.
    editor.findChild<ListItemTextField*>("textEntry:2")->setFocus();
    flush();
    EXPECT_EQ(texts(list), (QStringList{"a", "none"}));
    EXPECT_TRUE(sentLists().empty());

    // Return stores the field's text and sends the whole list at once; Close sends it again with
    // "none" kept, unlike the image and channel editors.
    QTest::keyClick(field, Qt::Key_Return);
    flush();
    EXPECT_EQ(texts(list), (QStringList{"abc", "none"}));
    ASSERT_EQ(sentLists().size(), 1u);
    EXPECT_EQ(sentLists()[0], std::make_pair(QString("widgetOptionsList"), QStringList{"abc", "none"}));
    EXPECT_TRUE(editor.isVisible()); // Enter does not close it

    press(&editor, "closeButton");
    flush();
    ASSERT_EQ(sentLists().size(), 2u);
    EXPECT_EQ(sentLists()[1].second, (QStringList{"abc", "none"}));
    EXPECT_FALSE(editor.isVisible());
}

TEST_F(ListDialogTest, ChannelEntriesArePickedWithTheBindingDialog)
{
    auto widget = add(WidgetType::journalTableWidget);
    auto list = makeList();
    // The binding callback takes answers in order: the first press gets nullopt and leaves the
    // entry "none", the second picks a channel, the third an aliased binding.
    QList<std::optional<QString>> answers = {std::nullopt, QString("connection1_channel 1"),
                                             QString("~connection1_alarm")};
    int asked = 0;
    AvailableChannelsEditor editor(inFront(*widget->id()), list, *store, [&](QWidget*) {
        ++asked;
        return answers.takeFirst();
    });
    press(&editor, "addEntry");
    press(&editor, "addEntry");
    press(&editor, "addEntry");
    EXPECT_EQ(editor.findChild<QAbstractButton*>("pickEntry:1")->text(), "none");
    EXPECT_EQ(editor.findChild<QLabel*>("valueLabel:1"), nullptr); // not numbered
    press(&editor, "pickEntry:1");                                 // no pick: stays "none"
    press(&editor, "pickEntry:1");
    press(&editor, "pickEntry:3"); // an aliased binding is taken here
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(texts(list), (QStringList{"connection1_channel 1", "none", "~connection1_alarm"}));
    EXPECT_EQ(editor.findChild<QAbstractButton*>("pickEntry:1")->text(), "connection1_channel 1");
    flush();
    EXPECT_TRUE(sentLists().empty()); // picks send nothing
    press(&editor, "closeButton");
    flush();
    ASSERT_EQ(sentLists().size(), 1u);
    // Close drops the "none" in the middle, so two of the three entries are sent.
    EXPECT_EQ(sentLists()[0], std::make_pair(QString("widgetAvailableChannels"),
                                             QStringList{"connection1_channel 1", "~connection1_alarm"}));
    expectNamedControls(&editor);
}

TEST_F(ListDialogTest, RangeDragRoundsToWholeNumbersAndCloseSendsOnce)
{
    auto widget = add(WidgetType::radialIndicatorWidget);
    auto list = makeList({0.0, 30.0, 60.0, 1000.0});
    RangeDialog dialog(inFront(*widget->id()), "widgetRanges", list, *store);
    // The four values are minimum, start, end and maximum: here 0, 30, 60 and 1000 map to the
    // slider's range and thumbs.
    EXPECT_EQ(dialog.size(), QSize(600, 200));
    RangeSlider* slider = dialog.slider();
    EXPECT_EQ(slider->minimum(), 0.0);
    EXPECT_EQ(slider->maximum(), 1000.0);
    EXPECT_EQ(slider->start(), 30.0);
    EXPECT_EQ(slider->end(), 60.0);

    // Moving the end thumb to 500.4 stores 500 and moving the start thumb to 333.6 stores 334;
    // both stay doubles, and the log keeps the unrounded 500.4.
    slider->moveThumb(1, 500.4);
    slider->moveThumb(0, 333.6);
    const PropertyValue& low = (*list)[1];
    ASSERT_TRUE(low.is<double>()); // kept a real number
    EXPECT_EQ(*low.get<double>(), 334.0);
    EXPECT_EQ(*(*list)[2].get<double>(), 500.0);
    EXPECT_EQ(slider->start(), 334.0); // redrawn from the list
    EXPECT_TRUE(log.contains("500.4"));
    // A thumb stops at the other one.
    slider->moveThumb(0, 900.0);
    EXPECT_EQ(*(*list)[1].get<double>(), 500.0);
    flush();
    EXPECT_TRUE(sentLists().empty());

    press(&dialog, "closeButton");
    flush();
    ASSERT_EQ(sentLists().size(), 1u);
    EXPECT_EQ(sentLists()[0],
              std::make_pair(QString("widgetRanges"), QStringList{"0.0", "500.0", "500.0", "1000.0"}));
    // Closing also sets widgetEndOfMinvalue to the new start, 500.
    EXPECT_EQ(widget->property("widgetEndOfMinvalue"), PropertyValue(500.0));
    expectNamedControls(&dialog);
}

TEST_F(ListDialogTest, RangeListsOfTheWrongShapeAreRefused)
{
    // Refused: a null list, three or five values, a text, a NaN, minimum equal to maximum, and
    // minimum above maximum.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::pair<const char*, SharedList>> refused = {
        {"none", nullptr},
        {"three", makeList({0.0, 1.0, 2.0})},
        {"five", makeList({0.0, 1.0, 2.0, 3.0, 4.0})},
        {"text", makeList({0.0, "x", 2.0, 3.0})},
        {"nan", makeList({0.0, nan, 2.0, 3.0})},
        {"equal ends", makeList({5.0, 5.0, 5.0, 5.0})},
        {"reversed", makeList({100.0, 30.0, 60.0, 0.0})},
    };
    for (const auto& [name, list] : refused)
        EXPECT_TRUE(RangeDialog::refusalFor(list)) << name;
    EXPECT_FALSE(RangeDialog::refusalFor(makeList({0, 30, 60, 100}))); // integers count
    // Accepted: integer values, and a start of 50 above an end of 20, since only the ends need to
    // be in order.
    EXPECT_FALSE(RangeDialog::refusalFor(makeList({-10.5, 50.0, 20.0, 0.0 + 99})));

    // Ends out of the range or out of order show clamped and in order.
    auto widget = add(WidgetType::levelIndicatorWidget);
    // A start of 150 clamps to 100 and an end of -5 clamps to 0; shown in order, the start is 0
    // and the end 100.
    RangeDialog dialog(inFront(*widget->id()), "widgetRanges", makeList({0.0, 150.0, -5.0, 100.0}), *store);
    EXPECT_EQ(dialog.slider()->start(), 0.0);
    EXPECT_EQ(dialog.slider()->end(), 100.0);
}

} // namespace
