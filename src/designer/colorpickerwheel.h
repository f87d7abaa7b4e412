#pragma once

#include <QWidget>

// A hue and saturation wheel: hue by angle (counter-clockwise from the right),
// saturation by distance from the centre. The wheel keeps its full brightness,
// so that its hues show even for black; the value colours only the mark.
class ColorPickerWheel : public QWidget {
    Q_OBJECT
public:
    explicit ColorPickerWheel(QWidget* parent = nullptr);

    int hue() const { return m_hue; }
    int saturation() const { return m_saturation; }
    void setHueSaturation(int hue, int saturation);
    void setValue(int value);

    // Hue and saturation at a point of the widget; none outside the wheel's
    // bounding square.
    std::pair<int, int> hueSaturationAt(const QPointF& pos) const;

    QSize sizeHint() const override { return {220, 220}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return w; }

signals:
    void picked(int hue, int saturation);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointF centre() const;
    double radius() const;
    void pickAt(const QPointF& pos);

    int m_hue = 0;
    int m_saturation = 0;
    int m_value = 255;
};
