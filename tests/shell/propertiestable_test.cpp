#include "dialogdriver.h"
#include "programfixture.h"

#include "channeleditor/channeltreemodel.h"
#include "channeleditor/channeltreeview.h"
#include "channels/channeltreestore.h"
#include "designer/channeltreepicker.h"
#include "designer/colorpickerdialog.h"
#include "designer/colorpickerwheel.h"
#include "designer/dynamicimageseditor.h"
#include "designer/formtabbody.h"
#include "designer/formview.h"
#include "designer/propertycolorbutton.h"
#include "model/consolelog.h"
#include "shell/messagebar.h"
#include "uikit/dialogoverlay.h"
#include "views/navscrollcard.h"
#include "views/navscrolllists.h"
#include "views/viewvalues.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

// The properties table as the user meets it: in the left panel of the main
// window at its starting size, with a slider (a long table) selected.
class PropertiesTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        p.page().resize(800, 700);
        p.newForm(QStringLiteral("main"));
        first = p.add(WidgetType::sliderWidget);
        second = p.add(WidgetType::sliderWidget);
        p.page().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&p.page(), 30000));
        p.tapRow(first);
        ASSERT_TRUE(p.panel()->isVisible());
        ASSERT_TRUE(scrollBar());
    }
    QScrollArea* scroll()
    {
        return p.panel()->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    }
    QScrollBar* scrollBar() { return scroll() ? scroll()->verticalScrollBar() : nullptr; }
    // The text field lowest in the table.
    PropertyTextField* lowestField()
    {
        PropertyTextField* lowest = nullptr;
        for (auto* field : p.panel()->findChildren<PropertyTextField*>())
            if (!lowest || field->mapTo(p.panel(), QPoint()).y() > lowest->mapTo(p.panel(), QPoint()).y())
                lowest = field;
        return lowest;
    }
    PropertyTextField* focusedField()
    {
        return qobject_cast<PropertyTextField*>(QApplication::focusWidget());
    }
    // Whether the editor lies wholly inside what the table shows.
    bool inView(QWidget* editor)
    {
        QWidget* viewport = scroll()->viewport();
        const QRect shown(editor->mapTo(viewport, QPoint()), editor->size());
        return viewport->rect().contains(shown);
    }
    // Scrolls to the lowest field and puts the focus in it.
    PropertyTextField* focusLowestField()
    {
        PropertyTextField* field = lowestField();
        scroll()->ensureWidgetVisible(field);
        field->setFocus();
        QCoreApplication::processEvents();
        return field;
    }

    Program p;
    int first = 0;
    int second = 0;
};

TEST_F(PropertiesTable, AnEnterFarDownKeepsTheRowInViewAndFocused)
{
    QPointer<PropertyTextField> field = focusLowestField();
    ASSERT_TRUE(field);
    const QString key = field->propertyName();
    const int scrolled = scrollBar()->value();
    ASSERT_GT(scrolled, 0) << "the table must be long enough to scroll";
    ASSERT_EQ(focusedField(), field.data());

    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("3"));
    QTest::keyClick(field, Qt::Key_Return);
    p.settle();

    // The table was made afresh, and the user is where they were.
    ASSERT_NE(lowestField(), field.data());
    EXPECT_EQ(scrollBar()->value(), scrolled);
    ASSERT_TRUE(focusedField());
    EXPECT_EQ(focusedField()->propertyName(), key);
    EXPECT_TRUE(inView(focusedField()));
    EXPECT_EQ(focusedField()->text(), QStringLiteral("3"));

    // And stays there through further edits of the same widget.
    QTest::keyClick(focusedField(), Qt::Key_Return);
    p.settle();
    EXPECT_EQ(scrollBar()->value(), scrolled);
    ASSERT_TRUE(focusedField());
    EXPECT_EQ(focusedField()->propertyName(), key);
}

TEST_F(PropertiesTable, AnotherWidgetStartsAtTheTop)
{
    focusLowestField();
    ASSERT_GT(scrollBar()->value(), 0);
    p.tapRow(second);
    EXPECT_EQ(p.panel()->shownRecord()->id(), second);
    EXPECT_EQ(scrollBar()->value(), 0);
    focusLowestField();
    ASSERT_GT(scrollBar()->value(), 0);
    p.tapRow(first);
    EXPECT_EQ(scrollBar()->value(), 0);
}

