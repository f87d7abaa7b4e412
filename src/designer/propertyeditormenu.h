#pragma once

#include "propertyeditorsend.h"

// One item of a pop-up picker's menu and the edits that choosing it sends.
struct PopupPickerItem {
    QString label;
    PropertyEdits edits;
};

// The items of the pop-up picker of a key, in menu order; empty for a key
// that has no such picker.
std::vector<PopupPickerItem> popupPickerItems(const QString& key);
