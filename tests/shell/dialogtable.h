#pragma once

// Every dialog, picker and question the program shows, each opened the way a
// user opens it (menu, panel cell, view tap) in the real main window, and
// handed to a check once it stands still.
#include "dialogdriver.h"
#include "programfixture.h"

#include "channeleditor/channelcheckdialog.h"
#include "channeleditor/channeleditorpage.h"
#include "channels/channelsfile.h"
#include "channels/channeltreenodefactory.h"
#include "designer/aliasedchannelpicker.h"
#include "designer/availablechannelseditor.h"
#include "designer/channelbindingdialog.h"
#include "designer/colorpickerdialog.h"
#include "designer/dynamicimageseditor.h"
#include "designer/formlistdialog.h"
#include "designer/formtabbody.h"
#include "designer/pageslisteditor.h"
#include "designer/popupcontainerpicker.h"
#include "designer/rangedialog.h"
#include "designer/textlisteditor.h"
#include "devicelink/devicelink.h"
#include "devicelink/devicesdialog.h"
#include "devicelink/devicesstore.h"
#include "model/chartwidgets.h"
#include "model/consolelog.h"
#include "shell/newprojectdialog.h"
#include "shell/projectpropertiesdialog.h"
#include "shell/theme.h"
#include "uikit/dialogoverlay.h"
#include "uikit/swiperow.h"
#include "views/cartesianchartview.h"
#include "views/cellclicksettingsdialog.h"
#include "views/journaltableview.h"
#include "views/navscrollcard.h"
#include "views/navscrollview.h"
#include "views/objecttableview.h"
#include "views/periodbuttonrow.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGraphicsProxyWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>

inline QDialog* dialogTitled(const QString& title)
{
    QDialog* found = nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->windowTitle() == title)
            found = d;
    return found;
}

inline bool insideScrolledContent(const QWidget* w, const QWidget* panel)
{
    for (const QWidget* p = w->parentWidget(); p && p != panel; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p->parentWidget()) &&
            static_cast<const QAbstractScrollArea*>(p->parentWidget())->viewport() == p)
            return true;
    return false;
}

inline bool isControl(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w))
        return !label->text().isEmpty() || !label->pixmap().isNull();
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           (qobject_cast<const QAbstractScrollArea*>(w) && !qobject_cast<const QScrollArea*>(w));
}

inline QString describe(const QWidget* w)
{
    QString name = w->objectName();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        name += u' ' + b->text();
    else if (auto* l = qobject_cast<const QLabel*>(w))
        name += u' ' + l->text().left(30);
    return QStringLiteral("%1 \"%2\" at %3,%4 %5x%6")
        .arg(QString::fromLatin1(w->metaObject()->className()), name.trimmed())
        .arg(w->x())
        .arg(w->y())
        .arg(w->width())
        .arg(w->height());
}

// The panel is at least its minimum size and inside the window it covers
// (a dialog of its own: inside the main window), and every visible button,
// field, box and label in it has room inside it.
// A dialog that sets no size of its own stands at its content's size.
enum class Size { any, content };

inline void expectWhole(QWidget* dialog, QWidget* mainWindow, Size size = Size::any)
{
    ASSERT_TRUE(dialog);
    SCOPED_TRACE(describe(dialog).toStdString());
    const QSize least = dialog->minimumSizeHint();
    EXPECT_GE(dialog->width(), least.width());
    EXPECT_GE(dialog->height(), least.height());
    if (size == Size::content)
        EXPECT_EQ(dialog->size(), dialog->sizeHint().expandedTo(dialog->minimumSize()));
    QWidget* window = dialog->isWindow() ? mainWindow : dialog->window();
    const QRect onScreen(dialog->mapToGlobal(QPoint(0, 0)), dialog->size());
    const QRect windowOnScreen(window->mapToGlobal(QPoint(0, 0)), window->size());
    EXPECT_TRUE(windowOnScreen.contains(onScreen))
        << onScreen.x() << "," << onScreen.y() << " " << onScreen.width() << "x" << onScreen.height()
        << " in " << windowOnScreen.width() << "x" << windowOnScreen.height();
    int controls = 0;
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(dialog) || !isControl(w) || w->window() != dialog->window())
            continue;
        ++controls;
        const QRect at(w->mapTo(dialog, QPoint(0, 0)), w->size());
        EXPECT_FALSE(w->size().isEmpty()) << describe(w).toStdString();
        if (!insideScrolledContent(w, dialog))
            EXPECT_TRUE(dialog->rect().contains(at)) << describe(w).toStdString();
    }
    EXPECT_GT(controls, 0);
    // A panel over the window paints its own background: the window does
    // not show through its margin.
    if (!dialog->isWindow() && !dialog->styleSheet().contains(QLatin1String("background:"))) {
        const QImage shot = window->grab().toImage();
        const QPoint margin = dialog->mapTo(window, QPoint(dialog->width() / 2, 4));
        const QColor expected = dialog->palette().color(dialog->backgroundRole());
        EXPECT_EQ(QColor(shot.pixel(margin)).rgb(), expected.rgb()) << "the window shows through";
    }
}

