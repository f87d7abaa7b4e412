/*
 * Tests how DesignerStore handles designer events, through DesignerFixture. The areas covered are
 * queued delivery and replay to subscribers, form creation and sizing, tabs and the current form,
 * widget ids, names and positions, shown property lists, selection maps, align and nudge, and the
 * widget clipboard. Each test drives the store with events, which run flushes, and then checks the
 * context, the form records and the last recorded state. The table-driven tests call SetUp again
 * for each case, so every case starts from a new session and store.
 */
#include "designer/formlistdialog.h"
#include "designerfixture.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

using DesignerStoreTest = DesignerFixture;

// --- Queueing and delivery ------------------------------------------------

TEST_F(DesignerStoreTest, EventsWaitForTheLoopAndRunInOrder)
{
    store->add(AddFormEvent{initFormTab("Main"), FormType::only});
    store->add(AddWidgetEvent{createWidgetRecord(WidgetType::labelWidget)});
    store->add(ShowWidgetPropertiesEvent{"Main", 1});
    store->add(SwitchEditorEvent{WindowOfEditor::form});
    // add only queues the event. Nothing is handled until the event loop runs, so there are no
    // states and no forms yet.
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(context.project()->forms.size(), 0);
    // Four turns of the loop handle the four events, and the states arrive in the order the events
    // were added.
    for (int turn = 0; turn < 4; ++turn)
        QCoreApplication::processEvents();
    ASSERT_EQ(states.size(), 4u);
    EXPECT_TRUE(std::holds_alternative<TabsChangedState>(*states[0]));
    EXPECT_TRUE(std::holds_alternative<WidgetAddedState>(*states[1]));
    const auto* shown = std::get_if<PropertiesShownState>(states[2].get());
    ASSERT_TRUE(shown);
    // The shown list alternates key and value. Index 3 is the second value, here the name, made
    // from the kind and id 1.
    EXPECT_EQ(shown->properties.at(3), PropertyValue("Label Widget1"));
    EXPECT_TRUE(std::holds_alternative<EditorSwitchedState>(*states[3]));
    EXPECT_EQ(context.currentEditor, WindowOfEditor::form);
}

