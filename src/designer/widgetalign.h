#pragma once

#include "designerenums.h"

#include "model/formrecord.h"

// Aligns the form's selected layers (their own flags) to the first of them in
// list order, whose values are read once before any change. Writes the
// records' "widgetLeft" or "widgetTop" (untruncated) and the layers' places.
// Gives how many layers were aligned.
int alignSelectedLayers(FormRecord& form, WidgetsAlign align);