// A count typed below 0 is refused with a message and the count kept, on
// every kind that has one; a navigation list keeps its cards' texts.
TEST(PropertiesTableCounts, ANegativeCountIsRefusedAndTheValueKept)
{
    struct Case {
        WidgetType kind;
        const char* key;
        const char* message;
    } cases[] = {
        {WidgetType::navScrollWidget, "widgetCardsCount", "count must be from 0 to 1000"},
        {WidgetType::objectTableWidget, "widgetRowsCount", "count must be from 0 to 200"},
        {WidgetType::objectTableWidget, "widgetColumnsCount", "count must be from 0 to 200"},
        {WidgetType::journalTableWidget, "widgetRowsPerPage", "count must be 0 or more"},
        {WidgetType::sliderWidget, "widgetMinorTicksPerInterval", "count must be 0 or more"},
    };
    Program p;
    p.newForm(QStringLiteral("main"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const int id = p.add(c.kind);
        p.tapRow(id);
        auto record = p.designer().form("main")->findLayer(id)->child();
        const QString before = ViewValues::valueText(record->property(c.key));
        const PropertyValue textsBefore = record->property("widgetTextList");
        const QString shownTexts = ViewValues::valueText(textsBefore);
        p.page().messageBar()->showMessage(QString());
        p.type(c.key, "-3");
        EXPECT_EQ(p.page().messageBar()->shownText().toStdString(), c.message);
        EXPECT_EQ(ViewValues::valueText(record->property(c.key)), before);
        EXPECT_EQ(ViewValues::valueText(record->property("widgetTextList")).toStdString(),
                  shownTexts.toStdString());
        // The field shows the kept count again; 2 is taken.
        p.type(c.key, "2");
        EXPECT_EQ(record->property(c.key).toDouble(), 2.0);
    }
    auto nav = p.designer().form("main")->findLayer(1)->child();
    EXPECT_EQ(ViewValues::valueText(nav->property("widgetTextList")).toStdString(),
              "[0) define the Label text here, 1) define the Label text here]");
}

// Waits in the program's colour dialog opened from a swatch of the panel:
// clicks the wheel at its top (the hue 90) near the rim, then Ok or Cancel.
// Gives whether the dialog was met.
bool pickFromSwatch(Program& p, const QString& key, bool confirm)
{
    bool met = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<ColorPickerDialog*>(dialogInFront());
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        met = true;
        auto* wheel = dialog->findChild<ColorPickerWheel*>();
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        if (!wheel || !buttons) {
            ADD_FAILURE() << "no wheel or buttons";
            dialog->reject();
            return;
        }
        const QPoint centre = wheel->rect().center();
        const int reach = std::min(wheel->width(), wheel->height()) * 2 / 5;
        QTest::mouseClick(wheel, Qt::LeftButton, {}, QPoint(centre.x(), centre.y() - reach));
        buttons->button(confirm ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    poll.start(10);
    // A dialog left open by a failed step is closed, so nothing hangs.
    QTimer::singleShot(30000, [] {
        if (auto* dialog = qobject_cast<QDialog*>(dialogInFront()))
            dialog->reject();
    });
    auto* swatch = p.panel()->findChild<PropertyColorButton*>(QStringLiteral("value:") + key);
    if (!swatch) {
        ADD_FAILURE() << "no swatch for " << key.toStdString();
        return false;
    }
    swatch->click();
    p.settle();
    return met;
}

// From black or transparent, a hue picked on the wheel gives a visible colour
// of that hue; Cancel changes nothing.
TEST(PropertiesTableColours, AWheelPickFromBlackOrTransparentGivesAVisibleColourOfThatHue)
{
    const struct {
        WidgetType kind;
        const char* key;
    } cases[] = {{WidgetType::sliderWidget, "widgetInActiveTrackColor"},
                 {WidgetType::labelWidget, "widgetBackgroundColor"}};
    Program p;
    p.newForm(QStringLiteral("main"));
    for (const auto& [kind, key] : cases) {
        SCOPED_TRACE(key);
        const int id = p.add(kind);
        p.tapRow(id);
        auto record = p.designer().form("main")->findLayer(id)->child();
        const auto start = colorValue(record->property(key));
        ASSERT_TRUE(start);
        EXPECT_TRUE(*start == 0xFF000000u || *start == 0x00000000u) << std::hex << *start;

        ASSERT_TRUE(pickFromSwatch(p, key, false));
        EXPECT_EQ(colorValue(record->property(key)), start);

        ASSERT_TRUE(pickFromSwatch(p, key, true));
        const auto picked = colorValue(record->property(key));
        ASSERT_TRUE(picked);
        const QColor colour = QColor::fromRgba(*picked);
        EXPECT_NEAR(colour.hsvHue(), 90, 2) << colour.name(QColor::HexArgb).toStdString();
        EXPECT_GT(colour.hsvSaturation(), 150);
        EXPECT_EQ(colour.value(), 255);
        EXPECT_EQ(colour.alpha(), 255);
    }
}

// Runs the steps one by one, each once what it waits for is open; a step
// that opens a dialog waits in it, so the next one is chosen before it runs.
bool runWhileOpen(std::vector<std::function<bool()>> steps, const std::function<void()>& start)
{
    size_t next = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (next == steps.size()) {
            poll.stop();
            return;
        }
        auto step = steps[next];
        ++next;
        if (!step())
            --next;
    });
    poll.start(10);
    // Whatever is still open once the time is up is closed, one dialog a
    // tick, so that no test can hang.
    QTimer giveUp;
    QObject::connect(&giveUp, &QTimer::timeout, [&giveUp] {
        giveUp.setInterval(50);
        if (auto* dialog = qobject_cast<QDialog*>(dialogInFront())) {
            dialog->reject();
            return;
        }
        for (QWidget* top : QApplication::topLevelWidgets())
            for (auto* overlay : top->findChildren<DialogOverlay*>())
                if (overlay->isVisible())
                    overlay->dismiss();
    });
    giveUp.start(30000);
    start();
    return next == steps.size();
}

