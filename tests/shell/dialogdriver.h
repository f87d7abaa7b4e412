#pragma once

#include "uikit/dialogoverlay.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The dialog in front: the panel of the topmost overlay over the window in
// front, or that window itself when it is a modal dialog of its own.
inline QWidget* dialogInFront()
{
    QWidget* window = QApplication::activeModalWidget();
    const auto topPanel = [](QWidget* over) -> QWidget* {
        QWidget* panel = nullptr;
        // Children stand in stacking order: the last shown is on top.
        for (QObject* child : over->children())
            if (auto* overlay = qobject_cast<DialogOverlay*>(child); overlay && overlay->isVisible())
                panel = overlay->panel();
        return panel;
    };
    if (window)
        if (QWidget* panel = topPanel(window))
            return panel;
    if (window)
        return window;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            if (QWidget* panel = topPanel(top))
                return panel;
    return nullptr;
}

// The visible dialog of a type, a window of its own or a panel in a window.
template <class D> D* shownDialog()
{
    for (QWidget* w : QApplication::allWidgets())
        if (auto* d = qobject_cast<D*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// A step that types a path into the file dialog in front and presses
// Return there (later: the dialog's loop would hold the tick).
inline std::function<bool()> typeIntoFileDialog(QString path)
{
    return [path] {
        auto* files = qobject_cast<QFileDialog*>(dialogInFront());
        auto* name = files ? files->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        if (!name)
            return false;
        name->setText(path);
        QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
        return true;
    };
}

// Steps run one after another while the program waits in a dialog's loop; a
// step that gives false is tried again on the next tick. Whatever is still
// open after the last tick is closed, so that no test can hang. A step that
// opens a dialog itself does so later (QTimer::singleShot), since that
// dialog's loop would hold the tick.
class DialogDriver {
public:
    explicit DialogDriver(std::vector<std::function<bool()>> steps) : m_steps(std::move(steps))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start(10);
    }
    bool finished() const { return m_next == m_steps.size(); }
    // Every step run, or given up, and what was left open closed.
    bool done() const { return !m_timer.isActive(); }

private:
    void tick()
    {
        if (finished() || ++m_ticks > 1000) {
            if (!finished())
                ADD_FAILURE() << "dialog step " << m_next << " never happened";
            m_timer.stop();
            // A modal window, or a dialog shown as a panel inside the window.
            for (QWidget* open : QApplication::allWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(open); dialog && dialog->isVisible())
                    dialog->reject();
            return;
        }
        if (m_steps[m_next]())
            ++m_next;
    }
    std::vector<std::function<bool()>> m_steps;
    size_t m_next = 0;
    int m_ticks = 0;
    QTimer m_timer;
};
