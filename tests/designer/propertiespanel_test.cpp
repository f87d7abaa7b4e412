/*
 * Tests the properties panel, the form content list, the pop-up container picker and the colour
 * picker dialog on the shared store fixture. Panel tests swap in scripted image, colour and dialog
 * seams, find cells by object names such as value:key, menuButton:key and key:key, act on them by
 * click, key and accessibility action, then flush the store and compare properties, user messages
 * and recorded states. Content list tests read rows and per-row selection boxes and count
 * multi-selection states. Later groups grab rendered pixels for contrast, walk the accessibility
 * tree, and check the scroll position across rebuilds at the panel's starting width.
 */
#include "propertieseditorfixture.h"
#include "scriptedpropertyseams.h"

#include "designer/colorpickerdialog.h"
#include "designer/colorpickerwheel.h"
#include "designer/formcontentlist.h"
#include "designer/popupcontainerpicker.h"
#include "designer/propertiespanel.h"
#include "designer/propertycell.h"
#include "designer/propertycheckbox.h"
#include "designer/propertycolorbutton.h"
#include "designer/propertyeditorqtseams.h"
#include "designer/propertytextfield.h"
#include "support/contrast.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>

namespace {

class PanelTest : public PropertiesFixture {
protected:
    void SetUp() override
    {
        PropertiesFixture::SetUp();
        // The scripted seams answer file, colour and dialog requests from fields the tests set,
        // and record each request.
        panel = std::make_unique<PropertiesPanel>(*store, sink, seams());
        panel->resize(360, 800);
    }
    template <class W> W* editor(const QString& key) const
    {
        // Value editors are named "value:" plus the key, so widgetWidth is found as
        // value:widgetWidth.
        return panel->findChild<W*>(QStringLiteral("value:") + key);
    }
    // The text a value cell shows (labels and buttons alike).
    QString shownText(const QString& key) const
    {
        // Tried from the most specific type: a field, a button, a label, then any holder with a
        // label inside; "<no cell>" when none matches.
        if (auto* field = editor<QLineEdit>(key))
            return field->text();
        if (auto* button = editor<QPushButton>(key))
            return button->text();
        if (auto* label = editor<QLabel>(key))
            return label->text();
        if (auto* holder = editor<QWidget>(key))
            if (auto* label = holder->findChild<QLabel*>())
                return label->text();
        return QStringLiteral("<no cell>");
    }
    PropertyCell* cellOf(const QString& key) const
    {
        const auto& list = panel->shownList();
        // The shown list alternates key and value, so the value of key i is cell i + 1; the loop
        // stops before a key with nothing after it.
        for (int i = 0; i + 1 < int(list.size()); i += 2)
            if (list[size_t(i)].text() == key)
                return panel->cellAt(i + 1);
        return nullptr;
    }
    PropertyValue valueOf(const WidgetRecordPtr& record, const char* key) const
    {
        return record->property(QLatin1String(key));
    }
    // The first menu found among the owner's children, or null when none was opened.
    QMenu* openMenu(QWidget* owner) const { return owner->findChild<QMenu*>(); }
    static void trigger(QMenu* menu, const QString& label)
    {
        for (QAction* action : menu->actions())
            if (action->text() == label) {
                action->trigger();
                return;
            }
        // Records a failure without ending the test when no item has that label.
        ADD_FAILURE() << "no menu item " << label.toStdString();
    }

    PropertyEditorSeams seams() { return {images, colors, dialogs}; }

    std::shared_ptr<ScriptedImageFiles> images = std::make_shared<ScriptedImageFiles>();
    std::shared_ptr<ScriptedColors> colors = std::make_shared<ScriptedColors>();
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    std::unique_ptr<PropertiesPanel> panel;
};

TEST_F(PanelTest, ShowsOnlyThePropertyStatesInTheFormEditor)
{
    auto slider = add(WidgetType::sliderWidget);
    EXPECT_FALSE(panel->isTableShown());
    showWidget(slider);
    ASSERT_TRUE(panel->isTableShown());
    // Two cells per property: one key, one value.
    EXPECT_EQ(panel->shownList().size(), size_t(slider->properties().size() * 2));
    EXPECT_EQ(panel->findChild<QWidget*>("propertyGrid")
                  ->findChildren<PropertyCell*>(QString(), Qt::FindDirectChildrenOnly)
                  .size(),
              qsizetype(panel->shownList().size()));
    EXPECT_EQ(panel->cellAt(0)->findChild<QLabel*>()->text(), "widgetId");
    // Row 0 holds the id, here 1 for the first widget added.
    EXPECT_EQ(panel->cellAt(1)->findChild<QLabel*>()->text(), "1");
    EXPECT_EQ(panel->shownRecord(), slider);

    // A selection change hides the table; in the channel editor a later request to show properties
    // leaves it hidden too.
    run(SelectionChangedEvent{{{1, true}}, true});
    EXPECT_FALSE(panel->isTableShown());
    showWidget(slider);
    run(SwitchEditorEvent{WindowOfEditor::channel});
    EXPECT_FALSE(panel->isTableShown());
    run(ShowWidgetPropertiesEvent{"main", 1});
    EXPECT_FALSE(panel->isTableShown());
}

TEST_F(PanelTest, FormKeysGetTheirEditors)
{
    run(ShowFormPropertiesEvent{"main"});
    ASSERT_TRUE(panel->isTableShown());
    EXPECT_EQ(panel->cellAt(0)->findChild<QLabel*>()->text(), "widgetId");
    // The form's own id reads 0.
    EXPECT_EQ(panel->cellAt(1)->findChild<QLabel*>()->text(), "0");
    ASSERT_TRUE(editor<PropertyTextField>("formWidth"));
    EXPECT_TRUE(editor<PropertyTextField>("formWidth")->isDigital());
    EXPECT_TRUE(editor<PropertyTextField>("formHeight")->isDigital());
    EXPECT_FALSE(editor<PropertyTextField>("formWidgetsAlias")->isDigital());
    EXPECT_TRUE(editor<QPushButton>("formbackgroundImage"));
    EXPECT_TRUE(editor<PropertyColorButton>("formBackgroundColor"));
    EXPECT_EQ(editor<PropertyColorButton>("formBackgroundColor")->shownColor(), 0xFF2196F3u);
    EXPECT_TRUE(panel->findChild<QToolButton*>("menuButton:formbackgroundImageFitTo"));
    EXPECT_EQ(shownText("formbackgroundImageFitTo"), "BoxFit.contain");
    EXPECT_TRUE(editor<PropertyCheckBox>("formShowbackgroundImage"));
    EXPECT_EQ(editor<QLabel>("formName")->text(), "main");
    EXPECT_EQ(editor<QLabel>("formIsFixed")->text(), "false");
    // Form fields address id 0, the form itself.
    EXPECT_EQ(editor<PropertyTextField>("formWidth")->widgetId(), 0);
}

TEST_F(PanelTest, DisplayRulesOfTheCells)
{
    auto slider = add(WidgetType::sliderWidget);
    slider->properties().set("widgetWidth", 150.7);
    slider->properties().set("widgetStepSize", 0.5);
    showWidget(slider);
    // 150.7 is shown as 150, its fraction dropped, while the step size 0.5 keeps its fraction.
    EXPECT_EQ(shownText("widgetWidth"), "150");
    EXPECT_EQ(shownText("widgetStepSize"), "0.5");
    EXPECT_EQ(shownText("widgetMinorTicksPerInterval"), "1");
    EXPECT_EQ(shownText("widgetBindedChannel"), "none");
    EXPECT_EQ(editor<PropertyColorButton>("widgetActiveTrackColor")->shownColor(), 0xFFF44336u);

    auto table = add(WidgetType::objectTableWidget);
    showWidget(table);
    EXPECT_EQ(shownText("widgetTargetPopUpContainer"), "none");
    EXPECT_EQ(shownText("widgetCellAliasesArray"), "[]");
    table->properties().set("widgetTargetPopUpContainer", 3);
    showWidget(table);
    // A set container id shows as ID:3, an unset one as none.
    EXPECT_EQ(shownText("widgetTargetPopUpContainer"), "ID:3");

    auto gif = add(WidgetType::gifWidget);
    showWidget(gif);
    auto* plain = editor<QLabel>("widgetGifControlValue");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->text(), "1");
    EXPECT_TRUE(plain->alignment() & Qt::AlignHCenter);

