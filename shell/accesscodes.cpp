#include "shell/accesscodes.h"

#include "db/dataset.h"
#include "db/password.h"
#include "platform/platform.h"
#include "shell/safetycopy.h"

namespace shell {

namespace {

// One value of the installation's access-code row; empty when it cannot be read.
QString acodeValue(const QString& column)
{
    static const QStringList columns = {QStringLiteral("setpass"), QStringLiteral("concode"),
                                        QStringLiteral("logintext")};
    if (!columns.contains(column))
        return QString();
    try {
        auto c = db::Connection::open(db::jetConnectionString(localDatabaseFile()));
        return db::Dataset::asText(db::scalar(*c, QStringLiteral("select %1 from acode").arg(column)));
    } catch (const db::DbError&) {
        return QString();
    }
}

} // namespace

bool askSettingsPassword()
{
    const QString caption = QStringLiteral("ป้อนรหัสผ่านเพื่อตั้งค่า");
    const QString typed = platform::dialogs().input(caption, caption, QStringLiteral("****"), platform::Echo::Password);
    const QString stored = acodeValue(QStringLiteral("setpass"));
    if (!stored.isEmpty() && db::passwordMatches(stored, typed))
        return true;
    platform::dialogs().message(QStringLiteral("passwordไม่ถูกต้อง"), platform::BoxKind::Information);
    return false;
}

bool askConfirmationCode()
{
    const QString code = acodeValue(QStringLiteral("concode"));
    const QString caption = QStringLiteral("ป้อนรหัส") + code;
    const QString typed = platform::dialogs().input(caption, caption, QStringLiteral("****"));
    if (!code.isEmpty() && typed == code)
        return true;
    platform::dialogs().message(QStringLiteral("รหัสไม่ถูกต้อง"), platform::BoxKind::Information);
    return false;
}

QString loginDefaultText() { return acodeValue(QStringLiteral("logintext")); }

} // namespace shell
