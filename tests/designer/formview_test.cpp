/*
 * Tests for the designer's form canvas. Each test adds widgets to a form opened by the fixture,
 * then acts on it in one of two ways: pointer helpers (tap, press, move, release, drag) or events
 * passed to run(). It then checks three things: the layers' own values, the frames the canvas
 * keeps for them, and the records read back through number(). Selection is checked in three places
 * that must agree: each layer's selected flag, the shared context.selectedWidgets map and the
 * states the canvas emits, read with last<>(). Several forms can be open at once, and most edit
 * tests depend on which one is in front.
 */
#include "canvasfixture.h"

#include "model/formreader.h"
#include "views/embeddedform.h"
#include "views/widgetview.h"

#include <QImage>
#include <QTest>

namespace {

// Fixture whose canvas is the view of the form named Main, opened after the base fixture is set
// up.
class FormViewTest : public CanvasFixture {
protected:
    void SetUp() override
    {
        CanvasFixture::SetUp();
        canvas = openForm("Main");
        // A fatal assertion here stops the test before any body dereferences a null canvas.
        ASSERT_NE(canvas, nullptr);
    }
    FormView* canvas = nullptr;
};

TEST_F(FormViewTest, FramesFollowTheWidgetListAndWriteTheirGeometry)
{
    auto a = addWidget(WidgetType::labelWidget);
    auto b = addWidget(WidgetType::sliderWidget);
    ASSERT_EQ(canvas->frames().size(), 2u);
    EXPECT_EQ(canvas->frames()[0]->layer(), a);
    EXPECT_EQ(canvas->frames()[1]->layer(), b);
    // The two added widgets are given different default places, so the frame and record checks
    // below can tell them apart.
    EXPECT_EQ(number(a, "widgetLeft"), 105.0);
    EXPECT_EQ(number(b, "widgetTop"), 60.0);
    // The frame's box stands at the layer's place, its area 10 wider each way.
    EXPECT_EQ(canvas->frames()[0]->geometry(), QRect(95, 45, 170, 70));
    // Properties shown for the widget whose frame started last.
    auto shown = last<PropertiesShownState>();
    ASSERT_TRUE(shown);
    // b was added last, so its properties are the ones on show.
    EXPECT_EQ(shown->widget, b->child());

    // Delete and paste change the frames with the list.
    a->setSelected(true);
    *context.selectedWidgets = {{a->id(), true}};
    // Copy then paste of the one selected widget appends a third frame whose layer gets the next
    // id, 3.
    run(ClipboardEvent{KeybShortcat::ctrlC});
    run(ClipboardEvent{KeybShortcat::ctrlV});
    ASSERT_EQ(canvas->frames().size(), 3u);
    EXPECT_EQ(canvas->frames()[2]->layer()->id(), 3);
    // Delete removes a, which is still selected, so b moves to the front and the pasted copy
    // follows it.
    run(ClipboardEvent{KeybShortcat::del});
    ASSERT_EQ(canvas->frames().size(), 2u);
    EXPECT_EQ(canvas->frames()[0]->layer(), b);
}

TEST_F(FormViewTest, TapsToggleOneWidgetEachAndAnEmptyTapClearsAll)
{
    auto a = addWidget(WidgetType::labelWidget);
    auto b = addWidget(WidgetType::labelWidget);
    place(a, 10, 10, 100, 50);
    place(b, 200, 10, 100, 50);
    // Taps add to the selection rather than replacing it, so after these two both boxes are
    // selected.
    tapAt(canvas, {50, 30});
    tapAt(canvas, {250, 30});
    EXPECT_TRUE(a->selected());
    EXPECT_TRUE(b->selected());
    EXPECT_TRUE(canvas->frameOf(a->id())->drawnSelected());
    EXPECT_EQ((*context.selectedWidgets)[b->id()], true);
    // A second tap on a selected box deselects only that box, and the properties panel still
    // follows the widget just tapped.
    tapAt(canvas, {50, 30});
    EXPECT_FALSE(a->selected());
    EXPECT_TRUE(b->selected());
    EXPECT_EQ((*context.selectedWidgets)[a->id()], false);
    auto shown = last<PropertiesShownState>();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->widget, a->child());

