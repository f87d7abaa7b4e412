/*
 * Lookups and tab bookkeeping over the shared designer state. project, form and currentForm
 * resolve through projectSession, and each yields null when a link in that chain is missing.
 * selectTab, moveTab and closeTabs keep selectedTabIndex, currentFormName and the shell's tab view
 * in step.
 */
#include "designercontext.h"

ProjectRecord* DesignerContext::project() const
{
    return projectSession && projectSession->project ? projectSession->project.get() : nullptr;
}

FormRecordPtr DesignerContext::form(const QString& name) const
{
    auto* record = project();
    if (!record)
        return nullptr;
    return record->forms.find(name);
}

FormRecordPtr DesignerContext::currentForm() const
{
    return projectSession ? form(projectSession->currentFormName) : nullptr;
}

FormTabPtr DesignerContext::selectedTab() const
{
    return openFormTabs ? openFormTabs->at(selectedTabIndex) : nullptr;
}

void DesignerContext::selectTab(std::optional<int> index)
{
    // The index is kept only when the tab list gives a tab for it; otherwise nothing is selected.
    selectedTabIndex = openFormTabs && openFormTabs->at(index) ? index : std::nullopt;
    if (projectSession) {
        auto tab = selectedTab();
        projectSession->currentFormName = tab ? tab->title : QString();
    }
    if (showSelectedTab)
        showSelectedTab(selectedTabIndex);
}

void DesignerContext::moveTab(int from, int to)
{
    // The front tab is remembered by pointer, because a move shifts indexes. For example, tabs A,
    // B, C with B at 1, after moving 0 to 2, become B, C, A, and B's index becomes 0.
    const FormTabPtr front = selectedTab();
    if (!openFormTabs || !openFormTabs->move(from, to))
        return;
    selectedTabIndex = openFormTabs->indexOf(front);
}

void DesignerContext::closeTabs(const std::function<bool(const FormTab&)>& closes)
{
    const FormTabPtr front = selectedTab();
    const int frontIndex = selectedTabIndex.value_or(0);
    std::vector<FormTabPtr> kept;
    for (const auto& tab : openFormTabs->tabs())
        if (tab && !closes(*tab))
            kept.push_back(tab);
    // The list is rebuilt in its original order from the surviving tabs.
    openFormTabs->clear();
    for (const auto& tab : kept)
        openFormTabs->append(tab);
    std::optional<int> next;
    // Example: tabs A, B, C with C at 2. Closing C keeps A and B, so next is min(2, 1) = 1, which
    // is B. Closing every tab leaves next as none.
    if (auto stays = std::find(kept.begin(), kept.end(), front); front && stays != kept.end())
        next = int(stays - kept.begin());
    else if (!kept.empty())
        next = std::min(frontIndex, int(kept.size()) - 1);
    selectTab(next);
}

void DesignerContext::clearSelectionFlags()
{
    if (selectedWidgets) {
        // Only the values are reset; the keys remain.
        for (auto& entry : *selectedWidgets)
            entry.second = false;
    }
    auto* record = project();
    if (!record)
        return;
    for (const auto& [name, form] : record->forms) {
        if (!form)
            continue;
        for (const auto& layer : form->layers())
            layer->setSelected(false);
    }
}
