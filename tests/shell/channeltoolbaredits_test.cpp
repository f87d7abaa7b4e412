/*
 * Drives the channel editor of a running window through toolbar clicks, row taps and node menu
 * items. It checks what the property sheet shows after each kind of add, and whether each action
 * lights the Save flag. ChannelEditorWindow builds a fresh project over the sample channels for
 * every case, so no case sees state left by another. Every click, tap or menu item settles the
 * stores and the slide before anything is read. Both tests are tables of lambdas run in a loop
 * under SCOPED_TRACE.
 */
#include "rootappsupport.h"
#include "shell/mainpage.h"
#include "shell/pageswitcher.h"

#include "channeleditor/channeleditorpage.h"
#include "channeleditor/channelpropertyfield.h"
#include "channeleditor/channeltoolbar.h"
#include "channels/channelsfile.h"
#include "model/consolelog.h"
#include "model/jsonio.h"

#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

using Button = ChannelToolbar::Button;

// The channel editor in the running window over the sample tree, driven by
// clicks on its toolbar and taps on its rows; one per case.
struct ChannelEditorWindow {
    // Uses EXPECT rather than ASSERT because this is a constructor; each case stops on its own
    // ASSERT when the editor or the toolbar is missing.
    ChannelEditorWindow()
    {
        scriptNewProject(root, dir, &formName);
        const auto shown = showChannelEditor(root, dir, {1200, 900});
        EXPECT_TRUE(shown);
        sample = shown.value_or(SampleChannels{});
        editor = root.mainPage().findChild<ChannelEditorPage*>();
        toolbar = root.mainPage().findChild<ChannelToolbar*>();
    }
    void settle() { EXPECT_TRUE(settleSlide(root)); }
    void select(const ChannelTreeNodePtr& node)
    {
        editor->tapNode(node);
        settle();
    }
    void press(Button button)
    {
        QTest::mouseClick(toolbar->button(button), Qt::LeftButton);
        settle();
    }
    // Needs an open session; every case has one from the constructor.
    ChannelTreeNodePtr tree() { return root.vars().session()->channelTreeRoot; }
    // The root's second child; the cases that add virtual channels rely on it being the virtual
    // group, and at(0) on the constants group.
    ChannelTreeNodePtr virtualGroup() { return tree()->children->at(1); }
    // The whole tree as JSON, compared before and after an action to tell by content whether it
    // changed anything; a failed encode gives empty bytes.
    QByteArray treeBytes()
    {
        const auto bytes = encodeJson(channelTreeToJson(*tree()));
        return bytes ? *bytes : QByteArray();
    }
    // The field of the sheet's row, or a mark when the row shows none.
    QString fieldText(const QString& key)
    {
        // A null editor or one of another type gives the mark, so a wrong sheet makes the
        // comparison fail instead of crashing.
        auto* field = qobject_cast<ChannelPropertyField*>(editor->editorOf(key));
        return field ? field->text() : QStringLiteral("(no field)");
    }

    QTemporaryDir dir;
    RootApp root{std::make_unique<NoLauncher>()};
    const QString formName = QStringLiteral("Main");
    SampleChannels sample;
    ChannelEditorPage* editor = nullptr;
    ChannelToolbar* toolbar = nullptr;
};

class ChannelToolbarEdits : public ::testing::Test {
protected:
    void SetUp() override
    {
        setConsoleLogSink([](const QString&) {});
    }
    void TearDown() override { setConsoleLogSink({}); }
};

// Expects a node whose children list exists and is not empty.
ChannelTreeNodePtr lastChild(const ChannelTreeNodePtr& node)
{
    return node->children->last();
}

