/*
 * The wrappers turn a thrown db::DbError into an error box, a log line or a false result. An
 * exception of another type passes through to the caller.
 */
#include "shell/steps.h"

#include "db/connection.h"
#include "platform/platform.h"

#include <QDebug>

namespace shell {

void runStep(const std::function<void()>& step)
{
    try {
        step();
    } catch (const db::DbError& e) {
        platform::dialogs().message(e.text(), platform::BoxKind::Error);
    }
}

void ignoreFailure(const char* what, const std::function<void()>& step)
{
    try {
        step();
    } catch (const db::DbError& e) {
        qWarning().noquote() << what << e.text();
    }
}

bool changeInOneTransaction(const db::FileRef& file, const std::function<void(db::Connection&)>& change)
{
    try {
        db::Connection& c = file->connection();
        // When change throws, t is destroyed before the handler below shows its box, so no
        // transaction waits on the user.
        db::Transaction t(c);
        change(c);
        t.commit();
        return true;
    } catch (const db::DbError& e) {
        platform::dialogs().message(e.text(), platform::BoxKind::Error);
        return false;
    }
}

} // namespace shell
