#pragma once

#include <QCheckBox>

// An on/off switch: a rounded track with a round knob, at the right when on.
// A check box underneath, so keys, toggled() and assistive tools treat it as
// one. Blue while pressed, hovered or focused, grey otherwise.
class ToggleSwitch : public QCheckBox {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The colour of the current look.
    QColor accent() const;
    // Where the knob is drawn, in the switch's coordinates.
    QRectF knobRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QRectF trackRect() const;
};