// A file that is no image is refused with a message by both image pickers:
// the panel's and the dynamic images editor's; an image is taken.
TEST(PropertiesTableImages, AFileThatIsNoImageIsRefusedWithAMessage)
{
    QTemporaryDir files;
    const QString notes = files.filePath("notes.txt");
    const QString pump = files.filePath("pump.PNG");
    for (const QString& path : {notes, pump}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    const std::string refusal =
        "notes.txt is not an image file: only .bmp, .jpg, .jpeg, .png or .gif files can be chosen";
    // The panel's still images take no gif.
    const std::string stillRefusal =
        "notes.txt is not an image file: only .bmp, .jpg, .jpeg or .png files can be chosen";
    Program p;
    p.newForm(QStringLiteral("main"));
    auto shown = [&p] { return p.page().messageBar()->shownText(); };
    // A step that waits for the file dialog and types a path into it.
    // The panel's picker of a still image.
    const int image = p.add(WidgetType::imageWidget);
    p.tapRow(image);
    auto imageRecord = p.designer().form("main")->findLayer(image)->child();
    const PropertyValue before = imageRecord->property("widgetImage");
    for (const QString& path : {notes, pump}) {
        p.page().messageBar()->showMessage(QString());
        EXPECT_TRUE(runWhileOpen({typeIntoFileDialog(path)}, [&] { p.valueButton("widgetImage")->click(); }));
        p.settle();
        if (path == notes) {
            EXPECT_EQ(shown().toStdString(), stillRefusal);
            EXPECT_EQ(imageRecord->property("widgetImage"), before);
        } else {
            EXPECT_EQ(imageRecord->property("widgetImage").text(), pump);
        }
    }

    // The dynamic images editor: an added entry, notes.txt refused, then the
    // picture taken.
    const int dynamic = p.add(WidgetType::dynamicImageWidget);
    p.tapRow(dynamic);
    auto dynamicRecord = p.designer().form("main")->findLayer(dynamic)->child();
    DynamicImagesEditor* editor = nullptr;
    // Clicked from a timer of its own: a click that opens a dialog waits in
    // it, and a timer never fires again while it is still in its handler.
    const auto press = [&editor](const char* name) {
        auto* b = editor->findChild<QAbstractButton*>(name);
        if (b)
            QTimer::singleShot(0, b, [b] { b->click(); });
        return b != nullptr;
    };
    p.page().messageBar()->showMessage(QString());
    QString shownAfterNotes;
    QStringList listAfterNotes;
    const bool done = runWhileOpen({[&] {
                                        editor = p.page().findChild<DynamicImagesEditor*>();
                                        return editor && editor->isVisible() && press("addEntry");
                                    },
                                    [&] { return press("image:1"); }, typeIntoFileDialog(notes),
                                    [&] {
                                        shownAfterNotes = shown();
                                        for (const auto& entry : *editor->list())
                                            listAfterNotes << entry.text();
                                        return press("image:1");
                                    },
                                    typeIntoFileDialog(pump), [&] { return press("closeButton"); }},
                                   [&] { p.valueButton("widgetDynamicImagesList")->click(); });
    EXPECT_TRUE(done);
    p.settle();
    EXPECT_EQ(shownAfterNotes.toStdString(), refusal);
    EXPECT_EQ(listAfterNotes.join(", ").toStdString(), "none");
    EXPECT_EQ(ViewValues::valueText(dynamicRecord->property("widgetDynamicImagesList")).toStdString(),
              ("[" + pump + "]").toStdString());

    // A navigation list's card picture, picked with a click on the canvas.
    const int nav = p.add(WidgetType::navScrollWidget);
    auto navRecord = p.designer().form("main")->findLayer(nav)->child();
    // Its text, since the list is shared with the record and changes in place.
    const QString cardImages = ViewValues::valueText(navRecord->property(NavScrollLists::keyImages));
    auto* body = p.page().findChild<FormTabBody*>();
    ASSERT_TRUE(body);
    FormView* view = body->formView();
    const auto cards = view->findChildren<NavScrollCard*>();
    ASSERT_FALSE(cards.isEmpty());
    NavScrollCard* card = cards.front();
    const QPointF formPoint = card->mapTo(view, card->pictureRect().center());
    const QPoint global = body->viewport()->mapToGlobal(body->viewportPointOf(formPoint).toPoint());
    const auto clickPicture = [global] {
        QWindow* window = QGuiApplication::topLevelAt(global);
        ASSERT_TRUE(window);
        QTest::mouseClick(window, Qt::LeftButton, {}, window->mapFromGlobal(global));
    };
    p.page().messageBar()->showMessage(QString());
    EXPECT_TRUE(runWhileOpen({typeIntoFileDialog(notes)}, clickPicture));
    p.settle();
    EXPECT_EQ(shown().toStdString(),
              "notes.txt is not an image file: only .jpg, .jpeg, .png or .bmp files can be chosen");
    EXPECT_EQ(ViewValues::valueText(navRecord->property(NavScrollLists::keyImages)).toStdString(),
              cardImages.toStdString());
}

// A picture of a kind that a picker does not take is refused by naming the
// kinds it takes, not as "no image"; a file that is no picture stays "no
// image file".
TEST(PropertiesTableImages, APictureOfAnotherKindIsRefusedByTheKindsTaken)
{
    const struct {
        WidgetType kind;
        const char* key;
        const char* file;
        const char* message;
    } cases[] = {
        {WidgetType::imageWidget, "widgetImage", "c.gif",
         "c.gif cannot be chosen here: only .bmp, .jpg, .jpeg or .png files"},
        {WidgetType::gifWidget, "widgetAnimatedImage", "c.png",
         "c.png cannot be chosen here: only .gif files"},
        {WidgetType::gifWidget, "widgetAnimatedImage", "c.JPEG",
         "c.JPEG cannot be chosen here: only .gif files"},
        {WidgetType::gifWidget, "widgetAnimatedImage", "notes.txt",
         "notes.txt is not an image file: only .gif files can be chosen"},
    };
    QTemporaryDir files;
    Program p;
    p.newForm(QStringLiteral("main"));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.file);
        const QString path = files.filePath(QString::fromLatin1(c.file));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        const int id = p.add(c.kind);
        p.tapRow(id);
        auto record = p.designer().form("main")->findLayer(id)->child();
        const PropertyValue before = record->property(c.key);
        p.page().messageBar()->showMessage(QString());
        EXPECT_TRUE(runWhileOpen({typeIntoFileDialog(path)}, [&] { p.valueButton(c.key)->click(); }));
        p.settle();
        EXPECT_EQ(p.page().messageBar()->shownText().toStdString(), c.message);
        EXPECT_EQ(record->property(c.key), before);
    }
}