    // A tap that hits no box clears every selection and ends with a final selection state.
    tapAt(canvas, {400, 400});
    EXPECT_FALSE(b->selected());
    auto cleared = last<SelectionChangedState>();
    ASSERT_TRUE(cleared);
    EXPECT_TRUE(cleared->final);
    EXPECT_FALSE(canvas->frameOf(b->id())->drawnSelected());
}

TEST_F(FormViewTest, RubberBandSelectsByOverlapFromTheEmptyCanvas)
{
    auto big = addWidget(WidgetType::labelWidget);
    auto small = addWidget(WidgetType::labelWidget);
    // The big box spans 100 to 400 on both axes; the small one spans x 500 to 550 and y 100 to
    // 150.
    place(big, 100, 100, 300, 300);
    place(small, 500, 100, 50, 50);
    struct Case {
        QPointF from, to;
        bool big, small;
    } cases[] = {
        {{450, 150}, {390, 200}, true, false},  // crosses the big one's right edge
        {{450, 120}, {500, 130}, false, true},  // touches the small one's left edge exactly
        {{450, 120}, {499, 130}, false, false}, // a pixel short of it
        {{450, 50}, {600, 500}, false, true},
        {{50, 50}, {600, 600}, true, true},
        {{10, 450}, {20, 460}, false, false},
        {{600, 600}, {400, 400}, true, false}, // drawn up and left onto a corner
    };
    for (const auto& c : cases) {
        // Clearing the states means last<>() sees only this case. The band's result replaces the
        // earlier selection: the second case expects big unselected right after the first case
        // selected it.
        states.clear();
        press(canvas, c.from);
        // Two moves make the band update while the button is still down. The state taken after
        // them must be non-final, and the big frame's drawn selection must already match the case.
        moveTo((c.from + c.to) / 2);
        moveTo(c.to);
        ASSERT_TRUE(canvas->band()) << c.to.x();
        // bandRect builds the expected rectangle from the two corners, so the case drawn up and
        // left, from 600,600 to 400,400, is expected to equal its normalised form.
        EXPECT_EQ(*canvas->band(), bandRect(c.from, c.to));
        auto during = last<SelectionChangedState>();
        ASSERT_TRUE(during);
        EXPECT_FALSE(during->final);
        EXPECT_EQ(canvas->frameOf(big->id())->drawnSelected(), c.big);
        // On release the band disappears and the same result is committed as a final state, the
        // layer flags and the context map.
        release(c.to);
        EXPECT_FALSE(canvas->band());
        auto done = last<SelectionChangedState>();
        ASSERT_TRUE(done);
        EXPECT_TRUE(done->final);
        EXPECT_EQ(big->selected(), c.big) << c.from.x() << "," << c.from.y();
        EXPECT_EQ(small->selected(), c.small) << c.from.x() << "," << c.from.y();
        EXPECT_EQ((*context.selectedWidgets)[small->id()], c.small);
    }
}

TEST_F(FormViewTest, OneWidgetDragIsTruncatedAGroupDragIsNot)
{
    auto a = addWidget(WidgetType::labelWidget);
    auto b = addWidget(WidgetType::labelWidget);
    auto c = addWidget(WidgetType::labelWidget);
    place(a, 100.7, 100.2, 100, 50);
    place(b, 300, 100, 100, 50);
    place(c, 300, 300, 100, 50);

    // An unselected box does not move.
    drag(canvas, {150, 120}, {{160, 130}});
    // The press lands inside a's box, but a is not selected yet, so the drag leaves it at 100.7.
    EXPECT_EQ(a->left(), 100.7);

    tapAt(canvas, {150, 120});
    ASSERT_TRUE(a->selected());
    // The drag positions are cumulative from the press point, so the second step adds 3 and 2 to
    // the truncated result of the first step.
    drag(canvas, {150, 120}, {{152.5, 121.5}, {155.5, 123.5}});
    // 100.7 + 2.5 gives 103, then + 3 gives 106; 100.2 + 1.5 gives 101, then 103.
    EXPECT_EQ(a->left(), 106.0);
    EXPECT_EQ(a->top(), 103.0);
    // The stored record follows the truncated layer values exactly.
    EXPECT_EQ(number(a, "widgetLeft"), a->left());
    EXPECT_EQ(number(a, "widgetTop"), a->top());

    // Three selected: the same fractional steps move all three exactly.
    tapAt(canvas, {350, 120});
    // Taps on b and c add them to a, giving three selected boxes. Their total offset of 3.25 by
    // 1.0 is then applied unrounded to each box.
    tapAt(canvas, {350, 320});
    const double aLeft = a->left(), aTop = a->top();
    drag(canvas, {350, 120}, {{352.5, 120.25}, {353.25, 121.0}});
    EXPECT_DOUBLE_EQ(b->left(), 303.25);
    EXPECT_DOUBLE_EQ(b->top(), 101.0);
    EXPECT_DOUBLE_EQ(c->left(), 303.25);
    EXPECT_DOUBLE_EQ(c->top(), 301.0);
    EXPECT_DOUBLE_EQ(a->left(), aLeft + 3.25);
    EXPECT_DOUBLE_EQ(a->top(), aTop + 1.0);
    EXPECT_DOUBLE_EQ(number(c, "widgetLeft"), 303.25);
}

