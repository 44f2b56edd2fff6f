#pragma once
// Windows the design places in the middle of the desktop.
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ui {

inline void centreOnScreen(QWidget* w)
{
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (screen)
        w->move(screen->availableGeometry().center() - w->rect().center());
}

// For a window whose first show centres it and runs its show steps: true on the first show only.
inline bool centredOnFirstShow(QWidget* w, bool& shown)
{
    if (shown)
        return false;
    shown = true;
    centreOnScreen(w);
    return true;
}

} // namespace ui
