/*
 * Tests for the widgets that show other forms on a canvas (page lists, pop-up containers and
 * object tables), and for a few controls and a dialog. Each test changes the model only through
 * `run` with designer events, which flushes the store, and then inspects the views that the store
 * built. Checks cover which listed forms become embedded form views and how their pages are laid
 * out, and how a form that lists itself, chains longer than `maxEmbedDepth` and more than
 * `maxEmbeddedForms` views all give a `NestedFormPlaceholder`. Further tests check which presses
 * go to the widget frame and which go to the view, and how the description dialog reports its
 * result.
 */
#include "canvasfixture.h"

#include "designer/descriptiontextdialog.h"

#include "views/embeddedform.h"
#include "views/navscrollview.h"
#include "views/objecttablegrid.h"
#include "views/objecttableview.h"
#include "views/pagelistview.h"
#include "views/popupcontainerview.h"
#include "views/radiobuttonsview.h"
#include "views/radiochoice.h"
#include "views/sliderview.h"

#include "uikit/swiperow.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Pump and Boiler are opened only so that page lists have real forms to name. Tests that add
// widgets before any `selectTab` expect them on Main's canvas, so they depend on Main, opened
// last, being the form in front.
class CanvasContainers : public CanvasFixture {
protected:
    void SetUp() override
    {
        CanvasFixture::SetUp();
        openForm("Pump");
        openForm("Boiler");
        canvas = openForm("Main");
    }
    PageListView* pageList(FormView* on, const WidgetLayerPtr& layer) const
    {
        // The view is looked up by layer id and cast, so the result is null when that view is not
        // a page list.
        return qobject_cast<PageListView*>(on->viewOf(layer->id()));
    }
    void setPages(const WidgetLayerPtr& layer, const QStringList& names)
    {
        // Sets the whole list as the `widgetPagesList` property of the widget on the front form.
        // Because `run` flushes, the views already show the new pages when this returns.
        run(SetWidgetPropertyEvent{"widgetPagesList", makeTextList(names), inFront(layer->id())});
    }
    // The page list of a form's first layer, as drawn inside another view.
    static PageListView* nestedPageList(QWidget* page)
    {
        // Searches direct children only, so it gets this page's own form view and not one nested
        // inside it. The recursive search that follows then returns the first page list anywhere
        // in that form.
        auto* form = page->findChild<FormView*>(QString(), Qt::FindDirectChildrenOnly);
        return form ? form->findChild<PageListView*>() : nullptr;
    }
    FormView* canvas = nullptr;
};

TEST_F(CanvasContainers, PageListShowsEachListedFormFirstOneInView)
{
    auto layer = addWidget(WidgetType::pageListWidget);
    PageListView* view = pageList(canvas, layer);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->pages().empty());
    // "Nowhere" is not an open form, so only Pump and Boiler should turn into pages.
    setPages(layer, {"Pump", "Nowhere", "Boiler"});
    const auto pages = view->pages();
    // A name no form has is skipped.
    ASSERT_EQ(pages.size(), 2u);
    auto* first = pages[0]->findChild<FormView*>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->formName(), "Pump");
    EXPECT_EQ(first->mode(), FormView::Mode::embedded);
    // Pages sit side by side, each one view wide, so the second page starts at the view's width.
    EXPECT_EQ(pages[0]->mapTo(view, QPoint()), QPoint(0, 0));
    EXPECT_EQ(pages[1]->mapTo(view, QPoint()), QPoint(view->width(), 0));
    EXPECT_EQ(pages[1]->findChild<FormView*>()->formName(), "Boiler");
    // A new list replaces the pages while the store is still telling views.
    setPages(layer, {"Boiler"});
    ASSERT_EQ(view->pages().size(), 1u);
    EXPECT_EQ(view->pages()[0]->findChild<FormView*>()->formName(), "Boiler");
    // Sends one more state after the pages were replaced, so that it passes through the views
    // built for the new list.
    run(SelectionChangedEvent{*context.selectedWidgets, true});
}

