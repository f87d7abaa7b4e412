#pragma once

#include <QPointer>
#include <QWidget>

// A modal panel inside the main window: a scrim covers the window, the panel
// sits in its centre, and a press on the scrim or Esc dismisses it. (A real
// modal window would block the very press outside it that must close it.)
class DialogOverlay : public QWidget {
    Q_OBJECT
public:
    // Takes the panel over and shows it over the host's window at once.
    DialogOverlay(QWidget* host, QWidget* panel);

    QWidget* panel() const { return m_panel; }
    void dismiss(); // hides, gives the focus back and deletes itself later

signals:
    void dismissed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fitToHost();

    QWidget* m_panel;
    QPointer<QWidget> m_previousFocus;
    bool m_dismissed = false;
};
