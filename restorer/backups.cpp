#include "restorer/backups.h"

#include "db/schema.h"
#include "db/settings.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "shell/safetycopy.h"
#include "ui/failures.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <algorithm>
#include <optional>
#include <filesystem>
#include <system_error>

namespace restorer {

namespace {

// The bytes of from at to, through a temporary file beside to, so that a failed copy leaves no broken target.
bool copyBytes(const QString& from, const QString& to, QString* error)
{
    const QFileInfo target(to);
    if (!QDir().mkpath(target.absolutePath())) {
        *error = QStringLiteral("สร้างFolder %1 ไม่ได้").arg(target.absolutePath());
        return false;
    }
    const QString part =
        target.absoluteFilePath() + QStringLiteral(".part-") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    QFile source(from);
    if (!source.copy(part)) {
        *error = source.errorString();
        QFile::remove(part);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(part.toStdString()), std::filesystem::path(to.toStdString()), ec);
    if (ec) {
        *error = QString::fromStdString(ec.message());
        QFile::remove(part);
        return false;
    }
    return true;
}

} // namespace

QString programFolderPath() { return platform::Paths::withSlash(platform::Paths::nativePath(platform::programFolder())); }

QString liveDatabaseFile() { return shell::localDatabaseFile(); }

void SearchFiles(const QString& folder, const QString& mask, bool withSubfolders, QList<FoundFile>& found)
{
    const QString path = platform::Paths::withSlash(folder);
    const QDir dir(path);
    if (!dir.exists())
        return;
    // "*.*" is every file, those without a dot in the name too.
    const QString filter = mask.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : mask.trimmed();
    const auto order = QDir::Name | QDir::IgnoreCase;
    for (const QFileInfo& f : dir.entryInfoList({filter}, QDir::Files | QDir::Hidden | QDir::System, order))
        found.append({f.fileName(), path, f.lastModified()});
    if (!withSubfolders)
        return;
    // A linked folder could lead back up the tree and never end.
    for (const QFileInfo& sub :
         dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System | QDir::NoSymLinks, order))
        SearchFiles(path + sub.fileName(), mask, true, found);
}

QString bookFault(const QString& path)
{
    try {
        auto c = db::Connection::openReadOnly(db::jetConnectionString(path));
        db::schema::probe(*c);
        return db::schema::missingBookTables(*c);
    } catch (const db::DbError& e) {
        return e.text();
    }
}

LiveState liveState()
{
    const QString live = liveDatabaseFile();
    if (!QFileInfo(live).isFile())
        return LiveState::Missing;
    // A program that ended in the middle of a write leaves a journal that the first connection allowed to write
    // rolls back, as the main program's start would; a read-only look at such a file would see it as damaged.
    try {
        db::Connection::open(db::jetConnectionString(live));
    } catch (const db::DbError& e) {
        ui::logFailure(QStringLiteral("the live database does not open, it is checked as it is:"), e.text());
    }
    return bookFault(live).isEmpty() ? LiveState::Sound : LiveState::Damaged;
}

bool copyLiveFile(LiveState state, const QString& target, QString* error)
{
    const QString live = liveDatabaseFile();
    if (state == LiveState::Sound)
        return shell::copyDatabaseFile(live, target, error);
    // SQLite cannot read a damaged file through: its bytes are what can be kept.
    return copyBytes(live, target, error);
}

bool keepLiveFile(LiveState state)
{
    if (state == LiveState::Missing)
        return true;
    if (state == LiveState::Sound)
        return shell::PreOperationCopy(QStringLiteral("R"));
    int counter = 0;
    try {
        auto c = db::Connection::openReadOnly(db::jetConnectionString(liveDatabaseFile()));
        counter = std::max(0, db::Settings(*c).safetyCopyCounter().value_or(0));
    } catch (const db::DbError& e) {
        // Nothing is written into a damaged file; its copy takes the counter's first value.
        ui::logFailure(QStringLiteral("the safety-copy counter of the damaged database cannot be read:"),
                       e.text());
    }
    // Without a readable counter the first free name is taken, so no earlier copy is overwritten.
    QString target;
    for (int i = 0; i < 256; ++i) {
        target = programFolderPath() + QStringLiteral("dbbackup/") +
                 shell::preOperationFileName(QStringLiteral("R"), (counter + i) % 256);
        if (!QFileInfo::exists(target))
            break;
    }
    QString error;
    if (copyLiveFile(state, target, &error))
        return true;
    platform::dialogs().message(QStringLiteral("ทำสำเนาฐานข้อมูลสำรองไม่สำเร็จ งานนี้จะไม่ทำต่อ\n"
                                               "The safety copy of the database failed; the operation is not run.\n") +
                                    target + QStringLiteral("\n") + error,
                                platform::BoxKind::Error);
    return false;
}

namespace {

std::optional<int> counterOf(const QString& file)
{
    try {
        auto c = db::Connection::openReadOnly(db::jetConnectionString(file));
        return db::Settings(*c).safetyCopyCounter();
    } catch (const db::DbError& e) {
        ui::logFailure(QStringLiteral("the safety-copy counter cannot be read:"), e.text());
        return std::nullopt;
    }
}

} // namespace

bool replaceLiveFile(const QString& chosen, QString* error)
{
    const QString live = liveDatabaseFile();
    // The counter moved on by the R copy lives in the file being replaced: the new file carries it on, so the next
    // copies do not reuse the names of those made before the restore.
    const std::optional<int> before = QFileInfo(live).isFile() ? counterOf(live) : std::nullopt;
    if (!shell::copyDatabaseFile(chosen, live, error))
        return false;
    const int restored = counterOf(live).value_or(0);
    if (before && *before != restored) {
        try {
            auto c = db::Connection::open(db::jetConnectionString(live));
            db::Settings(*c).setSafetyCopyCounter(*before);
        } catch (const db::DbError& e) {
            // The copy is in place; only the names of later copies may repeat.
            ui::logFailure(QStringLiteral("the safety-copy counter was not carried into the restored file:"),
                           e.text());
        }
    }
    return true;
}

} // namespace restorer
