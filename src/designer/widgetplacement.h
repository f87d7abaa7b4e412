#pragma once

#include "model/formrecord.h"

#include <vector>

// 1 + the largest layer id of the form (the watermark left out); 1 when it
// has no widget.
int nextWidgetId(const FormRecord& form);

// Numbers a new palette record for the form, names it after its id, places
// it at left 100 + 5 x id, top 50 + 5 x id and appends its layer. A stateful
// record on a "-cell" or "-map" form gets a fixed position.
WidgetLayerPtr placeNewWidget(FormRecord& form, const WidgetRecordPtr& record, bool stateful);

// The paste copy of a layer with a new id: a record of the same kind holding
// a deep copy of the source's properties, its name's first "Widget" made
// "copy_Widget", its layer 10 right of and 10 below the source. Null for a
// source that cannot be copied.
WidgetLayerPtr pasteCopy(const WidgetLayer& source, int id);
