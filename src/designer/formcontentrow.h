#pragma once

#include "designerenums.h"

#include "model/formrecord.h"

#include <vector>

// One row of the form content list: row 0 is the form's own (id 0).
struct FormContentRow {
    QString name;
    int widgetId = 0;
    int key = 0; // the row's index
    friend bool operator==(const FormContentRow&, const FormContentRow&) = default;
};

// The form row, then one row per layer from element 1 on.
std::vector<FormContentRow> buildFormContentRows(const std::vector<FormElement>& layers);

// Where two row lists differ: the old rows [first, oldEnd) give way to the
// new rows [first, newEnd); rows showing the same id and name at either end
// stay as they are.
struct FormContentChange {
    int first = 0;
    int oldEnd = 0;
    int newEnd = 0;
    bool isEmpty() const { return first == oldEnd && first == newEnd; }
};
FormContentChange changedFormContentRows(const std::vector<FormContentRow>& old,
                                         const std::vector<FormContentRow>& now);

// Moves a layer within a widget list; the new index counts the places before
// the row is taken out. Element 0 never moves and nothing goes above it.
bool reorderFormLayer(std::vector<FormElement>& widgets, int oldIndex, int newIndex);

// Each layer's id to its selected flag, with 0 -> false for the form, and how
// many layers are selected.
struct FormSelection {
    SelectionMap map;
    int selectedCount = 0;
};
FormSelection formSelection(const FormRecord* form);
