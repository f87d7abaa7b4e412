#pragma once

#include <QColor>
#include <QDialog>

#include <optional>

class ColorPickerWheel;
class QGraphicsOpacityEffect;
class QLabel;
class QSlider;
class QVariantAnimation;

// How far above its place the dialog stands at entrance progress t (0..1):
// it backs off a little, then overshoots a little before it settles.
double colorPickerEntranceOffset(double t);

// The colour wheel dialog of the colour swatches.
class ColorPickerDialog : public QDialog {
    Q_OBJECT
public:
    // entranceMs 0 shows the dialog in place at once.
    explicit ColorPickerDialog(const QColor& start, QWidget* parent = nullptr, int entranceMs = 300);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    // The confirmed colour; none after a cancel.
    std::optional<QColor> picked() const { return m_picked; }

    // Runs the dialog; the confirmed colour, or none.
    static std::optional<QColor> pick(const QColor& start, QWidget* parent);

    void confirm();
    void cancel();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeSliders();
    void applyWheel(int hue, int saturation);
    void refresh();
    void enter(QGraphicsOpacityEffect* fade);

    QColor m_color;
    std::optional<QColor> m_picked;
    ColorPickerWheel* m_wheel = nullptr;
    QSlider* m_value = nullptr;
    QSlider* m_alpha = nullptr;
    QLabel* m_preview = nullptr;
    QLabel* m_code = nullptr;
    QWidget* m_content = nullptr;
    QVariantAnimation* m_entrance = nullptr;
    int m_entranceMs;
};
