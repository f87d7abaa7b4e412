#pragma once

#include "widgetrecord.h"

#include <QList>
#include <QStringList>

class CartesianChartWidget : public StatefulWidgetRecord {
public:
    // "line", "step" or "column"; any other text makes a column diagram.
    explicit CartesianChartWidget(const QString& chartType, std::optional<int> id = {},
                                  RecordDefaults defaults = RecordDefaults::filled);
};

class JournalTableWidget : public StatefulWidgetRecord {
public:
    explicit JournalTableWidget(std::optional<int> id = {}, RecordDefaults defaults = RecordDefaults::filled);
};

// The titles and placeholders are filled by the view and never stored.
class ObjectTableWidget : public StatefulWidgetRecord {
public:
    explicit ObjectTableWidget(std::optional<int> id = {}, RecordDefaults defaults = RecordDefaults::filled);

    QStringList& columnTitles() { return m_columnTitles; }
    QStringList& rowTitles() { return m_rowTitles; }
    QList<QStringList>& cellPlaceholders() { return m_cellPlaceholders; }

private:
    QStringList m_columnTitles;
    QStringList m_rowTitles;
    QList<QStringList> m_cellPlaceholders;
};
