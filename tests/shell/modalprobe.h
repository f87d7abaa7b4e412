#pragma once

// Tries every way a user reaches the window beneath a dialog (menu keys,
// presses on its parts, Tab, the canvas keys, the window system's close) and
// checks that the window beneath took none of them: as beside a modal window.
#include "dialogtable.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <qpa/qwindowsysteminterface.h>

#include <set>

// What a user sees of the window beneath a dialog, as text, so that a change
// reads as a difference.
inline QStringList beneathState(Screens& s)
{
    QStringList out;
    MainPage& page = s.page();
    auto* session = s.root.vars().session();
    out << QStringLiteral("project %1").arg(session && session->project ? session->projectFileName : "none");
    out << QStringLiteral("window %1 %2").arg(page.isVisible()).arg(page.windowTitle());
    out << QStringLiteral("body page %1").arg(page.body()->currentIndex());
    out << QStringLiteral("tabs %1 current %2")
               .arg(page.formTabs()->count())
               .arg(page.formTabs()->currentIndex());
    QMenuBar* bar = page.menu();
    out << QStringLiteral("menu bar item %1").arg(bar->activeAction() ? bar->activeAction()->text() : "none");
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(w); menu && menu->isVisible())
            out << QStringLiteral("menu open %1").arg(menu->title());
    for (auto* dock : page.findChildren<QDockWidget*>())
        out << QStringLiteral("dock %1 shown %2 floating %3")
                   .arg(dock->objectName())
                   .arg(dock->isVisible())
                   .arg(dock->isFloating());
    if (auto tab = s.root.vars().designer.selectedTab())
        if (auto form = s.root.vars().designer.form(tab->title))
            for (const auto& layer : form->layers())
                out << QStringLiteral("layer %1 at %2,%3 %4x%5 selected %6")
                           .arg(layer->id())
                           .arg(layer->left())
                           .arg(layer->top())
                           .arg(layer->width())
                           .arg(layer->height())
                           .arg(layer->selected());
    int dialogs = 0;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) {
            ++dialogs;
            out << QStringLiteral("dialog %1 \"%2\"").arg(d->metaObject()->className(), d->windowTitle());
        }
    out << QStringLiteral("dialogs %1").arg(dialogs);
    QDirIterator files(s.dir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        out << QStringLiteral("file %1 %2")
                   .arg(QDir(s.dir.path()).relativeFilePath(path),
                        QString::fromLatin1(
                            QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex()));
    }
    return out;
}

inline QString differences(const QStringList& before, const QStringList& after)
{
    QStringList lines;
    for (const QString& line : before)
        if (!after.contains(line))
            lines << "- " + line;
    for (const QString& line : after)
        if (!before.contains(line))
            lines << "+ " + line;
    return lines.join('\n');
}

// Keeps Return, Enter and Space from the dialog itself, so that it stays to
// be tried further: what they would do in it is its own business. Keys that
// went beneath it are not touched.
class DialogKeySink : public QObject {
public:
    explicit DialogKeySink(QWidget* dialog) : m_dialog(dialog) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        return m_dialog && widget && (widget == m_dialog || m_dialog->isAncestorOf(widget));
    }

private:
    QPointer<QWidget> m_dialog;
};

// Closes whatever dialog the window beneath opened, should it open one, so
// that a fault shows as a difference instead of a hang.
class StrayDialogCloser {
public:
    StrayDialogCloser()
    {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                m_known.insert(d);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::allWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && !m_known.count(d)) {
                    ADD_FAILURE() << "a dialog opened beneath: " << d->windowTitle().toStdString();
                    d->reject();
                }
        });
        m_timer.start(400);
    }

private:
    std::set<QObject*> m_known;
    QTimer m_timer;
};

inline QString accessibleNameOf(QWidget* w)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name) : QString();
}

// The window the keys go to: the one with the focus. A window system without
// a window manager leaves none active once a window of its own has closed;
// the window in front is then made active, as a manager would.
inline QWindow* keysWindow()
{
    if (QWindow* window = QGuiApplication::focusWindow())
        return window;
    QWidget* focus = QApplication::focusWidget();
    QWidget* front = dialogInFront();
    QWidget* window = focus ? focus->window() : front ? front->window() : nullptr;
    if (!window)
        return nullptr;
    window->activateWindow();
    QTest::qWaitForWindowActive(window, 2000);
    return window->windowHandle();
}

// A key as the window system delivers it, to the window with the focus;
// Alt alone is pressed and let go, as the menu bar watches for.
inline void typeKey(Qt::Key k, Qt::KeyboardModifiers mods = {})
{
    QWindow* window = keysWindow();
    EXPECT_TRUE(window) << "no window takes the keys";
    if (!window)
        return;
    if (k == Qt::Key_Alt) {
        QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(window, Qt::Key_Alt, Qt::NoModifier);
    } else {
        QTest::keyClick(window, k, mods);
    }
}

