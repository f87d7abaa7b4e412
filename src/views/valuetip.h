#pragma once

#include <QLabel>
#include <QPointer>
#include <QRect>

// The value shown beside a held thumb: a small tool-tip window of the main
// window (never of the zoomed scene), placed from where the screen shows
// the thumb so that it stays clear of it.
class ValueTip {
public:
    ValueTip() = default;
    ValueTip(const ValueTip&) = delete;
    ValueTip& operator=(const ValueTip&) = delete;

    // Above the thumb, or left of it when `beside`; on the other side where
    // the screen ends. Made on first use, deleted with the opener.
    void show(QWidget* opener, const QRect& thumbOnScreen, const QString& text, bool beside);
    void hide();

    // The top-left of a tip of that size for a thumb on the given screen area.
    static QPoint place(const QRect& thumb, const QSize& tip, bool beside, const QRect& screen);

    static constexpr int gap = 4;

private:
    QPointer<QLabel> m_label;
};
