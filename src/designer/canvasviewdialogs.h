#pragma once

#include "views/viewdialogs.h"

#include <QString>

#include <functional>
#include <memory>

class DesignerStore;

// The real dialogs behind the views on the canvas: the project's form list in
// its route mode, the file dialog, the description entry and the delete
// question. A picked file that is no image of the kinds asked for is refused
// with a message.
std::shared_ptr<ViewDialogs> makeCanvasViewDialogs(DesignerStore& store,
                                                   std::function<void(const QString&)> showMessage);
