#include "shell/safetycopy.h"

#include "db/dataset.h"
#include "db/onlinecopy.h"
#include "db/settings.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "shell/appstate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <algorithm>
#include <filesystem>
#include <system_error>

namespace shell {

namespace {

QString programFolderPath()
{
    QString folder = app().AppFolder.isEmpty() ? platform::programFolder() : app().AppFolder;
    folder = platform::Paths::nativePath(folder);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// guardsOperation: the copy protects an operation that then does not run.
void reportFailedCopy(const QString& target, const QString& error, bool guardsOperation)
{
    const QString text = guardsOperation
                             ? QStringLiteral("ทำสำเนาฐานข้อมูลสำรองไม่สำเร็จ งานนี้จะไม่ทำต่อ\n"
                                              "The safety copy of the database failed; the operation is not run.")
                             : QStringLiteral("ทำสำเนาฐานข้อมูลสำรองไม่สำเร็จ\nThe safety copy of the database failed.");
    platform::dialogs().message(text + QStringLiteral("\n") + target + QStringLiteral("\n") + error,
                                platform::BoxKind::Error);
}

// Copies the local file (or the one the caller names) to folder/name under the program folder; reports a failure.
bool safetyCopy(const QString& source, const QString& relativeTarget, bool guardsOperation = false)
{
    const QString target = programFolderPath() + relativeTarget;
    QString error;
    if (copyDatabaseFile(source, target, &error))
        return true;
    reportFailedCopy(target, error, guardsOperation);
    return false;
}

} // namespace

bool copyDatabaseFile(const QString& source, const QString& target, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QString from = platform::Paths::nativePath(source);
    const QString to = platform::Paths::nativePath(target);
    if (!QFileInfo(from).isFile())
        return fail(QStringLiteral("Could not find file '%1'.").arg(from));
    const QFileInfo targetInfo(to);
    if (!QDir().mkpath(targetInfo.absolutePath()))
        return fail(QStringLiteral("Cannot make the folder '%1'.").arg(targetInfo.absolutePath()));
    // A consistent image of the live file (a peer may be writing it), first beside the target so that a failed
    // copy never leaves a broken target behind.
    const QString part = targetInfo.absoluteFilePath() + QStringLiteral(".part-") +
                         QUuid::createUuid().toString(QUuid::Id128).left(8);
    try {
        auto c = db::Connection::openReadOnly(db::jetConnectionString(from));
        db::execute(*c, QStringLiteral("VACUUM INTO ?"), {part});
    } catch (const db::DbError& e) {
        QFile::remove(part);
        return fail(e.text());
    }
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(part.toStdString()), std::filesystem::path(to.toStdString()), ec);
    if (ec) {
        QFile::remove(part);
        return fail(QString::fromStdString(ec.message()));
    }
    return true;
}

QString localDatabaseFile() { return programFolderPath() + QStringLiteral("db/quibrel.mde"); }

QString preOperationFileName(const QString& letter, int counter)
{
    return letter + QStringLiteral("%1").arg(counter, 3, 10, QLatin1Char('0')) + QStringLiteral(".mde");
}

QString autoTimeFileName(int tick)
{
    if (tick <= 0 || tick % 30 != 0 || tick / 30 > 300)
        return QString();
    return QStringLiteral("AutoTime%1.mde").arg(5 * (tick / 30), 3, 10, QLatin1Char('0'));
}

bool PreOperationCopy(const QString& letter, const QString& databaseFile)
{
    try {
        auto local = db::Connection::open(db::jetConnectionString(localDatabaseFile()));
        db::Settings settings(*local);
        // A counter that is not a number starts again at 0 (and is written back below).
        const int counter = std::max(0, settings.safetyCopyCounter().value_or(0));
        const QString source = databaseFile.isEmpty() ? localDatabaseFile() : databaseFile;
        if (!safetyCopy(source, QStringLiteral("dbbackup/") + preOperationFileName(letter, counter), true))
            return false;
        settings.setSafetyCopyCounter((counter + 1) % 256);
        return true;
    } catch (const db::DbError& e) {
        platform::dialogs().message(e.text(), platform::BoxKind::Error);
        return false;
    }
}

bool AutoTimeCopy(int tick)
{
    const QString name = autoTimeFileName(tick);
    if (name.isEmpty())
        return true;
    return safetyCopy(localDatabaseFile(), QStringLiteral("dbautotime/") + name);
}

bool CompactCopy() { return safetyCopy(localDatabaseFile(), QStringLiteral("dbcompact/compact.mde")); }

bool LastDataCopy() { return safetyCopy(localDatabaseFile(), QStringLiteral("lastdb/lastdata.mde")); }

void FirstRunCopy(QObject* owner)
{
    const QString target = programFolderPath() + QStringLiteral("db/quibrelbackup.mde");
    if (QFileInfo::exists(target))
        return;
    std::shared_ptr<db::Connection> source;
    try {
        source = db::Connection::open(db::jetConnectionString(localDatabaseFile()));
    } catch (const db::DbError& e) {
        reportFailedCopy(target, e.text(), false);
        return;
    }
    auto* copy = new db::OnlineCopy(std::move(source), target, owner);
    QObject::connect(copy, &db::OnlineCopy::finished, copy, [copy](bool ok, const QString& error) {
        if (!ok)
            reportFailedCopy(copy->target(), error, false);
        copy->deleteLater();
    });
}

} // namespace shell