TEST_F(DesignerStoreTest, EveryEmitIsDeliveredAndNewSubscribersGetTheLatest)
{
    QObject early;
    std::vector<const DesignerState*> seen;
    // A new subscriber is called at once with the latest state, here the initial state.
    store->subscribe(&early, [&](const auto& s) { seen.push_back(s.get()); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<DesignerInitialState>(*seen[0]));
    // Two identical switches still emit two distinct state objects. emitCount counts only emits,
    // not the initial state.
    run(SwitchEditorEvent{WindowOfEditor::form});
    run(SwitchEditorEvent{WindowOfEditor::form});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NE(seen[1], seen[2]);
    EXPECT_EQ(store->emitCount(), 2u);

    QObject late;
    const DesignerState* replayed = nullptr;
    // A late subscriber gets the very object emitted last, not a copy of it.
    store->subscribe(&late, [&](const auto& s) { replayed = s.get(); });
    EXPECT_EQ(replayed, seen[2]);
}

// --- Forms and tabs --------------------------------------------------------

TEST_F(DesignerStoreTest, AddFormSizesByProjectRatioAndFormType)
{
    ProjectRatio desktop;
    ProjectRatio mobile;
    mobile.isDesktop = false;
    mobile.sideA = 600;
    mobile.sideB = 1200;
    ProjectRatio mobileUpright = mobile;
    mobileUpright.isPortrait = true;
    ProjectRatio mobileSwapped = mobile;
    std::swap(mobileSwapped.sideA, mobileSwapped.sideB);
    ProjectRatio desktopCustom;
    desktopCustom.desktopPortraitW = 480;
    desktopCustom.desktopPortraitH = 640;
    desktopCustom.desktopLandscapeW = 1024;
    desktopCustom.desktopLandscapeH = 768;
    desktopCustom.isPortrait = true; // plays no part on the desktop

    struct Case {
        const char* label;
        ProjectRatio ratio;
        FormType type;
        double width, height;
    };
    // The default desktop gives 600x800 for portrait and 1200x800 for every other type. The custom
    // desktop uses its portrait pair only for portrait, and its landscape pair, 1024x768, for
    // everything else. Mobile sides 600 and 1200 give 600x1200 for portrait and 1200x600
    // otherwise. isPortrait also turns "only" and "cell" upright, but not landscape. Swapping the
    // sides changes nothing.
    const Case cases[] = {
        {"desktop portrait", desktop, FormType::portrait, 600, 800},
        {"desktop only", desktop, FormType::only, 1200, 800},
        {"desktop landscape", desktop, FormType::landscape, 1200, 800},
        {"desktop cell", desktop, FormType::cell, 1200, 800},
        {"desktop map", desktop, FormType::map, 1200, 800},
        {"desktop popUp", desktop, FormType::popUp, 1200, 800},
        {"custom portrait", desktopCustom, FormType::portrait, 480, 640},
        {"custom cell", desktopCustom, FormType::cell, 1024, 768},
        {"mobile portrait", mobile, FormType::portrait, 600, 1200},
        {"mobile landscape", mobile, FormType::landscape, 1200, 600},
        {"mobile only", mobile, FormType::only, 1200, 600},
        {"mobile popUp", mobile, FormType::popUp, 1200, 600},
        {"upright only", mobileUpright, FormType::only, 600, 1200},
        {"upright cell", mobileUpright, FormType::cell, 600, 1200},
        {"upright landscape", mobileUpright, FormType::landscape, 1200, 600},
        {"swapped sides portrait", mobileSwapped, FormType::portrait, 600, 1200},
        {"swapped sides map", mobileSwapped, FormType::map, 1200, 600},
    };
    for (const auto& c : cases) {
        // Calling SetUp again replaces the session and the store, so each case adds its form "F"
        // to an empty project.
        SetUp();
        context.project()->projectRatio = c.ratio;
        auto form = addForm("F", c.type);
        ASSERT_TRUE(form) << c.label;
        EXPECT_EQ(form->formType(), c.type) << c.label;
        EXPECT_EQ(form->properties().value("formWidth"), PropertyValue(c.width)) << c.label;
        EXPECT_EQ(form->properties().value("formHeight"), PropertyValue(c.height)) << c.label;
        // The width is stored as a double, not an int, even when its value is whole.
        EXPECT_TRUE(form->properties().value("formWidth").is<double>()) << c.label;
    }
}

TEST_F(DesignerStoreTest, AddFormOpensAndSelectsItsTab)
{
    std::vector<FormRecordPtr> viewsMade;
    // The factory is called once per new form with that form, and the widget it returns becomes
    // the tab's content.
    context.makeFormTabContent = [&](const FormRecordPtr& form) {
        viewsMade.push_back(form);
        return new QWidget;
    };
    auto tab = initFormTab("Main");
    run(AddFormEvent{tab, FormType::portrait});
    auto form = context.form("Main");
    ASSERT_TRUE(form);
    ASSERT_TRUE(last<TabsChangedState>());
    EXPECT_EQ(last<TabsChangedState>()->tabs, context.openFormTabs);
    EXPECT_EQ(context.openFormTabs->at(0), tab);
    EXPECT_EQ(context.selectedTabIndex, 0);
    EXPECT_EQ(context.projectSession->currentFormName, "Main");
    // A new form gets its watermark element when it is added.
    EXPECT_TRUE(form->watermark());
    ASSERT_EQ(viewsMade.size(), 1u);
    EXPECT_EQ(viewsMade[0], form);
    EXPECT_TRUE(tab->content);
    delete tab->content.data();

    // Each new form's tab is added at the end and becomes selected and current.
    addForm("Second");
    EXPECT_EQ(context.selectedTabIndex, 1);
    EXPECT_EQ(context.projectSession->currentFormName, "Second");
}

TEST_F(DesignerStoreTest, DuplicateFormNameChangesNothingButTheTabShown)
{
    auto main = addForm("Main");
    addForm("Other");
    // Snapshot of the emit count, so that exactly one more emit can be checked.
    const auto emits = store->emitCount();
    auto duplicate = initFormTab("Main");
    run(AddFormEvent{duplicate, FormType::cell});
    // Only the tab-change notice, so that the panels follow the tab shown.
    EXPECT_EQ(store->emitCount(), emits + 1);
    EXPECT_TRUE(last<SelectedTabCangedState>());
    EXPECT_EQ(context.openFormTabs->size(), 2);
    EXPECT_EQ(context.form("Main"), main);
    // The existing form keeps its type, although the duplicate asked for "cell".
    EXPECT_EQ(main->formType(), FormType::only);
    EXPECT_TRUE(log.contains("form Main allredy exists"));
    // The open tab of that name comes to the front, and with it its form.
    EXPECT_EQ(context.selectedTabIndex, 0);
    EXPECT_EQ(context.projectSession->currentFormName, "Main");

    // A form of that name without an open tab: nothing moves at all.
    run(CloseFormTabEvent{"Main"});
    EXPECT_EQ(context.projectSession->currentFormName, "Other");
    // "Main" is still in the project but has no tab. The duplicate adds nothing, and the tab shown
    // stays where it was.
    run(AddFormEvent{initFormTab("Main"), FormType::only});
    EXPECT_EQ(context.openFormTabs->size(), 1);
    EXPECT_EQ(context.selectedTabIndex, 0);
    EXPECT_EQ(context.projectSession->currentFormName, "Other");
}

TEST_F(DesignerStoreTest, OpenFormAddsATabOnceAndSelectsIt)
{
    // Inserted straight into the project, so the form exists without a tab.
    context.project()->forms.insert("Stored", std::make_shared<FormRecord>("Stored"));
    addForm("Main");
    std::vector<std::optional<int>> shown;
    // Records every index the store asks the tab view to show.
    context.showSelectedTab = [&](std::optional<int> index) { shown.push_back(index); };

    // Opening a form that has no tab appends a tab, selects it and gives the form its watermark.
    // That is the second TabsChangedState, after the one from addForm.
    run(OpenFormEvent{"Stored"});
    EXPECT_EQ(context.openFormTabs->size(), 2);
    EXPECT_EQ(context.selectedTabIndex, 1);
    EXPECT_EQ(context.projectSession->currentFormName, "Stored");
    EXPECT_TRUE(context.form("Stored")->watermark());
    EXPECT_EQ(countOf<TabsChangedState>(), 2);

    // A form that already has a tab is only selected. No tab is added, and the view is asked to
    // show index 0.
    run(OpenFormEvent{"Main"});
    EXPECT_EQ(context.openFormTabs->size(), 2);
    EXPECT_EQ(context.selectedTabIndex, 0);
    EXPECT_EQ(context.projectSession->currentFormName, "Main");
    EXPECT_EQ(countOf<TabsChangedState>(), 2);
    EXPECT_EQ(shown.back(), 0);

    const auto emits = store->emitCount();
    // An unknown form emits nothing and opens no tab.
    run(OpenFormEvent{"Missing"});
    EXPECT_EQ(store->emitCount(), emits);
    EXPECT_EQ(context.openFormTabs->size(), 2);
}

TEST_F(DesignerStoreTest, DeletingARouteEntryClosesOnlyItsTabsAndKeepsTheEditorWhereItWas)
{
    for (const char* name : {"main-portrait", "mainframe", "A"})
        addForm(name);
    context.project()->forms.insert("main-landscape", std::make_shared<FormRecord>("main-landscape"));
    EXPECT_EQ(context.projectSession->currentFormName, "A");
    // The dialog is in route mode, and the host callback answers true to every call.
    FormListDialog dialog(
        FormListMode::route, false, {},
        projectFormListHost(*store, [](const QString&, const QStringList&) { return true; }));
    // The entry "main" stands for "main-portrait" and "main-landscape", and both are deleted.
    // "mainframe" only shares the prefix and stays, along with its tab.
    dialog.swipeEntry("main");
    store->flush();
    EXPECT_EQ(context.project()->forms.names(), QStringList({"mainframe", "A"}));
    ASSERT_EQ(context.openFormTabs->size(), 2);
    EXPECT_EQ(context.openFormTabs->at(0)->title, "mainframe");
    EXPECT_EQ(context.selectedTab()->title, "A");
    EXPECT_EQ(context.projectSession->currentFormName, "A");
}

TEST_F(DesignerStoreTest, OpeningAFormAlreadyOpenTellsThePanels)
{
    addForm("A");
    addForm("B");
    // Cleared so that the notice checked below can only come from this open.
    states.clear();
    run(OpenFormEvent{"A"});
    EXPECT_EQ(context.projectSession->currentFormName, "A");
    EXPECT_TRUE(last<SelectedTabCangedState>());
}

TEST_F(DesignerStoreTest, CurrentFormFollowsTheSelectedTab)
{
    addForm("A");
    addForm("B");
    addForm("C");
    // Selecting tab 1 makes its form, "B", the current form.
    selectTab(1);
    EXPECT_EQ(context.projectSession->currentFormName, "B");
    EXPECT_TRUE(last<SelectedTabCangedState>());
    // The store also writes each emit to the console log.
    EXPECT_TRUE(log.contains("emit(SelectedTabCangedState())"));

    // Closing the current tab moves to the tab now in its place, as the tab
    // view shows it.
    run(CloseFormTabEvent{"B"});
    EXPECT_TRUE(last<SelectedTabCangedState>());
    EXPECT_EQ(context.selectedTabIndex, 1);
    EXPECT_EQ(context.projectSession->currentFormName, "C");

    // A form deleted from the project (the form list dialog) and its tab.
    context.project()->forms.remove("C");
    run(CloseFormTabEvent{"C"});
    EXPECT_EQ(context.projectSession->currentFormName, "A");

    // Closing the last tab leaves no selection and an empty current form name.
    run(CloseFormTabEvent{"A"});
    EXPECT_FALSE(context.selectedTabIndex.has_value());
    EXPECT_EQ(context.projectSession->currentFormName, "");
    EXPECT_TRUE(last<SelectedTabCangedState>());

    // A stale index (the view closed a tab by itself) selects nothing.
    addForm("D");
    // Index 4 with only one tab open is out of range.
    context.selectedTabIndex = 4;
    run(SelectedTabChangedEvent{});
    EXPECT_FALSE(context.selectedTabIndex.has_value());
    EXPECT_EQ(context.projectSession->currentFormName, "");
}

TEST_F(DesignerStoreTest, NoHandlerActsOnAFormThatIsGone)
{
    auto form = addForm("Main");
    addWidget(WidgetType::labelWidget);
    // The form is gone from the project while its tab stays selected.
    context.project()->forms.remove("Main"); // the tab is still open
    const auto emits = store->emitCount();
    // Each handler below finds no form and does nothing: no emit, the layer stays and the
    // clipboard stays empty.
    run(AddWidgetEvent{createWidgetRecord(WidgetType::labelWidget)});
    run(SetWidgetPropertyEvent{"widgetText", "x", inFront(1)});
    run(ArrangeWidgetsEvent{nullptr, 0, 0, WidgetsAlign::toLeft});
    selectOnCanvas(form, {1});
    run(ClipboardEvent{KeybShortcat::ctrlC});
    run(ClipboardEvent{KeybShortcat::del});
    EXPECT_EQ(store->emitCount(), emits);
    EXPECT_EQ(idsOf(*form), std::vector<int>{1});
    EXPECT_TRUE(context.widgetClipboard.empty());
}

TEST_F(DesignerStoreTest, WithoutAProjectOnlyTheProjectFreeHandlersEmit)
{
    context.projectSession.reset();
    // Each of these needs the project, so none of them emits.
    const DesignerEvent silent[] = {
        AddFormEvent{initFormTab("Main"), FormType::only},
        OpenFormEvent{"Main"},
        AddWidgetEvent{createWidgetRecord(WidgetType::labelWidget)},
        AddStatefulWidgetEvent{createWidgetRecord(WidgetType::sliderWidget)},
        ShowWidgetPropertiesEvent{"Main", 1},
        ShowFormPropertiesEvent{"Main"},
        SetWidgetPropertyEvent{"formWidth", 10.0, inFront(0)},
        ArrangeWidgetsEvent{nullptr, 0, 0, WidgetsAlign::toTop},
    };
    for (const auto& event : silent)
        run(event);
    EXPECT_EQ(store->emitCount(), 0u);
    EXPECT_TRUE(context.openFormTabs->empty());

    // These four work without a project and emit one state each.
    run(SelectedTabChangedEvent{});
    run(SwitchEditorEvent{WindowOfEditor::channel});
    run(ArrangeWidgetsEvent{context.selectedWidgets, 1.0, 0.0, std::nullopt});
    run(ClipboardEvent{KeybShortcat::del});
    EXPECT_EQ(store->emitCount(), 4u);
    EXPECT_EQ(context.currentEditor, WindowOfEditor::channel);
}

// --- Adding widgets ------------------------------------------------------------

TEST_F(DesignerStoreTest, NewWidgetsAreNumberedNamedAndPlacedByTheirId)
{
    auto form = addForm("Main");
    auto first = addWidget(WidgetType::labelWidget);
    ASSERT_TRUE(first);
    EXPECT_TRUE(last<WidgetAddedState>());
    EXPECT_EQ(first->id(), 1);
    EXPECT_EQ(first->child()->id(), 1);
    EXPECT_EQ(first->child()->property("widgetId"), PropertyValue(1));
    EXPECT_EQ(first->child()->property("widgetName"), PropertyValue("Label Widget1"));
    // A new widget is placed at 100 plus 5 times its id from the left and 50 plus 5 times its id
    // from the top. Id 1 gives 105 and 55, and id 2 gives 110 and 60.
    EXPECT_EQ(first->left(), 105.0);
    EXPECT_EQ(first->top(), 55.0);
    EXPECT_EQ(first->child()->property("widgetLeft"), PropertyValue(105.0));
    EXPECT_EQ(first->child()->property("widgetTop"), PropertyValue(55.0));
    EXPECT_EQ(first->width(), 150.0);
    EXPECT_EQ(first->height(), 50.0);
    EXPECT_FALSE(first->selected());

    // The name is the kind's title followed by the id, as in "Button Widget2".
    auto second = addWidget(WidgetType::buttonWidget);
    EXPECT_EQ(second->id(), 2);
    EXPECT_EQ(second->left(), 110.0);
    EXPECT_EQ(second->top(), 60.0);
    EXPECT_EQ(second->child()->property("widgetName"), PropertyValue("Button Widget2"));
    // Painted last, on top; element 0 stays the watermark.
    ASSERT_EQ(form->widgets().size(), 3u);
    EXPECT_TRUE(form->widgets()[0].isWatermark());
    EXPECT_EQ(form->widgets()[2].layer(), second);

    // The largest id, deleted, is given again.
    selectOnCanvas(form, {2});
    // Deleting id 2, the largest, makes 2 the next id again.
    run(ClipboardEvent{KeybShortcat::del});
    EXPECT_EQ(addWidget(WidgetType::imageWidget)->id(), 2);
}

TEST_F(DesignerStoreTest, PopUpPointerNameAndFixedPositionOnCellForms)
{
    // Four labels first, so the pointer gets id 5.
    auto cell = addForm("Main-cell", FormType::cell);
    for (int i = 0; i < 4; ++i)
        addWidget(WidgetType::labelWidget);
    auto pointer = addWidget(WidgetType::popUpPointerWidget);
    EXPECT_EQ(pointer->id(), 5);
    EXPECT_EQ(pointer->child()->property("widgetName"), PropertyValue("PopUpPointerWidget Widget5"));
    ASSERT_TRUE(pointer->child()->isStateful());
    // On a cell form a stateful widget gets widgetPositionIsFixed set to true, while the plain
    // labels there have no such key.
    EXPECT_EQ(pointer->child()->property("widgetPositionIsFixed"), PropertyValue(true));
    EXPECT_FALSE(cell->findLayer(1)->child()->properties().contains("widgetPositionIsFixed"));

    addForm("Plain");
    auto plainSlider = addWidget(WidgetType::sliderWidget);
    EXPECT_NE(plainSlider->child()->property("widgetPositionIsFixed"), PropertyValue(true));
    // A map form fixes the position of a new journal table as well.
    addForm("Area-map", FormType::map);
    EXPECT_EQ(addWidget(WidgetType::journalTableWidget)->child()->property("widgetPositionIsFixed"),
              PropertyValue(true));
}

TEST_F(DesignerStoreTest, AddWidgetNeedsASelectedTab)
{
    // Without a selected tab, neither a real record nor a null one adds anything or emits.
    auto form = addForm("Main");
    context.selectedTabIndex.reset();
    const auto emits = store->emitCount();
    run(AddWidgetEvent{createWidgetRecord(WidgetType::labelWidget)});
    run(AddWidgetEvent{nullptr});
    EXPECT_EQ(store->emitCount(), emits);
    EXPECT_TRUE(form->layers().empty());
}

// --- Properties shown, selection maps -----------------------------------------

TEST_F(DesignerStoreTest, ShowPropertiesGivesTheFlatListAsStored)
{
    auto form = addForm("Main");
    auto layer = addWidget(WidgetType::labelWidget);
    layer->child()->properties().set("widgetLeft", 120.7);
    // The left of 120.7 was written straight into the record, so the shown list must carry it
    // unchanged.
    run(ShowWidgetPropertiesEvent{"Main", 1});
    const auto* shown = last<PropertiesShownState>();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->widget, layer->child());
    const auto& props = layer->child()->properties();
    // Two list entries for each stored property, in the record's own order, with widgetId first.
    ASSERT_EQ(shown->properties.size(), size_t(props.size()) * 2);
    EXPECT_EQ(shown->properties[0], PropertyValue("widgetId"));
    EXPECT_EQ(shown->properties[1], PropertyValue(1));
    qsizetype i = 0;
    for (const auto& [key, value] : props) {
        EXPECT_EQ(shown->properties[size_t(i)], PropertyValue(key));
        EXPECT_EQ(shown->properties[size_t(i) + 1], value);
        i += 2;
    }

    // An unknown widget id gives an empty list and a null widget.
    run(ShowWidgetPropertiesEvent{"Main", 9});
    EXPECT_TRUE(last<PropertiesShownState>()->properties.empty());
    EXPECT_EQ(last<PropertiesShownState>()->widget, nullptr);

    // A form's list also starts with widgetId, whose value for the form is 0.
    run(ShowFormPropertiesEvent{"Main"});
    EXPECT_EQ(last<PropertiesShownState>()->properties.at(0), PropertyValue("widgetId"));
    EXPECT_EQ(last<PropertiesShownState>()->properties.at(1), PropertyValue(0));
    EXPECT_EQ(last<PropertiesShownState>()->properties.size(), size_t(form->properties().size()) * 2);
    run(ShowFormPropertiesEvent{"Nope"});
    EXPECT_TRUE(last<PropertiesShownState>()->properties.empty());
}

