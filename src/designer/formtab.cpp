/*
 * Makes tabs for form names and keeps the ordered list of open tabs, which can be looked up by
 * position, by pointer or by title.
 */
#include "formtab.h"

#include <algorithm>

FormTabPtr initFormTab(const QString& formName)
{
    auto tab = std::make_shared<FormTab>();
    tab->title = formName;
    return tab;
}

FormTabPtr FormTabList::at(std::optional<int> index) const
{
    // An empty optional, a negative index or one past the end all give null instead of failing.
    if (!index || *index < 0 || *index >= size())
        return nullptr;
    return m_tabs[size_t(*index)];
}

std::optional<int> FormTabList::indexOfTitle(const QString& title) const
{
    for (int i = 0; i < size(); ++i) {
        if (m_tabs[size_t(i)] && m_tabs[size_t(i)]->title == title)
            return i;
    }
    return std::nullopt;
}

bool FormTabList::move(int from, int to)
{
    if (from < 0 || to < 0 || from >= size() || to >= size())
        return false;
    const auto first = m_tabs.begin();
    // Rotating keeps the tabs in between in their order; for example, moving 1 to 3 in A B C D
    // gives A C D B.
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    // Only tabs the view has already taken are renumbered; tabs still at -1 keep it.
    for (int i = 0; i < size(); ++i)
        if (m_tabs[size_t(i)] && m_tabs[size_t(i)]->index >= 0)
            m_tabs[size_t(i)]->index = i;
    return true;
}

std::optional<int> FormTabList::indexOf(const FormTabPtr& tab) const
{
    const auto at = std::find(m_tabs.begin(), m_tabs.end(), tab);
    // A null tab gives none, even when the list holds a null.
    return tab && at != m_tabs.end() ? std::optional<int>(int(at - m_tabs.begin())) : std::nullopt;
}

int FormTabList::removeTitle(const QString& title)
{
    return int(std::erase_if(m_tabs, [&](const FormTabPtr& tab) { return tab && tab->title == title; }));
}
