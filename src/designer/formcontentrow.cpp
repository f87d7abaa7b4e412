#include "formcontentrow.h"

std::vector<FormContentRow> buildFormContentRows(const std::vector<FormElement>& layers)
{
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

bool reorderFormLayer(std::vector<FormElement>& widgets, int oldIndex, int newIndex)
{
    const int size = int(widgets.size());
    if (oldIndex <= 0 || newIndex <= 0 || oldIndex >= size || newIndex > size)
        return false;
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