// A click made after the tick, for one that opens a dialog of its own.
inline void clickLater(QWidget* widget)
{
    QTimer::singleShot(0, widget,
                       [widget] { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); });
}

inline QPushButton* buttonNamed(QWidget* in, const QString& text)
{
    for (auto* button : in->findChildren<QPushButton*>())
        if (button->text() == text && button->isVisible())
            return button;
    return nullptr;
}

using Step = std::function<bool()>;

// A swipe on the first entry of the form list in front, made after the tick
// (the question it asks waits in a loop of its own).
inline Step swipeFormEntry()
{
    return [] {
        auto* d = shownDialog<FormListDialog>();
        auto* row = d ? d->findChild<SwipeRow*>() : nullptr;
        if (!row)
            return false;
        QTimer::singleShot(0, row, [row] { row->swipeBy(row->width()); });
        return true;
    };
}

// The real program over a new project, its New project dialog the real one.
class Screens {
public:
    explicit Screens(QSize windowSize)
    {
        real = root.seams();
        // Pictures for a look show the program's own theme, as the user sees it.
        if (qEnvironmentVariableIsSet("HMI_DIALOG_SHOTS"))
            applyDarkTheme(*qApp);
        scriptNewProject(root, dir, &m_formName);
        page().resize(windowSize);
        page().move(0, 0);
        page().show();
        triggerMenu(root, {"File", "New", "Project"});
        newForm("Main");
    }
    MainPage& page() { return root.mainPage(); }
    DesignerStore& store() { return *root.vars().designerStore; }
    void settle() { ::settle(root); }
    void newForm(const QString& name)
    {
        m_formName = name;
        triggerMenu(root, {"File", "New", "Form"});
    }
    int add(WidgetRecordPtr record, double left, double top, double width, double height)
    {
        const int id = addWidget(store(), std::move(record), left, top, width, height);
        settle();
        return id;
    }
    void select(int id)
    {
        auto* list = page().findChild<FormContentList*>();
        const auto& rows = list->rows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].widgetId == id)
                list->tapRow(int(i));
        settle();
    }
    QWidget* valueCell(const QString& key)
    {
        return page().findChild<PropertiesPanel*>()->findChild<QWidget*>(QStringLiteral("value:") + key);
    }
    FormTabBody* body()
    {
        return qobject_cast<FormTabBody*>(root.vars().designer.selectedTab()->content.data());
    }
    FormView* canvas() { return body()->formView(); }
    // A click at a point of a view as the zoomed viewer shows it, through the screen.
    void clickAt(QWidget* inView, QPoint local)
    {
        const QPointF form = inView->mapTo(canvas(), local);
        QWidget* viewport = body()->viewport();
        const QPoint global = viewport->mapToGlobal(body()->viewportPointOf(form)).toPoint();
        // The window itself, since the test screen may be smaller than the window.
        QWindow* window = page().windowHandle();
        QTest::mouseClick(window, Qt::LeftButton, {}, window->mapFromGlobal(global));
    }
    // Zoomed, a point of the opener brought to the middle of the view.
    void zoom(double z, QWidget* about, std::optional<QPoint> local = std::nullopt)
    {
        body()->resetView();
        body()->setZoom(z);
        const QPoint at = about->mapTo(canvas(), local.value_or(about->rect().center()));
        body()->centerOn(body()->proxy()->mapToScene(QPointF(at)));
        settle();
    }

    // Runs `open` (which may wait in a dialog), then the steps on a timer;
    // whatever is still open after the last step is closed.
    void run(const std::function<void()>& open, std::vector<Step> steps)
    {
        SCOPED_TRACE(testing::Message() << "dialog case " << ++cases);
        DialogDriver driver(std::move(steps));
        open();
        for (int i = 0; i < 2000 && !driver.done(); ++i)
            QTest::qWait(5);
        EXPECT_TRUE(driver.finished());
        for (QWidget* w : QApplication::allWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                d->reject();
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
    }
    // A step that waits for a dialog and checks it once it has stood still
    // for three ticks (its layout run, an entrance ended).
    Step checkWhen(std::function<QDialog*()> find, QString what, Size size = Size::any)
    {
        auto ticks = std::make_shared<int>(0);
        auto last = std::make_shared<QRect>();
        return [this, find = std::move(find), what, ticks, last, size] {
            QDialog* dialog = find();
            if (!dialog)
                return false;
            const QRect now(dialog->mapToGlobal(QPoint(0, 0)), dialog->size());
            *ticks = now == *last ? *ticks + 1 : 0;
            *last = now;
            if (*ticks < 3)
                return false;
            examine(dialog, what, size);
            return true;
        };
    }
    // An edit of the open tree not saved yet, and another channels file to
    // choose in Preferences; gives that file's path.
    QString editTreeAndWriteOtherChannelsFile()
    {
        auto& counters = root.vars().channels.counters;
        addConstantChannelNode(counters, *root.vars().session()->channelTreeRoot->children->at(0));
        root.vars().channelTreeStore->add(TreeEditedEvent{});
        settle();
        const QString other = dir.filePath("Other.mdb");
        ChannelCounters elsewhere;
        EXPECT_TRUE(writeChannelsFile(other, *newProjectChannelTree(elsewhere)).isEmpty());
        return other;
    }
    void examine(QWidget* dialog, const QString& what, Size size = Size::any)
    {
        SCOPED_TRACE(what.toStdString());
        if (probe) {
            probe(dialog, what);
        } else {
            expectWhole(dialog, &page(), size);
            saveLook(dialog, what);
        }
        ++checked;
    }
    Step checkTitled(const QString& title, Size size = Size::any)
    {
        return checkWhen([title] { return dialogTitled(title); }, title, size);
    }
    template <class D> Step check(const QString& what, Size size = Size::any)
    {
        return checkWhen([] { return shownDialog<D>(); }, what, size);
    }

    // With HMI_DIALOG_SHOTS naming a folder, each dialog checked is also
    // saved there as the user sees it, for a look.
    void saveLook(QWidget* dialog, const QString& what)
    {
        const QString folder = qEnvironmentVariable("HMI_DIALOG_SHOTS");
        if (folder.isEmpty())
            return;

        const QWidget* shown = dialog->isWindow() ? dialog : dialog->window();
        const QString name = QStringLiteral("%1/%2x%3-%4.png")
                                 .arg(folder)
                                 .arg(page().width())
                                 .arg(page().height())
                                 .arg(QString(what).replace(QRegularExpression("[^A-Za-z0-9]+"), "-"));
        const_cast<QWidget*>(shown)->grab().save(name);
    }

    QTemporaryDir dir;
    RootApp root{std::make_unique<NoLauncher>()};
    CommandSeams real; // as the program has them, before the test's scripts
    // What is done with each dialog once it stands still; without one, it is
    // checked whole.
    std::function<void(QWidget*, const QString& what)> probe;
    int checked = 0;
    int cases = 0;

private:
    QString m_formName;
};

