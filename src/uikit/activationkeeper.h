#pragma once

#include <QObject>

#include <functional>

class QWidget;

// While a dialog holds the keys, a click on another window of the program (a
// floating panel) must not take them. The window system makes the clicked
// window active all the same, so the activation is handed straight back to
// the window that holds the keys, which gives the keys to its focus widget.
class ActivationKeeper : public QObject {
    Q_OBJECT
public:
    // `holder` names, for a window that has just become active, the window
    // that keeps the keys instead; null leaves the activation where it is.
    explicit ActivationKeeper(std::function<QWidget*(QWidget* activated)> holder, QObject* parent = nullptr);

    // The holder for modal dialogs: the open modal dialog keeps the keys from
    // every window it blocks.
    static QWidget* activeModalDialog(QWidget* activated);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<QWidget*(QWidget*)> m_holder;
};