TEST_F(FormViewTest, HandlesResizeByTheirRules)
{
    auto w = addWidget(WidgetType::labelWidget);
    struct Case {
        ResizeHandle handle;
        std::vector<QPointF> moves;
        LayerBox expected;
    } cases[] = {
        {ResizeHandle::downRight, {{10, 6}}, {92, 92, 46, 56}},
        {ResizeHandle::left, {{40, 0}}, {140, 100, 10, 40}},
        // The way is added up before it is cut: 4 x 0.6 widens it by 2.
        {ResizeHandle::right, {{0.6, 0}, {0.6, 0}, {0.6, 0}, {0.6, 0}}, {100, 100, 32, 40}},
        {ResizeHandle::up, {{0, -5}, {0, -5}}, {100, 90, 30, 50}},
        {ResizeHandle::down, {{0, -45}}, {100, 100, 30, 10}},
        {ResizeHandle::upLeft, {{-4, -4}}, {96, 96, 38, 48}},
        {ResizeHandle::upRight, {{4, -2}}, {97, 97, 36, 46}},
        {ResizeHandle::downLeft, {{-2, 4}}, {97, 97, 36, 46}},
    };
    for (const auto& c : cases) {
        // Each case restarts from the same 30 by 40 box at 100,100, so the cases do not build on
        // each other.
        place(w, 100, 100, 30, 40);
        const LayerBox startBox = canvas->frameOf(w->id())->box();
        // The press is taken at the handle's centre, computed from the frame's box, so it hits
        // that handle and not the widget body.
        QPointF at = handleCentre(c.handle, startBox);
        press(canvas, at);
        for (QPointF d : c.moves) {
            at += d;
            moveTo(at);
        }
        release(at);
        const LayerBox got = canvas->frameOf(w->id())->box();
        EXPECT_EQ(got, c.expected) << int(c.handle) << ": " << got.left << "," << got.top << " " << got.width
                                   << "x" << got.height;
        EXPECT_EQ(number(w, "widgetWidth"), c.expected.width);
        EXPECT_EQ(number(w, "widgetLeft"), c.expected.left);
        auto shown = last<PropertiesShownState>();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->widget, w->child());
    }
}

TEST_F(FormViewTest, PropertyEditsReachTheFrameOfTheirWidget)
{
    auto label = addWidget(WidgetType::labelWidget);
    auto slider = addWidget(WidgetType::sliderWidget);
    // inFront(id) addresses the layer with that id on the form in front.
    run(SetWidgetPropertyEvent{"widgetLeft", 120.7, inFront(label->id())});
    EXPECT_DOUBLE_EQ(label->left(), 120.7);
    // The layer takes 120.7 at once, but the record reads 120 until a final selection change,
    // after which it reads 120.7.
    EXPECT_EQ(number(label, "widgetLeft"), 120.0);
    run(SelectionChangedEvent{{}, true});
    EXPECT_DOUBLE_EQ(number(label, "widgetLeft"), 120.7);

    // A label's widgetValue of 37.6 is stored as 37, while the slider's step size keeps its
    // fraction.
    run(SetWidgetPropertyEvent{"widgetValue", 37.6, inFront(label->id())});
    EXPECT_EQ(label->child()->property("widgetValue"), PropertyValue(37.0));
    run(SetWidgetPropertyEvent{"widgetStepSize", 0.25, inFront(slider->id())});
    EXPECT_EQ(slider->child()->property("widgetStepSize"), PropertyValue(0.25));
    run(SetWidgetPropertyEvent{"widgetHeight", 80.0, inFront(slider->id())});
    // The frame is 20 taller than the 80 set, that is 10 on each side.
    EXPECT_EQ(canvas->frameOf(slider->id())->geometry().height(), 100);
}

