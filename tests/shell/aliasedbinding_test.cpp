#include "programfixture.h"

#include "channels/channeltreenodefactory.h"
#include "dialogdriver.h"
#include "model/consolelog.h"
#include "shell/messagebar.h"

#include <gtest/gtest.h>

namespace {

// The aliased channel cell of a label in the running window, over a tree
// whose check finds two channels of one name on one connection.
TEST(AliasedBinding, ACheckErrorIsToldInTheMessageBarAndNothingIsBound)
{
    setConsoleLogSink([](const QString&) {});
    Program p;
    p.newForm("Main");
    const int id = p.add(WidgetType::labelWidget);
    p.tapRow(id);
    auto& counters = p.root.vars().channels.counters;
    auto connection = addConnectionNode(counters, *p.root.vars().session()->channelTreeRoot, "PLC");
    for (int i = 0; i < 2; ++i) {
        auto channel = addModbusChannelNode(counters, *connection);
        channel->channel->name = "Flow";
        channel->channel->type = 3;
        channel->channelName = channelLabel(*channel->channel);
    }
    auto* cell = p.valueButton("widgetBindedAliasedChannel");
    ASSERT_NE(cell, nullptr);
    {
        // Closes whatever would open, so that the test cannot hang.
        DialogDriver driver({});
        cell->click();
        p.settle();
    }
    EXPECT_EQ(p.page().messageBar()->shownText(), "mdb check errors: duplicatedChannelNames: PLC+Flow");
    const auto layer = p.designer().form("Main")->findLayer(id);
    ASSERT_TRUE(layer && layer->child());
    EXPECT_EQ(layer->child()->property("widgetBindedAliasedChannel"), PropertyValue("none"));
    setConsoleLogSink({});
}

} // namespace