// After an add the sheet shows the node just added, or nothing; a sheet
// that stays shows its fields, never captions alone.
TEST_F(ChannelToolbarEdits, AfterAnAddTheSheetShowsTheNewNodeOrNothing)
{
    using Fixture = ChannelEditorWindow;
    struct Case {
        const char* name;
        std::function<void(Fixture&)> act;
        // The channel whose sheet shows after it, the connection whose sheet
        // stays, or none for no sheet.
        std::function<ChannelTreeNodePtr(Fixture&)> shown;
    };
    const Case cases[] = {
        {"New modbus chammel on a connection",
         [](Fixture& f) {
             f.select(f.sample.connection);
             f.press(Button::NewModbusChannel);
         },
         [](Fixture& f) { return lastChild(f.sample.connection); }},
        {"New virtual chammel on a connection",
         [](Fixture& f) {
             // The connection is selected, but the new virtual channel lands in the virtual group,
             // and its sheet must show.
             f.select(f.sample.connection);
             f.press(Button::NewVirtualChannel);
         },
         [](Fixture& f) { return lastChild(f.virtualGroup()); }},
        {"Paste channel on a connection",
         [](Fixture& f) {
             f.select(f.sample.modbus);
             f.press(Button::CopyChannel);
             f.select(f.sample.connection);
             f.press(Button::PasteChannel);
         },
         [](Fixture& f) { return lastChild(f.sample.connection); }},
        {"Insert before a channel",
         [](Fixture& f) {
             f.select(f.sample.modbus);
             f.press(Button::CopyChannel);
             // Inserting the copy before modbus makes it the folder's first child, which is the
             // node expected to show.
             f.select(f.sample.modbus);
             f.press(Button::InsertBefore);
         },
         [](Fixture& f) { return f.sample.folder->children->first(); }},
        {"New folder inside connection",
         [](Fixture& f) {
             // This case and the next two expect no sheet at all after the add.
             f.select(f.sample.connection);
             f.press(Button::NewInnerFolder);
         },
         [](Fixture&) { return nullptr; }},
        {"New connection under the root",
         [](Fixture& f) {
             f.select(f.tree());
             f.press(Button::NewConnection);
         },
         [](Fixture&) { return nullptr; }},
        {"New folder beside a selected channel",
         [](Fixture& f) {
             f.select(f.sample.modbus);
             f.press(Button::NewFolder);
         },
         [](Fixture&) { return nullptr; }},
        {"Copy channel while a connection is shown",
         [](Fixture& f) {
             // Copy adds nothing, so the sheet of the connection tapped last stays on screen.
             f.select(f.sample.modbus);
             f.select(f.sample.connection);
             f.press(Button::CopyChannel);
         },
         [](Fixture& f) { return f.sample.connection; }},
        // Every add shows the node just added, from a menu as from the toolbar.
        {"the connection's own menu adds a channel",
         [](Fixture& f) {
             f.select(f.sample.connection);
             f.editor->runNodeMenuItem(f.sample.connection, "Add modbus channel");
             f.settle();
         },
         [](Fixture& f) { return lastChild(f.sample.connection); }},
        {"the constants group's menu adds a constant",
         [](Fixture& f) {
             // Modbus is selected first so that the sheet must move from it to the new constant.
             f.select(f.sample.modbus);
             f.editor->runNodeMenuItem(f.tree()->children->at(0), "Add new constant");
             f.settle();
         },
         [](Fixture& f) { return lastChild(f.tree()->children->at(0)); }},
        {"the virtual group's menu adds a virtual channel",
         [](Fixture& f) {
             // No row is tapped first; the menu alone decides what the sheet shows.
             f.editor->runNodeMenuItem(f.virtualGroup(), "Add new Virtual channel");
             f.settle();
         },
         [](Fixture& f) { return lastChild(f.virtualGroup()); }},
        {"the root's menu adds a connection",
         [](Fixture& f) {
             f.select(f.sample.modbus);
             f.editor->runNodeMenuItem(f.tree(), "Add connection");
             f.settle();
         },
         [](Fixture& f) { return lastChild(f.tree()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChannelEditorWindow w;
        ASSERT_TRUE(w.editor && w.toolbar);
        c.act(w);
        const ChannelTreeNodePtr shown = c.shown(w);
        // Checked first, so a case that expects no sheet stops here with nothing more to read.
        ASSERT_EQ(w.editor->sheetShown(), shown != nullptr);
        if (!shown)
            continue;
        // A connection's sheet is judged by its name and port fields; the port shown must be 502.
        if (shown->nodeType == NodeType::Connection) {
            EXPECT_EQ(w.fieldText("connectionName"), shown->connectionName.value_or(QString()));
            EXPECT_EQ(w.fieldText("connectionPort"), "502");
        } else {
            EXPECT_EQ(w.editor->headerText(), "Channel properties");
            EXPECT_EQ(w.fieldText("channelName"), shown->channel->name);
            // A channel's sheet must also make that node the current channel in the shared vars.
            EXPECT_EQ(w.root.vars().channels.currentChannelNode, shown);
        }
    }
}

// Whatever changes the tree lights Save; what changes nothing leaves it.
TEST_F(ChannelToolbarEdits, EveryChangeOfTheTreeLightsSave)
{
    using Fixture = ChannelEditorWindow;
    struct Case {
        const char* name;
        std::function<void(Fixture&)> act;
        bool changes;
    };
    const Case cases[] = {
        {"Delete a channel",
         [](Fixture& f) {
             f.select(f.sample.modbus);
             f.press(Button::Delete);
         },
         true},
        {"Delete a connection",
         [](Fixture& f) {
             f.select(f.sample.connection);
             f.press(Button::Delete);
         },
         true},
        {"Paste channel",
         [](Fixture& f) {
             f.select(f.sample.modbus);
             f.press(Button::CopyChannel);
             f.select(f.sample.connection);
             f.press(Button::PasteChannel);
         },
         true},
        {"Insert after",
         [](Fixture& f) {
             f.select(f.sample.modbus);
             f.press(Button::CopyChannel);
             f.select(f.sample.modbus);
             f.press(Button::InsertAfter);
         },
         true},
        {"New folder",
         [](Fixture& f) {
             f.select(f.tree());
             f.press(Button::NewFolder);
         },
         true},
        {"Delete with the root selected",
         [](Fixture& f) {
             // Delete with the root selected removes nothing, so the bytes and the flag both stay.
             f.select(f.tree());
             f.press(Button::Delete);
         },
         false},
        {"Copy channel",
         [](Fixture& f) {
             f.select(f.sample.modbus);
             f.press(Button::CopyChannel);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChannelEditorWindow w;
        ASSERT_TRUE(w.editor && w.toolbar);
        // The tree as its file holds it: nothing to save.
        w.root.vars().channelTreeStore->add(TreeSavedEvent{});
        w.settle();
        ASSERT_FALSE(w.toolbar->flag(Button::Save));
        // Taken before the action; the Save flag must agree with a change of content both ways,
        // lit when the bytes differ and off when they don't.
        const QByteArray before = w.treeBytes();
        c.act(w);
        EXPECT_EQ(w.treeBytes() != before, c.changes);
        EXPECT_EQ(w.toolbar->flag(Button::Save), c.changes);
    }
}

} // namespace
