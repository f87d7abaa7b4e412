#pragma once

#include <QAbstractButton>

#include <functional>

// One entry of the widget palette: a white rounded box with a grey icon and
// its text; a click anywhere on it runs its action.
class PaletteEntry : public QAbstractButton {
    Q_OBJECT
public:
    PaletteEntry(const QString& text, char16_t glyph, std::function<void()> action,
                 QWidget* parent = nullptr);

    char16_t glyph() const { return m_glyph; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr QRgb iconColor = 0xFF9E9E9E;
    static constexpr int maxWidth = 150;
    static constexpr int minHeight = 35;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    char16_t m_glyph;
    std::function<void()> m_action;
};
