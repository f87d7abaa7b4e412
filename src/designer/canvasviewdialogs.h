#pragma once

#include "views/viewdialogs.h"

#include <memory>

class DesignerStore;

// The real dialogs behind the views on the canvas: the project's form list in
// its route mode, the file dialog, the description entry and the delete
// question.
std::shared_ptr<ViewDialogs> makeCanvasViewDialogs(DesignerStore& store);