    auto pointer = add(WidgetType::popUpPointerWidget);
    showWidget(pointer);
    EXPECT_EQ(editor<PropertyColorButton>("widgetBackgroundColor")->shownColor(), 0x00000000u);
    auto radio = add(WidgetType::radioButtonsWidget);
    showWidget(radio);
    // A list value shows its texts joined by commas within brackets.
    EXPECT_EQ(shownText("widgetOptionsList"), "[Option 1, Option 2, Option 3]");
}

TEST_F(PanelTest, EnterCommitsNumbersAndARefusalKeepsTheValue)
{
    auto slider = add(WidgetType::sliderWidget);
    showWidget(slider);
    auto* max = editor<PropertyTextField>("widgetMaxValue");
    ASSERT_TRUE(max);
    max->setText("-5");
    // Enter on -5 is refused with a message, and both max and value keep their stored numbers.
    QTest::keyClick(max, Qt::Key_Return);
    flush();
    EXPECT_EQ(sink.messages, QStringList{"maxValue must be > minValue"});
    EXPECT_EQ(valueOf(slider, "widgetMaxValue"), PropertyValue(160.0));
    EXPECT_EQ(valueOf(slider, "widgetValue"), PropertyValue(10.0));

    // Focus loss commits nothing.
    auto* width = editor<PropertyTextField>("widgetWidth");
    width->setText("12.9");
    emit width->editingFinished();
    flush();
    EXPECT_EQ(valueOf(slider, "widgetWidth"), PropertyValue(300.0));
    // Enter commits, and 12.9 is stored as 12.0.
    QTest::keyClick(width, Qt::Key_Enter);
    flush();
    EXPECT_EQ(valueOf(slider, "widgetWidth"), PropertyValue(12.0));

    editor<PropertyTextField>("widgetMaxValue")->setText("120");
    // submit() commits like Enter; after the new maximum widgetValue reads 0.
    editor<PropertyTextField>("widgetMaxValue")->submit();
    flush();
    EXPECT_EQ(valueOf(slider, "widgetMaxValue"), PropertyValue(120.0));
    EXPECT_EQ(valueOf(slider, "widgetValue"), PropertyValue(0));

    editor<PropertyTextField>("widgetName")->setText("Speed");
    editor<PropertyTextField>("widgetName")->submit();
    flush();
    EXPECT_EQ(valueOf(slider, "widgetName"), PropertyValue("Speed"));
    EXPECT_EQ(shownText("widgetName"), "Speed");

    sink.messages.clear();
    editor<PropertyTextField>("widgetValue")->setText("nan");
    editor<PropertyTextField>("widgetValue")->submit();
    flush();
    // Text that is no number is refused and the value stays.
    EXPECT_EQ(sink.messages, QStringList{"Wrong digital input"});
    EXPECT_EQ(valueOf(slider, "widgetValue"), PropertyValue(0));
}

TEST_F(PanelTest, CheckBoxesSendButIsFixedWritesInPlace)
{
    auto label = add(WidgetType::labelWidget);
    auto button = add(WidgetType::buttonWidget);
    // Layer 1 is marked selected directly, with no event sent.
    form->findLayer(1)->setSelected(true);
    showWidget(label);
    auto* bold = editor<PropertyCheckBox>("widgetFontBold");
    ASSERT_TRUE(bold);
    EXPECT_FALSE(bold->isChecked());
    // The box changes at once; the property follows only after the flush.
    QTest::mouseClick(bold, Qt::LeftButton);
    EXPECT_TRUE(bold->isChecked());
    // The selection map follows the layers, whatever the box says.
    EXPECT_EQ(*context.selectedWidgets, (SelectionMap{{1, true}, {2, false}}));
    flush();
    EXPECT_EQ(valueOf(label, "widgetFontBold"), PropertyValue(true));

    showWidget(button);
    states.clear();
    auto* fixed = editor<PropertyCheckBox>("widgetIsFixed");
    ASSERT_TRUE(fixed);
    EXPECT_TRUE(fixed->isChecked());
    // IsFixed is written to the record before any flush and sends no change state.
    fixed->click();
    EXPECT_EQ(valueOf(button, "widgetIsFixed"), PropertyValue(false));
    flush();
    EXPECT_EQ(countOf<WidgetPropertyChangedState>(), 0);
}

// The ways a person toggles a box: each sends the one event a click sends.
enum class Toggle { click, space, accessible };

// Three input paths that should act alike; the accessible path requires the box to expose a toggle
// action.
void toggleBox(QAbstractButton* box, Toggle how)
{
    switch (how) {
    case Toggle::click:
        QTest::mouseClick(box, Qt::LeftButton);
        break;
    case Toggle::space:
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
        break;
    case Toggle::accessible: {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
        ASSERT_TRUE(iface && iface->actionInterface());
        iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        break;
    }
    }
}

TEST_F(PanelTest, ClickSpaceAndAssistiveToggleEachSendOneEvent)
{
    auto label = add(WidgetType::labelWidget);
    for (Toggle how : {Toggle::click, Toggle::space, Toggle::accessible}) {
        SCOPED_TRACE(int(how));
        showWidget(label);
        auto* bold = editor<PropertyCheckBox>("widgetFontBold");
        ASSERT_TRUE(bold);
        // The starting state is read each round, since each round flips it.
        const bool before = bold->isChecked();
        states.clear();
        toggleBox(bold, how);
        flush();
        // Exactly one change per toggle, whatever the path, with the property flipped from its
        // prior value.
        EXPECT_EQ(countOf<WidgetPropertyChangedState>(), 1);
        EXPECT_EQ(valueOf(label, "widgetFontBold"), PropertyValue(!before));
    }
}

