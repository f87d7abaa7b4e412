#pragma once

#include "model/formrecord.h"

#include <QStringList>

#include <utility>
#include <vector>

// The project's forms by name, in insertion order (the order they were made
// or stored in).
class FormMap {
public:
    using Entry = std::pair<QString, FormRecordPtr>;

    FormRecordPtr find(const QString& name) const;
    bool contains(const QString& name) const { return find(name) != nullptr; }
    // A new name goes to the end; a known name keeps its place.
    void insert(const QString& name, FormRecordPtr form);
    bool remove(const QString& name);
    QStringList names() const;
    qsizetype size() const { return qsizetype(m_entries.size()); }
    bool empty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }

    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
};
