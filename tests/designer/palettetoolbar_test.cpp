/*
 * Tests the widget palette and the form toolbar on a canvas fixture. The palette tests check the
 * 25 entries' texts, glyphs and the records they make, when the palette shows entries at all, and
 * that clicking each entry adds its widget to the form in front. The toolbar test checks the save
 * callback and that the six align buttons move the second selected widget against the first only
 * once a multi-selection event has lit them, and do nothing after a tab change.
 */
#include "canvasfixture.h"

#include "designer/formtoolbar.h"
#include "designer/paletteentry.h"
#include "designer/widgetpalette.h"

#include "uikit/icons.h"

#include <QRawFont>
#include <QTest>
#include <QToolButton>

#include <set>

namespace {

class PaletteTest : public CanvasFixture {};

TEST_F(PaletteTest, ListsTheTwentyFiveEntriesInOrder)
{
    const QStringList texts = {"Text Label",
                               "Editable Text",
                               "Dynamic Text",
                               "Button",
                               "Navigation Button",
                               "Navigation list",
                               "Back Button",
                               "Image",
                               "Gif",
                               "Dynamic Image",
                               "QR",
                               "Slider",
                               "Level Indicator",
                               "Radial Indicator",
                               "Radio Buttons",
                               "Dropdown List",
                               "Line Chart",
                               "Step Chart",
                               "Column Diagram",
                               "Journal Table",
                               "Object Table",
                               "Page list",
                               "PopUp Container",
                               "PopUp Pointer",
                               "Voice Button"};
    WidgetPalette palette(*store, context);
    ASSERT_EQ(palette.entries().size(), 25);
    std::set<char16_t> glyphs;
    // The font is read from a fixed system path; when it is absent the per-glyph coverage check is
    // skipped, but the 25 glyphs must still be distinct.
    const QRawFont font(QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/"
                                       "MaterialIcons-Regular.ttf"),
                        24);
    int stateful = 0;
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(palette.entries()[i]->text(), texts[i]);
        EXPECT_EQ(palette.entries()[i]->accessibleName(), texts[i]);
        glyphs.insert(palette.entries()[i]->glyph());
        if (font.isValid()) {
            EXPECT_TRUE(font.supportsCharacter(QChar(palette.entries()[i]->glyph())))
                << texts[i].toStdString();
        }
        // paletteItems() runs in the same order as the entries, so entry i is checked against the
        // record item i makes.
        const PaletteItem& item = paletteItems()[size_t(i)];
        auto record = makePaletteRecord(item);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->kind(), item.kind);
        // A freshly made record has no id until it is added to a form.
        EXPECT_FALSE(record->id());
        // Each entry sends the add event its record's class calls for.
        EXPECT_EQ(record->isStateful(), item.stateful) << texts[i].toStdString();
        stateful += item.stateful ? 1 : 0;
    }
    // 13 of the 25 items are stateful; the rest go through the plain add event.
    EXPECT_EQ(stateful, 13);
    EXPECT_EQ(glyphs.size(), 25u);
    // Items 17 and 18, Step Chart and Column Diagram, carry a chart type in the records they make.
    EXPECT_EQ(makePaletteRecord(paletteItems()[17])->chartType(), std::optional<QString>("step"));
    EXPECT_EQ(makePaletteRecord(paletteItems()[18])->chartType(), std::optional<QString>("column"));
}

TEST_F(PaletteTest, IsEmptyWithoutAFormOrInTheChannelEditor)
{
    auto session = context.projectSession;
    // Without a project session the palette shows nothing; the session is put back right after.
    context.projectSession.reset();
    WidgetPalette palette(*store, context);
    EXPECT_FALSE(palette.showsEntries());
    context.projectSession = session;
    run(SelectedTabChangedEvent{});
    EXPECT_FALSE(palette.showsEntries()); // no form opened yet
    openForm("Main");
    EXPECT_TRUE(palette.showsEntries());
    run(SwitchEditorEvent{WindowOfEditor::channel});
    EXPECT_FALSE(palette.showsEntries());
    run(SwitchEditorEvent{WindowOfEditor::form});
    EXPECT_TRUE(palette.showsEntries());
}

