/*
 * Builds the main menu bar from a set of action callbacks and rebuilds it whenever the project's
 * open state changes. build clears the bar and recreates every menu and item. wire enables each
 * item from its When rule, the open state and whether its callback is set. item walks the bar by
 * visible text to find an action.
 */
#include "mainmenubar.h"

#include "uikit/icons.h"

MainMenuBar::MainMenuBar(MenuActions actions, QWidget* parent)
    : QMenuBar(parent), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("mainMenuBar"));
    setAccessibleName(QStringLiteral("Main menu"));
    setFixedHeight(32);
    // The bar starts in the no-project state.
    build(false);
}

QAction* MainMenuBar::addItem(QMenu* menu, const QString& text, When when,
                              const std::function<void()>& action, char16_t glyph)
{
    QAction* a = menu->addAction(text);
    // The item's text also serves as its object name, so names repeat across menus, as with
    // "Project" under both New and Open.
    a->setObjectName(text);
    if (glyph)
        a->setIcon(glyphIcon(glyph));
    wire(a, when, action);
    return a;
}

void MainMenuBar::wire(QAction* item, When when, const std::function<void()>& action)
{
    // A disabled item is shown but cannot be chosen.
    const bool enabled = (when == When::always || (when == When::with) == m_projectOpen) && action;
    item->setEnabled(enabled);
    // Only enabled items are connected. The callback is captured by value, so it outlives the
    // reference passed in.
    if (enabled)
        connect(item, &QAction::triggered, this, [action] { action(); });
}

void MainMenuBar::build(bool projectOpen)
{
    m_projectOpen = projectOpen;
    // onBuild runs before clear(), while the previous items still exist.
    if (m_actions.onBuild)
        m_actions.onBuild();
    // Clearing first means each build starts from an empty bar instead of adding to the previous
    // menus.
    clear();
    auto submenu = [](QMenu* parent, const QString& title, char16_t glyph) {
        QMenu* m = parent->addMenu(glyphIcon(glyph), title);
        m->setObjectName(title);
        // The submenu's own entry in its parent menu gets the same object name as the submenu.
        m->menuAction()->setObjectName(title);
        return m;
    };
    const auto& a = m_actions;
    // A menu bar shows either an icon or the text of a top-level item; the
    // text is what people look for.
    QMenu* file = addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("File"));
    QMenu* newMenu = submenu(file, QStringLiteral("New"), IconGlyph::createNew);
    addItem(newMenu, QStringLiteral("Project"), When::without, a.newProject, IconGlyph::dashboard);
    addItem(newMenu, QStringLiteral("Form"), When::with, a.newForm, IconGlyph::description);
    QMenu* open = submenu(file, QStringLiteral("Open"), IconGlyph::folderOpen);
    addItem(open, QStringLiteral("Project"), When::without, a.openProject, IconGlyph::dashboard);
    addItem(open, QStringLiteral("Form"), When::with, a.openForm, IconGlyph::description);
    addItem(file, QStringLiteral("Save project"), When::with, a.saveProject);
    addItem(file, QStringLiteral("Save UI"), When::with, a.saveUi);
    addItem(file, QStringLiteral("Save project as"), When::with, a.saveProjectAs);
    addItem(file, QStringLiteral("Preferences"), When::with, a.openPreferences);
    addItem(file, QStringLiteral("Create bundle"), When::with, a.createBundle);
    addItem(file, QStringLiteral("Upload bundle"), When::always, a.uploadBundle);
    addItem(file, QStringLiteral("Close project"), When::with, a.closeProject);

    // Top-level actions have no menu and sit directly on the bar, between File and Links.
    auto topItem = [&](const QString& text, When when, const std::function<void()>& action) {
        QAction* item = addAction(text);
        item->setObjectName(text);
        wire(item, when, action);
    };
    topItem(QStringLiteral("Form Editor"), When::with, a.showFormEditor);
    topItem(QStringLiteral("Channel Editor"), When::with, a.showChannelEditor);

    QMenu* links = addMenu(QStringLiteral("Links"));
    links->setObjectName(QStringLiteral("Links"));
    addItem(links, QStringLiteral("Tavrenix Homepage"), When::always, a.openHomepage);
    addItem(links, QStringLiteral("Tavrenix Cloud"), When::always, a.openCloud);
    QMenu* help = addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("Help"));
    addItem(help, QStringLiteral("Documents"), When::always, a.openDocuments);
    addItem(help, QStringLiteral("Downloads"), When::always, a.openDownloads);
    addItem(help, QStringLiteral("Tutorials"), When::always, a.openTutorials);
    addItem(help, QStringLiteral("About"), When::always, a.showAbout);
}

QAction* MainMenuBar::item(const QStringList& path) const
{
    // Each step matches by visible text and takes the first hit at that level; a step with no
    // match returns nullptr. For {"File", "New", "Form"}, the search enters File's menu, then
    // New's, and returns the Form action.
    QList<QAction*> level = actions();
    QAction* found = nullptr;
    for (const QString& text : path) {
        found = nullptr;
        for (QAction* a : level) {
            if (a->text() == text) {
                found = a;
                break;
            }
        }
        if (!found)
            return nullptr;
        // An item without a submenu leaves an empty level, so any further step finds nothing.
        level = found->menu() ? found->menu()->actions() : QList<QAction*>();
    }
    // An empty path returns nullptr, because found is never set.
    return found;
}
