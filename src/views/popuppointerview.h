#pragma once

#include "buttonview.h"

// A pop-up pointer behaves like a button; a side left at "default" shows a
// yellow dashed outline, and the view carries the tip read when it was built.
class PopUpPointerView : public ButtonView {
    Q_OBJECT
public:
    PopUpPointerView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent = nullptr);

    static constexpr QRgb dashColor = 0xFFFFEB3B;
    static constexpr QRgb faintGround = 0x80607D8B;

protected:
    QColor ground() const override;
    void drawDefaultSide(QPainter& painter, bool down) override;
};