TEST_F(FormViewTest, HiddenPopUpComesBackWhereItWasAlsoAfterSaveAndReopen)
{
    auto popUp = addWidget(WidgetType::popUpContainerWidget);
    place(popUp, 50, 120, 200, 40);
    run(SetWidgetPropertyEvent{"widgetPopUpHide", true, inFront(popUp->id())});
    LayerFrame* frame = canvas->frameOf(popUp->id());
    // While hidden, the 40-high pop-up is drawn at top -40, one height above the form. Its frame,
    // 10 larger, starts at -50.
    EXPECT_EQ(frame->shownBox().top, -40.0);
    EXPECT_EQ(frame->geometry().top(), -50);
    run(SelectionChangedEvent{{}, true});
    // The record keeps the place it comes back to.
    EXPECT_EQ(number(popUp, "widgetTop"), 120.0);

    // Save and reopen: the form read back from its JSON shows it hidden, and
    // clearing the flag puts it back at 120.
    const Json json = context.currentForm()->toJson();
    // The form read back replaces Main in the project, and a fresh view is built on it. The tab
    // event is run before and after the flush so that view is the one taken as being in front.
    auto read = readFormJson("Main", json, {});
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    auto reopened = read.value().form;
    context.project()->forms.insert("Main", reopened);
    run(SelectedTabChangedEvent{});
    FormView view(reopened, *store, context);
    flush();
    run(SelectedTabChangedEvent{});
    auto again = reopened->findLayer(popUp->id());
    ASSERT_TRUE(again);
    EXPECT_EQ(view.frameOf(again->id())->shownBox().top, -40.0);
    run(SetWidgetPropertyEvent{"widgetPopUpHide", false, inFront(again->id())});
    // Clearing the flag puts it back at 120, the top kept in the saved record, with its frame at
    // 110.
    EXPECT_EQ(view.frameOf(again->id())->shownBox().top, 120.0);
    EXPECT_EQ(view.frameOf(again->id())->geometry().top(), 110);
    EXPECT_EQ(number(again, "widgetTop"), 120.0);
}

TEST_F(FormViewTest, FormSizeHasDefaultsAndASaneMinimum)
{
    struct Case {
        PropertyValue width, height;
        QSizeF size;
    } cases[] = {
        {Null{}, Null{}, {600, 1020}},
        {800.0, 600.0, {800, 600}},
        {0.0, -5.0, {FormView::minFormSide, FormView::minFormSide}},
        {"wide", true, {FormView::minFormSide, FormView::minFormSide}},
        {1e12, 300, {FormView::maxFormSide, 300}},
    };
    for (const auto& c : cases) {
        PropertyMap map;
        if (!c.width.isNull())
            map.set("formWidth", c.width);
        if (!c.height.isNull())
            map.set("formHeight", c.height);
        EXPECT_EQ(FormView::formSize(map), c.size);
    }
    auto form = context.currentForm();
    form->properties().set("formWidth", 0.0);
    // Changing a form property only resizes the canvas after a final selection change is run.
    run(SelectionChangedEvent{{}, true});
    EXPECT_EQ(canvas->width(), int(FormView::minFormSide));
    form->properties().remove("formWidth");
    form->properties().remove("formHeight");
    run(SelectionChangedEvent{{}, true});
    EXPECT_EQ(canvas->size(), QSize(600, 1020));
}

