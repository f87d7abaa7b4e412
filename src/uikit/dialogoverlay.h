#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QDialog;
class QScrollBar;

// A modal panel inside the main window: a scrim covers the window, the panel
// sits in its centre, and a press on the scrim or Esc dismisses it. (A real
// modal window would block the very press outside it that must close it.)
// The panel takes its layout's size (never below its minimum), follows it as
// its content changes, and is bounded by the window; where the window is too
// small for it, the panel scrolls.
class DialogOverlay : public QWidget {
    Q_OBJECT
public:
    // What a press on the scrim and Esc do.
    enum class Outside { dismisses, isIgnored };

    // Takes the panel over and shows it over the host's window at once.
    // While it is shown, the program's other windows (floating panels) wait,
    // as beside a modal window.
    DialogOverlay(QWidget* host, QWidget* panel, Outside outside = Outside::dismisses);
    ~DialogOverlay() override;

    QWidget* panel() const { return m_panel; }
    // Where the keys belong while this overlay is on top: the control of the
    // panel that had them last, else its first one.
    QWidget* focusTarget() const;
    void dismiss(); // hides, gives the focus back and deletes itself later
    // Puts the panel's top-left at a point of the screen, kept inside the
    // window; none centres it.
    void setAnchor(std::optional<QPoint> globalTopLeft);

    // Runs the dialog as the panel of an overlay over the host's window until
    // it finishes; a dismissal rejects it. The dialog is handed back to the
    // caller (unparented) before the overlay goes. Without a host window (or
    // with one not shown) the dialog runs as its own modal window. Returns the
    // dialog's result code.
    static int execDialog(QDialog& dialog, QWidget* host, Outside outside,
                          std::optional<QPoint> globalTopLeft = std::nullopt);
    // The same without waiting: the overlay takes the dialog and deletes it
    // when it goes; a dismissal rejects the dialog, and the dialog's finish
    // dismisses the overlay. Without a host window, a window-modal dialog.
    static DialogOverlay* openDialog(QDialog* dialog, QWidget* host, Outside outside,
                                     std::optional<QPoint> globalTopLeft = std::nullopt);

signals:
    void dismissed();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // Tab and Shift+Tab go round the panel's own controls only.
    bool focusNextPrevChild(bool next) override;

private:
    class OtherWindowsBlocked;
    // The window an overlay over the host covers: the host's, or the modal
    // window in front of it (which would take every press on the host's).
    static QWidget* coveredWindow(QWidget* host);
    static void makePanel(QDialog& dialog);
    void fitToHost();
    void placePanel();
    void followFocus(QWidget* focused);
    void scrollToFocus(QWidget* focused);
    void giveFocusBack();
    QList<QWidget*> panelFocusChain() const;

    QWidget* m_panel;
    std::unique_ptr<OtherWindowsBlocked> m_blocked;
    Outside m_outside;
    QPointer<QWidget> m_previousFocus;
    QPointer<QWidget> m_lastFocus;
    std::optional<QPoint> m_anchor;
    QScrollBar* m_vertical;
    QScrollBar* m_horizontal;
    QSize m_ownSize;
    QSize m_panelSize;
    QRect m_placed;
    bool m_fitting = false;
    bool m_dismissed = false;
};
