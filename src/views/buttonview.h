#pragma once

#include "pressgate.h"
#include "widgetview.h"

// A button: an up and a down picture with a text, pressed and released on
// the canvas. The pressed state lives in the view only; nothing is sent.
class ButtonView : public WidgetView {
    Q_OBJECT
public:
    ButtonView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent = nullptr);

    bool isPressed() const { return m_pressed; }
    QString shownText() const { return m_shownText; }
    // The box less 5 pixels on every side: where a press counts.
    QRect pressArea() const { return PressGate::pressArea(rect()); }
    // The picture file of the side shown; empty when that side is "default".
    QString shownImageFile() const;

    static constexpr QRgb groundColor = 0xFF607D8B;

protected:
    void refresh() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    virtual QColor ground() const;
    // The picture of a side left at "default".
    virtual void drawDefaultSide(QPainter& painter, bool down);

private:
    struct Look {
        QString upFile, downFile;
        int fit = 0;
        QFont font;
        QColor color;
        QColor ground;
        bool operator==(const Look&) const = default;
    };
    Look look() const;
    void showSide(bool pressed);

    bool m_pressed = false;
    PressGate m_gate;
    QString m_shownText;
    Look m_look;
};