TEST_F(CanvasContainers, TheCoverLightensTheBoxAndPressesSelectThePageList)
{
    auto layer = addWidget(WidgetType::pageListWidget);
    place(layer, 10, 10, 200, 200);
    // A black form background makes the lightening from the cover measurable, channel by channel.
    context.form("Main")->properties().set("formBackgroundColor", Color{0xFF000000});
    run(SelectionChangedEvent{*context.selectedWidgets, true});
    const QImage img = canvas->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // Black under 0x1A white: 26 of 255.
    const QRgb covered = img.pixel(110, 110);
    EXPECT_NEAR(qRed(covered), 26, 2);
    // The point (300, 300) lies outside the box, which runs from 10 to 210, so it stays pure
    // black.
    EXPECT_EQ(qRed(img.pixel(300, 300)), 0);
    setPages(layer, {"Pump"});
    // The tap lands inside the listed Pump page, yet it must select the page list's own layer.
    tapAt(canvas, {110, 110});
    EXPECT_TRUE(layer->selected());
}

TEST_F(CanvasContainers, AWidgetAddedToAListedFormShowsInThePreview)
{
    auto layer = addWidget(WidgetType::pageListWidget);
    setPages(layer, {"Pump"});
    PageListView* view = pageList(canvas, layer);
    // The embedded Pump view is kept before switching tabs, so the label added on Pump's own tab
    // can be looked for in this preview.
    auto* pump = view->pages()[0]->findChild<FormView*>();
    selectTab("Pump");
    auto label = addWidget(WidgetType::labelWidget);
    selectTab("Main");
    EXPECT_NE(pump->viewOf(label->id()), nullptr);
}

TEST_F(CanvasContainers, AFormInsideItselfDrawsThePlaceholder)
{
    // Main lists Main; Main lists Boiler, which lists Main.
    auto self = addWidget(WidgetType::pageListWidget);
    // Main listing Main would recurse forever, so its only page must hold a placeholder instead of
    // a form view.
    setPages(self, {"Main"});
    PageListView* own = pageList(canvas, self);
    ASSERT_EQ(own->pages().size(), 1u);
    EXPECT_NE(own->pages()[0]->findChild<NestedFormPlaceholder*>(), nullptr);

    selectTab("Boiler");
    auto back = addWidget(WidgetType::pageListWidget);
    setPages(back, {"Main"});
    selectTab("Main");
    auto chain = addWidget(WidgetType::pageListWidget);
    setPages(chain, {"Boiler"});
    PageListView* outer = pageList(canvas, chain);
    ASSERT_EQ(outer->pages().size(), 1u);
    // The outer page shows Boiler, and Boiler's page list is where Main would appear a second
    // time.
    PageListView* inner = nestedPageList(outer->pages()[0]);
    ASSERT_NE(inner, nullptr);
    ASSERT_EQ(inner->pages().size(), 1u);
    auto* placeholder = inner->pages()[0]->findChild<NestedFormPlaceholder*>();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->formName(), "Main");
}

