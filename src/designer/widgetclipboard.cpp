/*
 * Copies, pastes and deletes a form's widget layers, driven by a map from ids to selected flags.
 * Copy keeps the layer pointers themselves; paste turns each into a new layer through pasteCopy
 * under fresh ids; delete removes layers and then clears the flags.
 */
#include "widgetclipboard.h"

#include "widgetplacement.h"

#include <algorithm>

namespace {

bool isSelected(const SelectionMap& selection, int id)
{
    // An id absent from the map counts as not selected.
    auto it = selection.find(id);
    return it != selection.end() && it->second;
}

} // namespace

WidgetClipboard copySelectedLayers(const FormRecord& form, const SelectionMap& selection)
{
    WidgetClipboard copied;
    for (const auto& layer : form.layers()) {
        if (isSelected(selection, layer->id()))
            copied.push_back(layer);
    }
    return copied;
}

std::vector<WidgetLayerPtr> pasteLayers(FormRecord& form, const WidgetClipboard& clipboard)
{
    std::vector<WidgetLayerPtr> pasted;
    int id = nextWidgetId(form);
    for (const auto& source : clipboard) {
        if (!source)
            continue;
        if (auto copy = pasteCopy(*source, id)) {
            pasted.push_back(copy);
            // The id advances only on a successful copy, so skipped sources leave no gap in the
            // new ids.
            ++id;
        }
    }
    // The watermark is ensured before the pasted layers are appended, so they come after it.
    form.addWatermarkIfEmpty();
    for (const auto& layer : pasted)
        form.widgets().emplace_back(layer);
    return pasted;
}

int deleteSelectedLayers(FormRecord& form, SelectionMap& selection)
{
    std::erase_if(selection, [](const auto& entry) { return !entry.second; });
    auto& widgets = form.widgets();
    // Element 0 stands for the form and is never removed.
    auto first = widgets.empty() ? widgets.end() : widgets.begin() + 1;
    // stable_partition keeps the remaining elements in order and moves the removed layers to the
    // end; elements that are not layers always stay.
    auto kept = std::stable_partition(first, widgets.end(), [&](const FormElement& element) {
        auto layer = element.layer();
        return !layer || !selection.contains(layer->id());
    });
    const int removed = int(widgets.end() - kept);
    widgets.erase(kept, widgets.end());
    // Nothing acted on stays selected, so a later Delete cannot reach a widget
    // that takes one of these ids again.
    for (auto& entry : selection)
        entry.second = false;
    return removed;
}
