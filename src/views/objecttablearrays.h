#pragma once

#include "model/chartwidgets.h"
#include "model/propertyvalue.h"

#include <QList>
#include <QStringList>

// The titles, placeholders and per-cell arrays of an object table. Arrays
// are indexed [column][row].
namespace ObjectTableArrays {

// Counts read from the map stay within what a screen can show.
constexpr int maxCount = ObjectTableWidget::maxCount;
int count(const PropertyMap& map, const QString& key);

// prefix + two blanks + 1-based column number.
QStringList makeStickyRowTitles(const QString& prefix, int columns);
// prefix + one blank + 1-based row number.
QStringList makeStickyColumnTitles(const QString& prefix, int rows);
// The placeholder of content cell (column, row): "R" + row + " : C" +
// column, 0-based. Made when asked: a cell never draws it and it is never
// saved, so a large table does not start with a string per cell.
QString placeholderText(int column, int row);
// columns lists of rows entries: empty texts for aliases, nulls for targets.
SharedList makeObjectTableCellArray(int columns, int rows, bool aliases);

// Makes the array under key hold columns lists of rows entries, in place:
// entries still in range stay, new cells get the new entry, a non-list
// (hand-edited file) becomes a list. With shrink false a longer array keeps
// its extra entries. Gives the list now in the map.
SharedList fitCellArray(PropertyMap& map, const QString& key, int columns, int rows, bool aliases,
                        bool shrink = true);

// Entry [column][row] of the array under key; nothing past its end.
const PropertyValue* cellEntry(const PropertyMap& map, const QString& key, int column, int row);
// Sets entry [column][row], padding the array first when it is short.
void setCellEntry(PropertyMap& map, const QString& key, int column, int row, const PropertyValue& value,
                  int columns, int rows);

} // namespace ObjectTableArrays
