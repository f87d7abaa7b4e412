#pragma once

#include "designerenums.h"
#include "formtab.h"

#include "model/formrecord.h"
#include "project/projectsession.h"

#include <functional>
#include <optional>
#include <vector>

// The program-wide values the designer works on. The shell's program-wide
// values own one; tests make a fresh one.
struct DesignerContext {
    // Null while no project is open.
    std::shared_ptr<ProjectSession> projectSession;
    WindowOfEditor currentEditor = WindowOfEditor::none;
    std::shared_ptr<FormTabList> openFormTabs = std::make_shared<FormTabList>();
    // The tab controller's selected index; none, or an index into the tabs.
    std::optional<int> selectedTabIndex;
    SharedSelection selectedWidgets = std::make_shared<SelectionMap>();
    // The copied layers themselves: a paste copies them as they are then.
    std::vector<WidgetLayerPtr> widgetClipboard;
    // Where the channel picker's tree stood vertically when last used; every
    // new picker opens there.
    int channelPickerScrollOffset = 0;

    // Seams the shell fills; empty while the designer runs headless.
    // Makes the canvas that becomes a new tab's content.
    std::function<QWidget*(const FormRecordPtr&)> makeFormTabContent;
    // Moves the tab view to the tab the designer selected.
    std::function<void(std::optional<int>)> showSelectedTab;

    ProjectRecord* project() const;
    FormRecordPtr form(const QString& name) const;
    // The form under currentFormName, or null.
    FormRecordPtr currentForm() const;
    // The tab under selectedTabIndex, or null.
    FormTabPtr selectedTab() const;

    // Selects a tab (none when out of range) and makes its form the current
    // form; no tab means no current form.
    void selectTab(std::optional<int> index);
    // Follows a tab the user dragged to another place in the tab view: the
    // list keeps the order the view shows, and the tab in front stays in front.
    void moveTab(int from, int to);
    // Removes the tabs that match. The tab in front stays in front; when it
    // went, the tab now in its place comes to the front.
    void closeTabs(const std::function<bool(const FormTab&)>& closes);
    // Every layer of every form unselected and every entry of selectedWidgets
    // false; the keys stay, so that a copy can still be pasted elsewhere.
    void clearSelectionFlags();
};
