#pragma once

#include <vector>

// Every widget record class, and the factory that the palette and the reader use.

#include "buttonwidgets.h"
#include "chartwidgets.h"
#include "choicewidgets.h"
#include "containerwidgets.h"
#include "imagewidgets.h"
#include "indicatorwidgets.h"
#include "textwidgets.h"
#include "watermarkwidget.h"

// Every kind a user can place, the chart once for each chart type.
struct PlaceableKind {
    WidgetType kind;
    const char* chartType; // "" but for charts
};
const std::vector<PlaceableKind>& placeableKinds();

// A new record of the kind with its defaults (or with an empty map, for a
// reader that fills it); chartType serves charts only. Null for customWidget
// and watermarkWidget (a watermark needs its form name).
WidgetRecordPtr createWidgetRecord(WidgetType kind, std::optional<int> id = {},
                                   const QString& chartType = QStringLiteral("line"),
                                   RecordDefaults defaults = RecordDefaults::filled);
