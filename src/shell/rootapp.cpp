/*
 * Wires the shell together: it builds the main page with its panels and editors, the project
 * commands and the device link, and hands them callbacks that open the Qt dialogs. realSeams
 * gathers those dialogs into the CommandSeams that ProjectCommands asks through, and menuActions
 * maps menu entries to commands, running the file commands through runGuarded. Store subscriptions
 * keep the page in step: the title store sets the page title, and designer states reach
 * onDesignerState. That method resyncs the form tabs and rebuilds the menu when a project opens or
 * closes. syncTabs makes the QTabWidget mirror the designer's openFormTabs list.
 */
#include "rootapp.h"

#include "aboutdialog.h"
#include "messagebar.h"
#include "newprojectdialog.h"
#include "pageswitcher.h"
#include "projectpropertiesdialog.h"
#include "reportdialog.h"

#include "channeleditor/channelcheckdialog.h"
#include "channeleditor/channeleditorpage.h"
#include "channeleditor/channeltoolbar.h"
#include "designer/canvaskeycommands.h"
#include "designer/formcontentlist.h"
#include "designer/formtabbody.h"
#include "designer/formtoolbar.h"
#include "designer/formview.h"
#include "designer/propertiespanel.h"
#include "designer/propertyeditorqtseams.h"
#include "designer/widgetpalette.h"
#include "devicelink/devicelink.h"
#include "model/consolelog.h"
#include "uikit/activationkeeper.h"
#include "uikit/dialogoverlay.h"
#include "uikit/icons.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace {

// What a file dialog may give: a file that is there, a name to save as, or
// either (a file to be read if it is there, or made by a later save).
enum class FilePick { existing, save, existingOrNew };

