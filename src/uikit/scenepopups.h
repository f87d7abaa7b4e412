#pragma once

#include <QPoint>

class QDialog;
class QMenu;
class QWidget;

// Qt embeds every window whose parent is shown through a graphics scene (the
// zooming canvas) into that scene: drawn scaled and clipped, its presses taken
// by the viewer. Pop-ups, menus and dialogs opened from such a widget are made
// real windows of the window around the viewer instead, placed where the
// opener shows on the screen.
class ScenePopups {
public:
    // Makes `window` a top-level window of the opener's dialogParent(),
    // which it stays with, but deleted with the opener.
    static void adopt(QWidget* window, QWidget* opener);
    // Adopts the dialog, opens it window-modal with its top-left at the
    // opener's point `at` (kept on the screen), and gives it the focus.
    static void openDialog(QDialog* dialog, QWidget* opener, QPoint at);
    static void openDialog(QDialog* dialog, QWidget* opener);
    // Opens the dialog in an overlay over the opener's window, its top-left
    // where the opener's point `at` shows (kept inside the window); a tap
    // outside or Esc rejects it. Returns at once; the overlay deletes the
    // dialog when it goes, and goes with the opener (the dialog unfinished).
    static void openOverlay(QDialog* dialog, QWidget* opener, QPoint at);
    // The same, waiting until the dialog is closed; gives its result code.
    static int execOverlay(QDialog& dialog, QWidget* opener, QPoint at);
    // Under the opener, as a menu opens.
    static int execOverlay(QDialog& dialog, QWidget* opener);
    // Adopts the menu and pops it up under the opener.
    static void popupMenu(QMenu* menu, QWidget* opener);

private:
    static void placeOnScreen(QWidget* window, QPoint globalTopLeft);
};
