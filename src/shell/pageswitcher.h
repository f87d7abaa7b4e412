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
    // Only the page in front asks for room: a hidden page's needs would
    // squeeze the side panels beside the body.
    QSize minimumSizeHint() const override;

signals:
    void finished(int index);

private:
    int m_duration = durationMs;
    QPropertyAnimation* m_animation = nullptr;
};
