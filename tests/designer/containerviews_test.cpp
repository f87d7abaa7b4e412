#include "canvasfixture.h"

#include "views/embeddedform.h"
#include "views/objecttableview.h"
#include "views/popupcontainerview.h"

#include <gtest/gtest.h>

namespace {

class ContainerViews : public CanvasFixture {
protected:
    void set(int id, const QString& key, const PropertyValue& value)
    {
        run(SetWidgetPropertyEvent{key, value, inFront(id)});
    }
};

// Hiding a container moves its frame one height above the form; showing it
// puts it back where it stands, and the record's top never changes.
TEST_F(ContainerViews, HidingAPopUpContainerIsTheFramesGeometryOnly)
{
    FormView* canvas = openForm("Main");
    ASSERT_TRUE(canvas);
    auto layer = addWidget(WidgetType::popUpContainerWidget);
    ASSERT_TRUE(layer);
    LayerFrame* frame = canvas->frameOf(layer->id());
    ASSERT_TRUE(frame);
    const double top = layer->top();
    set(layer->id(), "widgetPopUpHide", true);
    EXPECT_EQ(frame->shownBox().top, -200.0);
    EXPECT_EQ(layer->child()->property("widgetTop"), PropertyValue(top));
    set(layer->id(), "widgetTop", 300.0);
    set(layer->id(), "widgetPopUpHide", false);
    EXPECT_EQ(frame->shownBox().top, 300.0) << "the top set while hidden";
    EXPECT_EQ(layer->child()->property("widgetTop"), PropertyValue(300.0));
}

// The real canvas road: a pop-up form shown in a container and a cell form
// in an object table, each drawn by the nested form view; a form listing
// itself gets the placeholder.
TEST_F(ContainerViews, ContainersShowProjectFormsThroughTheCanvas)
{
    openForm("Window-popUp");
    auto label = addWidget(WidgetType::labelWidget);
    openForm("Tank-cell");
    FormView* canvas = openForm("Main");
    auto container = addWidget(WidgetType::popUpContainerWidget);
    set(container->id(), "widgetListOfPopUpForms", makeTextList({"Window-popUp", "Main"}));
    auto* pop = qobject_cast<PopUpContainerView*>(canvas->viewOf(container->id()));
    ASSERT_TRUE(pop);
    ASSERT_EQ(pop->popUps().size(), 2u);
    auto* nested = qobject_cast<FormView*>(pop->popUps()[0].view.data());
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->formName(), "Window-popUp");
    EXPECT_TRUE(nested->viewOf(label->id())) << "its widgets are drawn at once";
    EXPECT_TRUE(qobject_cast<NestedFormPlaceholder*>(pop->popUps()[1].view.data()));

    auto table = addWidget(WidgetType::objectTableWidget);
    auto* grid = qobject_cast<ObjectTableView*>(canvas->viewOf(table->id()));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->popUpContainerIds(), QList<int>{container->id()});
    set(table->id(), "widgetCustomCell", QString("Tank-cell"));
    EXPECT_FALSE(grid->grid()->look().customCell.isNull());
}

} // namespace
