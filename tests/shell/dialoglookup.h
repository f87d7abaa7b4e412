#pragma once

// Finding the dialogs the program shows, windows of their own or panels in
// a window's overlay (for tests and the screenshot programs).
#include "uikit/dialogoverlay.h"

#include <QApplication>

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
