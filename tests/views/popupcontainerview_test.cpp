/*
 * Exercises PopUpContainerView, which resolves a list of form names to pop-ups and shows at most
 * one at a time by sliding it in or out, each with its own SlideController. PopUpProbe resolves
 * "Main" and names starting with "P" to 200 x 100 widgets. Container builds a 200 x 100 record and
 * its view, and turns off the animation timer so that run() alone moves time.
 * widgetInitialPopUpVisible counts from 1, 0 meaning none, and each edit starts a switch: the
 * shown pop-up slides out, then the requested one slides in. values() reads each controller, 0
 * being out of sight and 1 fully in.
 */
#include "viewtestsupport.h"

#include "views/embeddedform.h"
#include "views/popupcontainerview.h"
#include "views/slidecontroller.h"

#include "model/containerwidgets.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// False when the key is missing or does not hold a bool.
bool flagOf(const PropertyMap& map, const char* key)
{
    const PropertyValue v = map.value(QLatin1String(key));
    return v.get<bool>() && *v.get<bool>();
}

// A project of pop-up forms "P1", "P2", "P3" of 200 x 100 as plain widgets.
struct PopUpProbe : ViewProbe {
    PopUpProbe()
    {
        context->findForm = [](const QString& name) {
            // Any other name returns null, which makes the view skip that entry.
            return name.startsWith("P") || name == "Main" ? std::make_shared<FormRecord>(name) : nullptr;
        };
        context->makeFormView = [](const FormRecordPtr&, const QString& name, const QStringList&, bool,
                                   QWidget* parent) {
            auto* w = new QWidget(parent);
            w->setObjectName(name);
            w->resize(200, 100);
            return w;
        };
        // The form being edited is "Main", so a container listing "Main" nests its own form.
        context->formChain = {"Main"};
    }
};

struct Container {
    PopUpProbe probe;
    std::shared_ptr<PopUpContainerWidget> record = std::make_shared<PopUpContainerWidget>(3);
    std::unique_ptr<PopUpContainerView> view;

    // The properties are set before the view is built, because the view acts on the list and the
    // initial number while it is constructed.
    explicit Container(QStringList forms = {}, int visible = 0)
    {
        record->properties().set("widgetWidth", 200.0);
        record->properties().set("widgetHeight", 100.0);
        record->properties().set("widgetListOfPopUpForms", makeTextList(forms));
        record->properties().set("widgetInitialPopUpVisible", visible);
        view = std::make_unique<PopUpContainerView>(record, probe.context);
        // With the timer off nothing moves except through advanceAnimations, so every value a test
        // reads comes from the milliseconds given to run().
        view->setAnimationTimerEnabled(false);
        view->resize(200, 100);
    }
    double value(size_t i) const { return view->popUps().at(i).controller->value(); }
    std::vector<double> values() const
    {
        std::vector<double> v;
        for (size_t i = 0; i < view->popUps().size(); ++i)
            v.push_back(value(i));
        return v;
    }
    void set(const QString& key, const PropertyValue& v) { editProperty(*view, key, v); }
    void run(int ms) { view->advanceAnimations(ms); }
    // Counts the controllers that are moving; a switch is expected never to move two at once.
    int running() const
    {
        int n = 0;
        for (const auto& p : view->popUps())
            n += p.controller->isRunning() ? 1 : 0;
        return n;
    }
};

TEST(PopUpContainerView, ANewContainerShowsTheEmptyTextInsideTheYellowDashedBorder)
{
    Container c;
    const QImage image = renderOn(*c.view, {200, 100}, QColor(0x21, 0x96, 0xF3));
    const QRgb yellow = PopUpContainerView::borderColor;
    int yellowTop = 0;
    for (int x = 0; x < 200; ++x)
        yellowTop += image.pixel(x, 0) == yellow ? 1 : 0;
    // Dashes of 8 and gaps of 4: two thirds of the edge.
    EXPECT_NEAR(yellowTop, 200 * 2 / 3, 10);
    // Pixels 0 to 7 are the first dash and 8 to 11 the first gap.
    EXPECT_NE(image.pixel(8, 0), yellow) << "a gap";
    EXPECT_EQ(image.pixel(2, 0), yellow);
    // The translucent black fill darkens the form's blue; white text in the middle.
    const QColor inside = QColor::fromRgba(image.pixel(10, 80));
    // The blue behind is darkened by the translucent fill but stays above 0x60.
    EXPECT_LT(inside.blue(), 0xF3);
    EXPECT_GT(inside.blue(), 0x60);
    EXPECT_GT(
        countPixels(image.copy(40, 35, 120, 30), [](QRgb p) { return qRed(p) > 200 && qBlue(p) > 200; }), 20);
    EXPECT_TRUE(c.view->popUps().empty());
    // With no forms, the snapshot list property exists and is empty.
    EXPECT_TRUE(c.record->properties().value("widgetListOfPopUps").get<SharedList>()->get()->empty());
}