TEST_F(PanelTest, PopupPickerMenusSendTheirValues)
{
    auto gif = add(WidgetType::gifWidget);
    showWidget(gif);
    auto* button = panel->findChild<QToolButton*>("menuButton:widgetGifControl");
    ASSERT_TRUE(button);
    button->click();
    // The menu is looked up as a child of the button after the click opened it.
    QMenu* menu = openMenu(button);
    ASSERT_TRUE(menu);
    QStringList labels;
    for (auto* a : menu->actions())
        labels << a->text();
    EXPECT_EQ(labels, QStringList({"play", "stop", "hide"}));
    states.clear();
    trigger(menu, "hide");
    flush();
    // Picking hide sends two changes in order: the menu value itself, then widgetGifControlValue
    // as 3.
    ASSERT_EQ(countOf<WidgetPropertyChangedState>(), 2);
    const auto& first = std::get<WidgetPropertyChangedState>(*states[0]);
    const auto& second = std::get<WidgetPropertyChangedState>(*states[1]);
    EXPECT_EQ(first.propertyName, "widgetGifControl");
    EXPECT_EQ(first.value, PropertyValue(EnumValue{EnumType::GifControlMenu, GifControlMenu::hide}));
    EXPECT_EQ(second.propertyName, "widgetGifControlValue");
    EXPECT_EQ(second.value, PropertyValue(3));
    EXPECT_EQ(shownText("widgetGifControl"), "GifControlMenu.hide");

    // The form's own fit picker addresses id 0.
    run(ShowFormPropertiesEvent{"main"});
    auto* fit = panel->findChild<QToolButton*>("menuButton:formbackgroundImageFitTo");
    fit->click();
    trigger(openMenu(fit), "cover");
    flush();
    // The fit pick lands in the form's own properties.
    EXPECT_EQ(form->properties().value("formbackgroundImageFitTo"),
              PropertyValue(EnumValue{EnumType::ImageFitMode, ImageFitMode::cover}));
}

TEST_F(PanelTest, ImagePicksThroughTheFileDialog)
{
    auto image = add(WidgetType::imageWidget);
    showWidget(image);
    images->answer = "/pictures/pump.png";
    editor<QPushButton>("widgetImage")->click();
    flush();
    ASSERT_EQ(images->asked.size(), 1);
    // The image dialog is asked for bmp, jpg and png, in that order.
    EXPECT_EQ(images->asked[0], QStringList({"bmp", "jpg", "png"}));
    EXPECT_EQ(valueOf(image, "widgetImage"), PropertyValue("/pictures/pump.png"));
    // The picked path is logged to the console.
    EXPECT_TRUE(log.contains("pump.png"));

    // A gif typed into the dialog is not an image here; a cancel changes nothing.
    images->answer = "/pictures/run.gif";
    editor<QPushButton>("widgetImage")->click();
    flush();
    // A reset answer makes the dialog act as cancelled.
    images->answer.reset();
    editor<QPushButton>("widgetImage")->click();
    flush();
    EXPECT_EQ(valueOf(image, "widgetImage"), PropertyValue("/pictures/pump.png"));

    auto gif = add(WidgetType::gifWidget);
    showWidget(gif);
    images->answer = "/pictures/pump.png";
    editor<QPushButton>("widgetAnimatedImage")->click();
    flush();
    EXPECT_EQ(images->asked.back(), QStringList{"gif"});
    // A png picked for a gif's animated image is refused, and the property stays none.
    EXPECT_EQ(valueOf(gif, "widgetAnimatedImage"), PropertyValue("none"));
}

TEST_F(PanelTest, ColourPickAndCancel)
{
    auto pointer = add(WidgetType::popUpPointerWidget);
    auto slider = add(WidgetType::sliderWidget);
    showWidget(pointer);
    colors->answer.reset();
    editor<PropertyColorButton>("widgetBackgroundColor")->click();
    flush();
    ASSERT_EQ(colors->asked.size(), 1);
    EXPECT_EQ(colors->asked[0].rgba(), 0x00000000u);
    // Cancel: a null colour stays null.
    EXPECT_TRUE(valueOf(pointer, "widgetBackgroundColor").isNull());

    showWidget(slider);
    editor<PropertyColorButton>("widgetActiveTrackColor")->click();
    flush();
    // The answer is still reset, so the slider pick is cancelled and its ShadedColor stays.
    EXPECT_TRUE(valueOf(slider, "widgetActiveTrackColor").is<ShadedColor>());
    EXPECT_EQ(colors->asked.back().rgba(), 0xFFF44336u);

    colors->answer = QColor::fromRgba(0x80112233);
    states.clear();
    editor<PropertyColorButton>("widgetActiveTrackColor")->click();
    flush();
    // A confirmed colour is stored as a plain Color with one change, and the swatch shows it.
    EXPECT_EQ(valueOf(slider, "widgetActiveTrackColor"), PropertyValue(Color{0x80112233}));
    EXPECT_EQ(countOf<WidgetPropertyChangedState>(), 1);
    EXPECT_EQ(editor<PropertyColorButton>("widgetActiveTrackColor")->shownColor(), 0x80112233u);
}

TEST_F(PanelTest, BindingCellsResetOnTheRightButtonOnly)
{
    auto label = add(WidgetType::labelWidget);
    label->properties().set("widgetBindedChannel", "Plc_Temp");
    showWidget(label);
    PropertyCell* cell = cellOf("widgetBindedChannel");
    ASSERT_TRUE(cell);
    auto* text = editor<QPushButton>("widgetBindedChannel");
    // A right press on the binding cell's button opens a one-item menu owned by the cell.
    QTest::mousePress(text, Qt::RightButton);
    QMenu* menu = openMenu(cell);
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "Reset");
    trigger(menu, "Reset");
    flush();
    // Reset puts the binding back to none.
    EXPECT_EQ(valueOf(label, "widgetBindedChannel"), PropertyValue("none"));

    // A left click whose dialog picks nothing changes nothing; other cells
    // have no menu.
    states.clear();
    editor<QPushButton>("widgetBindedChannel")->click();
    // The left click still reaches the binding dialog once, though it answers nothing.
    EXPECT_EQ(dialogs->bindingAsks.size(), 1);
    QTest::mousePress(cellOf("widgetText"), Qt::RightButton);
    QTest::mousePress(cellOf("widgetBindedAliasedChannel"), Qt::RightButton);
    EXPECT_FALSE(openMenu(cellOf("widgetText")));
    // The aliased binding cell has a menu too; a text cell has none.
    EXPECT_TRUE(openMenu(cellOf("widgetBindedAliasedChannel")));
    flush();
    EXPECT_TRUE(states.empty());
}

TEST_F(PanelTest, ASelectionToggleLeavesAnEmptyGrid)
{
    auto label = add(WidgetType::labelWidget);
    showWidget(label);
    // The name PropertyCheckBox::selectionName sent for id -1 leaves the table shown with no rows,
    // so cellAt(0) is null.
    run(SetWidgetPropertyEvent{PropertyCheckBox::selectionName, true, inFront(-1)});
    EXPECT_TRUE(panel->isTableShown());
    EXPECT_TRUE(panel->shownList().empty());
    EXPECT_FALSE(panel->cellAt(0));
}

