#pragma once

#include <QMenuBar>

#include <functional>

// What the menu items do; the shell fills these in.
struct MenuActions {
    std::function<void()> newProject, newForm, openProject, openForm, saveProject, saveUi, saveProjectAs,
        openPreferences, createBundle, uploadBundle, closeProject, showFormEditor, showChannelEditor,
        openHomepage, openCloud, openDocuments, openDownloads, openTutorials, showAbout;
    // Run at every build of the menu (a fresh device table for the next upload).
    std::function<void()> onBuild;
};

// The menu bar; which items can be chosen follows whether a project is open.
class MainMenuBar : public QMenuBar {
    Q_OBJECT
public:
    MainMenuBar(MenuActions actions, QWidget* parent = nullptr);

    void build(bool projectOpen);
    // An item by its path of texts, e.g. {"File", "New", "Project"}.
    QAction* item(const QStringList& path) const;

private:
    enum class When { always, with, without };
    QAction* addItem(QMenu* menu, const QString& text, When when, const std::function<void()>& action,
                     char16_t glyph = 0);
    void wire(QAction* item, When when, const std::function<void()>& action);

    MenuActions m_actions;
    bool m_projectOpen = false;
};