TEST(PopUpContainerView, SwitchingSlidesTheShownOutAndTheRequestedIn)
{
    Container c({"P1", "Gone", "P2"});
    // "Gone" resolves to no form, so P2 becomes index 1.
    ASSERT_EQ(c.view->popUps().size(), 2u) << "names of no form are skipped";
    EXPECT_EQ(c.view->popUps()[1].formName, "P2");
    // The snapshot list stores one "<name>Snapshot" text for each resolved pop-up.
    EXPECT_EQ(textForm(c.record->properties().value("widgetListOfPopUps")), "[P1Snapshot, P2Snapshot]");
    c.set("widgetInitialPopUpVisible", 1);
    // The shown one (none yet) slides out at once, then the first slides in from below.
    EXPECT_EQ(c.view->popUpPosition(0), QPoint(0, 100));
    c.run(250);
    EXPECT_DOUBLE_EQ(c.value(0), 0.5);
    EXPECT_GT(c.view->popUpPosition(0).y(), 0);
    // At half time the pop-up is already under a quarter of the height from its place, so the
    // easing is fast at first and slow at the end.
    EXPECT_LT(c.view->popUpPosition(0).y(), 25) << "fast out, slow in";
    c.run(250);
    EXPECT_EQ(c.values(), (std::vector<double>{1.0, 0.0}));
    EXPECT_EQ(c.view->popUpPosition(0), QPoint(0, 0));
    EXPECT_FALSE(c.view->isSwitching());

    c.set("widgetInitialPopUpVisible", 2);
    c.run(500);
    // P1 takes the full 500 ms to slide out before P2 starts to move.
    EXPECT_EQ(c.values(), (std::vector<double>{0.0, 0.0})) << "first out, 500 ms";
    c.run(250);
    EXPECT_EQ(c.values(), (std::vector<double>{0.0, 0.5}));
    c.run(250);
    EXPECT_EQ(c.view->shownIndex(), 1);
    c.set("widgetInitialPopUpVisible", 0);
    c.run(500);
    // 0 slides the shown pop-up out and brings none in.
    EXPECT_EQ(c.values(), (std::vector<double>{0.0, 0.0})) << "0 slides the shown one out";
}

TEST(PopUpContainerView, ARequestDuringASwitchRetargetsItNeverTwoAtOnce)
{
    Container c({"P1", "P2", "P3"}, 1);
    c.run(500);
    // P1 is fully in after the first 500 ms; this request starts sliding it out.
    c.set("widgetInitialPopUpVisible", 2);
    c.run(200);
    // A second request during the slide out retargets the switch instead of starting a parallel
    // one.
    c.set("widgetInitialPopUpVisible", 3);
    EXPECT_EQ(c.running(), 1);
    c.run(300);
    EXPECT_EQ(c.running(), 1);
    c.run(500);
    EXPECT_EQ(c.values(), (std::vector<double>{0.0, 0.0, 1.0}));
    EXPECT_EQ(c.view->shownIndex(), 2);
    // Asked for again while sliding in: one more switch after this one.
    c.set("widgetInitialPopUpVisible", 1);
    c.run(700);
    // P1 finishes coming in, slides out, and only then P2 slides in, one controller at a time.
    c.set("widgetInitialPopUpVisible", 2);
    for (int i = 0; i < 10; ++i) {
        EXPECT_LE(c.running(), 1);
        c.run(100);
    }
    c.run(1000);
    EXPECT_EQ(c.values(), (std::vector<double>{0.0, 1.0, 0.0}));
}

