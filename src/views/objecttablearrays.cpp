/*
 * Builds and repairs the per-cell arrays of an object table, stored in a property map as a list of
 * column lists with one entry per row. Alias arrays hold texts; target arrays hold integers or
 * nulls. fitCellArray replaces entries of the wrong type and resizes the array in place, so any
 * other holder of the same shared list sees the change. setCellEntry grows the array through
 * fitCellArray before it writes, while cellEntry only reads and never creates anything.
 */
#include "objecttablearrays.h"

#include "viewvalues.h"

#include <cmath>

namespace ObjectTableArrays {
namespace {
PropertyValue newEntry(bool aliases)
{
    return aliases ? PropertyValue(QString()) : PropertyValue(Null{});
}

// A cell's entry read from a file: aliases are texts, targets integers or null.
bool fits(const PropertyValue& v, bool aliases)
{
    return aliases ? v.is<QString>() : (v.isNull() || v.is<qint64>());
}
} // namespace

int count(const PropertyMap& map, const QString& key)
{
    // Example: 3.9 gives 3, -2 gives 0, and anything above maxCount gives maxCount.
    const double v = ViewValues::numberOr(map, key, 0.0);
    return int(std::clamp(std::trunc(v), 0.0, double(maxCount)));
}

QStringList makeStickyRowTitles(const QString& prefix, int columns)
{
    QStringList titles;
    titles.reserve(columns);
    for (int c = 1; c <= columns; ++c)
        titles << prefix + QStringLiteral("  ") + QString::number(c);
    return titles;
}

QStringList makeStickyColumnTitles(const QString& prefix, int rows)
{
    QStringList titles;
    titles.reserve(rows);
    for (int r = 1; r <= rows; ++r)
        titles << prefix + QLatin1Char(' ') + QString::number(r);
    return titles;
}

QString placeholderText(int column, int row)
{
    return QLatin1Char('R') + QString::number(row) + QStringLiteral(" : C") + QString::number(column);
}

SharedList makeObjectTableCellArray(int columns, int rows, bool aliases)
{
    auto array = std::make_shared<PropertyList>();
    array->reserve(columns);
    for (int c = 0; c < columns; ++c)
        array->emplace_back(aliases ? std::make_shared<PropertyList>(size_t(rows), newEntry(true))
                                    : std::make_shared<PropertyList>(size_t(rows)));
    return array;
}

SharedList fitCellArray(PropertyMap& map, const QString& key, int columns, int rows, bool aliases,
                        bool shrink)
{
    PropertyValue* value = map.find(key);
    SharedList array;
    if (value)
        if (auto* list = value->get<SharedList>(); list && *list)
            array = *list;
    if (!array) {
        array = std::make_shared<PropertyList>();
        map.set(key, array);
    }
    // An empty array, whether new or stored empty, is filled whole; assigning into the existing
    // object keeps the pointer already in the map.
    if (array->empty()) {
        *array = std::move(*makeObjectTableCellArray(columns, rows, aliases));
        return array;
    }
    // With shrink false an array only grows: 5 columns fitted to 3 stay 5.
    array->resize(shrink ? size_t(columns) : std::max(size_t(columns), array->size()));
    for (PropertyValue& column : *array) {
        auto* inner = column.get<SharedList>();
        // A column that is not a list, or is a null list, becomes an empty list and is then padded
        // to rows entries below.
        if (!inner || !*inner) {
            column = std::make_shared<PropertyList>();
            inner = column.get<SharedList>();
        }
        PropertyList& cells = **inner;
        // Entries of the wrong type become the new entry: a text in a target array becomes null,
        // and an integer in an alias array becomes an empty text.
        for (PropertyValue& cell : cells)
            if (!fits(cell, aliases))
                cell = newEntry(aliases);
        cells.resize(shrink ? size_t(rows) : std::max(size_t(rows), cells.size()), newEntry(aliases));
    }
    return array;
}

const PropertyValue* cellEntry(const PropertyMap& map, const QString& key, int column, int row)
{
    const PropertyValue* value = map.find(key);
    const SharedList* array = value ? value->get<SharedList>() : nullptr;
    // Missing array, missing column list and out-of-range indices all give null rather than
    // creating anything.
    if (!array || !*array || column < 0 || size_t(column) >= (*array)->size())
        return nullptr;
    const SharedList* cells = (**array)[size_t(column)].get<SharedList>();
    if (!cells || !*cells || row < 0 || size_t(row) >= (*cells)->size())
        return nullptr;
    return &(**cells)[size_t(row)];
}

void setCellEntry(PropertyMap& map, const QString& key, int column, int row, const PropertyValue& value,
                  int columns, int rows)
{
    if (column < 0 || row < 0)
        return;
    // The kind follows the value: only a text is written as an alias, so writing a non-text value
    // also turns any texts in that array into nulls.
    const bool aliases = value.is<QString>();
    // The array grows to hold the target cell but never shrinks: column 7 in a 5-column table
    // makes 8 columns.
    SharedList array =
        fitCellArray(map, key, std::max(columns, column + 1), std::max(rows, row + 1), aliases, false);
    (*(*array)[size_t(column)].get<SharedList>())->at(size_t(row)) = value;
}

} // namespace ObjectTableArrays