TEST_F(DesignerStoreTest, SelectionMapsAreCopiedOrAdopted)
{
    const auto original = context.selectedWidgets;
    // The entries are copied into the map the context already holds, and the pointer stays the
    // same.
    run(SelectionChangedEvent{{{1, true}, {2, false}}, false});
    EXPECT_EQ(context.selectedWidgets, original);
    EXPECT_EQ(*original, (SelectionMap{{1, true}, {2, false}}));
    ASSERT_TRUE(last<SelectionChangedState>());
    EXPECT_FALSE(last<SelectionChangedState>()->final);

    auto listMap = std::make_shared<SelectionMap>(SelectionMap{{3, true}, {4, true}});
    // A multi-selection adopts the given map object itself.
    run(MultiSelectionEvent{listMap, true});
    EXPECT_EQ(context.selectedWidgets, listMap);
    EXPECT_TRUE(last<MultiSelectionState>()->multi);
}

// --- Align and nudge --------------------------------------------------------------

TEST_F(DesignerStoreTest, AlignMovesSelectedRecordsToTheReferenceUntruncated)
{
    struct Case {
        WidgetsAlign align;
        const char* key;
        double expected; // for the widget of width 50.5, height 20.5
    };
    // Reference: left 100, width 201, top 40, height 61.
    const Case cases[] = {
        {WidgetsAlign::toLeft, "widgetLeft", 100.0},
        {WidgetsAlign::toCenterVerticaly, "widgetLeft", 100.0 + 100.5 - 25.25},
        {WidgetsAlign::toRight, "widgetLeft", 301.0 - 50.5},
        {WidgetsAlign::toTop, "widgetTop", 40.0},
        {WidgetsAlign::toCenterHorizontaly, "widgetTop", 40.0 + 30.5 - 10.25},
        {WidgetsAlign::toBottom, "widgetTop", 101.0 - 20.5},
    };
    for (const auto& c : cases) {
        // A fresh store for each case, so the three labels get ids 1, 2 and 3.
        SetUp();
        addForm("Main");
        auto untouched = addWidget(WidgetType::labelWidget);
        auto reference = addWidget(WidgetType::labelWidget);
        auto moved = addWidget(WidgetType::labelWidget);
        auto set = [](const WidgetLayerPtr& l, double left, double width, double top, double height) {
            auto& p = l->child()->properties();
            p.set("widgetLeft", left);
            p.set("widgetWidth", width);
            p.set("widgetTop", top);
            p.set("widgetHeight", height);
        };
        set(untouched, 7.0, 30.0, 9.0, 30.0);
        set(reference, 100.0, 201.0, 40.0, 61.0);
        set(moved, 500.0, 50.5, 300.0, 20.5);
        // The flags on the layers decide what moves. Layer 2 keeps its place and is the reference,
        // and layer 3 moves.
        reference->setSelected(true);
        moved->setSelected(true);
        // The selection map plays no part in an align.
        (*context.selectedWidgets)[1] = true;

        // The 3.0 shifts play no part in an align. For toCenterVerticaly, for example, the left
        // becomes 100 + 201/2 - 50.5/2 = 175.25, with no rounding.
        run(ArrangeWidgetsEvent{context.selectedWidgets, 3.0, 3.0, c.align});
        const auto* arranged = last<WidgetsArrangedState>();
        ASSERT_TRUE(arranged);
        EXPECT_TRUE(arranged->isAlign());
        EXPECT_EQ(arranged->selection, nullptr);
        // Both the record's property and the layer's own position must hold the new value.
        EXPECT_DOUBLE_EQ(number(*moved->child(), c.key), c.expected) << c.key << " " << int(c.align);
        const bool horizontal = QLatin1String(c.key) == QLatin1String("widgetLeft");
        EXPECT_DOUBLE_EQ(horizontal ? moved->left() : moved->top(), c.expected);
        EXPECT_EQ(number(*reference->child(), "widgetLeft"), 100.0);
        EXPECT_EQ(number(*reference->child(), "widgetTop"), 40.0);
        EXPECT_EQ(number(*untouched->child(), "widgetLeft"), 7.0);
        EXPECT_EQ(number(*untouched->child(), "widgetTop"), 9.0);
        // Only the aligned axis changes. The other axis keeps 300 or 500.
        EXPECT_EQ(number(*moved->child(), horizontal ? "widgetTop" : "widgetLeft"),
                  horizontal ? 300.0 : 500.0);
    }
}

