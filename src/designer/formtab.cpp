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

int FormTabList::removeTitle(const QString& title)
{
    return int(std::erase_if(m_tabs, [&](const FormTabPtr& tab) { return tab && tab->title == title; }));
}
