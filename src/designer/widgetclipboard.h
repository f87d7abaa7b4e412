#pragma once

#include "designerenums.h"

#include "model/formrecord.h"

#include <vector>

using WidgetClipboard = std::vector<WidgetLayerPtr>;

// The layers of the form whose ids map to true, in list order.
WidgetClipboard copySelectedLayers(const FormRecord& form, const SelectionMap& selection);

// Appends a copy of every clipboard layer, with ids counting up from the
// form's next id, in clipboard order. Gives the new layers.
std::vector<WidgetLayerPtr> pasteLayers(FormRecord& form, const WidgetClipboard& clipboard);

// Drops the false entries, removes the layers whose ids map to true (never
// the watermark), then clears the flags left; the keys stay so that a copy
// can still be pasted. Gives how many layers went.
int deleteSelectedLayers(FormRecord& form, SelectionMap& selection);
