/*
 * Asks for a password or code in an input box and compares the answer with what a database file
 * holds, read anew at each call. The settings password, the confirmation code and the login text
 * go through acodeValue on the local file. askProgramPassword works on the files its caller names
 * and shares only confirmCode with the others.
 */
#include "shell/accesscodes.h"

#include "db/dataset.h"
#include "db/password.h"
#include "db/settings.h"
#include "platform/platform.h"
#include "shell/safetycopy.h"
#include "ui/failures.h"

#include <QDebug>
#include <optional>

namespace shell {

namespace {

// One of the installation's settings on the local file; a failed read is shown, and the caller then stops.
std::optional<QString> acodeValue(QString (db::Settings::*value)() const)
{
    try {
        // The member pointer picks which setting is read. An empty string means the read worked
        // and nothing is stored; nullopt means it failed, so callers must keep the two apart.
        return (db::Settings(db::File::make(db::jetConnectionString(localDatabaseFile()))).*value)();
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return std::nullopt;
    }
}

} // namespace

bool askSettingsPassword()
{
    const std::optional<QString> stored = acodeValue(&db::Settings::settingsPasswordDigest);
    if (!stored)
        return false;
    const QString caption = QStringLiteral("ป้อนรหัสผ่านเพื่อตั้งค่า");
    const QString typed = platform::dialogs().input(caption, caption, QStringLiteral("****"), platform::Echo::Password);
    // With no digest stored, every answer is refused.
    if (!stored->isEmpty() && db::passwordMatches(*stored, typed))
        return true;
    platform::dialogs().message(QStringLiteral("passwordไม่ถูกต้อง"), platform::BoxKind::Information);
    return false;
}

namespace {

bool confirmCode(const QString& code)
{
    const QString caption = QStringLiteral("ป้อนรหัส") + code;
    const QString typed = platform::dialogs().input(caption, caption, QStringLiteral("****"));
    // The comparison is exact: for "Ab1", neither "ab1" nor "Ab1 " passes. An empty code is
    // refused, or an empty answer would match it.
    if (!code.isEmpty() && typed == code)
        return true;
    platform::dialogs().message(QStringLiteral("รหัสไม่ถูกต้อง"), platform::BoxKind::Information);
    return false;
}

} // namespace

bool askConfirmationCode()
{
    const std::optional<QString> read = acodeValue(&db::Settings::confirmationCode);
    return read && confirmCode(*read);
}

QString loginDefaultText() { return acodeValue(&db::Settings::loginText).value_or(QString()); }

bool askProgramPassword(const QString& databaseFile, const QStringList& codeFiles)
{
    QString stored;
    try {
        // The program may have been ended in the middle of a write: the shared connection rolls its journal back.
        stored = db::storedPassword(*db::Connection::open(db::jetConnectionString(databaseFile)));
    } catch (const db::DbError& e) {
        ui::logFailure(QStringLiteral("the program password cannot be read, the confirmation code is asked:"),
                       e.text());
    }
    // A failed read and a blank password both end here, as stored stays empty in the first case.
    if (stored.trimmed().isEmpty()) {
        // The last code file's outcome is told: an empty code as a refusal, a failure through the error policy.
        QString empty = QStringLiteral("ไม่มีไฟล์รหัสยืนยัน");
        std::optional<db::DbError> failure;
        for (const QString& file : codeFiles) {
            try {
                const QString code =
                    db::Settings(*db::Connection::open(db::jetConnectionString(file))).confirmationCode();
                // The first code found settles the matter: a wrong answer does not go on to the
                // next file.
                if (!code.isEmpty())
                    return confirmCode(code);
                empty = QStringLiteral("ไม่มีรหัสยืนยันในฐานข้อมูล %1").arg(file);
                // Forgets an earlier file's failure. If the first file throws and the second has
                // an empty code, the refusal naming the second is shown; the other way round, the
                // second's failure is.
                failure.reset();
            } catch (const db::DbError& e) {
                failure = e;
            }
        }
        if (failure)
            ui::showFailure(*failure);
        else
            ui::showFailure(db::Refusal(empty));
        return false;
    }
    const QString caption = QStringLiteral("ป้อนPassword");
    const auto typed = platform::dialogs().inputOrCancel(caption, caption, QString(), platform::Echo::Password);
    // Cancel ends without a message; an empty answer is compared like any other.
    if (!typed)
        return false;
    if (db::passwordMatches(stored, *typed))
        return true;
    platform::dialogs().message(QStringLiteral("Passwordไม่ถูกต้อง"), platform::BoxKind::Warning);
    return false;
}

} // namespace shell
