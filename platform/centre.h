#pragma once
// Windows the design places in the middle of the desktop.
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace platform {

inline void centreOnScreen(QWidget* w)
{
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (screen)
        w->move(screen->availableGeometry().center() - w->rect().center());
}

} // namespace platform
