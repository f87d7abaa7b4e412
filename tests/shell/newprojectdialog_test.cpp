/*
 * Tests of the new-project checks and of its dialog. `parseSizeText` and `NewProjectForm` are
 * driven as plain values, from tables of inputs and expected results. `NewProjectDialog` is then
 * driven through its fields with a `RecordingSink`, which collects the refusals it reports.
 * Finally it is opened from File > New > Project in the full window, where a `DialogDriver` runs
 * the steps while the dialog shows. Those steps check where the keyboard focus goes after a click,
 * and where a refusal is drawn and read.
 */
#include "dialogdriver.h"
#include "rootappsupport.h"

#include "model/messagesink.h"
#include "shell/messagebar.h"
#include "shell/newprojectdialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The program's window, where File > New > Project opens the real dialog.
MainPage& showWithTheRealDialog(RootApp& root, const QTemporaryDir& dir)
{
    // Saves the seam before `scriptNewProject` replaces it, then puts it back. The menu then opens
    // the real dialog, while anything else that call set up stays in place.
    const auto realDialog = root.seams().askNewProject;
    scriptNewProject(root, dir, nullptr);
    root.seams().askNewProject = realDialog;
    MainPage& page = root.mainPage();
    page.resize(1000, 800);
    page.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&page, 30000));
    // Makes the page the active window, so key clicks sent to its window reach the dialog inside
    // it.
    QApplication::setActiveWindow(&page);
    return page;
}

// Keeps each message in order, so a test can compare the whole list of refusals.
class RecordingSink : public MessageSink {
public:
    QStringList texts;
    void showMessage(const QString& text) override { texts << text; }
};

TEST(ParseSizeText, ReadsSignedDecimalAndHexOnly)
{
    // Each text is paired with the number it should read as, or with no value when it is refused.
    const struct {
        const char* text;
        std::optional<qint64> expected;
    } cases[] = {
        {"600", 600},
        {" 42 ", 42},
        {"-5", -5},
        {"+7", 7},
        {"0x1F", 31},
        {"0600", 600},
        {"", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"0x", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseSizeText(c.text), c.expected) << c.text;
}

TEST(NewProjectForm, ChecksAndRatiosAsATable)
{
    struct Case {
        const char* name;
        NewProjectForm form;
        std::optional<ProjectRatio> ratio;
        const char* message;
    };
    // A default form switched to mobile. The square case copies it and sets both sides to 800, so
    // orientation cannot be told.
    NewProjectForm mobile;
    mobile.desktop = false;
    NewProjectForm square = mobile;
    square.w = square.h = 800;
    NewProjectForm wideDesktop;
    wideDesktop.portraitW = 1300;
    NewProjectForm negative;
    negative.portraitW = -5;
    ProjectRatio mobileRatio;
    mobileRatio.isDesktop = false;
    mobileRatio.isPortrait = true;
    ProjectRatio negativeRatio;
    // The table pins that a portrait width of -5 passes `submit` and reaches `desktopPortraitW`
    // unchanged.
    negativeRatio.desktopPortraitW = -5;
    const Case cases[] = {
        {"initial desktop", NewProjectForm{}, ProjectRatio{}, ""},
        {"initial mobile", mobile, mobileRatio, ""},
        {"square mobile", square, std::nullopt, "Wrong size or orientation!"},
        {"portrait wider than landscape", wideDesktop, std::nullopt, "Wrong size settings!"},
        {"negative portrait width", negative, negativeRatio, ""},
    };
    // `submit` yields either a ratio or a message; a case with a ratio expects the first, and any
    // other case expects its exact text.
    for (const auto& c : cases) {
        const auto result = c.form.submit();
        if (c.ratio) {
            ASSERT_TRUE(std::holds_alternative<ProjectRatio>(result)) << c.name;
            EXPECT_EQ(std::get<ProjectRatio>(result), *c.ratio) << c.name;
        } else {
            ASSERT_TRUE(std::holds_alternative<QString>(result)) << c.name;
            EXPECT_EQ(std::get<QString>(result), c.message) << c.name;
        }
    }
}

TEST(NewProjectForm, ToggleKeepsPortraitNarrowAndLandscapeWide)
{
    NewProjectForm f;
    f.desktop = false;
    // Toggling a 600 by 1200 mobile form gives landscape at 1200 by 600, and a second toggle swaps
    // the sides back.
    f.toggleOrientation();
    EXPECT_FALSE(f.portrait);
    EXPECT_EQ(f.w, 1200);
    EXPECT_EQ(f.h, 600);
    f.toggleOrientation();
    EXPECT_EQ(f.w, 600);
    EXPECT_EQ(f.h, 1200);
    NewProjectForm square;
    square.desktop = false;
    square.w = square.h = 800;
    // A square has nothing to swap, so it stays 800 by 800 and `submit` refuses it.
    square.toggleOrientation();
    EXPECT_EQ(square.w, 800);
    EXPECT_EQ(std::get<QString>(square.submit()), "Wrong size or orientation!");
}

TEST(NewProjectDialog, DrivenThroughItsFields)
{
    RecordingSink sink;
    NewProjectDialog dialog(sink);
    EXPECT_EQ(dialog.designLabel(), "Desktop");
    dialog.chooseDesktop(false);
    // The design label shows in quotes once Mobile is chosen, but not for the initial Desktop.
    EXPECT_EQ(dialog.designLabel(), "\"Mobile\"");
    dialog.toggleOrientation();
    EXPECT_EQ(dialog.orientationText(), "Landscape");
    EXPECT_EQ(dialog.field("W")->text(), "1200");
    EXPECT_EQ(dialog.field("H")->text(), "600");

    // "12a" keeps the previous value while the field shows what was typed.
    QLineEdit* w = dialog.field("W");
    w->clear();
    // The keys arrive one at a time: "1" reads as 1 and "12" as 12. "12a" fails to parse, so the
    // form keeps 12 while the field shows all three characters.
    QTest::keyClicks(w, "12a");
    EXPECT_EQ(w->text(), "12a");
    EXPECT_EQ(dialog.form().w, 12);
    // 12 wide by 600 high cannot be landscape, so the refusal goes to the sink and no ratio is
    // set.
    dialog.submit();
    EXPECT_EQ(sink.texts, QStringList{"Wrong size or orientation!"});
    EXPECT_FALSE(dialog.ratio());

    w->clear();
    QTest::keyClicks(w, "900");
    // At 900 by 600 the landscape check passes: `sideA` is 900, `sideB` is 600, and the dialog is
    // accepted.
    dialog.submit();
    ASSERT_TRUE(dialog.ratio());
    EXPECT_FALSE(dialog.ratio()->isDesktop);
    EXPECT_FALSE(dialog.ratio()->isPortrait);
    EXPECT_EQ(dialog.ratio()->sideA, 900);
    EXPECT_EQ(dialog.ratio()->sideB, 600);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Every line edit must carry an accessible name, so that a screen reader can say which size it
    // is.
    for (auto* field : dialog.findChildren<QLineEdit*>())
        EXPECT_FALSE(field->accessibleName().isEmpty());
}

// In the window, as File > New > Project shows it: after a click on a design
// icon, Space keeps that design, since the keys go on from the icon clicked.
TEST(NewProjectDialog, TheFocusFollowsTheDesignClicked)
{
    QTemporaryDir dir;
    RootApp root{std::make_unique<NoLauncher>()};
    MainPage& page = showWithTheRealDialog(root, dir);

    // The first step waits for the dialog to show; each step after it clicks one design icon and
    // then presses Space.
    std::vector<std::function<bool()>> steps{[] { return shownDialog<NewProjectDialog>() != nullptr; }};
    for (const char* design : {"Mobile", "Desktop", "Mobile"})
        steps.push_back([&page, design] {
            auto* dialog = shownDialog<NewProjectDialog>();
            auto* icon = dialog->findChild<QToolButton*>(design);
            QTest::mouseClick(icon, Qt::LeftButton, {}, icon->rect().center());
            EXPECT_EQ(QApplication::focusWidget(), icon) << design;
            // Space goes to the page's window, as the window system would send it, so it reaches
            // whichever widget the click left with the focus.
            QTest::keyClick(page.windowHandle(), Qt::Key_Space);
            const QString label = QStringLiteral("\"%1\"").arg(QLatin1String(design));
            EXPECT_EQ(dialog->designLabel().toStdString(), label.toStdString());
            EXPECT_EQ(dialog->form().desktop, QLatin1String(design) == QLatin1String("Desktop"));
            return true;
        });
    // The driver is built before the menu item is triggered, since its steps have to run while the
    // dialog is showing.
    DialogDriver driver(std::move(steps));
    page.menu()->item({"File", "New", "Project"})->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&driver] { return driver.done(); }, 30000));
    EXPECT_TRUE(driver.finished());
}