// A tap on a row of the binding dialog's channel tree selects once: one
// console line per tap, a second tap on the same row one more, and a Modbus
// channel binds with its own single line.
TEST(PropertiesTableBinding, OneTapOnAChannelRowIsOneSelection)
{
    Program p;
    p.newForm(QStringLiteral("main"));
    auto& counters = p.root.vars().channels.counters;
    auto tree = p.root.vars().session()->channelTreeRoot;
    auto connection = addConnectionNode(counters, *tree, "PLC");
    auto flow = addModbusChannelNode(counters, *connection);
    flow->channel->name = "flow";
    flow->channelName = channelLabel(*flow->channel);
    auto formula = addVirtualChannelNode(counters, *tree->children->at(1));
    p.root.vars().channelTreeStore->add(TreeEditedEvent{});
    const int label = p.add(WidgetType::labelWidget);
    p.tapRow(label);

    QStringList lines;
    setConsoleLogSink([&lines](const QString& line) { lines << line; });
    auto restore = qScopeGuard([] { setConsoleLogSink({}); });
    const auto lineOf = [](const ChannelTreeNodePtr& node) {
        return QString::number(node->key) + QLatin1Char(' ') + node->channel->name;
    };
    // What the user does, and the tap lines seen after each step.
    struct Step {
        ChannelTreeNodePtr node;
        QStringList expected;
    };
    const std::vector<Step> steps = {{formula, {lineOf(formula)}},
                                     {formula, {lineOf(formula), lineOf(formula)}},
                                     {flow, {lineOf(formula), lineOf(formula), lineOf(flow)}}};
    std::vector<QStringList> seen;
    const auto tapLines = [&] {
        QStringList taps;
        for (const QString& line : lines)
            if (line == lineOf(formula) || line == lineOf(flow))
                taps << line;
        return taps;
    };
    std::vector<std::function<bool()>> actions;
    for (const Step& step : steps) {
        actions.push_back([&, node = step.node] {
            auto* picker = p.page().findChild<ChannelTreePicker*>();
            if (!picker || !picker->isVisible())
                return false;
            ChannelTreeView* view = picker->tree();
            const QModelIndex index = picker->model()->indexOfKey(node->key);
            view->scrollTo(index);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
            // The store answers on the loop, as between a user's taps.
            p.settle();
            seen.push_back(tapLines());
            return true;
        });
    }
    EXPECT_TRUE(runWhileOpen(actions, [&] { p.valueButton("widgetBindedChannel")->click(); }));
    p.settle();
    ASSERT_EQ(seen.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(seen[i].join(" | ").toStdString(), steps[i].expected.join(" | ").toStdString())
            << "step " << i;
    EXPECT_FALSE(p.page().findChild<ChannelTreePicker*>());
    auto record = p.designer().form("main")->findLayer(label)->child();
    EXPECT_EQ(record->property("widgetBindedChannel").text(), "PLC_flow");
}

// A label text of megabytes (read from a project file) reaches the panel's
// field as its start only: a line edit lays its whole text out at every
// paint, the blinking cursor's too, and so kept the idle program busy and
// assistive tools waiting. Such a field is read-only, and Enter stores
// nothing, so the text is never cut to what the field shows. Texts a line
// edit takes stay editable.
TEST(PropertiesTableText, AHugeTextShowsItsStartOnlyAndStaysWhole)
{
    constexpr int most = PropertyTextField::maxEditableLength;
    const struct {
        const char* name;
        qsizetype length;
        bool cut;
    } cases[] = {
        {"short", 40, false},
        {"as long as a field takes", most, false},
        {"one more", most + 1, true},
        {"five megabytes", 5 << 20, true},
    };
    Program p;
    p.page().resize(800, 700);
    p.newForm(QStringLiteral("main"));
    const int label = p.add(WidgetType::labelWidget);
    p.tapRow(label);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString text;
        text.reserve(c.length);
        while (text.size() < c.length)
            text += QStringLiteral("word%1 ").arg(text.size() % 97);
        text.truncate(c.length);
        p.set(QStringLiteral("main"), label, QStringLiteral("widgetText"), text);
        auto* field = p.panel()->findChild<PropertyTextField*>(QStringLiteral("value:widgetText"));
        ASSERT_TRUE(field);
        EXPECT_EQ(field->isCut(), c.cut);
        EXPECT_EQ(field->isReadOnly(), c.cut);
        EXPECT_EQ(field->accessibleName(), "widgetText");
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(field);
        ASSERT_TRUE(shown);
        if (c.cut) {
            EXPECT_LE(field->text().size(), PropertyTextField::cutLength + 1);
            EXPECT_TRUE(text.startsWith(field->text().chopped(1)));
            EXPECT_LE(shown->text(QAccessible::Value).size(), PropertyTextField::cutLength + 1);
            EXPECT_TRUE(field->toolTip().contains(QString::number(c.length)))
                << field->toolTip().toStdString();
        } else {
            EXPECT_EQ(field->text(), text);
        }
        field->setFocus();
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_Return);
        p.settle();
        const auto record = p.designer().form(QStringLiteral("main"))->findLayer(label)->child();
        EXPECT_EQ(record->property(QStringLiteral("widgetText")).text().size(), c.length);
    }
}

} // namespace