TEST(PopUpContainerView, OutOfRangeRequestsSayIndexIsNotInRange)
{
    struct Case {
        QStringList forms;
        int value;
    } cases[] = {{{"P1", "P2"}, 5}, {{"P1", "P2"}, -1}, {{}, 1}};
    for (const Case& k : cases) {
        Container c(k.forms);
        c.set("widgetInitialPopUpVisible", k.value);
        // The message is posted, not shown inside the edit, so it appears only after events are
        // processed.
        EXPECT_TRUE(c.probe.messages.isEmpty()) << "once the frame is done";
        QCoreApplication::processEvents();
        EXPECT_EQ(c.probe.messages, QStringList{"index is not in range"}) << k.value;
        // The number entered is stored as it is, even when it is out of range.
        EXPECT_EQ(c.record->properties().value("widgetInitialPopUpVisible"), PropertyValue(k.value));
    }
    // Emptying the list drops the old pop-ups: a switch then finds none.
    Container c({"P1"}, 1);
    c.run(500);
    // The new empty list removes the pop-ups that were built for P1.
    c.set("widgetListOfPopUpForms", makeTextList({}));
    EXPECT_TRUE(c.view->popUps().empty());
    c.set("widgetInitialPopUpVisible", 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(c.probe.messages, QStringList{"index is not in range"});
}

// A form opened with a stored number beyond its list (or below 1) shows
// none; every valid number after that switches, with no message.
TEST(PopUpContainerView, AStoredNumberBeyondTheListLeavesLaterNumbersSwitching)
{
    // A stored number outside the list when the view is built shows nothing, and no message is
    // expected at any point in this loop.
    for (int stored : {5, 3, -1}) {
        SCOPED_TRACE(stored);
        Container c({"P1", "P2"}, stored);
        c.run(500);
        EXPECT_EQ(c.values(), (std::vector<double>{0, 0}));
        c.set("widgetInitialPopUpVisible", 2);
        c.run(1000);
        EXPECT_EQ(c.values(), (std::vector<double>{0, 1}));
        EXPECT_EQ(c.view->shownIndex(), 1);
        c.set("widgetInitialPopUpVisible", 1);
        c.run(500);
        c.run(500);
        EXPECT_EQ(c.values(), (std::vector<double>{1, 0}));
        QCoreApplication::processEvents();
        EXPECT_TRUE(c.probe.messages.isEmpty()) << c.probe.messages.join(", ").toStdString();
    }
    // So after a new direction, which rebuilds the pop-ups with the number as it stands.
    Container c({"P1", "P2"});
    // This edit is out of range and raises the one message checked at the end.
    c.set("widgetInitialPopUpVisible", 4);
    // The direction change rebuilds the pop-ups while the stored number is still 4.
    c.set("widgetSlideDirection", EnumValue{EnumType::SlideDirection, SlideDirection::left});
    c.set("widgetInitialPopUpVisible", 1);
    c.run(1000);
    EXPECT_EQ(c.values(), (std::vector<double>{1, 0}));
    QCoreApplication::processEvents();
    EXPECT_EQ(c.probe.messages, QStringList{"index is not in range"}) << "for the 4 alone";
}

TEST(PopUpContainerView, TheStartAndListEditsSlideInTheChosenOne)
{
    struct Case {
        int visible;
        std::vector<double> shown;
    } cases[] = {{1, {1, 0}}, {2, {0, 1}}, {3, {0, 0}}, {0, {0, 0}}};
    for (const Case& k : cases) {
        Container c({"P1", "P2"}, k.visible);
        c.run(500);
        EXPECT_EQ(c.values(), k.shown) << k.visible;
    }
    Container shown({"P1", "P2"}, 2);
    shown.run(500);
    // Editing the list rebuilds every pop-up out of sight, then the number that stands slides its
    // pop-up in again.
    shown.set("widgetListOfPopUpForms", makeTextList({"P1", "P2", "P3"}));
    EXPECT_EQ(shown.values(), (std::vector<double>{0, 0, 0})) << "rebuilt";
    shown.run(500);
    EXPECT_EQ(shown.values(), (std::vector<double>{0, 1, 0})) << "the second slides in again";
    Container none({"P1", "P2"}, 0);
    none.set("widgetListOfPopUpForms", makeTextList({"P1", "P2", "P3"}));
    none.run(500);
    EXPECT_EQ(none.values(), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(none.record->properties().value("widgetInitialPopUpVisible"), PropertyValue(0));
    Container beyond({"P1", "P2"}, 3);
    // A number beyond the shortened list is reset to 0 in the record.
    beyond.set("widgetListOfPopUpForms", makeTextList({"P1"}));
    EXPECT_EQ(beyond.record->properties().value("widgetInitialPopUpVisible"), PropertyValue(0));
}

TEST(PopUpContainerView, TheDirectionSetsWhereAPopUpEntersFrom)
{
    // Where pop-up 0 stands when a request starts: for example up enters from below, at y 100, and
    // right from x 200.
    const std::pair<int, QPoint> cases[] = {
        {SlideDirection::up, {0, 100}},
        {SlideDirection::down, {0, -100}},
        {SlideDirection::left, {-200, 0}},
        {SlideDirection::right, {200, 0}},
    };
    for (const auto& [direction, start] : cases) {
        Container c({"P1"}, 1);
        c.run(500);
        c.set("widgetSlideDirection", EnumValue{EnumType::SlideDirection, direction});
        // A direction change takes the shown pop-up out of sight at once and does not bring it
        // back in.
        EXPECT_EQ(c.values(), std::vector<double>{0.0}) << "out of sight until the next request";
        c.set("widgetInitialPopUpVisible", 1);
        EXPECT_EQ(c.view->popUpPosition(0), start) << direction;
        c.run(500);
        EXPECT_EQ(c.view->popUpPosition(0), QPoint(0, 0));
    }
}

TEST(PopUpContainerView, TheCloseMarkHidingAndSelfNesting)
{
    Container c({"P1"}, 1);
    EXPECT_TRUE(c.view->showsCloseMark());
    c.set("widgetUseCrossButtonToClose", false);
    EXPECT_FALSE(c.view->showsCloseMark());
    EXPECT_EQ(c.view->popUps().size(), 1u);
    // Hiding moves nothing here: the canvas frame places a hidden container.
    c.set("widgetPopUpHide", true);
    EXPECT_EQ(c.record->properties().value("widgetTop"), PropertyValue(0.0));
    // A container listing its own form shows the nesting placeholder.
    Container self({"Main", "P1"});
    ASSERT_EQ(self.view->popUps().size(), 2u);
    // "Main" is the form being edited, so its entry becomes the placeholder while P1 stays a real
    // form view.
    EXPECT_TRUE(qobject_cast<NestedFormPlaceholder*>(self.view->popUps()[0].view.data()));
    EXPECT_FALSE(qobject_cast<NestedFormPlaceholder*>(self.view->popUps()[1].view.data()));
    // The container view passes mouse events through to whatever is beneath it.
    EXPECT_TRUE(c.view->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(PopUpContainerView, AnEmptyListDrawsNoCloseMark)
{
    auto closeMarkPixels = [](Container& c) {
        const QImage image = renderOn(*c.view, {200, 100}, Qt::white);
        // The black glyph in the top right corner, over the white form.
        return countPixels(image.copy(200 - 22, 1, 21, 21), [](QRgb p) { return qGray(p) < 60; });
    };
    Container empty;
    // The close-mark flag is on by default, yet with no pop-ups no mark is drawn.
    ASSERT_TRUE(flagOf(empty.record->properties(), "widgetUseCrossButtonToClose"));
    EXPECT_FALSE(empty.view->showsCloseMark());
    EXPECT_EQ(closeMarkPixels(empty), 0);
    // Names of no form leave the list as empty.
    Container missing({"Nowhere"});
    EXPECT_FALSE(missing.view->showsCloseMark());
    Container one({"P1"}, 1);
    one.run(500);
    EXPECT_TRUE(one.view->showsCloseMark());
    EXPECT_GT(closeMarkPixels(one), 5);
}

TEST(PopUpContainerView, TheNestingPlaceholderFillsTheContainer)
{
    Container self({"Main"}, 1);
    self.view->show();
    self.run(500);
    ASSERT_EQ(self.view->popUps().size(), 1u);
    // The placeholder has to track the container's size, both when shown and after a resize.
    QWidget* placeholder = self.view->popUps()[0].view;
    ASSERT_TRUE(qobject_cast<NestedFormPlaceholder*>(placeholder));
    EXPECT_EQ(placeholder->geometry(), QRect(0, 0, 200, 100));
    self.view->resize(320, 240);
    EXPECT_EQ(placeholder->geometry(), QRect(0, 0, 320, 240));
}

TEST(SlideController, RunsBothWaysAndFinishesOnce)
{
    // A controller of 500 ms that starts at 0.
    SlideController s(500);
    int finished = 0;
    QObject::connect(&s, &SlideController::finished, [&] { ++finished; });
    // Running backward from 0 finishes at once and emits finished a single time.
    s.backward();
    EXPECT_EQ(finished, 1) << "already at 0";
    s.forward();
    s.advance(300);
    // Two steps of 300 ms overshoot 500, so the value stops at 1.0 and finished is emitted once.
    s.advance(300);
    EXPECT_EQ(s.value(), 1.0);
    EXPECT_EQ(finished, 2);
    // Further time past the end emits nothing more.
    s.advance(100);
    EXPECT_EQ(finished, 2);
}

} // namespace