inline const QSize windowSizes[] = {{800, 700}, {1920, 1080}};

// The File menu's dialogs, Preferences and the questions.
inline void openMenuDialogs(Screens& s)
{
    s.root.seams().askNewForm = s.real.askNewForm;
    s.root.seams().askNewProject = s.real.askNewProject;
    s.root.seams().askUnsavedChanges = s.real.askUnsavedChanges;
    const auto menu = [&s](QStringList path) {
        return [&s, path] {
            QAction* action = s.page().menu()->item(path);
            ASSERT_TRUE(action && action->isEnabled()) << path.join('/').toStdString();
            action->trigger();
        };
    };
    const auto click = [](std::function<QWidget*()> find) -> Step {
        return [find] {
            QWidget* w = find();
            if (!w)
                return false;
            clickLater(w);
            return true;
        };
    };
    s.run(menu({"File", "New", "Form"}), {s.checkTitled("Create new form")});
    s.run(menu({"File", "Open", "Form"}), {s.check<FormListDialog>("open form")});
    s.run(menu({"Help", "About"}), {s.checkTitled("About")});
    s.run(menu({"File", "Save project as"}), {s.checkTitled("File exists")});
    {
        s.root.vars().session()->project->mainForm = "Main";
        const int image = s.add(createWidgetRecord(WidgetType::imageWidget), 300, 300, 100, 100);
        // Straight into the record: the panel refuses a path it cannot read.
        s.root.vars().designer.form("Main")->findLayer(image)->child()->properties().set(
            "widgetImage", s.dir.filePath("gone.png"));
        s.run(menu({"File", "Create bundle"}), {s.checkTitled("Bundle report")});
    }
    // Preferences, its form list and its question.
    s.run(menu({"File", "Preferences"}), {s.check<ProjectPropertiesDialog>("preferences")});
    s.run(menu({"File", "Preferences"}), {click([] {
                                              auto* d = shownDialog<ProjectPropertiesDialog>();
                                              return d ? d->findChild<QWidget*>("mainForm") : nullptr;
                                          }),
                                          s.check<FormListDialog>("main form over preferences")});
    {
        auto& counters = s.root.vars().channels.counters;
        const QString other = s.editTreeAndWriteOtherChannelsFile();
        s.run(menu({"File", "Preferences"}),
              {click([] {
                   auto* d = shownDialog<ProjectPropertiesDialog>();
                   return d ? d->findChild<QWidget*>("channels") : nullptr;
               }),
               typeIntoFileDialog(other), click([] {
                   auto* d = shownDialog<ProjectPropertiesDialog>();
                   return d && !shownDialog<QFileDialog>() ? buttonNamed(d, "Close") : nullptr;
               }),
               s.check<QMessageBox>("unsaved channels over preferences"), [] {
                   // Over Preferences, which it dims: a panel of its own above it.
                   auto* box = shownDialog<QMessageBox>();
                   auto* preferences = shownDialog<ProjectPropertiesDialog>();
                   EXPECT_TRUE(box && preferences && !box->isWindow());
                   if (box && preferences) {
                       EXPECT_NE(box->parentWidget(), preferences->parentWidget());
                       EXPECT_TRUE(qobject_cast<DialogOverlay*>(box->parentWidget()));
                   }
                   return true;
               }});
        // Two channels of one name: Save project shows the check.
        for (int i = 0; i < 2; ++i) {
            auto twin =
                addVirtualChannelNode(counters, *s.root.vars().session()->channelTreeRoot->children->at(1));
            twin->channel->name = "Pressure";
            twin->channelName = channelLabel(*twin->channel);
        }
        s.root.vars().channelTreeStore->add(TreeEditedEvent{});
        s.settle();
        s.run(menu({"File", "Save project"}), {s.check<ChannelCheckDialog>("channel check")});
    }
    // The swipe of a form list entry asks first.
    s.run(menu({"File", "Open", "Form"}), {swipeFormEntry(), s.checkTitled("Delete form")});
    // The devices dialog, over the window as Upload bundle shows it (its
    // own scan is not started here: no datagram leaves the test).
    {
        DevicesStore devices;
        DeviceLink link(devices);
        auto* dialog = new DevicesDialog(link, nullptr);
        auto* overlay = new DialogOverlay(&s.page(), dialog);
        s.settle();
        QTest::qWait(20);
        s.examine(dialog, "devices");
        overlay->dismiss();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The channel editor's folder name, from a folder's row menu.
    {
        triggerMenu(s.root, {"Channel Editor"});
        auto* editor = s.page().findChild<ChannelEditorPage*>();
        ASSERT_TRUE(editor);
        auto folder = addFolderNode(s.root.vars().channels.counters,
                                    *s.root.vars().session()->channelTreeRoot, "Pumps");
        s.root.vars().channelTreeStore->add(TreeEditedEvent{});
        s.settle();
        s.run([editor, folder] { editor->runNodeMenuItem(folder, "Rename"); },
              {s.checkTitled("Folder Name")});
        triggerMenu(s.root, {"Form Editor"});
    }
    // Close project asks about the edits; its Cancel keeps the project.
    s.run(menu({"File", "Close project"}), {s.check<QMessageBox>("unsaved changes on close")});
    s.root.seams().askUnsavedChanges = [](const UnsavedParts&) { return UnsavedAnswer::discard; };
    triggerMenu(s.root, {"File", "Close project"});
    ASSERT_FALSE(s.root.vars().session() && s.root.vars().session()->project);
    // New project: desktop rows, then the mobile ones.
    s.run(menu({"File", "New", "Project"}),
          {s.check<NewProjectDialog>("new project, desktop", Size::content), click([] {
               auto* d = shownDialog<NewProjectDialog>();
               return d ? d->findChild<QWidget*>("Mobile") : nullptr;
           }),
           [] { return shownDialog<NewProjectDialog>()->designLabel() == "\"Mobile\""; },
           s.check<NewProjectDialog>("new project, mobile", Size::content)});
    s.run(menu({"File", "Open", "Project"}), {s.check<QFileDialog>("open project")});
    EXPECT_EQ(s.checked, 16);
}

// The dialogs behind the properties panel's cells.
inline void openPanelCellDialogs(Screens& s)
{
    // A tree the check passes, so that the aliased channels are offered.
    auto& counters = s.root.vars().channels.counters;
    auto line = addConnectionNode(counters, *s.root.vars().session()->channelTreeRoot, "PLC");
    auto boiler = addModbusChannelNode(counters, *line);
    boiler->channel->alias = "boiler";
    boiler->channel->period = 1000;
    boiler->channel->type = 3;
    s.root.vars().channelTreeStore->add(TreeEditedEvent{});
    s.newForm("card-cell");
    s.newForm("dlg-popUp");
    s.newForm("Main2");
    const auto kind = [](WidgetType type) { return createWidgetRecord(type); };
    const int label = s.add(kind(WidgetType::labelWidget), 20, 20, 150, 50);
    const int nav = s.add(kind(WidgetType::navButtonWidget), 20, 80, 150, 50);
    const int table = s.add(kind(WidgetType::objectTableWidget), 200, 20, 300, 200);
    const int container = s.add(kind(WidgetType::popUpContainerWidget), 520, 20, 200, 200);
    const int pages = s.add(kind(WidgetType::pageListWidget), 20, 240, 200, 150);
    const int images = s.add(kind(WidgetType::dynamicImageWidget), 240, 240, 100, 100);
    const int texts = s.add(kind(WidgetType::dynamicTextWidget), 360, 240, 150, 50);
    const int radial = s.add(kind(WidgetType::radialIndicatorWidget), 520, 240, 200, 200);
    const int journal = s.add(kind(WidgetType::journalTableWidget), 20, 420, 400, 200);
    const int pointer = s.add(kind(WidgetType::popUpPointerWidget), 440, 460, 100, 50);
    const auto cell = [&s](int id, const char* key) {
        return [&s, id, key] {
            s.select(id);
            QWidget* value = s.valueCell(QLatin1String(key));
            ASSERT_TRUE(value) << key;
            QTest::mouseClick(value, Qt::LeftButton, {}, value->rect().center());
        };
    };
    s.run(cell(label, "widgetFontColor"), {s.check<ColorPickerDialog>("colour")});
    s.run(cell(label, "widgetBindedChannel"), {s.check<ChannelBindingDialog>("binding")});
    s.run(cell(label, "widgetBindedAliasedChannel"), {s.check<AliasedChannelPicker>("aliased")});
    s.run(cell(nav, "widgetRoute"), {s.check<FormListDialog>("route")});
    s.run(cell(table, "widgetCustomCell"), {s.check<FormListDialog>("custom cell")});
    s.run(cell(pointer, "widgetTargetPopUpContainer"), {s.check<PopUpContainerPicker>("pop-up container")});
    s.run(cell(container, "widgetListOfPopUpForms"), {s.check<FormListDialog>("pop-up forms")});
    s.run(cell(pages, "widgetPagesList"),
          {s.check<PagesListEditor>("pages"),
           [] {
               auto* editor = shownDialog<PagesListEditor>();
               auto* add = editor ? editor->findChild<QWidget*>("addEntry") : nullptr;
               if (!add)
                   return false;
               QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center());
               return true;
           },
           [] {
               auto* editor = shownDialog<PagesListEditor>();
               auto* entry = editor ? editor->findChild<QWidget*>("pickEntry:1") : nullptr;
               if (!entry)
                   return false;
               clickLater(entry);
               return true;
           },
           s.check<FormListDialog>("page over the pages list")});
    s.run(cell(images, "widgetDynamicImagesList"), {s.check<DynamicImagesEditor>("images")});
    s.run(cell(texts, "widgetDynamicTextList"), {s.check<TextListEditor>("texts")});
    s.run(cell(radial, "widgetRanges"), {s.check<RangeDialog>("ranges")});
    s.run(cell(journal, "widgetAvailableChannels"), {s.check<AvailableChannelsEditor>("journal channels")});
    EXPECT_EQ(s.checked, 13);
}

