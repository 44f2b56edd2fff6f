#pragma once
// Opening a window the program keeps one of: the open one is shown again, or one is made.
#include "shell/singleinstance.h"

#include <QWidget>

namespace shell {

// T holds a SingleInstance<T> and takes its parent (T(QWidget*), or the main window itself: T(shell::Tmain*)).
template <class T, class Parent>
T* showOneWindow(Parent parent)
{
    T* w = SingleInstance<T>::instance();
    if (!w)
        w = new T(parent);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

} // namespace shell
