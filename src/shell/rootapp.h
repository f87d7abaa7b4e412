#pragma once

#include "clientglobalvars.h"
#include "mainpage.h"
#include "projectcommands.h"
#include "weblinks.h"

#include <QObject>

#include <memory>

class DeviceLink;

// The root of the interface: the program-wide values with their stores, the
// main page, and the wiring between them.
class RootApp : public QObject {
    Q_OBJECT
public:
    explicit RootApp(std::unique_ptr<UrlLauncher> launcher = std::make_unique<DesktopUrlLauncher>(),
                     QObject* parent = nullptr);
    ~RootApp() override;

    ClientGlobalVars& vars() { return m_vars; }
    MainPage& mainPage() { return *m_mainPage; }
    ProjectCommands& commands() { return *m_commands; }
    // The dialogs the commands open; tests replace single entries.
    CommandSeams& seams() { return m_commands->seams(); }

private:
    MenuActions menuActions();
    CommandSeams realSeams();
    void onDesignerState(const DesignerState& state);
    void syncTabs();
    void selectTabByUser(int index);
    void closeTab(int index);
    void rebuildMenu();
    void openLink(const QString& address);

    ClientGlobalVars m_vars;
    std::unique_ptr<UrlLauncher> m_launcher;
    WebLinkSettings m_links;
    std::unique_ptr<MainPage> m_mainPage;
    std::unique_ptr<ProjectCommands> m_commands;
    std::unique_ptr<DeviceLink> m_deviceLink;
    bool m_menuProjectOpen = false;
    // While the tab view is laid out from the tab list, its moves are not the user's.
    bool m_syncingTabs = false;
};