TEST_F(PanelTest, PopUpContainerAndFormListCells)
{
    auto table = add(WidgetType::objectTableWidget);
    showWidget(table);
    dialogs->container = 7;
    editor<QPushButton>("widgetTargetPopUpContainer")->click();
    flush();
    ASSERT_EQ(dialogs->containerForms.size(), 1);
    // The container picker is given the form the table sits on.
    EXPECT_EQ(dialogs->containerForms[0], form);
    EXPECT_EQ(valueOf(table, "widgetTargetPopUpContainer"), PropertyValue(7));
    // The new value is logged as "newValue-> 7".
    EXPECT_TRUE(log.contains("newValue-> 7"));
    dialogs->container.reset();
    editor<QPushButton>("widgetTargetPopUpContainer")->click();
    flush();
    // A cancelled container pick keeps 7.
    EXPECT_EQ(valueOf(table, "widgetTargetPopUpContainer"), PropertyValue(7));

    dialogs->forms = QString("card-cell");
    editor<QPushButton>("widgetCustomCell")->click();
    flush();
    // Each form request records the kind of form asked for, here cell; an empty name picked keeps
    // the old value.
    EXPECT_EQ(dialogs->formAsks.back().first, QString("cell"));
    EXPECT_EQ(valueOf(table, "widgetCustomCell"), PropertyValue("card-cell"));
    dialogs->forms = QString();
    editor<QPushButton>("widgetCustomCell")->click();
    flush();
    EXPECT_EQ(valueOf(table, "widgetCustomCell"), PropertyValue("card-cell"));

    auto container = add(WidgetType::popUpContainerWidget);
    container->properties().set("widgetListOfPopUpForms", makeTextList({"dlg-popUp"}));
    showWidget(container);
    // An empty list of names leaves the list as it was; the dialog was handed the current list.
    dialogs->forms = QStringList{};
    editor<QPushButton>("widgetListOfPopUpForms")->click();
    flush();
    EXPECT_EQ(dialogs->formAsks.back().first, QString("popUp"));
    EXPECT_EQ(dialogs->formAsks.back().second, QStringList{"dlg-popUp"});
    EXPECT_EQ(valueOf(container, "widgetListOfPopUpForms"), PropertyValue(makeTextList({"dlg-popUp"})));
    // Two picked names replace the list in their order.
    dialogs->forms = QStringList{"a-popUp", "b-popUp"};
    editor<QPushButton>("widgetListOfPopUpForms")->click();
    flush();
    EXPECT_EQ(valueOf(container, "widgetListOfPopUpForms"),
              PropertyValue(makeTextList({"a-popUp", "b-popUp"})));

    auto nav = add(WidgetType::navButtonWidget);
    showWidget(nav);
    dialogs->forms = QString("main");
    editor<QPushButton>("widgetRoute")->click();
    flush();
    // The route cell asks for the route kind and stores the picked name.
    EXPECT_EQ(dialogs->formAsks.back().first, QString("route"));
    EXPECT_EQ(valueOf(nav, "widgetRoute"), PropertyValue("main"));
}

TEST_F(PanelTest, PagesListCellOpensTheEditorOnTheWidgetsOwnList)
{
    auto pages = add(WidgetType::pageListWidget);
    const SharedList held = makeTextList({"a-popUp", "b-popUp"});
    pages->properties().set("widgetPagesList", held);
    showWidget(pages);
    EXPECT_EQ(shownText("widgetPagesList"), "[a-popUp, b-popUp]");
    editor<QPushButton>("widgetPagesList")->click();
    ASSERT_EQ(dialogs->pagesListAsks.size(), 1);
    EXPECT_EQ(dialogs->pagesListAsks[0].first, inFront(*pages->id()));
    EXPECT_EQ(dialogs->pagesListAsks[0].second, held); // the object itself, not a copy
    flush();
    // Clicking the cell only opens the editor; the last state, if any, is no property change.
    EXPECT_TRUE(states.empty() || !std::holds_alternative<WidgetPropertyChangedState>(*states.back()));
}

TEST_F(PanelTest, FormListHostDeletesThroughTheStore)
{
    run(AddFormEvent{initFormTab("dlg-popUp"), FormType::popUp});
    // The host lists the project's form names and deletes through the store.
    const FormListHost host = designerFormListHost(*store, nullptr);
    EXPECT_EQ(host.projectName, context.project()->projectName);
    EXPECT_EQ(host.formNames(), QStringList({"main", "dlg-popUp"}));
    // Deleting removes both the form record and its open tab.
    host.deleteForm("dlg-popUp");
    flush();
    EXPECT_FALSE(context.form("dlg-popUp"));
    EXPECT_FALSE(context.openFormTabs->indexOfTitle("dlg-popUp"));
    EXPECT_EQ(host.formNames(), QStringList{"main"});
    const auto qtSeams = makeQtPropertyEditorSeams(*store, ChannelPickerHost{}, QString());
    // The real seams provide every part.
    EXPECT_TRUE(qtSeams.imageFiles && qtSeams.colors && qtSeams.dialogs);
}

// --- form content list ---

class ContentListTest : public PropertiesFixture {
protected:
    void SetUp() override
    {
        PropertiesFixture::SetUp();
        list = std::make_unique<FormContentList>(*store);
        // A tab change lets the list pick up the form now open.
        run(SelectedTabChangedEvent{});
    }
    QStringList texts() const
    {
        QStringList out;
        for (int i = 0; i < int(list->rows().size()); ++i)
            out << list->rowText(i);
        return out;
    }
    // The box of the row shown now (a row remade leaves its old one to go later).
    PropertyCheckBox* box(int id) const
    {
        // Searches the current row widgets for a box named select:id; null when no row has it.
        QListWidget* rows = list->listWidget();
        for (int i = 0; i < rows->count(); ++i)
            if (QWidget* row = rows->itemWidget(rows->item(i)))
                if (auto* box = row->findChild<PropertyCheckBox*>(QStringLiteral("select:%1").arg(id)))
                    return box;
        return nullptr;
    }
    std::vector<bool> multiEvents() const
    {
        std::vector<bool> out;
        // Only multi-selection states count, each kept as its multi flag in order.
        for (const auto& s : states)
            if (auto m = std::get_if<MultiSelectionState>(s.get()))
                out.push_back(m->multi);
        return out;
    }
    std::unique_ptr<FormContentList> list;
};

TEST_F(ContentListTest, HeaderRowsAndRename)
{
    // The header row reads " Form: main", with a leading space.
    EXPECT_EQ(texts(), QStringList{" Form: main"});
    EXPECT_TRUE(list->isListShown());
    add(WidgetType::labelWidget);
    auto slider = add(WidgetType::sliderWidget);
    EXPECT_EQ(texts(), QStringList({" Form: main", "ID: 1 Label Widget1", "ID: 2 Slider Widget2"}));
    // A rename shows in that widget's row at once.
    run(SetWidgetPropertyEvent{"widgetName", "Speed", inFront(2)});
    EXPECT_EQ(texts(), QStringList({" Form: main", "ID: 1 Label Widget1", "ID: 2 Speed"}));
    run(SwitchEditorEvent{WindowOfEditor::channel});
    EXPECT_FALSE(list->isListShown());

    DesignerContext empty;
    DesignerStore other(empty);
    FormContentList none(other);
    // Over an empty context the list shows a single message row and no list.
    EXPECT_EQ(none.rowText(0), "No form is active");
    EXPECT_FALSE(none.isListShown());
}

TEST_F(ContentListTest, TapsShowProperties)
{
    auto slider = add(WidgetType::sliderWidget);
    states.clear();
    // Row 1 is the slider, the first widget after the header.
    list->tapRow(1);
    flush();
    ASSERT_FALSE(states.empty());
    auto shown = std::get_if<PropertiesShownState>(states.back().get());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->widget, slider);
    EXPECT_TRUE(log.contains("FormContentList main 1 is pressed"));
    list->tapRow(0);
    flush();
    shown = std::get_if<PropertiesShownState>(states.back().get());
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->widget);
    // Row 0 is the form: the shown state has no widget, and its property at index 3 holds the
    // form's name.
    EXPECT_EQ(shown->properties.at(3), PropertyValue("main"));
}