// The text's bright pixels in a part of a canvas picture.
QRect brightBox(const QImage& image, const QRect& within)
{
    // Joins a 1x1 rectangle for each pixel whose gray is above 200. The result stays empty when no
    // pixel is that bright.
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (qGray(image.pixel(x, y)) > 200)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST_F(CanvasContainers, APlaceholderLargerThanItsFormCentresItsTextInWhatIsSeen)
{
    auto self = addWidget(WidgetType::pageListWidget);
    // A 3000x2000 box runs far past the canvas, so only part of the placeholder can be seen.
    place(self, 300, 200, 3000, 2000);
    setPages(self, {"Main"});
    PageListView* own = pageList(canvas, self);
    ASSERT_EQ(own->pages().size(), 1u);
    auto* placeholder = own->pages()[0]->findChild<NestedFormPlaceholder*>();
    ASSERT_TRUE(placeholder);
    const QPoint at = placeholder->mapTo(canvas, QPoint(0, 0));
    // The part that can be seen is the placeholder's rectangle, in canvas coordinates, cut down to
    // the canvas.
    const QRect seen = QRect(at, placeholder->size()) & canvas->rect();
    ASSERT_FALSE(seen.isEmpty());
    ASSERT_LT(seen.width(), 2000);
    // `seenPart` is expected in the placeholder's own coordinates, hence the shift by `-at`.
    EXPECT_EQ(placeholder->seenPart(), seen.translated(-at));
    // The text stands whole in the middle of the part of the form it covers.
    const QImage image = canvas->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // Shrinking the area by 4 pixels on each side keeps edge pixels out of the text box.
    const QRect text = brightBox(image, seen.adjusted(4, 4, -4, -4));
    ASSERT_FALSE(text.isEmpty());
    EXPECT_NEAR(text.center().x(), seen.center().x(), 3);
    EXPECT_NEAR(text.center().y(), seen.center().y(), 3);
}

// Each container that shows forms, listing the form it stands on, draws the
// placeholder in its place; and so does one reached through another form.
TEST_F(CanvasContainers, EveryContainerListingItsOwnFormDrawsThePlaceholder)
{
    // Each kind reports a placeholder in its own way. An object table shows one only through its
    // drawn custom cell, so one pixel of that image is compared with a fixed colour.
    auto placeholderIn = [](WidgetView* view) -> bool {
        if (auto* pages = qobject_cast<PageListView*>(view))
            return pages->pages().size() == 1 && pages->pages()[0]->findChild<NestedFormPlaceholder*>();
        if (auto* pop = qobject_cast<PopUpContainerView*>(view))
            return pop->popUps().size() == 1 &&
                   qobject_cast<NestedFormPlaceholder*>(pop->popUps()[0].view.data());
        if (auto* table = qobject_cast<ObjectTableView*>(view)) {
            const QImage cell = table->grid()->look().customCell.toImage();
            return !cell.isNull() && cell.pixel(6, 6) == QColor(0x42, 0x42, 0x42).rgb();
        }
        return false;
    };
    const struct {
        WidgetType kind;
        const char* key;
        bool list;
    } cases[] = {
        {WidgetType::pageListWidget, "widgetPagesList", true},
        {WidgetType::popUpContainerWidget, "widgetListOfPopUpForms", true},
        {WidgetType::objectTableWidget, "widgetCustomCell", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto layer = addWidget(c.kind);
        place(layer, 10, 10, 300, 300);
        // The two list properties take a text list, and the table's custom cell takes a single
        // form name.
        const PropertyValue self =
            c.list ? PropertyValue(makeTextList({"Main"})) : PropertyValue(QStringLiteral("Main"));
        run(SetWidgetPropertyEvent{c.key, self, inFront(layer->id())});
        EXPECT_TRUE(placeholderIn(canvas->viewOf(layer->id())));
    }

    // Main's page list shows Pump, whose pop-up container lists Main.
    selectTab("Pump");
    // Pump's pop-up container lists Main, so Main reaches itself only by going through Pump.
    auto back = addWidget(WidgetType::popUpContainerWidget);
    run(SetWidgetPropertyEvent{"widgetListOfPopUpForms", makeTextList({"Main"}), inFront(back->id())});
    selectTab("Main");
    auto pages = addWidget(WidgetType::pageListWidget);
    setPages(pages, {"Pump"});
    PageListView* outer = pageList(canvas, pages);
    ASSERT_EQ(outer->pages().size(), 1u);
    auto* inner = outer->pages()[0]->findChild<PopUpContainerView*>();
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(placeholderIn(inner));
}

// Forms nested deeper than the limit draw the placeholder, never a stack.
TEST_F(CanvasContainers, ADeepChainOfPageListsStopsAtTheLimit)
{
    QStringList chain{"Main"};
    // The chain is Main, then Deep1 up to Deep(maxEmbedDepth+2), which is two forms more than the
    // limit allows.
    for (int i = 1; i <= maxEmbedDepth + 2; ++i)
        chain << QString("Deep%1").arg(i);
    for (int i = 1; i < chain.size(); ++i)
        openForm(chain[i]);
    // Each form in the chain gets a page list naming the next form, so the nesting goes one level
    // deeper at each link.
    for (int i = 0; i + 1 < chain.size(); ++i) {
        selectTab(chain[i]);
        setPages(addWidget(WidgetType::pageListWidget), {chain[i + 1]});
    }
    selectTab("Main");
    QWidget* at = canvas;
    int depth = 0;
    // Each pass goes down one embedded form view and stops at the first page whose direct child is
    // a placeholder.
    while (auto* list = at->findChild<PageListView*>()) {
        ASSERT_EQ(list->pages().size(), 1u);
        QWidget* page = list->pages()[0];
        if (page->findChild<NestedFormPlaceholder*>(QString(), Qt::FindDirectChildrenOnly))
            break;
        at = page->findChild<FormView*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(at, nullptr);
        ++depth;
    }
    // `depth` counts only the embedded forms, so together with Main there are `maxEmbedDepth`
    // levels of forms. For example, a limit of 3 gives Main plus 2 embedded forms.
    EXPECT_EQ(depth, maxEmbedDepth - 1);
}

// Page lists listing 20 forms that list 20 forms that list 20 forms: the
// form in front builds a bounded number of form views, the first page of
// each list at every depth among them, and placeholders stand in for the
// rest; a smaller nesting is drawn whole.
TEST_F(CanvasContainers, NestedPageListsBuildABoundedNumberOfFormViews)
{
    // Adds to form `on` a page list that names `listed` `times` times.
    const auto nest = [this](const QString& on, const QString& listed, int times) {
        selectTab(on);
        auto layer = addWidget(WidgetType::pageListWidget);
        setPages(layer, QStringList(qsizetype(times), listed));
        return layer;
    };
    openForm("A");
    openForm("B");
    openForm("C");
    // B, A and Main each list the next form down 20 times, giving 20, then 400, then 8000 possible
    // form views without a bound.
    nest("B", "C", 20);
    nest("A", "B", 20);
    auto top = nest("Main", "A", 20);
    const auto formViews = canvas->findChildren<FormView*>();
    const auto placeholders = canvas->findChildren<NestedFormPlaceholder*>();
    EXPECT_LE(formViews.size(), maxEmbeddedForms);
    // At least the first page at each depth (A, B and C) must be a real form view.
    EXPECT_GE(formViews.size(), 3);
    EXPECT_FALSE(placeholders.isEmpty());
    for (auto* placeholder : placeholders)
        EXPECT_EQ(placeholder->reason(), NestedFormPlaceholder::Reason::tooMany);
    // Every list has its pages, and the one in view at each depth is a form.
    PageListView* list = pageList(canvas, top);
    for (const char* name : {"A", "B", "C"}) {
        ASSERT_NE(list, nullptr) << name;
        ASSERT_EQ(list->pages().size(), 20u) << name;
        auto* first = list->pages()[0]->findChild<FormView*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(first, nullptr) << name;
        EXPECT_EQ(first->formName(), name);
        list = nestedPageList(list->pages()[0]);
    }
    // A designer state reaches only the views built.
    run(SelectionChangedEvent{*context.selectedWidgets, true});
    // Sending a designer state must not build form views beyond those already there.
    EXPECT_EQ(canvas->findChildren<FormView*>().size(), formViews.size());

    // Emptied, the list gives its places back: a small nesting shows whole.
    setPages(top, {});
    // An empty list frees the budget of embedded views, leaving no form view on Main.
    EXPECT_TRUE(canvas->findChildren<FormView*>().isEmpty());
    selectTab("B");
    // `layers()[0]` is the page list that `nest` added to B earlier.
    setPages(context.form("B")->layers()[0], {"C", "C"});
    selectTab("A");
    setPages(context.form("A")->layers()[0], {"B", "B", "B"});
    selectTab("Main");
    setPages(top, {"A", "A"});
    // 2 of A, 2×3 of B and 2×3×2 of C make 20 views in all, which fits under the limit without
    // placeholders.
    EXPECT_EQ(canvas->findChildren<FormView*>().size(), 2 + 2 * 3 + 2 * 3 * 2);
    EXPECT_TRUE(canvas->findChildren<NestedFormPlaceholder*>().isEmpty());
}

TEST_F(CanvasContainers, ANavigationListAsksForTheSelectedTabAgain)
{
    auto layer = addWidget(WidgetType::navScrollWidget);
    auto* view = qobject_cast<NavScrollView*>(canvas->viewOf(layer->id()));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->context().dialogs);
    // `countOf` counts the states the fixture's subscriber has recorded so far.
    const int before = countOf<SelectedTabCangedState>();
    view->context().selectTabAgain();
    flush();
    EXPECT_EQ(countOf<SelectedTabCangedState>(), before + 1);
}

// The rim of every pressable view is the frame's: it selects and drags the
// widget; inside, the view takes the press.
TEST_F(CanvasContainers, ControlsLeaveTheirRimToTheFrame)
{
    for (WidgetType kind :
         {WidgetType::sliderWidget, WidgetType::radioButtonsWidget, WidgetType::navScrollWidget}) {
        SCOPED_TRACE(int(kind));
        auto layer = addWidget(kind);
        // A padding of 1 keeps the view inset from the frame, so there is a rim for the frame to
        // own.
        layer->child()->properties().set("widgetPadding", 1.0);
        place(layer, 100, 100, 300, 200);
        WidgetView* view = canvas->viewOf(layer->id());
        ASSERT_NE(view, nullptr);
        // The point x=102 is 2 pixels inside the left edge at 100, which is on the rim.
        tapAt(canvas, {102, 150});
        EXPECT_TRUE(layer->selected()) << "the rim selects";
        tapAt(canvas, {150, 102});
        EXPECT_FALSE(layer->selected());
        if (kind == WidgetType::navScrollWidget) {
            // A sideways drag starting on the rim moves the widget, not a card.
            tapAt(canvas, {102, 150});
            // The drag moves 58 pixels in all, from 102 to 160, so left goes from 100 to 158.
            drag(canvas, {102, 150}, {{120, 150}, {160, 150}});
            EXPECT_EQ(layer->left(), 158.0);
            auto* nav = static_cast<NavScrollView*>(view);
            EXPECT_EQ(nav->rows()[0]->offset(), 0);
            EXPECT_EQ(nav->cardCount(), 10);
        } else if (kind == WidgetType::sliderWidget) {
            auto* slider = static_cast<SliderView*>(view);
            // `pointOf(80)` is the spot on the track for value 80, in view coordinates, mapped to
            // the canvas for the tap.
            tapAt(canvas, view->mapTo(canvas, slider->pointOf(80).toPoint()));
            EXPECT_EQ(layer->child()->properties().value("widgetValue"), PropertyValue(80.0));
            EXPECT_FALSE(layer->selected()) << "the track is the slider's";
        } else {
            auto* radio = static_cast<RadioButtonsView*>(view);
            RadioChoice* second = radio->buttons()[1];
            tapAt(canvas, second->mapTo(canvas, second->circleRect().center().toPoint()));
            EXPECT_EQ(radio->chosenOption(), "Option 2");
            EXPECT_FALSE(layer->selected());
        }
        // Moving the widget far off the canvas keeps it from catching the next kind's taps at the
        // same points.
        place(layer, -900, -900, 10, 10);
    }
}

TEST(DescriptionTextDialog, SubmitGivesTheEntryAnyOtherCloseNothing)
{
    DescriptionTextDialog dialog("Alarms");
    EXPECT_EQ(dialog.windowTitle(), "Input description text:");
    EXPECT_EQ(dialog.entry()->text(), "Alarms");
    EXPECT_EQ(dialog.entry()->placeholderText(), "enter a new folder name");
    dialog.entry()->setText("Alarm list");
    auto* submit = dialog.findChild<QPushButton*>();
    ASSERT_NE(submit, nullptr);
    EXPECT_EQ(submit->text(), "Submit");
    submit->click();
    // Submit reports the text as it stands at that moment, not the initial text.
    EXPECT_EQ(dialog.submitted(), QString("Alarm list"));

    DescriptionTextDialog closed("Alarms");
    closed.entry()->setText("typed");
    // A reject after typing still reports no value.
    closed.reject();
    EXPECT_FALSE(closed.submitted().has_value());
}

} // namespace
