#pragma once

#include <QString>

// Where one property edit goes, named when its editor, view or dialog opened:
// in the named form, widget id > 0 is that widget, 0 the form itself, and
// < 0 toggles the selected flag of widget -id.
struct WidgetAddress {
    QString formName;
    int widgetId = 0;
    bool operator==(const WidgetAddress&) const = default;
};
