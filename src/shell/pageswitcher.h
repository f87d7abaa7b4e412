#pragma once

#include <QStackedWidget>

class QPropertyAnimation;

// The body's two pages; only switchTo() changes the page, with a 300 ms slide.
class PageSwitcher : public QStackedWidget {
    Q_OBJECT
public:
    explicit PageSwitcher(QWidget* parent = nullptr);

    static constexpr int durationMs = 300;
    void setDuration(int ms) { m_duration = ms; }
    // Animates to the page; `finished` is emitted when it stands there.
    void switchTo(int index);
    bool isAnimating() const;
    // The page coming to the front, ahead of the switch: from now on only it
    // asks for room, as the panels beside the body are already set for it.
    void expect(int index);
    // Only the page in front (or expected there) asks for room: a leaving
    // page's needs would squeeze the side panels or widen the window.
    QSize minimumSizeHint() const override;

signals:
    void finished(int index);

private:
    int m_duration = durationMs;
    QPropertyAnimation* m_animation = nullptr;
    int m_asking = -1;
};
