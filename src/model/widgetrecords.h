#pragma once

// Every widget record class, and the factory that the palette and the reader use.

#include "buttonwidgets.h"
#include "chartwidgets.h"
#include "choicewidgets.h"
#include "containerwidgets.h"
#include "imagewidgets.h"
#include "indicatorwidgets.h"
#include "textwidgets.h"
#include "watermarkwidget.h"

// A new record of the kind with its defaults; chartType serves charts only.
// Null for customWidget and watermarkWidget (a watermark needs its form name).
WidgetRecordPtr createWidgetRecord(WidgetType kind, std::optional<int> id = {},
                                   const QString& chartType = QStringLiteral("line"));