// A refusal is read at the dialog the user looks at: in it, in the words of
// the check, and in the message bar above the dimming, not under it. A change
// of the sizes takes the refusal away.
TEST(NewProjectDialog, ARefusalShowsWithTheDialog)
{
    QTemporaryDir dir;
    RootApp root{std::make_unique<NoLauncher>()};
    MainPage& page = showWithTheRealDialog(root, dir);

    const auto type = [](const char* field, const QString& text) {
        auto* edit = shownDialog<NewProjectDialog>()->field(QLatin1String(field));
        // Selects the old text first, so that the typed text replaces it instead of being added to
        // it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    };
    const auto submit = [] {
        auto* button = shownDialog<NewProjectDialog>()->findChild<QPushButton*>("submit");
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    };
    std::vector<std::function<bool()>> steps{
        [] { return shownDialog<NewProjectDialog>() != nullptr; },
        [&] {
            // A portrait width of 1300 is wider than landscape, the same refusal as in the table's
            // "portrait wider than landscape" row.
            type("portraitW", "1300");
            submit();
            auto* dialog = shownDialog<NewProjectDialog>();
            EXPECT_TRUE(dialog) << "the dialog stays";
            EXPECT_EQ(dialog->refusal(), "Wrong size settings!");
            auto* shown = dialog->findChild<QLabel*>("refusal");
            EXPECT_TRUE(shown->isVisible());
            // The refusal label must lie wholly inside the dialog's rectangle, mapped into the
            // dialog's coordinates.
            EXPECT_TRUE(dialog->rect().contains(QRect(shown->mapTo(dialog, QPoint(0, 0)), shown->size())));
            EXPECT_EQ(shown->accessibleName(), "Wrong size settings!");
            // The bar is above the overlay the dialog stands in.
            QWidget* bar = page.messageBar();
            // Sibling widgets are stacked in the order of their parent's child list, so a higher
            // index for the bar than for the dialog's overlay puts the bar on top.
            const QObjectList siblings = page.children();
            EXPECT_GT(siblings.indexOf(bar), siblings.indexOf(dialog->parentWidget()));
            EXPECT_EQ(page.messageBar()->shownText(), "Wrong size settings!");
            // Typing a valid width again clears the refusal without another submit.
            type("portraitW", "600");
            EXPECT_EQ(dialog->refusal(), "");
            return true;
        }};
    DialogDriver driver(std::move(steps));
    page.menu()->item({"File", "New", "Project"})->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&driver] { return driver.done(); }, 30000));
    EXPECT_TRUE(driver.finished());
}

} // namespace