TEST_F(ContentListTest, DraggingTheLastRowUnderTheFormRowPaintsItFirst)
{
    for (int i = 0; i < 3; ++i)
        add(WidgetType::labelWidget);
    form->findLayer(2)->setSelected(true);
    // Moving row 3 to row 1 puts widget 3 first in paint order: layers become 3, 1, 2, and layer
    // 2's selection is cleared.
    list->moveRow(3, 1);
    flush();
    std::vector<int> ids;
    for (const auto& l : form->layers())
        ids.push_back(l->id());
    EXPECT_EQ(ids, (std::vector<int>{3, 1, 2}));
    EXPECT_FALSE(form->findLayer(2)->selected());
    EXPECT_EQ(texts(), QStringList({" Form: main", "ID: 3 Label Widget3", "ID: 1 Label Widget1",
                                    "ID: 2 Label Widget2"}));
    states.clear();
    // A move to or from the header row 0 changes nothing and sends no state.
    list->moveRow(0, 2);
    list->moveRow(2, 0);
    flush();
    EXPECT_TRUE(states.empty());
}

// A reorder remakes the rows between the two places only; those kept show
// the selection the store cleared, like the remade ones.
TEST_F(ContentListTest, AReorderKeepsTheOtherRowsAndClearsEveryBox)
{
    for (int i = 0; i < 3; ++i)
        add(WidgetType::labelWidget);
    box(1)->click();
    box(3)->click();
    flush();
    ASSERT_TRUE(form->findLayer(3)->selected());
    PropertyCheckBox* kept = box(3);
    // Moving row 2 to row 1 swaps widgets 1 and 2; row 3 is kept, so its box is the same object.
    list->moveRow(2, 1);
    flush();
    EXPECT_EQ(texts(), QStringList({" Form: main", "ID: 2 Label Widget2", "ID: 1 Label Widget1",
                                    "ID: 3 Label Widget3"}));
    EXPECT_EQ(box(3), kept);
    for (int id : {1, 2, 3})
        EXPECT_FALSE(box(id)->isChecked()) << id;
}

TEST_F(ContentListTest, MultiSelectionEventOnlyWhenTheCountCrossesOne)
{
    add(WidgetType::labelWidget);
    add(WidgetType::labelWidget);
    add(WidgetType::labelWidget);
    states.clear();
    // One selected widget sends no multi-selection state.
    box(1)->click();
    flush();
    EXPECT_TRUE(form->findLayer(1)->selected());
    EXPECT_TRUE(multiEvents().empty());
    box(2)->click();
    // The map changes at once, before the flush.
    EXPECT_EQ((*context.selectedWidgets)[2], true);
    flush();
    // The second selection sends true; a third sends nothing new.
    EXPECT_EQ(multiEvents(), std::vector<bool>{true});
    box(3)->click();
    flush();
    EXPECT_EQ(multiEvents(), std::vector<bool>{true});
    box(3)->click();
    box(2)->click();
    flush();
    // Dropping back to one selected sends false.
    EXPECT_EQ(multiEvents(), (std::vector<bool>{true, false}));
    // The map also holds the form's entry 0, as false.
    EXPECT_EQ(*context.selectedWidgets, (SelectionMap{{0, false}, {1, true}, {2, false}, {3, false}}));
}

TEST_F(ContentListTest, BoxesFollowTheSelectionAndTheBandWaitsForItsEnd)
{
    add(WidgetType::labelWidget);
    add(WidgetType::labelWidget);
    states.clear();
    form->findLayer(1)->setSelected(true);
    form->findLayer(2)->setSelected(true);
    // With its last flag false the selection change updates the boxes but sends no multi state;
    // the band is still being drawn.
    run(SelectionChangedEvent{{{1, true}, {2, true}}, false});
    EXPECT_TRUE(multiEvents().empty());
    EXPECT_TRUE(box(1)->isChecked());
    EXPECT_TRUE(box(2)->isChecked());
    // The same selection with the flag true, the end of the band, sends the multi state.
    run(SelectionChangedEvent{{{1, true}, {2, true}}, true});
    EXPECT_EQ(multiEvents(), std::vector<bool>{true});
    run(SelectionChangedEvent{{{1, true}}, true});
    EXPECT_FALSE(box(2)->isChecked());
    // A tab change starts over: multi is taken as false again.
    run(SelectedTabChangedEvent{});
    EXPECT_FALSE(list->lastMultiSelection());
}

TEST_F(ContentListTest, OpeningAFormAlreadyOpenShowsItsContentAndNoOtherProperties)
{
    add(WidgetType::labelWidget);
    // A panel with no seams is enough to see whether a property grid exists.
    PropertiesPanel panel(*store, sink, {});
    run(AddFormEvent{initFormTab(QStringLiteral("other")), FormType::only});
    add(WidgetType::sliderWidget);
    run(ShowWidgetPropertiesEvent{QStringLiteral("other"), 1});
    ASSERT_EQ(texts(), QStringList({" Form: other", "ID: 1 Slider Widget1"}));
    ASSERT_TRUE(panel.findChild<QWidget*>("propertyGrid"));

    // Reopening main swaps the content list back and clears the panel's grid.
    run(OpenFormEvent{QStringLiteral("main")});
    EXPECT_EQ(texts(), QStringList({" Form: main", "ID: 1 Label Widget1"}));
    EXPECT_FALSE(panel.findChild<QWidget*>("propertyGrid"));
}

TEST_F(ContentListTest, SelectionBoxesToggleByKeyAndAssistiveTool)
{
    add(WidgetType::labelWidget);
    for (Toggle how : {Toggle::space, Toggle::accessible}) {
        SCOPED_TRACE(int(how));
        const bool before = form->findLayer(1)->selected();
        states.clear();
        toggleBox(box(1), how);
        // The selection map changes at once, before the flush; the layer follows after it.
        EXPECT_EQ((*context.selectedWidgets)[1], !before);
        flush();
        EXPECT_EQ(form->findLayer(1)->selected(), !before);
        // Each toggle sends one property change.
        EXPECT_EQ(countOf<WidgetPropertyChangedState>(), 1);
    }
}

// --- pop-up container picker ---

TEST(PopUpContainerPicker, ListsThisFormsContainersInListOrder)
{
    auto main = std::make_shared<FormRecord>("main");
    main->addWatermarkIfEmpty();
    for (int id : {7, 2, 3, 12}) {
        auto kind = id == 2 ? WidgetType::labelWidget : WidgetType::popUpContainerWidget;
        // Ids 7, 3 and 12 are containers and 2 a label; the picker keeps list order, so 12 comes
        // last though it is the largest.
        main->widgets().emplace_back(std::make_shared<WidgetLayer>(id, 10, 10, createWidgetRecord(kind, id)));
    }
    QStringList lines;
    setConsoleLogSink([&lines](const QString& line) { lines << line; });
    PopUpContainerPicker picker(main);
    EXPECT_EQ(picker.windowTitle(), "Select PopUp Container");
    EXPECT_EQ(picker.containerIds(), (std::vector<int>{7, 3, 12}));
    QStringList rows;
    for (int id : picker.containerIds())
        rows << picker.findChild<QPushButton*>(QStringLiteral("container:%1").arg(id))->text();
    EXPECT_EQ(rows, QStringList({"PopUp id: 7", "PopUp id: 3", "PopUp id: 12"}));
    EXPECT_FALSE(picker.findChild<QLabel*>("emptyText"));
    picker.findChild<QPushButton*>("container:3")->click();
    EXPECT_EQ(picker.pickedId(), 3);
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    // A pick logs its id.
    EXPECT_EQ(lines, QStringList{"3"});
    setConsoleLogSink({});
}

