#pragma once

#include <QWidget>

// A horizontal slider with two thumbs over a real-valued range, with ticks
// and number labels at a fixed interval. The thumbs never cross: a drag moves
// only the thumb that was pressed and stops at the other one. While a thumb
// is dragged a tooltip over it shows its value. With the keyboard, the arrows
// move the focused thumb and Tab passes from the first thumb to the second.
class RangeSlider : public QWidget {
    Q_OBJECT
public:
    explicit RangeSlider(QWidget* parent = nullptr);

    // A range with min >= max, or with a non-finite end, is refused.
    bool setRange(double min, double max);
    // Clamped into the range and put in order.
    void setValues(double start, double end);
    void setTickInterval(double interval);

    double minimum() const { return m_min; }
    double maximum() const { return m_max; }
    double start() const { return m_values[0]; }
    double end() const { return m_values[1]; }
    // 0 or 1: the thumb the keys move.
    int focusedThumb() const { return m_focused; }
    // The dragged thumb's tooltip text; empty when no drag is on.
    QString dragTip() const { return m_dragTip; }

    // Moves one thumb as the user does (clamped, never past the other thumb)
    // and tells of it.
    void moveThumb(int thumb, double value);

    // Where a value stands on the track, and back.
    double xOf(double value) const;
    double valueAt(double x) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Each change made by the user, with the thumbs' unrounded values.
    void valuesChanged(double start, double end);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QRectF trackRect() const;
    QPointF thumbCentre(int thumb) const;
    int thumbNear(double x) const;
    void showDragTip();
    void paintTicks(class QPainter& painter);
    void updateAccessibleText();

    double m_min = 0.0;
    double m_max = 100.0;
    double m_values[2] = {0.0, 100.0};
    double m_tickInterval = 50.0;
    int m_focused = 0;
    int m_dragged = -1;
    QString m_dragTip;
};

// A number as a label shows it: whole numbers without a fraction.
QString rangeNumberText(double value);
