/*
 * Keeps name–form pairs in a vector searched from the front, so each lookup, insert and remove
 * scans entries, and iteration follows insertion order.
 */
#include "formmap.h"

#include <algorithm>

FormRecordPtr FormMap::find(const QString& name) const
{
    const auto it =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.first == name; });
    // An unknown name gives a null pointer, which contains() tests for.
    return it == m_entries.end() ? nullptr : it->second;
}

void FormMap::insert(const QString& name, FormRecordPtr form)
{
    for (auto& entry : m_entries)
        if (entry.first == name) {
            entry.second = std::move(form);
            return;
        }
    m_entries.emplace_back(name, std::move(form));
}

bool FormMap::remove(const QString& name)
{
    const auto it =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.first == name; });
    if (it == m_entries.end())
        return false;
    // Erasing shifts the later entries down and keeps their relative order.
    m_entries.erase(it);
    return true;
}

QStringList FormMap::names() const
{
    QStringList out;
    for (const auto& entry : m_entries)
        out.append(entry.first);
    return out;
}