TEST(PopUpContainerPicker, EmptyFormSaysSoAndCloseGivesNothing)
{
    auto other = std::make_shared<FormRecord>("other");
    other->addWatermarkIfEmpty();
    PopUpContainerPicker picker(other);
    ASSERT_TRUE(picker.findChild<QLabel*>("emptyText"));
    EXPECT_EQ(picker.findChild<QLabel*>("emptyText")->text(), "there are no PopUp Containers!");
    QPushButton* close = nullptr;
    for (auto* b : picker.findChildren<QPushButton*>())
        if (b->text() == "Close")
            close = b;
    ASSERT_TRUE(close);
    close->click();
    EXPECT_FALSE(picker.pickedId());
    // A null form gives no ids.
    EXPECT_TRUE(PopUpContainerPicker::popUpContainerIds(nullptr).empty());
}

TEST_F(PanelTest, BindingCellsSendThePickAndRefuseAnAliasedChannelText)
{
    auto label = add(WidgetType::labelWidget);
    label->properties().set("widgetBindedChannel", "Plc_Temp");
    showWidget(label);
    states.clear();
    // This picked text is refused with a message; the old binding stays and nothing is sent.
    dialogs->binding = QString("~connection1_channel 1");
    editor<QPushButton>("widgetBindedChannel")->click();
    flush();
    ASSERT_EQ(dialogs->bindingAsks.size(), 1);
    EXPECT_EQ(dialogs->bindingAsks[0], label); // the shown record, for the rules
    EXPECT_EQ(sink.messages, QStringList{"Channels with alias cant be binded here!"});
    EXPECT_EQ(valueOf(label, "widgetBindedChannel"), PropertyValue("Plc_Temp"));
    EXPECT_TRUE(states.empty());

    // An empty text picks nothing and sends nothing.
    dialogs->binding = QString("");
    editor<QPushButton>("widgetBindedChannel")->click();
    flush();
    EXPECT_TRUE(states.empty());

    dialogs->binding = QString("connection1_channel 1");
    editor<QPushButton>("widgetBindedChannel")->click();
    flush();
    // A plain channel name is stored with one change.
    EXPECT_EQ(valueOf(label, "widgetBindedChannel"), PropertyValue("connection1_channel 1"));
    EXPECT_EQ(countOf<WidgetPropertyChangedState>(), 1);

    // The aliased cell takes the picked name as it is.
    showWidget(label);
    dialogs->aliasedName = QString("pressure");
    editor<QPushButton>("widgetBindedAliasedChannel")->click();
    flush();
    ASSERT_EQ(dialogs->aliasedAsks.size(), 1);
    EXPECT_EQ(dialogs->aliasedAsks[0], label);
    EXPECT_EQ(valueOf(label, "widgetBindedAliasedChannel"), PropertyValue("pressure"));
    // The message count is still 1, from the first refusal only.
    EXPECT_EQ(sink.messages.size(), 1);
}

TEST_F(PanelTest, ListCellsOpenTheirDialogOnTheHeldList)
{
    struct Case {
        WidgetType kind;
        const char* key;
        Chooser editor;
    };
    const Case cases[] = {
        {WidgetType::dynamicImageWidget, "widgetDynamicImagesList", Chooser::dynamicImagesDialog},
        {WidgetType::dynamicTextWidget, "widgetDynamicTextList", Chooser::dynamicTextDialog},
        {WidgetType::radioButtonsWidget, "widgetOptionsList", Chooser::dynamicTextDialog},
        {WidgetType::dropdownListWidget, "widgetItemsList", Chooser::dynamicTextDialog},
        {WidgetType::journalTableWidget, "widgetAvailableChannels", Chooser::journalChannelsSelectingDialog},
        {WidgetType::radialIndicatorWidget, "widgetRanges", Chooser::rangeDialog},
    };
    for (const Case& c : cases) {
        auto widget = add(c.kind);
        const PropertyValue stored = widget->property(QLatin1String(c.key));
        const SharedList* held = stored.get<SharedList>();
        // Each widget kind starts with a non-null list under its key.
        ASSERT_TRUE(held && *held) << c.key;
        showWidget(widget);
        auto* cell = editor<QPushButton>(QLatin1String(c.key));
        ASSERT_TRUE(cell) << c.key;
        // Asks are cleared per case so each click is checked on its own.
        dialogs->listAsks.clear();
        cell->click();
        ASSERT_EQ(dialogs->listAsks.size(), 1) << c.key;
        const ListDialogAsk& ask = dialogs->listAsks[0];
        EXPECT_EQ(ask.editor, c.editor) << c.key;
        EXPECT_EQ(ask.target, inFront(*widget->id())) << c.key;
        EXPECT_EQ(ask.propertyName, c.key);
        EXPECT_EQ(ask.list, *held) << c.key; // the object itself, not a copy
        EXPECT_EQ(ask.widget, widget) << c.key;
    }

    // A hand-edited value that is no list opens an empty list.
    auto text = add(WidgetType::dynamicTextWidget);
    // A text where a list belongs opens the dialog on a new, empty list.
    text->properties().set("widgetDynamicTextList", "oops");
    showWidget(text);
    dialogs->listAsks.clear();
    editor<QPushButton>("widgetDynamicTextList")->click();
    ASSERT_EQ(dialogs->listAsks.size(), 1);
    ASSERT_TRUE(dialogs->listAsks[0].list);
    EXPECT_TRUE(dialogs->listAsks[0].list->empty());
}

TEST_F(PanelTest, TheRangeCellRefusesAListOfTheWrongShape)
{
    auto gauge = add(WidgetType::radialIndicatorWidget);
    // A list of three numbers is refused before any dialog opens, with a message and no state.
    gauge->properties().set("widgetRanges", makeList({0.0, 30.0, 60.0}));
    showWidget(gauge);
    states.clear();
    editor<QPushButton>("widgetRanges")->click();
    flush();
    EXPECT_TRUE(dialogs->listAsks.isEmpty());
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].startsWith("The ranges need four numbers"));
    EXPECT_TRUE(states.empty());
}

// --- colour dialog ---

TEST(ColorPickerDialog, ConfirmGivesTheColourAndCancelNothing)
{
    ColorPickerDialog dialog(QColor::fromRgba(0xFF2196F3), nullptr, 0);
    EXPECT_EQ(dialog.windowTitle(), "ColorPicker");
    // The dialog starts showing the colour it was built with.
    EXPECT_EQ(dialog.color().rgba(), 0xFF2196F3u);
    dialog.setColor(QColor::fromRgba(0x80FF0000));
    // confirm gives the colour set last.
    dialog.confirm();
    ASSERT_TRUE(dialog.picked());
    EXPECT_EQ(dialog.picked()->rgba(), 0x80FF0000u);

    ColorPickerDialog cancelled(QColor::fromRgba(0xFF000000), nullptr, 0);
    // cancel leaves nothing picked.
    cancelled.cancel();
    EXPECT_FALSE(cancelled.picked());
}

