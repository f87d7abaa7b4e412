#include "canvasfixture.h"

#include "views/navscrolllists.h"

#include <gtest/gtest.h>

namespace {

namespace Lists = NavScrollLists;

// Two forms whose widgets share their ids: "Inner-popUp" and "Front", each
// with a navigation list (1) and a radial indicator (2); the test adds to
// Front the containers that show Inner-popUp.
class EditAddressing : public CanvasFixture {
protected:
    void SetUp() override
    {
        CanvasFixture::SetUp();
        inner = openForm("Inner-popUp");
        fill("Inner-popUp", 10);
        front = openForm("Front");
        fill("Front", 6);
    }
    void fill(const QString& form, int cards)
    {
        auto list = addWidget(WidgetType::navScrollWidget);
        auto gauge = addWidget(WidgetType::radialIndicatorWidget);
        ASSERT_EQ(list->id(), 1);
        ASSERT_EQ(gauge->id(), 2);
        edit(form, 1, Lists::keyCount, cards);
        edit(form, 2, "widgetRanges", makeList({0.0, 25.0, 50.0, 100.0}));
    }
    void edit(const QString& form, int id, const QString& key, const PropertyValue& value)
    {
        run(SetWidgetPropertyEvent{key, value, {form, id}});
    }
    PropertyMap& map(const QString& form, int id) const
    {
        return context.form(form)->findLayer(id)->child()->properties();
    }
    int cards(const QString& form) const
    {
        const auto* texts = Lists::list(map(form, 1), Lists::keyTexts);
        return texts ? int(texts->size()) : -1;
    }
    const PropertyList* ranges(const QString& form) const
    {
        // The value is held: a pointer into a temporary one would dangle.
        const auto value = map(form, 2).value("widgetRanges");
        const auto* list = value.get<SharedList>();
        return list && *list ? list->get() : nullptr;
    }

    FormView* inner = nullptr;
    FormView* front = nullptr;
};

// Each form keeps its own values whichever of the two is edited, with the
// other drawn inside it by each kind of container.
TEST_F(EditAddressing, FormsSharingIdsKeepTheirOwnValuesWhenOneShowsTheOther)
{
    const struct {
        WidgetType kind;
        const char* key;
        PropertyValue shows;
    } cases[] = {
        {WidgetType::pageListWidget, "widgetPagesList", makeTextList({"Inner-popUp"})},
        {WidgetType::popUpContainerWidget, "widgetListOfPopUpForms", makeTextList({"Inner-popUp"})},
        {WidgetType::objectTableWidget, "widgetCustomCell", QStringLiteral("Inner-popUp")},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ++round;
        selectTab("Front");
        auto container = addWidget(c.kind);
        place(container, 10, 10, 300, 300);
        edit("Front", container->id(), c.key, c.shows);
        edit("Front", container->id(), "widgetInitialPopUpVisible", 1);
        ASSERT_TRUE(front->viewOf(container->id()));

        const PropertyList* innerRanges = ranges("Inner-popUp");
        edit("Front", 1, Lists::keyCount, 3 + round);
        edit("Front", 2, "widgetMaxValue", 80.0);
        EXPECT_EQ(cards("Front"), 3 + round);
        EXPECT_EQ(cards("Inner-popUp"), 10);
        EXPECT_EQ(map("Inner-popUp", 1).value(Lists::keyCount), PropertyValue(10));
        EXPECT_EQ(ranges("Inner-popUp"), innerRanges); // not derived anew

        // And the other way round, from the inner form's own tab.
        selectTab("Inner-popUp");
        edit("Inner-popUp", 1, Lists::keyCount, 12);
        EXPECT_EQ(cards("Inner-popUp"), 12);
        EXPECT_EQ(cards("Front"), 3 + round);
        edit("Inner-popUp", 1, Lists::keyCount, 10);
    }
}

// The edit goes to the form it names, also when another form is in front, and
// only that form's frames and panels take it.
TEST_F(EditAddressing, AnEditForABackgroundFormChangesThatFormOnly)
{
    selectTab("Front");
    edit("Inner-popUp", 1, "widgetLeft", 222.5);
    const auto* state = last<WidgetPropertyChangedState>();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->formName, "Inner-popUp");
    EXPECT_EQ(map("Inner-popUp", 1).value("widgetLeft"), PropertyValue(222.5));
    // The frame of Front's widget 1 neither moves nor truncates anything.
    EXPECT_NE(map("Front", 1).value("widgetLeft"), PropertyValue(222.0));
    EXPECT_NE(front->frameOf(1)->layer()->left(), 222.5);
}

// An edit whose form or widget has gone meanwhile changes nothing, emits
// nothing and says so on the console.
TEST_F(EditAddressing, AnEditForAFormOrWidgetNoLongerThereIsDropped)
{
    const struct {
        const char* form;
        int id;
        const char* line;
    } cases[] = {
        {"Gone", 1, "widgetText not set: form \"Gone\" no longer exists"},
        {"", 1, "widgetText not set: form \"\" no longer exists"},
        {"Front", 9, "widgetText not set: form \"Front\" has no widget 9"},
        {"Front", -9, "widgetText not set: form \"Front\" has no widget 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto emits = store->emitCount();
        log.clear();
        edit(c.form, c.id, "widgetText", "lost");
        EXPECT_EQ(store->emitCount(), emits);
        EXPECT_TRUE(log.contains(c.line)) << log.join('\n').toStdString();
    }
    for (const char* form : {"Front", "Inner-popUp"})
        for (int id : {1, 2})
            EXPECT_NE(map(form, id).value("widgetText"), PropertyValue("lost"));
}

} // namespace
