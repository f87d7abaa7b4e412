#pragma once

#include "dialoglookup.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

// A step that types a path into the file dialog in front and presses Return
// there; the dialog's answer is taken once this tick is over.
inline std::function<bool()> typeIntoFileDialog(QString path)
{
    return [path] {
        auto* files = qobject_cast<QFileDialog*>(dialogInFront());
        auto* name = files ? files->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        if (!name)
            return false;
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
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