// A close request as the window system sends it (a window manager's button).
inline void requestClose(QWidget* window)
{
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
        window->windowHandle());
}

// The questions about unsaved work that show now.
inline QList<QMessageBox*> unsavedQuestions()
{
    QList<QMessageBox*> shown;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w);
            box && box->isVisible() && box->windowTitle() == "Unsaved changes")
            shown << box;
    return shown;
}

struct ModalProbe {
    Screens& s;
    int probed = 0;

    void key(Qt::Key k, Qt::KeyboardModifiers mods = {})
    {
        typeKey(k, mods);
        s.settle();
    }
    void closeRequest()
    {
        requestClose(&s.page());
        s.settle();
    }
    // A press and release sent to a widget of the window beneath itself, as
    // if it got past the overlay's scrim.
    void pressOn(QWidget* w, QPoint at)
    {
        if (w && w->isVisible())
            QTest::mouseClick(w, Qt::LeftButton, {}, at);
        s.settle();
    }
    bool focusInside(QWidget* dialog)
    {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == dialog || dialog->isAncestorOf(focus));
    }

    void run(QWidget* dialog, const QString& what)
    {
        SCOPED_TRACE(what.toStdString());
        ++probed;
        const DialogKeySink sink(dialog);
        const StrayDialogCloser strays;
        // The body's slide between the editors, started before the dialog, ends first.
        QTest::qWaitFor([this] { return !s.page().body()->isAnimating(); }, 5000);
        const QStringList before = beneathState(s);
        const auto expectUnchanged = [&](const char* route) {
            EXPECT_TRUE(dialog->isVisible()) << route << ": the dialog went";
            const QStringList after = beneathState(s);
            EXPECT_TRUE(before == after) << route << ":\n" << differences(before, after).toStdString();
            EXPECT_LE(unsavedQuestions().size(), 1) << route;
        };
        key(Qt::Key_Alt);
        key(Qt::Key_Down);
        key(Qt::Key_Up);
        key(Qt::Key_Return);
        expectUnchanged("Alt, Down, Up, Return");
        key(Qt::Key_F10);
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        expectUnchanged("F10");
        for (bool forward : {true, false})
            for (int i = 0; i < 20; ++i) {
                key(Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
                QWidget* focus = QApplication::focusWidget();
                const std::string on = focus ? describe(focus).toStdString() : std::string("nothing");
                EXPECT_TRUE(focusInside(dialog)) << (forward ? "Tab " : "Shift+Tab ") << i + 1 << ": " << on;
                // Every stop is seen and heard of.
                if (focus && focusInside(dialog)) {
                    EXPECT_TRUE(focus->isVisible()) << on;
                    EXPECT_FALSE(accessibleNameOf(focus).isEmpty()) << "an unnamed stop: " << on;
                }
            }
        key(Qt::Key_Space);
        key(Qt::Key_Return);
        expectUnchanged("Tab, Shift+Tab, Space, Return");
        for (auto [k, mods] : std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
                 {Qt::Key_Delete, {}},
                 {Qt::Key_Left, {}},
                 {Qt::Key_Right, {}},
                 {Qt::Key_Up, {}},
                 {Qt::Key_Down, {}},
                 {Qt::Key_C, Qt::ControlModifier},
                 {Qt::Key_V, Qt::ControlModifier},
                 {Qt::Key_S, Qt::ControlModifier}})
            key(k, mods);
        expectUnchanged("the canvas keys");
        closeRequest();
        closeRequest();
        expectUnchanged("two close requests at once");
        closeRequest();
        QTest::qWait(250);
        closeRequest();
        expectUnchanged("two close requests 250 ms apart");
        // Past a scrim no press gets; beside a window of its own the window
        // system keeps them away.
        if (!dialog->isWindow())
            pressBeneath();
        expectUnchanged("presses beneath");
        // A letter typed into a calendar shows the date typed so far for a
        // moment; the toolkit frees what holds it only when that moment ends.
        if (dialog->findChild<QCalendarWidget*>())
            QTest::qWait(2000);
    }

    void pressBeneath()
    {
        MainPage& page = s.page();
        QMenuBar* bar = page.menu();
        if (QAction* file = bar->actions().value(0))
            pressOn(bar, bar->actionGeometry(file).center());
        for (auto* dock : page.findChildren<QDockWidget*>())
            if (dock->isVisible() && dock->widget())
                pressOn(dock->widget(), QPoint(10, 10));
        for (auto* edge : page.findChildren<QAbstractButton*>())
            if (edge->inherits("SideTabButton"))
                pressOn(edge, edge->rect().center());
        QTabBar* tabBar = page.formTabs()->tabBar();
        if (tabBar->count() > 0)
            pressOn(tabBar, tabBar->tabRect(tabBar->count() - 1).center());
        if (s.root.vars().designer.selectedTab())
            if (FormTabBody* body = s.body())
                pressOn(body->viewport(), QPoint(5, 5));
    }
};
