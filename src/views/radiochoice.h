#pragma once

#include <QRadioButton>

// One button of a radio group, painted in the group's colours: the circle,
// and the label on its left or right. A pick is only reported; the group
// decides what is checked.
class RadioChoice : public QRadioButton {
    Q_OBJECT
public:
    struct Look {
        bool labelLeft = false;
        QColor selectedColor, textColor;
        QFont font;
        bool operator==(const Look&) const = default;
    };

    RadioChoice(const QString& text, QWidget* parent = nullptr);
    void setLook(const Look& look);
    QSize sizeHint() const override;
    // Where the circle is drawn.
    QRectF circleRect() const;

    static constexpr double circleSize = 18.0;
    static constexpr int spacing = 8;

signals:
    void picked();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void nextCheckState() override;

private:
    QRectF contentRect() const;
    Look m_look;
};
