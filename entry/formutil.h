#pragma once
// Small steps the entry windows' handlers share: the boxes they show, their buttons.
#include "db/connection.h"
#include "platform/platform.h"
#include "ui/failures.h"

#include <QProgressBar>
#include <QPushButton>
#include <QWidget>
#include <QString>
#include <QTabWidget>
#include <QtGlobal>

namespace entry {

// A widget of the forms' fixed layouts: named, at its place on its parent.
template <class W>
W* make(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    auto* widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

// A named page added to a page control.
inline QWidget* page(QTabWidget* tabs, const char* name, const QString& caption)
{
    auto* w = new QWidget;
    w->setObjectName(QString::fromLatin1(name));
    tabs->addTab(w, caption);
    return w;
}

inline void inform(const QString& text) { platform::dialogs().message(text, platform::BoxKind::Information); }

// A button with its object name, by which look-ups and the tests find it.
inline QPushButton* pushButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// QProgressBar::setValue repaints the bar at once, in the middle of a handler; the value set here is painted with
// the next frame, as every other widget's change is.
inline void setBarValue(QProgressBar* bar, int value)
{
    if (bar->value() == value)
        return;
    const bool updates = bar->updatesEnabled();
    bar->setUpdatesEnabled(false);
    bar->setValue(value);
    bar->setUpdatesEnabled(updates); // enabled again: an update is scheduled
}


} // namespace entry
