#include "rootappsupport.h"
#include "shell/mainpage.h"
#include "shell/pageswitcher.h"
#include "shell/rootapp.h"
#include "shell/sidetabbutton.h"

#include "channeleditor/channeleditorpage.h"

#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The channel editor in the running window at its start-up size, over a tree
// with one node of every kind the sheet shows.
class ChannelSheetFitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scriptNewProject(root, dir, &formName);
        const auto sample = showChannelEditor(root, dir, {800, 700});
        ASSERT_TRUE(sample);
        connection = sample->connection;
        folder = sample->folder;
        modbus = sample->modbus;
        virtualChannel = sample->virtualChannel;
        constant = sample->constant;
        editor = root.mainPage().findChild<ChannelEditorPage*>();
        ASSERT_TRUE(editor);
        sheet = editor->findChild<QWidget*>("channelSheet");
        tableBox = editor->findChild<QScrollArea*>("sheetTableBox");
        ASSERT_TRUE(sheet && tableBox);
    }
    // The stores at rest and the body's slide over.
    void settle() { EXPECT_TRUE(settleSlide(root)); }
    void select(const ChannelTreeNodePtr& node)
    {
        editor->tapNode(node);
        settle();
    }
    QLabel* caption(const QString& key) const
    {
        for (auto* label : editor->findChildren<QLabel*>())
            if (label->text() == key && label->isVisible())
                return label;
        return nullptr;
    }
    // A rectangle of a widget in the coordinates of another.
    static QRect boxIn(QWidget* widget, QWidget* in) { return {widget->mapTo(in, QPoint()), widget->size()}; }

    // Every editor whole inside the pane and the table's view, beside its caption.
    void expectEditorsFit(const std::string& what)
    {
        SCOPED_TRACE(what);
        ASSERT_FALSE(editor->rowKeys().isEmpty());
        const QRect pane = sheet->rect();
        QWidget* view = tableBox->viewport();
        EXPECT_FALSE(tableBox->horizontalScrollBar()->isVisible());
        EXPECT_LE(tableBox->widget()->width(), view->width());
        for (const QString& key : editor->rowKeys()) {
            SCOPED_TRACE(key.toStdString());
            QLabel* label = caption(key);
            ASSERT_TRUE(label);
            EXPECT_GE(label->width(), label->sizeHint().width());
            QWidget* field = editor->editorOf(key);
            if (!field)
                continue;
            // Rows below the fold are a vertical scroll away.
            tableBox->ensureWidgetVisible(field, 0, 0);
            QApplication::processEvents();
            const QRect box = boxIn(field, sheet);
            EXPECT_TRUE(pane.contains(box))
                << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
            EXPECT_GE(boxIn(field, view).left(), 0);
            EXPECT_LE(boxIn(field, view).right(), view->width() - 1);
            EXPECT_GT(box.left(), boxIn(label, sheet).right());
            EXPECT_GE(field->width(), field->minimumSizeHint().width());
            // Nothing inside an editor is cut either: the menus' texts wrap to fit.
            for (auto* text : field->findChildren<QLabel*>()) {
                EXPECT_LE(boxIn(text, field).right(), field->width() - 1);
                if (text->wordWrap())
                    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
                else
                    EXPECT_GE(text->width(), text->sizeHint().width());
            }
        }
    }

    QTemporaryDir dir;
    const QString formName = QStringLiteral("Main");
    RootApp root{std::make_unique<NoLauncher>()};
    ChannelEditorPage* editor = nullptr;
    QWidget* sheet = nullptr;
    QScrollArea* tableBox = nullptr;
    ChannelTreeNodePtr connection, folder, modbus, virtualChannel, constant;
};

TEST_F(ChannelSheetFitTest, EveryEditorFitsThePaneAtEachWindowSize)
{
    for (const QSize size :
         {QSize(800, 700), QSize(1280, 1000), QSize(1920, 1080), QSize(600, 600), QSize(800, 700)}) {
        root.mainPage().resize(size);
        settle();
        const std::string at = std::to_string(size.width()) + "x" + std::to_string(size.height());
        // The tree follows the window's width less 500; the sheet has the rest.
        EXPECT_EQ(editor->treeView()->width(), size.width() - 500) << at;
        EXPECT_GE(sheet->width(), 300) << at;
        for (const auto& [name, node] :
             {std::pair{"connection", connection}, std::pair{"modbus", modbus},
              std::pair{"virtual", virtualChannel}, std::pair{"constant", constant}}) {
            select(node);
            expectEditorsFit(at + " " + name);
        }
    }
}

TEST_F(ChannelSheetFitTest, TheSoundPathUsesTheWidthBesideItsCaption)
{
    select(modbus);
    auto* sound = qobject_cast<QPushButton*>(editor->editorOf("dangerSound"));
    ASSERT_TRUE(sound);
    const int shown = sound->fontMetrics().horizontalAdvance(sound->text());
    EXPECT_NE(sound->text(), modbus->channel->dangerSound.value());
    // Cut to the button's room, not to a few letters.
    EXPECT_GE(shown, sound->width() - 40);
    EXPECT_EQ(sound->toolTip(), modbus->channel->dangerSound.value());
}

TEST_F(ChannelSheetFitTest, TheTreeYieldsToAnOpenRightPanelSoTheSheetKeepsItsLeast)
{
    // The palette shows beside the form editor only; the logo panel opens here too.
    QTest::mouseClick(root.mainPage().logoTabButton(), Qt::LeftButton);
    settle();
    ASSERT_TRUE(root.mainPage().logoDock()->isVisible());
    select(modbus);
    EXPECT_GE(sheet->width(), 300);
    EXPECT_LT(editor->treeView()->width(), 300);
    EXPECT_GE(editor->treeView()->width(), 100);
    expectEditorsFit("800x700 with the right panel open");
}

TEST_F(ChannelSheetFitTest, TheSheetKeepsItsSizeAndGreyWithNothingShown)
{
    select(modbus);
    const QRect withChannel = sheet->geometry();
    for (const auto& node : {folder, modbus, connection}) {
        select(folder);
        EXPECT_FALSE(editor->sheetShown());
        EXPECT_EQ(sheet->geometry(), withChannel);
        const QImage shot = sheet->grab().toImage();
        EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(0xFFBDBDBD));
        select(node);
    }
}

} // namespace