// Uses the non-native dialog and returns the first selected file, or nullopt when it is cancelled
// or nothing is selected.
std::optional<QString> pickFile(QWidget* parent, const QStringList& extensions, FilePick pick)
{
    const bool save = pick == FilePick::save;
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // existingOrNew keeps open mode but allows any file, so the name of a file that is not there
    // yet is accepted.
    dialog.setFileMode(pick == FilePick::existing ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The commands refuse an existing file themselves: a second question
    // here could only be overruled.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, save);
    // A new name typed without its extension gets it.
    if (pick == FilePick::existingOrNew)
        dialog.setDefaultSuffix(extensions.value(0));
    QStringList patterns;
    for (const QString& e : extensions)
        patterns << QStringLiteral("*.") + e;
    // For example, {"jpg", "png"} becomes the filter "*.jpg *.png".
    dialog.setNameFilter(patterns.join(QLatin1Char(' ')));
    dialog.setWindowTitle(save ? QStringLiteral("Save file") : QStringLiteral("Open file"));
    dialog.setAccessibleName(dialog.windowTitle());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

void showFileExistsDialog(QWidget* parent, const QString& path)
{
    QMessageBox box(parent);
    box.setWindowTitle(QStringLiteral("File exists"));
    box.setAccessibleName(box.windowTitle());
    box.setIconPixmap(iconPixmap(IconGlyph::warning, 40, Qt::white));
    box.setText(QStringLiteral("File ") + path + QStringLiteral("\nalready exists!"));
    auto* ok = box.addButton(QStringLiteral("Ok"), QMessageBox::AcceptRole);
    ok->setAccessibleName(ok->text());
    DialogOverlay::execDialog(box, parent, DialogOverlay::Outside::dismisses);
}

UnsavedAnswer askUnsavedChanges(QWidget* parent, const UnsavedParts& unsaved)
{
    QStringList parts;
    if (unsaved.settings)
        parts << QStringLiteral("settings");
    if (unsaved.forms)
        parts << QStringLiteral("forms");
    if (unsaved.channels)
        parts << QStringLiteral("channels");
    // Joins the parts into one phrase: settings and channels give "settings and channels", all
    // three give "settings, forms and channels", and none gives "files".
    const QString last = parts.isEmpty() ? QStringLiteral("files") : parts.takeLast();
    const QString what =
        parts.isEmpty() ? last : parts.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    QMessageBox box(parent);
    box.setWindowTitle(QStringLiteral("Unsaved changes"));
    box.setAccessibleName(box.windowTitle());
    box.setIconPixmap(iconPixmap(IconGlyph::warning, 40, Qt::white));
    box.setText(QStringLiteral("The project's %1 have changes that are not saved yet.").arg(what));
    auto* save = box.addButton(QStringLiteral("Save"), QMessageBox::AcceptRole);
    auto* discard = box.addButton(QStringLiteral("Discard"), QMessageBox::DestructiveRole);
    auto* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    for (auto* b : {save, discard, cancel})
        b->setAccessibleName(b->text());
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    // Framed over whatever dialog asked, which is dimmed beneath it; a tap
    // outside is a Cancel.
    DialogOverlay::execDialog(box, parent, DialogOverlay::Outside::dismisses);
    // Any other ending, including Esc or a tap outside, counts as Cancel.
    if (box.clickedButton() == save)
        return UnsavedAnswer::save;
    if (box.clickedButton() == discard)
        return UnsavedAnswer::discard;
    return UnsavedAnswer::cancel;
}

} // namespace

RootApp::RootApp(std::unique_ptr<UrlLauncher> launcher, QObject* parent)
    : QObject(parent), m_launcher(std::move(launcher))
{
    auto& designer = m_vars.designer;
    auto& store = *m_vars.designerStore;
    // The page comes first: realSeams reads m_mainPage and its message bar. The menu callbacks
    // only reach m_commands when they run, so building them before m_commands exists is fine.
    m_mainPage = std::make_unique<MainPage>(
        menuActions(), [this] { openLink(m_links.secondSite + "/"); },
        [this] { openLink(m_links.cloudService); });
    MainPage& page = *m_mainPage;
    m_commands = std::make_unique<ProjectCommands>(m_vars, *page.messageBar(), realSeams());

    LinkSeams linkSeams;
    linkSeams.log = [](const QString& line) { consoleLog(line); };
    linkSeams.showMessage = [&page](const QString& text) { page.messageBar()->showMessage(text); };
    m_deviceLink = std::make_unique<DeviceLink>(*m_vars.devicesStore, linkSeams);

    CanvasSeams canvasSeams;
    canvasSeams.showMessage = [&page](const QString& text) { page.messageBar()->showMessage(text); };
    canvasSeams.assetsDir = QCoreApplication::applicationDirPath() + QStringLiteral("/assets");
    // canvasSeams is captured by value, so each form tab made later gets its own copy after the
    // constructor's local is gone.
    designer.makeFormTabContent = [this, canvasSeams](const FormRecordPtr& form) -> QWidget* {
        return new FormTabBody(new FormView(form, *m_vars.designerStore, m_vars.designer, canvasSeams));
    };
    // The index is ignored; syncTabs reads the selection from the designer itself.
    designer.showSelectedTab = [this](std::optional<int>) { syncTabs(); };

    page.setPalettePanel(new WidgetPalette(store, designer));
    page.setFormContentPanel(new FormContentList(store));
    const ChannelPickerHost pickerHost{m_vars.channelTreeStore.get(), &m_vars.channels, page.messageBar()};
    page.setPropertiesPanel(new PropertiesPanel(
        store, *page.messageBar(), makeQtPropertyEditorSeams(store, pickerHost, canvasSeams.assetsDir)));
    page.setFormToolbar(new FormToolbar(store, [this] { m_commands->saveProject(); }));
    auto* channelEditor =
        new ChannelEditorPage(*m_vars.channelTreeStore, m_vars.channels, *page.messageBar());
    // A cancelled pick gives an empty string.
    channelEditor->setSoundPicker([&page]() -> QString {
        return pickFile(&page, {QStringLiteral("mp3"), QStringLiteral("wav")}, FilePick::existing)
            .value_or(QString());
    });
    page.setChannelEditor(channelEditor);
    ChannelToolbar::Seams toolbarSeams;
    // With no open session, the toolbar gets an empty path.
    toolbarSeams.channelsFilePath = [this] {
        auto* session = m_vars.session();
        return session ? session->channelsFilePath : QString();
    };
    toolbarSeams.showCheckDialog = [&page](const ChannelCheckReport& report) {
        showChannelCheckDialog(&page, report);
    };
    page.setChannelToolbar(
        new ChannelToolbar(*m_vars.channelTreeStore, m_vars.channels, *page.messageBar(), toolbarSeams));
    // The devices dialog is an in-window overlay, which does not block shortcuts.
    installCanvasKeyCommands(page.body()->widget(0), store, designer,
                             [this] { return m_deviceLink && m_deviceLink->devicesDialog(); });

    QTabWidget* tabs = page.formTabs();
    connect(tabs, &QTabWidget::tabBarClicked, this, &RootApp::selectTabByUser);
    // Keys and the accessible action select a tab without a click; the tab
    // view's own changes run with its signals blocked.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // An index that already matches the designer's selection is not selected again.
        if (m_vars.designer.selectedTabIndex != std::optional<int>(index))
            selectTabByUser(index);
    });
    connect(tabs, &QTabWidget::tabCloseRequested, this, &RootApp::closeTab);
    // A dragged tab: the list follows the view, so that an index of the one
    // is an index of the other. (The view's current index follows afterwards.)
    connect(tabs->tabBar(), &QTabBar::tabMoved, this, [this](int from, int to) {
        // m_syncingTabs is set while syncTabs moves tabs, so those moves are not fed back into the
        // list.
        if (!m_syncingTabs)
            m_vars.designer.moveTab(from, to);
    });

    m_vars.projectTitleStore->subscribe(&page, [&page](const auto& state) { page.setTitle(state->text); });
    store.subscribe(&page, [this](const auto& state) { onDesignerState(*state); });
    // Closing the main window asks the commands whether the open project may be dropped.
    page.setCloseGuard([this] { return m_commands->mayDropProject(); });
    // A click on a floating panel leaves the keys with an open modal dialog.
    new ActivationKeeper(&ActivationKeeper::activeModalDialog, this);
    // Also sets m_menuProjectOpen, which onDesignerState compares against.
    rebuildMenu();
}

