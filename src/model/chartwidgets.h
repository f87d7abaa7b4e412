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

    // The most columns and rows a table holds: 200 columns of 20 pixels fill
    // a 4K screen. The two cell arrays then hold 40 000 cells, about 1 MB of
    // project file, where 2000 made 112 MB and a 13 s save.
    static constexpr int maxCount = 200;
    // Holds a numeric "widgetColumnsCount" or "widgetRowsCount" of the map to
    // 0 ... maxCount (a whole number when it is held), as a file is read.
    static void holdCounts(PropertyMap& properties);

    QStringList& columnTitles() { return m_columnTitles; }
    QStringList& rowTitles() { return m_rowTitles; }
    QList<QStringList>& cellPlaceholders() { return m_cellPlaceholders; }
    // A table made here, not read from a file, has its cell arrays made by
    // its first view; a table read keeps them as read.
    bool cellArraysDue() const { return m_cellArraysDue; }
    void cellArraysMade() { m_cellArraysDue = false; }

private:
    bool m_cellArraysDue = false;
    QStringList m_columnTitles;
    QStringList m_rowTitles;
    QList<QStringList> m_cellPlaceholders;
};
