/*
 * Pure helpers behind the form content list: they build rows from a form's elements, find the span
 * where two row lists differ, move a layer and sum up which layers are selected. None of them
 * touch widgets; FormContentList passes their results to its view and to the store.
 */
#include "formcontentrow.h"

std::vector<FormContentRow> buildFormContentRows(const std::vector<FormElement>& layers)
{
    // Element 0 is skipped, and elements without a layer or child give no row, so a row's key, its
    // element index, can be larger than its row index.
    std::vector<FormContentRow> rows{{QStringLiteral("Form"), 0, 0}};
    for (int i = 1; i < int(layers.size()); ++i) {
        const auto layer = layers[size_t(i)].layer();
        if (!layer || !layer->child())
            continue;
        rows.push_back({layer->child()->property(QStringLiteral("widgetName")).text(),
                        layer->child()->id().value_or(layer->id()), i});
    }
    return rows;
}

FormContentChange changedFormContentRows(const std::vector<FormContentRow>& old,
                                         const std::vector<FormContentRow>& now)
{
    // The key is the row's place, which shifts; a row looks the same when its
    // id and name do.
    const auto same = [](const FormContentRow& a, const FormContentRow& b) {
        return a.widgetId == b.widgetId && a.name == b.name;
    };
    const int oldSize = int(old.size());
    const int newSize = int(now.size());
    int first = 0;
    while (first < oldSize && first < newSize && same(old[size_t(first)], now[size_t(first)]))
        ++first;
    // kept is limited to what is left after first, so the suffix never overlaps the prefix: old
    // A,B and new A,B,B give {2, 2, 3}, which inserts the second B.
    int kept = 0;
    while (kept < oldSize - first && kept < newSize - first &&
           same(old[size_t(oldSize - 1 - kept)], now[size_t(newSize - 1 - kept)]))
        ++kept;
    return {first, oldSize - kept, newSize - kept};
}

bool reorderFormLayer(std::vector<FormElement>& widgets, int oldIndex, int newIndex)
{
    const int size = int(widgets.size());
    if (oldIndex <= 0 || newIndex <= 0 || oldIndex >= size || newIndex > size)
        return false;
    // Moving 1 to 4 among five elements puts it at 3 after the erase, just above the old element
    // 4. Old 2 to new 3 is no move.
    if (oldIndex < newIndex)
        --newIndex;
    if (newIndex == oldIndex)
        return false;
    FormElement moved = widgets[size_t(oldIndex)];
    widgets.erase(widgets.begin() + oldIndex);
    widgets.insert(widgets.begin() + newIndex, std::move(moved));
    return true;
}

FormSelection formSelection(const FormRecord* form)
{
    FormSelection out;
    // The form's entry 0 -> false is set even for a null form.
    out.map[0] = false;
    if (!form)
        return out;
    for (const auto& layer : form->layers()) {
        out.map[layer->id()] = layer->selected();
        if (layer->selected())
            ++out.selectedCount;
    }
    return out;
}
