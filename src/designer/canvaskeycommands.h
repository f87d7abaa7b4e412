#pragma once

#include "designerstore.h"

#include <QList>

#include <functional>

class QShortcut;
class QWidget;

// The seven keys of the design canvas.
enum class CanvasCommand { copy, paste, remove, up, down, left, right };

// What one key does: one console line and at most one designer event.
void runCanvasCommand(CanvasCommand command, DesignerStore& store, DesignerContext& context);

// Binds Ctrl+C, Ctrl+V, Delete and the arrows on the form-editor page. They
// are live only while a form canvas itself has the keyboard focus, so typing
// in a field, a dialog or the channel tree keeps its keys; a true `blocked`
// (an in-window dialog is open) mutes them too.
QList<QShortcut*> installCanvasKeyCommands(QWidget* page, DesignerStore& store, DesignerContext& context,
                                           std::function<bool()> blocked = {});