TEST(ColorPickerDialog, EntranceBacksOffThenOvershoots)
{
    // The offset runs from 200 at t = 0 to 0 at t = 1, going above 200 early (0.1) and below 0
    // late (0.85).
    EXPECT_DOUBLE_EQ(colorPickerEntranceOffset(0), 200.0);
    EXPECT_NEAR(colorPickerEntranceOffset(1), 0.0, 1e-9);
    EXPECT_GT(colorPickerEntranceOffset(0.1), 200.0);
    EXPECT_LT(colorPickerEntranceOffset(0.85), 0.0);
}

// --- what the panel's text cells show and do ---

TEST_F(PanelTest, ARefusedNumberPutsTheKeptValueBackInItsField)
{
    auto slider = add(WidgetType::sliderWidget);
    showWidget(slider);
    const struct {
        const char* key;
        const char* typed;
        const char* message;
    } cases[] = {
        {"widgetValue", "200", "value does not match condition"},
        {"widgetValue", "nan", "Wrong digital input"},
        {"widgetValue", "1e400", "Wrong digital input"},
        {"widgetMaxValue", "-5", "maxValue must be > minValue"},
        {"widgetValueUpdateInterval", "150", "Value must be = 0 or >= 200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* field = editor<PropertyTextField>(c.key);
        ASSERT_TRUE(field);
        // The text before typing is what the field must show again after a refusal.
        const QString kept = field->text();
        const PropertyValue before = slider->property(QLatin1String(c.key));
        sink.messages.clear();
        field->setText(c.typed);
        QTest::keyClick(field, Qt::Key_Return);
        flush();
        EXPECT_EQ(sink.messages, QStringList{c.message});
        EXPECT_EQ(slider->property(QLatin1String(c.key)), before);
        EXPECT_EQ(editor<PropertyTextField>(c.key)->text(), kept);
    }
}

// No menu of the toolkit's own: a right press on a cell other than the two
// binding cells does nothing.
TEST_F(PanelTest, ARightPressOnATextCellOpensNoMenu)
{
    auto label = add(WidgetType::labelWidget);
    showWidget(label);
    panel->show();
    // The panel must be on screen for real mouse input to reach it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get(), 30000));
    // Counts the visible top-level menus.
    auto visibleMenus = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<QMenu*>(w) && w->isVisible();
        return n;
    };
    for (const char* key : {"widgetName", "widgetText", "widgetWidth"}) {
        SCOPED_TRACE(key);
        auto* field = editor<PropertyTextField>(key);
        ASSERT_TRUE(field);
        // Scrolled into view first so the point clicked lies on the field.
        if (auto* scroll = panel->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly))
            scroll->ensureWidgetVisible(field);
        const QPoint at = field->mapTo(panel.get(), field->rect().center());
        // Both a real right click through the window and a direct context-menu event are sent;
        // neither may leave a menu visible.
        QTest::mouseClick(panel->windowHandle(), Qt::RightButton, {}, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, field->rect().center(),
                                field->mapToGlobal(field->rect().center()));
        QCoreApplication::sendEvent(field, &event);
        QCoreApplication::processEvents();
        EXPECT_EQ(visibleMenus(), 0);
        // Any menu left open is closed so the next key starts clean.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMenu*>(w))
                w->close();
    }
}

TEST_F(PanelTest, ALongTextOpensAtItsStart)
{
    auto label = add(WidgetType::labelWidget);
    const QString text = "Start of a long text " + QString(200, 'x') + " end";
    label->properties().set("widgetText", text);
    showWidget(label);
    panel->show();
    auto* field = editor<PropertyTextField>("widgetText");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), text);
    // The cursor sits at 0, and its rectangle within the left quarter shows the start is in view.
    EXPECT_EQ(field->cursorPosition(), 0);
    EXPECT_LT(field->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), field->width() / 4);
}

// --- pop-up container picker: dark rows, dark texts on its grey ---

TEST(PopUpContainerPicker, RowsAreDarkBandsAndEveryTextIsLegible)
{
    auto main = std::make_shared<FormRecord>("main");
    main->addWatermarkIfEmpty();
    for (int id : {7, 3})
        main->widgets().emplace_back(std::make_shared<WidgetLayer>(
            id, 10, 10, createWidgetRecord(WidgetType::popUpContainerWidget, id)));
    auto empty = std::make_shared<FormRecord>("empty");
    empty->addWatermarkIfEmpty();
    PopUpContainerPicker picker(main), none(empty);
    picker.show();
    none.show();
    auto area = [](QWidget* dialog, QWidget* part) {
        // Grabs the part as the dialog renders it, at the part's place and size.
        return dialog->grab(QRect(part->mapTo(dialog, QPoint(0, 0)), part->size())).toImage();
    };
    for (const char* row : {"container:7", "container:3"}) {
        SCOPED_TRACE(row);
        const QImage image = area(&picker, picker.findChild<QPushButton*>(row));
        // The most common colour of each row is the band colour, and its text contrasts with it by
        // at least 4.5.
        EXPECT_EQ(commonestColor(image).rgb(), QColor(0xFF616161).rgb());
        EXPECT_GE(inkContrast(image), 4.5);
    }
    const struct {
        PopUpContainerPicker* dialog;
        const char* name;
    } texts[] = {{&picker, "pickerTitle"}, {&none, "pickerTitle"}, {&none, "emptyText"}};
    for (const auto& t : texts) {
        SCOPED_TRACE(t.name);
        auto* label = t.dialog->findChild<QLabel*>(t.name);
        ASSERT_TRUE(label);
        const QImage image = area(t.dialog, label);
        EXPECT_EQ(commonestColor(image).rgb(), QColor(0xFF9E9E9E).rgb());
        EXPECT_GE(inkContrast(image), 4.5);
    }
}

// --- form content list: selection boxes in the accessibility tree ---

QAccessibleInterface* findByName(QAccessibleInterface* node, QAccessible::Role role, const QString& name,
                                 int depth = 0)
{
    // Depth is capped at 8 and children at 200 per node to keep the search bounded.
    if (!node || depth > 8)
        return nullptr;
    if (node->role() == role && node->text(QAccessible::Name) == name)
        return node;
    for (int i = 0; i < node->childCount() && i < 200; ++i)
        if (auto* found = findByName(node->child(i), role, name, depth + 1))
            return found;
    return nullptr;
}

TEST_F(ContentListTest, EachSelectionBoxIsReachedAndToggledByAssistiveTools)
{
    add(WidgetType::labelWidget);
    add(WidgetType::sliderWidget);
    list->show();
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(list.get());
    ASSERT_TRUE(root);
    // The header row is reachable as static text.
    EXPECT_TRUE(findByName(root, QAccessible::StaticText, " Form: main"));
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        QAccessibleInterface* box =
            findByName(root, QAccessible::CheckBox, QStringLiteral("Select widget %1").arg(id));
        ASSERT_TRUE(box);
        ASSERT_TRUE(box->parent());
        // The box's parent carries its row's text, which starts with "ID: 1 " for id 1.
        EXPECT_TRUE(box->parent()->text(QAccessible::Name).startsWith(QStringLiteral("ID: %1 ").arg(id)));
        EXPECT_FALSE(box->state().checked);
        ASSERT_TRUE(box->actionInterface());
        // The toggle action selects the layer after a flush, and the box then reports checked.
        box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        flush();
        EXPECT_TRUE(form->findLayer(id)->selected());
        EXPECT_TRUE(box->state().checked);
    }
}

// --- colour dialog ---