TEST_F(FormViewTest, OnlyTheFormInFrontReacts)
{
    FormView* first = canvas;
    for (int i = 0; i < 3; ++i)
        addWidget(WidgetType::labelWidget);
    FormView* second = openForm("Other");
    for (int i = 0; i < 3; ++i)
        addWidget(WidgetType::labelWidget);
    // Widget ids count from 1 on each form, so both forms have a layer 3.
    auto mine = context.form("Main")->findLayer(3);
    auto theirs = context.form("Other")->findLayer(3);
    mine->child()->properties().set("widgetValue", 5.5);
    const double mineLeft = mine->left();

    // Other was opened last and is in front, so all three edits land on its layer 3 and Main's
    // layer 3 keeps 5.5 and its left.
    run(SetWidgetPropertyEvent{"widgetValue", 37.6, inFront(3)});
    run(SetWidgetPropertyEvent{"widgetLeft", 222.5, inFront(3)});
    run(SetWidgetPropertyEvent{"widgetPopUpHide", true, inFront(3)});
    EXPECT_EQ(theirs->child()->property("widgetValue"), PropertyValue(37.0));
    EXPECT_EQ(theirs->left(), 222.5);
    EXPECT_EQ(mine->child()->property("widgetValue"), PropertyValue(5.5));
    EXPECT_EQ(mine->left(), mineLeft);
    // Main's frame still sits 10 left of its unchanged layer, truncated to whole pixels.
    EXPECT_EQ(first->frameOf(3)->geometry().left(), int(mineLeft) - 10);

    // A group move of ids that also exist on the hidden form moves only the
    // form in front.
    auto move = std::make_shared<SelectionMap>(SelectionMap{{3, true}});
    run(ArrangeWidgetsEvent{move, 5.0, 0.0, std::nullopt});
    EXPECT_EQ(theirs->left(), 227.5);
    EXPECT_EQ(mine->left(), mineLeft);

    // Back in front, the first form reacts again and the second keeps still.
    selectTab("Main");
    // After Main's tab is selected, the same id map moves Main's layer by 5 and leaves Other's at
    // 227.5.
    run(ArrangeWidgetsEvent{move, 5.0, 0.0, std::nullopt});
    EXPECT_EQ(mine->left(), mineLeft + 5.0);
    EXPECT_EQ(theirs->left(), 227.5);
    (void)second;
}

TEST_F(FormViewTest, ViewsEditOnlyFromTheFormInFront)
{
    auto edit = addWidget(WidgetType::editableTextWidget);
    WidgetView* view = canvas->viewOf(edit->id());
    ASSERT_TRUE(view);
    // An edit made through a widget view's own context reaches its layer once queued work is
    // flushed.
    view->contextPtr()->edit("widgetValue", 12.0, edit->id());
    flush();
    EXPECT_EQ(edit->child()->property("widgetValue"), PropertyValue(12.0));
    openForm("Other");
    addWidget(WidgetType::editableTextWidget);
    // Once Other is in front, an edit through Main's view does not land on Other's layer 1, whose
    // value stays 0.
    view->contextPtr()->edit("widgetValue", 99.0, edit->id());
    flush();
    EXPECT_EQ(context.form("Other")->findLayer(1)->child()->property("widgetValue"), PropertyValue(0.0));
}

TEST_F(FormViewTest, DeletedFormShowsNothing)
{
    addWidget(WidgetType::labelWidget);
    context.project()->forms.remove("Main");
    // After its form is removed from the project, the canvas rebuilds on the next final selection
    // change with no frames.
    run(SelectionChangedEvent{{}, true});
    EXPECT_TRUE(canvas->frames().empty());
}

TEST_F(FormViewTest, DrawsFramesGreenWhenSelectedAndBlackOtherwise)
{
    auto a = addWidget(WidgetType::voiceButtonWidget);
    auto b = addWidget(WidgetType::voiceButtonWidget);
    place(a, 20, 20, 100, 60);
    place(b, 200, 20, 100, 60);
    // Only a is selected, so only a's frame uses the selected colour.
    tapAt(canvas, {60, 50});
    const QImage image = canvas->grab().toImage();
    // x 21 is one pixel inside a's box, which starts at 20. x 200 is the left edge of b's box.
    EXPECT_EQ(image.pixel(21, 50), LayerFrame::selectedColor);
    EXPECT_EQ(image.pixel(200, 50), LayerFrame::normalColor);
    // Inside the box the widget's own view; outside it the form's background.
    EXPECT_EQ(image.pixel(250, 70), 0xFF607D8Bu);
    EXPECT_EQ(image.pixel(400, 400),
              colorValue(context.currentForm()->properties().value("formBackgroundColor")));
}

} // namespace

