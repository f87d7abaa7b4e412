/*
 * Places the main window at start-up. setUpWindow drives a WindowControl through leaving
 * full-screen, maximized and minimized states, then sizing, centring, a minimum size and showing
 * it active. centreWindow is the pure geometry step it calls. WidgetWindowControl maps each call
 * onto one top-level QWidget and the application's screens.
 */
#include "windowsetup.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QPoint centreWindow(const std::vector<ScreenArea>& screens, QPoint cursor, int primaryIndex, QSize windowSize)
{
    // The display holding the pointer wins; the primary index is used only when no geometry
    // contains the pointer and the index is in range.
    const ScreenArea* chosen = nullptr;
    for (const auto& s : screens) {
        if (s.geometry.contains(cursor)) {
            chosen = &s;
            break;
        }
    }
    if (!chosen && primaryIndex >= 0 && primaryIndex < int(screens.size()))
        chosen = &screens[size_t(primaryIndex)];
    // With no screens, or an out-of-range primary, the window goes to the origin.
    if (!chosen)
        return {0, 0};
    // For a visible area at 0,0 of 1920 x 1040 and an 800 x 700 window, the corner is (560, 170);
    // a window larger than the area gets a negative offset.
    const QRect area = chosen->available.value_or(chosen->geometry);
    return {area.x() + (area.width() - windowSize.width()) / 2,
            area.y() + (area.height() - windowSize.height()) / 2};
}

void setUpWindow(WindowControl& window)
{
    if (window.isFullScreen())
        window.leaveFullScreen();
    if (window.isMaximized())
        window.unmaximize();
    if (window.isMinimized())
        window.restore();
    window.resize(QSize(800, 700));
    // Centres by the size the window reports after the resize, not by the requested size.
    window.move(centreWindow(window.screens(), window.cursor(), window.primaryScreen(), window.size()));
    window.setMinimumSize(QSize(600, 600));
    if (window.isMinimized())
        window.restore();
    window.showActive();
}

bool WidgetWindowControl::isFullScreen() const
{
    return m_window->isFullScreen();
}
void WidgetWindowControl::leaveFullScreen()
{
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowFullScreen);
}
bool WidgetWindowControl::isMaximized() const
{
    return m_window->isMaximized();
}
void WidgetWindowControl::unmaximize()
{
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowMaximized);
}
bool WidgetWindowControl::isMinimized() const
{
    return m_window->isMinimized();
}
void WidgetWindowControl::restore()
{
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
}
void WidgetWindowControl::resize(QSize size)
{
    m_window->resize(size);
}
QSize WidgetWindowControl::size() const
{
    return m_window->size();
}
void WidgetWindowControl::move(QPoint topLeft)
{
    m_window->move(topLeft);
}
void WidgetWindowControl::setMinimumSize(QSize size)
{
    m_window->setMinimumSize(size);
}
void WidgetWindowControl::showActive()
{
    // showNormal clears any leftover state before the window is raised, activated and given focus.
    m_window->showNormal();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    m_window->setFocus();
}
std::vector<ScreenArea> WidgetWindowControl::screens() const
{
    std::vector<ScreenArea> out;
    for (QScreen* s : QGuiApplication::screens())
        out.push_back({s->geometry(), s->availableGeometry()});
    return out;
}
int WidgetWindowControl::primaryScreen() const
{
    // indexOf gives -1 when the primary screen is not in the list, which centreWindow treats as
    // having no primary.
    return int(QGuiApplication::screens().indexOf(QGuiApplication::primaryScreen()));
}
QPoint WidgetWindowControl::cursor() const
{
    return QCursor::pos();
}
