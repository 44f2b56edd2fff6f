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

} // namespace shell