namespace {

// Paint events per widget while the canvas is on screen.
struct PaintCounter : QObject {
    // Counts per watched object, so a frame's paints can be found by its pointer.
    std::map<QObject*, int> paints;
    int total = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints[watched];
            ++total;
        }
        // Returning false passes every event on, so counting never stops a paint.
        return false;
    }
};

// Runs the event loop until some rounds of it go by without a paint: what was
// asked for is drawn. Counted in rounds, not milliseconds, so that a busy
// machine holding the test cannot end it before the paints come.
void untilPaintsSettle(const PaintCounter& counter)
{
    // qWaitFor calls the check between turns of the event loop. Any new paint resets the quiet
    // count, and five quiet checks in a row end the wait. After 30 seconds it fails the
    // expectation instead.
    int seen = counter.total;
    int quietRounds = 0;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            quietRounds = counter.total == seen ? quietRounds + 1 : 0;
            seen = counter.total;
            return quietRounds >= 5;
        },
        30000));
}

TEST_F(FormViewTest, ADragStepRepaintsOnlyWhatMoved)
{
    std::vector<WidgetLayerPtr> layers;
    for (int i = 0; i < 30; ++i)
        layers.push_back(addWidget(WidgetType::labelWidget));
    for (int i = 0; i < 30; ++i)
        place(layers[size_t(i)], 10 + 110.0 * (i % 5), 10 + 70.0 * (i / 5), 100, 60);
    QWidget* top = context.selectedTab()->content;
    top->resize(700, 700);
    top->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top, 30000));
    // The tap selects the first box, from 10 to 110 by 10 to 70, so the drag below moves it.
    tapAt(canvas, {60, 40});
    // The viewer paints in later rounds of the event loop.
    {
        // A throwaway counter lets the paints from showing the window and from the tap run out, so
        // they are not counted below.
        PaintCounter before;
        qApp->installEventFilter(&before);
        untilPaintsSettle(before);
        qApp->removeEventFilter(&before);
    }

    PaintCounter counter;
    qApp->installEventFilter(&counter);
    // Counts distinct frames painted at least once, not the number of paints.
    const auto framesPainted = [&] {
        int painted = 0;
        for (LayerFrame* frame : canvas->frames())
            painted += counter.paints.count(frame) ? 1 : 0;
        return painted;
    };
    press(canvas, {60, 40});
    moveTo({64, 41});
    // The moved frame's paint, and then whatever else the step repaints.
    EXPECT_TRUE(QTest::qWaitFor([&] { return framesPainted() >= 1; }, 30000));
    untilPaintsSettle(counter);
    release({64, 41});
    qApp->removeEventFilter(&counter);

    EXPECT_GE(framesPainted(), 1);
    // The moved one and the neighbours its handles reach, not the whole form.
    EXPECT_LE(framesPainted(), 4);
    // The last frame is far from the moved box, so any paint of it would mean the whole form was
    // repainted.
    EXPECT_EQ(counter.paints.count(canvas->frames().back()), 0u);
    top->hide();
}

} // namespace

namespace {

TEST_F(FormViewTest, NestedFormsCarryTheirChainAndNeverContainThemselves)
{
    openForm("Inner");
    const ViewContext& outer = *canvas->viewContext();
    // A top-level form's chain holds only its own name. Each embedding appends the embedded form's
    // name.
    EXPECT_EQ(outer.formChain, QStringList{"Main"});

    std::unique_ptr<QWidget> inner(embedForm(outer, "Inner", nullptr));
    auto* innerView = qobject_cast<FormView*>(inner.get());
    ASSERT_NE(innerView, nullptr);
    EXPECT_EQ(innerView->mode(), FormView::Mode::embedded);
    EXPECT_EQ(innerView->viewContext()->formChain, (QStringList{"Main", "Inner"}));

    // Main shows Inner shows Main: the placeholder, not a third form view.
    std::unique_ptr<QWidget> back(embedForm(*innerView->viewContext(), "Main", nullptr));
    // Inner's chain already holds Main, so embedding Main again gives the placeholder instead of a
    // third view.
    ASSERT_NE(qobject_cast<NestedFormPlaceholder*>(back.get()), nullptr);
    // A name no form has gives nothing to show.
    EXPECT_EQ(embedForm(outer, "Nowhere", nullptr), nullptr);
}

} // namespace
