#pragma once

#include <QRect>

class QMouseEvent;

// Where a pressable view takes the pointer on the canvas: its box less a rim
// of 5 pixels on every side. A press in the rim, any other button, and every
// move or release of a press the view did not take are left unaccepted, so
// that they pass on to what holds the view (on the design canvas, the frame
// that selects, drags and resizes the widget).
class PressGate {
public:
    static constexpr int rim = 5;
    static QRect pressArea(const QRect& box) { return box.adjusted(rim, rim, -rim, -rim); }

    // True when the view takes this press (a left press inside the area).
    bool press(QMouseEvent* event, const QRect& box);
    // True while a press the view took is held.
    bool move(QMouseEvent* event);
    // True when this release ends a press the view took.
    bool release(QMouseEvent* event);
    bool isHeld() const { return m_held; }

private:
    bool m_held = false;
};