TEST(ColorPickerDialog, TheWheelShowsItsHuesAndTheBrightnessTheStartColours)
{
    // Black, a dark red and white start the dialog at three brightness levels.
    for (const QColor& start : {QColor(Qt::black), QColor(100, 0, 0), QColor(Qt::white)}) {
        SCOPED_TRACE(start.name().toStdString());
        ColorPickerDialog dialog(start, nullptr, 0);
        dialog.show();
        auto* wheel = dialog.findChild<ColorPickerWheel*>();
        ASSERT_TRUE(wheel);
        const QImage image = wheel->grab().toImage();
        const QPoint centre = wheel->rect().center();
        // Sampled 12 px inside the wheel's radius, at the top and left edge.
        const int reach = std::min(wheel->width(), wheel->height()) / 2 - 12;
        // Full colours near the edge (away from the mark, which the red start puts at the right).
        for (const QPoint& edge :
             {QPoint(centre.x(), centre.y() - reach), QPoint(centre.x() - reach, centre.y())}) {
            const QColor c = image.pixelColor(edge);
            EXPECT_GT(c.hsvSaturation(), 150);
            EXPECT_GT(c.value(), 200);
        }
        // The brightness slider starts at the start colour's HSV value: 0 for black, 100 for the
        // red, 255 for white.
        EXPECT_EQ(dialog.findChild<QSlider*>("Brightness")->value(), start.value());
    }
}

// --- the table at the panel's starting width ---

class PanelAtStartWidth : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        // The narrow starting size, shown so that layout runs.
        panel->resize(300, 400);
        panel->show();
        slider = add(WidgetType::sliderWidget);
        showWidget(slider);
        // Lets the layout settle before tests measure it.
        QCoreApplication::processEvents();
    }
    QScrollBar* scrollBar() const
    {
        // The panel's own scroll area, its direct child.
        return panel->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly)->verticalScrollBar();
    }
    void scrollToEnd()
    {
        scrollBar()->setValue(scrollBar()->maximum());
        // The table must be taller than the view, or scroll tests prove nothing.
        ASSERT_GT(scrollBar()->value(), 0);
    }
    WidgetRecordPtr slider;
};

TEST_F(PanelAtStartWidth, RowsAreAsTallAsTheirEditorsNeed)
{
    const auto& list = panel->shownList();
    // Starts at 3, the value of the second row, past the id row; i - 1 is its key.
    for (int i = 3; i < int(list.size()); i += 2) {
        const QString key = list[size_t(i - 1)].text();
        PropertyCell* keyCell = panel->cellAt(i - 1);
        PropertyCell* valueCell = panel->cellAt(i);
        EXPECT_EQ(keyCell->geometry().top(), valueCell->geometry().top()) << key.toStdString();
        EXPECT_EQ(keyCell->height(), valueCell->height()) << key.toStdString();
        for (PropertyCell* cell : {keyCell, valueCell}) {
            QWidget* content = cell->content();
            EXPECT_TRUE(cell->contentsRect().contains(content->geometry())) << key.toStdString();
            // The editor is never squeezed below its minimum height.
            EXPECT_GE(content->height(), content->minimumSizeHint().height()) << key.toStdString();
        }
        // A one-line field or text takes a one-line row, the swatch its 30 px.
        if (qobject_cast<PropertyColorButton*>(valueCell->content()))
            EXPECT_GE(valueCell->content()->height(), 30) << key.toStdString();
        else
            EXPECT_LE(valueCell->height(), 36) << key.toStdString();
    }
}

// The text a tooltip shows, as its reader renders it.
QString shownTip(const QWidget* w)
{
    // Rendering the tooltip as rich text and comparing the plain result with the key shows whether
    // markup in a key was escaped.
    QTextDocument shown;
    shown.setHtml(w->toolTip());
    return shown.toPlainText();
}

TEST_F(PanelAtStartWidth, ACutKeyShowsWholeOnHover)
{
    // A hand-edited file may hold any key: it is shown as the text it is.
    slider->properties().set("<b>odd</b>", 1);
    showWidget(slider);
    QCoreApplication::processEvents();
    const auto& list = panel->shownList();
    // Every key from the second row on has a plain-text label whose tooltip and accessible name
    // are the key.
    for (int i = 2; i < int(list.size()); i += 2) {
        const QString key = list[size_t(i)].text();
        auto* label = panel->findChild<QLabel*>("key:" + key);
        ASSERT_TRUE(label) << key.toStdString();
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(shownTip(label), key);
        EXPECT_EQ(label->accessibleName(), key);
    }
    auto* longKey = panel->findChild<QLabel*>("key:widgetMinorTicksPerInterval");
    // The label sits in the viewport of its side-scrolling area.
    auto* area = qobject_cast<QScrollArea*>(longKey->parentWidget()->parentWidget());
    ASSERT_TRUE(area);
    // The key must be wider than its viewport, or the hover would show nothing new.
    ASSERT_GT(longKey->width(), area->viewport()->width()) << "the key must be cut at this width";
    // A tooltip event at (5, 5) within the label.
    QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), longKey->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(longKey, &hover);
    EXPECT_EQ(QToolTip::text(), longKey->toolTip());
    EXPECT_TRUE(QToolTip::isVisible());
    // Hidden so the tooltip does not carry into other tests.
    QToolTip::hideText();
}

// What rebuilds the table after the user scrolled it to its end, and
// whether the user is still there afterwards.
TEST_F(PanelAtStartWidth, TheSameTableKeepsItsScrollAndAnotherStartsAtTheTop)
{
    struct Case {
        const char* name;
        std::function<void()> rebuild;
        bool kept;
    };
    // Edits and reshowing the same widget keep the scroll; another widget, the form, or the same
    // id on another form start at the top.
    const std::vector<Case> cases = {
        {"an edit of the widget",
         [this] {
             run(SetWidgetPropertyEvent{"widgetStepSize", 5.0, inFront(1)});
         },
         true},
        {"the widget shown again", [this] { showWidget(slider); }, true},
        {"the widget shown after a selection change",
         [this] {
             run(SelectionChangedEvent{{{1, true}}, true});
             showWidget(slider);
         },
         true},
        {"another widget", [this] { showWidget(add(WidgetType::sliderWidget)); }, false},
        {"the form", [this] { run(ShowFormPropertiesEvent{"main"}); }, false},
        {"the same id on another form",
         [this] {
             run(AddFormEvent{initFormTab("other"), FormType::only});
             add(WidgetType::sliderWidget);
             // Id 1 on form other: the same id on a different form counts as another table.
             run(ShowWidgetPropertiesEvent{"other", 1});
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts on main with the slider shown and scrolled to the end.
        run(OpenFormEvent{"main"});
        showWidget(slider);
        scrollToEnd();
        const int scrolled = scrollBar()->value();
        c.rebuild();
        QCoreApplication::processEvents();
        EXPECT_EQ(scrollBar()->value(), c.kept ? scrolled : 0);
    }
}

TEST_F(PanelAtStartWidth, TheFormsTableKeepsItsPlaceThroughAnEdit)
{
    run(ShowFormPropertiesEvent{"main"});
    // Shrunk to 120 px tall so the form's table still scrolls.
    panel->resize(300, 120);
    QCoreApplication::processEvents();
    scrollToEnd();
    const int scrolled = scrollBar()->value();
    // The form's width is edited through id 0.
    run(SetWidgetPropertyEvent{"formWidth", 900.0, inFront(0)});
    QCoreApplication::processEvents();
    EXPECT_EQ(scrollBar()->value(), scrolled);
}

} // namespace