// The body runs before any member is destroyed, so the page and its views go before the stores
// they subscribe to.
RootApp::~RootApp()
{
    // The views subscribe to the stores; they go first.
    m_mainPage.reset();
}

// The lambdas read m_commands when triggered, not when built, because menuActions runs before
// m_commands is created.
MenuActions RootApp::menuActions()
{
    MenuActions a;
    // The file commands run guarded, named by what they act on: no exception
    // out of them reaches the event loop.
    auto guarded = [this](const QString& verb, void (ProjectCommands::*command)(),
                          bool onOpenProject = true) {
        return [this, verb, command, onOpenProject] {
            // Example: the verb "save" on a project named Home gives "save Home"; newProject
            // passes false and uses the verb alone.
            const QString what = onOpenProject ? verb + u' ' + m_commands->projectName() : verb;
            m_commands->runGuarded(what, [this, command] { (m_commands.get()->*command)(); });
        };
    };
    a.newProject = guarded(QStringLiteral("create a new project"), &ProjectCommands::newProject, false);
    a.newForm = [this] { m_commands->newForm(); };
    a.openProject = [this] { m_commands->openProject(); };
    a.openForm = [this] { m_commands->openForm(); };
    a.saveProject = guarded(QStringLiteral("save"), &ProjectCommands::saveProject);
    a.saveUi = guarded(QStringLiteral("save"), &ProjectCommands::saveUi);
    a.saveProjectAs = guarded(QStringLiteral("save a copy of"), &ProjectCommands::saveProjectAs);
    a.openPreferences = [this] { m_commands->openPreferences(); };
    a.createBundle = guarded(QStringLiteral("create the bundle of"), &ProjectCommands::createBundle);
    a.uploadBundle = [this] { m_deviceLink->startBundleUpload(m_mainPage.get()); };
    a.closeProject = [this] { m_commands->closeProject(); };
    a.showFormEditor = [this] { m_commands->showFormEditor(); };
    a.showChannelEditor = [this] { m_commands->showChannelEditor(); };
    a.openHomepage = [this] { openLink(m_links.mainSite); };
    a.openCloud = [this] { openLink(m_links.cloudService); };
    a.openDocuments = [this] { openLink(m_links.secondSite + "/cloud-documetation"); };
    a.openDownloads = [this] { openLink(m_links.secondSite + "/cloud-scada-installer"); };
    a.openTutorials = [this] { openLink(m_links.mainSite + "/tutorials"); };
    a.showAbout = [this] {
        AboutDialog dialog(m_mainPage.get());
        dialog.exec();
    };
    // Renews discovery only when the device link exists.
    a.onBuild = [this] {
        if (m_deviceLink)
            m_deviceLink->renewDiscovery();
    };
    return a;
}

