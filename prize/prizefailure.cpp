/*
 * Logs the database error first, then opens the Thai error box with the caller's sentence and a
 * fixed retry line.
 */
#include "prize/prizefailure.h"

#include "platform/platform.h"

namespace prize {

void showFailure(const QString& what, const db::DbError& e)
{
    qWarning("%s: %s", qPrintable(what), qPrintable(e.text()));
    platform::dialogs().message(what + QStringLiteral("\nฐานข้อมูลไม่พร้อมใช้งาน กรุณาลองใหม่อีกครั้ง"),
                                platform::BoxKind::Error);
}

} // namespace prize