TEST_F(DesignerStoreTest, AlignWithoutSelectionStillAnswersAndNudgePassesTheMoveOn)
{
    addForm("Main");
    auto layer = addWidget(WidgetType::labelWidget);
    // Without a selection map an align still emits its state but moves nothing, so the left stays
    // at 105.
    run(ArrangeWidgetsEvent{nullptr, 0, 0, WidgetsAlign::toRight});
    EXPECT_TRUE(last<WidgetsArrangedState>());
    EXPECT_EQ(number(*layer->child(), "widgetLeft"), 105.0);

    // A nudge does not move anything here. The state carries the selection and the deltas on to
    // whoever moves the widgets.
    run(ArrangeWidgetsEvent{context.selectedWidgets, 0.0, -1.0, std::nullopt});
    const auto* nudge = last<WidgetsArrangedState>();
    ASSERT_TRUE(nudge);
    EXPECT_FALSE(nudge->isAlign());
    EXPECT_EQ(nudge->selection, context.selectedWidgets);
    EXPECT_EQ(nudge->dx, 0.0);
    EXPECT_EQ(nudge->dy, -1.0);
}

// --- Clipboard -------------------------------------------------------------------------

TEST_F(DesignerStoreTest, PasteGivesNewIdsNamesAndOffsetsInClipboardOrder)
{
    // Seven widgets, with the pointer at id 5.
    auto form = addForm("Main");
    for (int i = 0; i < 7; ++i)
        addWidget(i == 4 ? WidgetType::popUpPointerWidget : WidgetType::labelWidget);
    auto label3 = form->findLayer(3);
    auto pointer5 = form->findLayer(5);
    label3->setLeft(20.5);
    label3->setTop(30.0);
    // Ids 5 and 3 are selected in that order, but the clipboard follows the form's list order, so
    // 3 comes first.
    selectOnCanvas(form, {5, 3});
    run(ClipboardEvent{KeybShortcat::ctrlC});
    ASSERT_EQ(context.widgetClipboard.size(), 2u);
    EXPECT_EQ(context.widgetClipboard[0], label3); // list order
    EXPECT_TRUE(log.contains("ctrl+C"));
    const auto emits = store->emitCount();
    EXPECT_FALSE(last<WidgetListChangedState>());

    // The paste emits once. The copies get ids 8 and 9 in clipboard order, and each is shifted by
    // 10, so 20.5 and 30 become 30.5 and 40.
    run(ClipboardEvent{KeybShortcat::ctrlV});
    EXPECT_EQ(store->emitCount(), emits + 1);
    EXPECT_TRUE(last<WidgetListChangedState>());
    EXPECT_TRUE(log.contains("ctrl+V"));
    EXPECT_EQ(idsOf(*form), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    auto copy3 = form->findLayer(8);
    auto copy5 = form->findLayer(9);
    EXPECT_EQ(copy3->child()->property("widgetName"), PropertyValue("Label copy_Widget3"));
    EXPECT_EQ(copy3->child()->property("widgetId"), PropertyValue(8));
    EXPECT_EQ(copy3->child()->id(), 8);
    EXPECT_EQ(copy3->left(), 30.5);
    EXPECT_EQ(copy3->top(), 40.0);
    EXPECT_EQ(copy3->width(), label3->width());
    EXPECT_FALSE(copy3->selected());
    EXPECT_NE(copy3->child(), label3->child());
    EXPECT_EQ(copy3->child()->kind(), WidgetType::labelWidget);
    // The record keeps the source's place until the canvas writes it back.
    EXPECT_EQ(copy3->child()->property("widgetLeft"), label3->child()->property("widgetLeft"));
    // "copy_" goes in before the first "Widget" of the name, and the source id stays in the name.
    // "PopUpPointerWidget Widget5" thus becomes "PopUpPointercopy_Widget Widget5".
    EXPECT_EQ(copy5->child()->property("widgetName"), PropertyValue("PopUpPointercopy_Widget Widget5"));
    EXPECT_EQ(copy5->left(), pointer5->left() + 10.0);
    EXPECT_EQ(copy5->child()->kind(), WidgetType::popUpPointerWidget);
    EXPECT_EQ(label3->child()->property("widgetName"), PropertyValue("Label Widget3"));

    // A paste of the paste.
    context.selectedWidgets->clear();
    selectOnCanvas(form, {8});
    run(ClipboardEvent{KeybShortcat::ctrlC});
    run(ClipboardEvent{KeybShortcat::ctrlV});
    // A copy of a copy gets a second "copy_": "Label copy_copy_Widget3".
    EXPECT_EQ(form->findLayer(10)->child()->property("widgetName"), PropertyValue("Label copy_copy_Widget3"));
}

TEST_F(DesignerStoreTest, PasteCopiesListsDeeply)
{
    auto form = addForm("Main");
    auto radio = addWidget(WidgetType::radioButtonsWidget);
    // A list inside a list checks that the copy goes deeper than the top level.
    auto nested = makeList({makeList({"a", "b"}), "c"});
    radio->child()->properties().set("widgetOptionsList", nested);
    selectOnCanvas(form, {1});
    run(ClipboardEvent{KeybShortcat::ctrlC});
    run(ClipboardEvent{KeybShortcat::ctrlV});
    auto copy = form->findLayer(2);
    ASSERT_TRUE(copy);
    auto copied = copy->child()->property("widgetOptionsList");
    ASSERT_TRUE(copied.is<SharedList>());
    EXPECT_EQ(copied, PropertyValue(nested));
    // Equal in value, but the pasted list is a separate shared object.
    EXPECT_NE(*copied.get<SharedList>(), nested);
    // Editing the pasted widget's list, as a list dialog does, in place.
    auto& items = **copied.get<SharedList>();
    // Pushing into the copy and into its inner list must leave the source's two lists at their old
    // sizes.
    items.push_back("d");
    (*items[0].get<SharedList>())->push_back("x");
    EXPECT_EQ(nested->size(), 2u);
    EXPECT_EQ((*(*nested)[0].get<SharedList>())->size(), 2u);
}

TEST_F(DesignerStoreTest, ClipboardWithAnEmptyOrFalseSelection)
{
    // Pasting needs no selection, only a clipboard that is not empty.
    auto form = addForm("Main");
    addWidget(WidgetType::labelWidget);
    // Nothing selected, as on a new form: a full clipboard is pasted all the same.
    context.widgetClipboard = {form->findLayer(1)};
    run(ClipboardEvent{KeybShortcat::ctrlV});
    EXPECT_TRUE(last<WidgetListChangedState>());
    EXPECT_TRUE(log.contains("ctrl+V"));
    EXPECT_EQ(idsOf(*form), (std::vector<int>{1, 2}));

    (*context.selectedWidgets)[1] = false;
    // A copy with only false entries empties the clipboard.
    run(ClipboardEvent{KeybShortcat::ctrlC});
    EXPECT_TRUE(context.widgetClipboard.empty());
    // The empty clipboard is pasted, which adds nothing.
    run(ClipboardEvent{KeybShortcat::ctrlV});
    EXPECT_EQ(idsOf(*form), (std::vector<int>{1, 2}));
}

TEST_F(DesignerStoreTest, DeleteRemovesOnlyWhatIsSelectedAndNeverTheWatermark)
{
    auto form = addForm("Main");
    for (int i = 0; i < 4; ++i)
        addWidget(WidgetType::labelWidget);
    *context.selectedWidgets = {{0, true}, {2, true}, {3, false}, {4, true}};
    // Entry 0 is the form itself, so the watermark is never removed. Layers 2 and 4 go, and layer
    // 3 stays because its entry is false.
    run(ClipboardEvent{KeybShortcat::del});
    EXPECT_TRUE(last<WidgetListChangedState>());
    EXPECT_TRUE(form->widgets()[0].isWatermark());
    EXPECT_EQ(idsOf(*form), (std::vector<int>{1, 3}));
    // False entries dropped; the acted-on ids stay as keys, unselected.
    EXPECT_EQ(*context.selectedWidgets, (SelectionMap{{0, false}, {2, false}, {4, false}}));

    // A widget that gets a deleted id back is not deleted by the next Delete.
    auto reused = addWidget(WidgetType::labelWidget);
    // The deleted id 4 is given again, and its entry is already false, so the next Delete keeps
    // it.
    EXPECT_EQ(reused->id(), 4);
    run(ClipboardEvent{KeybShortcat::del});
    EXPECT_EQ(idsOf(*form), (std::vector<int>{1, 3, 4}));
}

TEST_F(DesignerStoreTest, ASelectionNeverOutlivesItsForm)
{
    auto a = addForm("A");
    addWidget(WidgetType::labelWidget);
    addWidget(WidgetType::labelWidget);
    auto b = addForm("B");
    addWidget(WidgetType::labelWidget);
    addWidget(WidgetType::labelWidget);
    selectTab(0);
    selectOnCanvas(a, {1, 2});
    run(ClipboardEvent{KeybShortcat::ctrlC});

    // Switching to B: no flag survives, but the keys do, so the copy made on A
    // can still be pasted on B.
    selectTab(1);
    // Switching tabs turns every flag false but keeps the keys.
    EXPECT_EQ(*context.selectedWidgets, (SelectionMap{{1, false}, {2, false}}));
    EXPECT_FALSE(a->findLayer(1)->selected());
    run(ClipboardEvent{KeybShortcat::ctrlV});
    // A's clipboard pastes on B as ids 3 and 4, named after A's label 1.
    ASSERT_EQ(idsOf(*b), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(b->findLayer(3)->child()->property("widgetName"), PropertyValue("Label copy_Widget1"));
    run(ClipboardEvent{KeybShortcat::del});
    // Every entry is false, so Delete removes nothing on either form.
    EXPECT_EQ(idsOf(*b), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(idsOf(*a), (std::vector<int>{1, 2}));

    // Closing a tab clears the flags as well.
    selectOnCanvas(b, {1});
    // Closing A also clears the flag just set on B's layer 1, so the Delete below removes nothing.
    run(CloseFormTabEvent{"A"});
    EXPECT_EQ(context.projectSession->currentFormName, "B");
    EXPECT_FALSE(b->findLayer(1)->selected());
    run(ClipboardEvent{KeybShortcat::del});
    EXPECT_EQ(idsOf(*b), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(DesignerStoreTest, ClipboardHoldsTheLayersThemselves)
{
    auto form = addForm("Main");
    auto source = addWidget(WidgetType::labelWidget);
    selectOnCanvas(form, {1});
    run(ClipboardEvent{KeybShortcat::ctrlC});
    // Edited and then deleted after the copy: the paste shows the edit.
    source->child()->properties().set("widgetText", "edited");
    // The clipboard holds the layer itself, so the later edit is carried into the paste even after
    // the source is deleted.
    run(ClipboardEvent{KeybShortcat::del});
    EXPECT_TRUE(form->layers().empty());
    run(ClipboardEvent{KeybShortcat::ctrlV});
    ASSERT_EQ(form->layers().size(), 1u);
    // With the form empty, the paste gets id 1 again.
    EXPECT_EQ(form->layers()[0]->id(), 1);
    EXPECT_EQ(form->layers()[0]->child()->property("widgetText"), PropertyValue("edited"));
}

} // namespace