CommandSeams RootApp::realSeams()
{
    QWidget* parent = m_mainPage.get();
    MessageSink* messages = m_mainPage->messageBar();
    CommandSeams s;
    // Returns whatever ratio the dialog holds after it closes.
    s.askNewProject = [parent, messages]() -> std::optional<ProjectRatio> {
        NewProjectDialog dialog(*messages, parent);
        // A tap outside closes it without a result.
        DialogOverlay::execDialog(dialog, parent, DialogOverlay::Outside::dismisses);
        return dialog.ratio();
    };
    s.pickOpenFile = [parent](const QString& ext) { return pickFile(parent, {ext}, FilePick::existing); };
    s.pickSaveFile = [parent](const QString& ext) { return pickFile(parent, {ext}, FilePick::save); };
    s.askNewForm = [parent]() -> std::optional<NewFormChoice> {
        NewFormDialog dialog(parent);
        dialog.exec();
        return dialog.choice();
    };
    s.askOpenForm = [parent](FormListHost host) -> std::optional<QString> {
        FormListDialog dialog(FormListMode::allForms, false, {}, std::move(host), parent);
        return FormListDialog::pickedName(dialog.run());
    };
    s.askUnsavedChanges = [parent](const UnsavedParts& unsaved) {
        return askUnsavedChanges(parent, unsaved);
    };
    s.confirmDeleteForm = [parent](const QString& name, const QStringList& forms) {
        return askDeleteForm(parent, name, forms);
    };
    s.showFileExists = [parent](const QString& path) { showFileExistsDialog(parent, path); };
    s.showChannelCheck = [parent](const ChannelCheckReport& report) {
        showChannelCheckDialog(parent, report);
    };
    s.showReport = [parent](const QString& title, const QString& heading, const QStringList& lines) {
        ReportDialog dialog(title, heading, lines, parent);
        dialog.exec();
    };
    // Does nothing without an open session and project.
    s.openPreferences = [this, parent, messages] {
        auto* session = m_vars.session();
        if (!session || !session->project)
            return;
        PreferencesSeams seams;
        seams.pickFile = [parent](const QStringList& extensions) {
            return pickFile(parent, extensions, FilePick::existing);
        };
        // The channels file may be one the next save is to make.
        seams.pickChannelsFile = [parent](const QStringList& extensions) {
            return pickFile(parent, extensions, FilePick::existingOrNew);
        };
        seams.pickMainForm = [this, parent]() -> std::optional<QString> {
            FormListDialog dialog(FormListMode::route, false, {}, m_commands->formListHost(), parent);
            return FormListDialog::pickedName(dialog.run());
        };
        seams.assetsDir = QCoreApplication::applicationDirPath() + QStringLiteral("/assets");
        seams.showMessage = [messages](const QString& text) { messages->showMessage(text); };
        seams.counters = &m_vars.channels.counters;
        // The tree read from the chosen file matches that file.
        seams.treeReplaced = [this] { m_commands->channelTreeReplaced(); };
        // Edits of the open tree not saved yet are asked about before it is replaced.
        seams.mayDropChannelTree = [this] { return m_commands->mayDropChannelTree(); };
        // The dialog edits this project: it stays alive while the dialog
        // shows, and a project closed or replaced meanwhile closes the dialog.
        const std::shared_ptr<ProjectSession> shown = m_vars.designer.projectSession;
        ProjectPropertiesDialog dialog(*shown, std::move(seams), parent);
        // On any title change, the dialog is rejected when the designer's session is no longer the
        // one shown. That drops any staged channels file.
        m_vars.projectTitleStore->subscribe(&dialog, [this, &dialog, shown](const auto&) {
            if (m_vars.designer.projectSession != shown && dialog.isVisible())
                dialog.reject();
        });
        // A tap outside or Esc dismisses it; only its Close applies the channels file.
        DialogOverlay::execDialog(dialog, parent, DialogOverlay::Outside::dismisses);
    };
    // The timer uses the page as context, so the callback does not run once the page is destroyed.
    s.later = [parent](int ms, std::function<void()> run) { QTimer::singleShot(ms, parent, std::move(run)); };
    // The connection is made before switchTo, so a finished signal emitted during the switch is
    // still caught. The shared pointer lets the slot disconnect itself, so done runs once, on the
    // first finish.
    s.switchPage = [this](int index, std::function<void()> done) {
        PageSwitcher* body = m_mainPage->body();
        if (done) {
            auto connection = std::make_shared<QMetaObject::Connection>();
            *connection = connect(body, &PageSwitcher::finished, this, [connection, done](int) {
                QObject::disconnect(*connection);
                done();
            });
        }
        body->switchTo(index);
    };
    s.rebuildMenu = [this] { rebuildMenu(); };
    return s;
}

