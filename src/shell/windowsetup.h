#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

class QWidget;

struct ScreenArea {
    QRect geometry;
    std::optional<QRect> available; // the visible area, when the display gives one
};

// Top-left corner that centres a window of the given size in the visible area
// of the display under the pointer, else of the primary display.
QPoint centreWindow(const std::vector<ScreenArea>& screens, QPoint cursor, int primaryIndex,
                    QSize windowSize);

// Window control behind a seam: Xvfb has no window manager, so tests check the
// order of these calls on a fake.
class WindowControl {
public:
    virtual ~WindowControl() = default;
    virtual bool isFullScreen() const = 0;
    virtual void leaveFullScreen() = 0;
    virtual bool isMaximized() const = 0;
    virtual void unmaximize() = 0;
    virtual bool isMinimized() const = 0;
    virtual void restore() = 0;
    virtual void resize(QSize size) = 0;
    virtual QSize size() const = 0;
    virtual void move(QPoint topLeft) = 0;
    virtual void setMinimumSize(QSize size) = 0;
    virtual void showActive() = 0;
    virtual std::vector<ScreenArea> screens() const = 0;
    virtual int primaryScreen() const = 0;
    virtual QPoint cursor() const = 0;
};

// The start-up sequence: normal state, 800 x 700 centred, minimum 600 x 600,
// shown active with focus.
void setUpWindow(WindowControl& window);

// The real thing over a top-level widget.
class WidgetWindowControl : public WindowControl {
public:
    explicit WidgetWindowControl(QWidget* window) : m_window(window) {}
    bool isFullScreen() const override;
    void leaveFullScreen() override;
    bool isMaximized() const override;
    void unmaximize() override;
    bool isMinimized() const override;
    void restore() override;
    void resize(QSize size) override;
    QSize size() const override;
    void move(QPoint topLeft) override;
    void setMinimumSize(QSize size) override;
    void showActive() override;
    std::vector<ScreenArea> screens() const override;
    int primaryScreen() const override;
    QPoint cursor() const override;

private:
    QWidget* m_window;
};
