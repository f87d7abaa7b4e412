#pragma once

#include <map>
#include <memory>

// Which editor the body shows.
enum class WindowOfEditor { none, form, channel };

// The align buttons of the form toolbar.
enum class WidgetsAlign { toLeft, toCenterVerticaly, toRight, toTop, toCenterHorizontaly, toBottom };

// The clipboard keys of the canvas.
enum class KeybShortcat { ctrlC, ctrlV, del };

// Widget id to selected flag. Shared, because the designer keeps the very map
// object that some senders hand over.
using SelectionMap = std::map<int, bool>;
using SharedSelection = std::shared_ptr<SelectionMap>;