void RootApp::openLink(const QString& address)
{
    openWebLink(*m_launcher, address);
}

void RootApp::rebuildMenu()
{
    // Remembers the open state that the menu was built for.
    m_menuProjectOpen = m_vars.designer.projectSession != nullptr;
    m_mainPage->menu()->build(m_menuProjectOpen);
    m_mainPage->setProjectOpen(m_menuProjectOpen);
}

void RootApp::onDesignerState(const DesignerState& state)
{
    // SelectedTabCangedState is matched by that name as it stands.
    if (std::holds_alternative<EditorSwitchedState>(state) ||
        std::holds_alternative<SelectedTabCangedState>(state))
        m_mainPage->setFormEditorCurrent(m_vars.designer.currentEditor == WindowOfEditor::form);
    if (std::holds_alternative<TabsChangedState>(state) ||
        std::holds_alternative<SelectedTabCangedState>(state))
        syncTabs();
    // The menu is rebuilt only when the open state has flipped since the last build.
    if ((m_vars.designer.projectSession != nullptr) != m_menuProjectOpen)
        rebuildMenu();
}

void RootApp::syncTabs()
{
    QTabWidget* tabs = m_mainPage->formTabs();
    // The blocker silences the tab widget's own signals but not its tab bar's, so tabMoved is
    // guarded by m_syncingTabs instead.
    const QSignalBlocker blocker(tabs);
    const QScopedValueRollback syncing(m_syncingTabs, true);
    const auto& list = *m_vars.designer.openFormTabs;
    // Pages that left the list go; the tab list is the truth.
    for (int i = tabs->count() - 1; i >= 0; --i) {
        QWidget* page = tabs->widget(i);
        const bool kept = std::any_of(list.tabs().begin(), list.tabs().end(),
                                      [page](const FormTabPtr& t) { return t && t->content == page; });
        if (!kept) {
            tabs->removeTab(i);
            page->deleteLater();
        }
    }
    for (int i = 0; i < list.size(); ++i) {
        const auto& tab = list.tabs()[size_t(i)];
        // A tab without content gets a label of its title as a placeholder page.
        if (!tab->content)
            tab->content = new QLabel(tab->title);
        const int at = tabs->indexOf(tab->content);
        // Each tab is inserted or moved to its list position, and its index is written back, so
        // view and list indexes agree.
        if (at < 0)
            tabs->insertTab(i, tab->content, tab->title);
        else if (at != i)
            tabs->tabBar()->moveTab(at, i);
        tabs->setTabText(i, tab->title);
        tab->index = i;
    }
    const auto selected = m_vars.designer.selectedTabIndex;
    // No selection sets index -1, meaning no current tab.
    tabs->setCurrentIndex(selected ? *selected : -1);
}

void RootApp::selectTabByUser(int index)
{
    // A click outside any tab gives -1, which is ignored.
    if (index < 0)
        return;
    m_vars.designer.selectTab(index);
    m_vars.designerStore->add(SelectedTabChangedEvent{});
}

void RootApp::closeTab(int index)
{
    // Only this tab goes, not every tab of the same title; the current form
    // follows the tab left in front.
    QWidget* page = m_mainPage->formTabs()->widget(index);
    // Tabs are matched by page pointer rather than title, so only the clicked tab closes.
    m_vars.designer.closeTabs([page](const FormTab& tab) { return tab.content == page; });
    m_vars.designerStore->add(SelectedTabChangedEvent{});
}