// The dialogs a tap on a view opens, at the view, in the zoomed viewer at two zooms.
inline void openViewDialogs(Screens& s)
{
    const int nav = s.add(createWidgetRecord(WidgetType::navScrollWidget), 40, 40, 320, 420);
    const int table = s.add(createWidgetRecord(WidgetType::objectTableWidget), 400, 40, 420, 260);
    const int chart = s.add(std::make_shared<CartesianChartWidget>("line"), 400, 320, 420, 260);
    const int journal = s.add(createWidgetRecord(WidgetType::journalTableWidget), 40, 480, 340, 260);
    for (double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << s.page().width() << "x" << s.page().height() << " zoom " << zoom);
        auto* navView = dynamic_cast<NavScrollView*>(s.canvas()->viewOf(nav));
        auto* tableView = dynamic_cast<ObjectTableView*>(s.canvas()->viewOf(table));
        auto* chartView = dynamic_cast<CartesianChartView*>(s.canvas()->viewOf(chart));
        auto* journalView = dynamic_cast<JournalTableView*>(s.canvas()->viewOf(journal));
        ASSERT_TRUE(navView && tableView && chartView && journalView);
        NavScrollCard* card = navView->cards().at(1);
        const QRect text = card->textRect().toRect();
        const auto tapCard = [&s, card, zoom](QPoint at) {
            return [&s, card, zoom, at] {
                s.zoom(zoom, card, at);
                s.clickAt(card, at);
            };
        };
        const QString at = QStringLiteral(" zoom %1").arg(zoom);
        s.run(tapCard(text.center()), {s.checkWhen([] { return dialogTitled("Input description text:"); },
                                                   "card text" + at, Size::content)});
        s.run(tapCard(QPoint(text.center().x(), text.top() / 2)),
              {s.checkWhen([] { return dialogTitled("Forms:"); }, "card route" + at, Size::content)});
        s.run(
            [&s, navView, zoom] {
                SwipeRow* row = navView->rows().at(1);
                s.zoom(zoom, row);
                row->swipeBy(row->width());
            },
            {s.checkWhen([] { return dialogTitled("Confirm delete?"); }, "card delete" + at)});
        s.run(
            [&s, tableView, zoom] {
                QWidget* grid = tableView->grid()->viewport();
                const QPoint cell = tableView->grid()->cellRect(0, 0).center().toPoint();
                s.zoom(zoom, grid, cell);
                s.clickAt(grid, cell);
            },
            {s.checkWhen([] { return dialogTitled(CellClickSettingsDialog::title); }, "cell" + at,
                         Size::content)});
        for (auto [view, button, title] :
             {std::tuple<QWidget*, QPushButton*, const char*>{chartView, chartView->buttonRow()->button("Y"),
                                                              "Select date"},
              {journalView, journalView->buttonRow()->button("h"), "Select time"}})
            s.run(
                [&s, button, zoom] {
                    s.zoom(zoom, button);
                    s.clickAt(button, button->rect().center());
                },
                {s.checkWhen([title] { return dialogTitled(QLatin1String(title)); }, title + at)});
    }
    EXPECT_EQ(s.checked, 12);
}
