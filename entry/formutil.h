#pragma once
// Small steps the entry form's handlers share: the boxes they show and the failures they ignore.
#include "db/connection.h"
#include "platform/platform.h"

#include <QString>

namespace entry {

inline void inform(const QString& text) { platform::dialogs().message(text, platform::BoxKind::Information); }

// The system's message of a failing statement.
inline void showError(const db::DbError& e) { platform::dialogs().message(e.text(), platform::BoxKind::Error); }

// Runs a step whose failures the form ignores.
template <class F>
void ignoringErrors(F&& f)
{
    try {
        f();
    } catch (const db::DbError&) {
    }
}

} // namespace entry
