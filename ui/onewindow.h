#pragma once
// Opening a window the program keeps one of: the open one is shown again, or one is made.
#include "ui/singleinstance.h"

#include <QWidget>
#include <utility>

namespace ui {

// T holds a SingleInstance<T>; a new one is made of args (what it works on, then its parent). The open one keeps
// what it was made of.
template <class T, class... Args>
T* showOneWindow(Args&&... args)
{
    T* w = SingleInstance<T>::instance();
    if (!w)
        w = new T(std::forward<Args>(args)...);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

} // namespace ui
