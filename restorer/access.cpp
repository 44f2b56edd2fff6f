#include "restorer/access.h"

#include "db/dataset.h"
#include "db/password.h"
#include "platform/platform.h"
#include "restorer/backups.h"
#include "shell/accesscodes.h"
#include "shell/systemhelpers.h"

#include <QDebug>

namespace restorer {

bool askProgramPassword()
{
    QString stored;
    try {
        auto c = db::Connection::openReadOnly(db::jetConnectionString(liveDatabaseFile()));
        stored = db::scalar(*c, QStringLiteral("select * from pass")).toString();
    } catch (const db::DbError& e) {
        qWarning().noquote() << "the program password cannot be read, the confirmation code is asked:" << e.text();
    }
    if (stored.trimmed().isEmpty())
        return shell::askConfirmationCode();
    const QString caption = QStringLiteral("ป้อนPassword");
    const auto typed = platform::dialogs().inputOrCancel(caption, caption, QString(), platform::Echo::Password);
    if (!typed)
        return false;
    if (db::passwordMatches(stored, *typed))
        return true;
    platform::dialogs().message(QStringLiteral("Passwordไม่ถูกต้อง"), platform::BoxKind::Warning);
    return false;
}

bool startMainProgram() { return shell::shellStart(programFolderPath() + QStringLiteral("quibrel.exe")); }

} // namespace restorer