TEST_F(PaletteTest, EveryEntryPutsItsWidgetOnTheFormInFront)
{
    FormView* canvas = openForm("Main");
    WidgetPalette palette(*store, context);
    for (PaletteEntry* entry : palette.entries()) {
        QTest::mouseClick(entry, Qt::LeftButton);
        // A flush after each click lets each add finish before the next, so ids follow palette
        // order.
        flush();
    }
    // A second click on the first entry makes 26 layers, the last a label.
    QTest::mouseClick(palette.entries()[0], Qt::LeftButton);
    flush();
    auto form = context.form("Main");
    ASSERT_EQ(form->layers().size(), 26u);
    for (size_t i = 0; i < paletteItems().size(); ++i) {
        auto layer = form->layers()[i];
        EXPECT_EQ(layer->child()->kind(), paletteItems()[i].kind);
        EXPECT_EQ(layer->id(), int(i) + 1);
        // Each layer's left is 100 plus 5 per id: id 1 at 105, id 25 at 225.
        EXPECT_EQ(layer->left(), 100 + 5.0 * (i + 1));
    }
    EXPECT_EQ(form->layers()[25]->child()->kind(), WidgetType::labelWidget);
    EXPECT_EQ(canvas->frames().size(), 26u);
}

class ToolbarTest : public CanvasFixture {};

TEST_F(ToolbarTest, AlignButtonsWorkOnlyWhileLit)
{
    int saves = 0;
    // The save callback only counts its calls.
    FormToolbar toolbar(*store, [&] { ++saves; });
    ASSERT_EQ(toolbar.buttons().size(), 7);
    const QStringList tips = {"Save",      "Align left",   "Align center", "Align right",
                              "Align top", "Align center", "Align bottom"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(toolbar.buttons()[i]->toolTip(), tips[i]);

    FormView* canvas = openForm("Main");
    auto a = addWidget(WidgetType::labelWidget);
    auto b = addWidget(WidgetType::labelWidget);
    // a spans x 100 to 300 and y 100 to 150; b is 50 by 30 at (300, 300).
    place(a, 100, 100, 200, 50);
    place(b, 300, 300, 50, 30);
    // The taps hit a and then b, selecting both.
    tapAt(canvas, {150, 120});
    tapAt(canvas, {320, 310});

    // Before the multi-selection event the align buttons are unlit, so this click leaves b where
    // it was.
    toolbar.buttons()[1]->click();
    flush();
    EXPECT_EQ(b->left(), 300.0); // not lit yet
    run(MultiSelectionEvent{context.selectedWidgets, true});
    EXPECT_TRUE(toolbar.alignEnabled());

    struct Case {
        int button;
        double left, top; // of b afterwards
    } cases[] = {
        {2, 175, 300}, // centre on the vertical middle line of a (100 + 100 - 25)
        {3, 250, 300}, {1, 100, 300},
        {4, 100, 100}, {5, 100, 110}, // centre on the horizontal middle (100 + 25 - 15)
        {6, 100, 120},
    };
    // The cases run in order on the same b, each starting where the one before left it; a never
    // moves.
    for (const auto& c : cases) {
        toolbar.buttons()[c.button]->click();
        flush();
        EXPECT_EQ(number(b, "widgetLeft"), c.left) << c.button;
        EXPECT_EQ(number(b, "widgetTop"), c.top) << c.button;
        EXPECT_EQ(b->left(), c.left) << c.button;
        // The frame sits 10 px up and left of the widget: b at (175, 300) has its frame at (165,
        // 290).
        EXPECT_EQ(canvas->frameOf(b->id())->geometry().topLeft(), QPoint(int(c.left) - 10, int(c.top) - 10));
        EXPECT_EQ(a->left(), 100.0);
    }
    toolbar.buttons()[0]->click();
    EXPECT_EQ(saves, 1);

    // A tab change unlights the buttons; layers marked selected directly do not light them again,
    // so b stays at 100.
    run(SelectedTabChangedEvent{});
    EXPECT_FALSE(toolbar.alignEnabled());
    b->setSelected(true);
    a->setSelected(true);
    toolbar.buttons()[3]->click();
    flush();
    EXPECT_EQ(b->left(), 100.0);
}

} // namespace
