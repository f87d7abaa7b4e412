#pragma once

class QWidget;

// The window a dialog opened from `widget` belongs to. A widget shown inside
// a graphics scene (the zoomable canvas) has the scene's view's window: a
// dialog parented inside the scene would be drawn into it as one more item,
// at the scene's scale and at the size its layout first gave it.
QWidget* dialogParent(QWidget* widget);
