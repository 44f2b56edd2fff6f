#include "shell/accesscodes.h"

#include "db/password.h"
#include "db/settings.h"
#include "platform/platform.h"
#include "shell/safetycopy.h"

#include <optional>

namespace shell {

namespace {

// One of the installation's settings on the local file; a failed read is shown, and the caller then stops.
std::optional<QString> acodeValue(QString (db::Settings::*value)() const)
{
    try {
        return (db::Settings(db::File::make(db::jetConnectionString(localDatabaseFile()))).*value)();
    } catch (const db::DbError& e) {
        platform::dialogs().message(e.text(), platform::BoxKind::Error);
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
    if (!stored->isEmpty() && db::passwordMatches(*stored, typed))
        return true;
    platform::dialogs().message(QStringLiteral("passwordไม่ถูกต้อง"), platform::BoxKind::Information);
    return false;
}

bool askConfirmationCode()
{
    const std::optional<QString> read = acodeValue(&db::Settings::confirmationCode);
    if (!read)
        return false;
    const QString code = *read;
    const QString caption = QStringLiteral("ป้อนรหัส") + code;
    const QString typed = platform::dialogs().input(caption, caption, QStringLiteral("****"));
    if (!code.isEmpty() && typed == code)
        return true;
    platform::dialogs().message(QStringLiteral("รหัสไม่ถูกต้อง"), platform::BoxKind::Information);
    return false;
}

QString loginDefaultText() { return acodeValue(&db::Settings::loginText).value_or(QString()); }

} // namespace shell
