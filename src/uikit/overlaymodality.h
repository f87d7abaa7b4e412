#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class DialogOverlay;
class QWidget;

// What the toolkit gives a window that a modal dialog blocks, given to a
// window under an overlay: while an overlay shows over a window, nothing in
// that window but the topmost overlay takes keys, presses, shortcuts or the
// focus, and the window system's close is refused. Lives while any overlay
// shows, as an application event filter.
class OverlayModality : public QObject {
    Q_OBJECT
public:
    static void enter(DialogOverlay* overlay);
    static void leave(DialogOverlay* overlay);
    // The overlay that holds the window's input, if any.
    static DialogOverlay* topOver(const QWidget* window);
    // Whether input to the widget is held back by an overlay above it.
    static bool blocks(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OverlayModality();
    bool blocksShortcut(QObject* receiver) const;
    // The window a close event is for, sent to it or to its native window.
    static QWidget* closedWidget(QObject* receiver);
    void keepFocusAbove(QWidget* now);

    QList<QPointer<DialogOverlay>> m_stack; // in the order they opened
    QPointer<QObject> m_eatenPress;         // its release is eaten too
    bool m_movingFocus = false;
};
