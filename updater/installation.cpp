/*
 * Names the files under the base folder and carries out the renames between those names.
 * removeLeftovers() judges by which files exist what an interrupted run left and puts it right
 * through moveFiles(), which undoes its earlier renames when one fails. databaseFault() and
 * recordInstalledRelease() hand the reason of a failure to the caller as text, whereas the
 * start-up tidying only logs it.
 */
#include "updater/installation.h"

#include "db/connection.h"
#include "db/filecheck.h"
#include "db/schema.h"
#include "platform/paths.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace updater {

namespace {

void removeFile(const QString& path)
{
    if (QFileInfo::exists(path) && !QFile::remove(path))
        qWarning().noquote() << "a leftover file cannot be removed, it stays:" << path;
}

// Going through moveFiles() means that a missing folder such as dbbackup is made first and an
// existing target stops the move.
void rename(const QString& from, const QString& to)
{
    QString error;
    if (!moveFiles({{from, to}}, &error))
        qWarning().noquote() << "a leftover file cannot be put back, it stays:" << error;
}

} // namespace

QString updaterBaseFolder(const QString& ownFolder)
{
    QString base = platform::Paths::withSlash(platform::Paths::nativePath(ownFolder));
    // There is no break, so with the folder on C and E the result is the one on E. Only "program"
    // is tested; the quibrel folder inside it may not exist.
    for (const char drive : {'C', 'D', 'E'}) {
        const QString program = QStringLiteral("%1:\\program").arg(QLatin1Char(drive));
        if (QFileInfo(platform::Paths::nativePath(program)).isDir())
            base = platform::Paths::withSlash(platform::Paths::nativePath(program + QStringLiteral("\\quibrel\\")));
    }
    return base;
}

InstallationFiles::InstallationFiles(const QString& base) : m_base(platform::Paths::withSlash(base)) {}

QString InstallationFiles::program() const { return at(platform::Paths::programName(QStringLiteral("quibrel.exe"))); }

QString InstallationFiles::previousProgram() const
{
    return at(platform::Paths::programName(QStringLiteral("quibrelb.exe")));
}

QString InstallationFiles::programDownloading() const
{
    return at(platform::Paths::programName(QStringLiteral("quibrelup.exe")));
}

// The name is free only at this moment, as nothing is created: two calls before a move would
// return the same one.
QString InstallationFiles::datedBackup(const QString& letter, const QDateTime& now) const
{
    const QString stem = at(QStringLiteral("dbbackup/")) + letter + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = stem + QStringLiteral(".mde");
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = stem + QStringLiteral("-%1.mde").arg(n);
    return name;
}

void removeLeftovers(const InstallationFiles& files, const QDateTime& now)
{
    for (const QString& work : {files.downloading(), files.repairCopy(), files.firstRunPending()}) {
        removeFile(work);
        // SQLite could take a journal left behind for that of a new database made under the same
        // name and roll its old pages into it.
        removeFile(work + QStringLiteral("-journal"));
    }
    removeFile(files.programDownloading());

    if (QFileInfo::exists(files.previousProgram())) {
        if (QFileInfo::exists(files.program()))
            removeFile(files.previousProgram());
        else
            rename(files.previousProgram(), files.program());
    }
    if (QFileInfo::exists(files.previous())) {
        // A run that stopped between its renames: the live book is either still the previous one or already the new.
        if (QFileInfo::exists(files.live()))
            rename(files.previous(), files.datedBackup(QStringLiteral("B"), now));
        else
            rename(files.previous(), files.live());
    }
}

bool moveFiles(const QList<Move>& moves, QString* error)
{
    QList<Move> done;
    for (const Move& m : moves) {
        if (m.optional && !QFileInfo::exists(m.from))
            continue;
        QString why;
        if (!QFileInfo::exists(m.from))
            why = QStringLiteral("ไม่พบ '%1'").arg(m.from);
        else if (QFileInfo::exists(m.to))
            why = QStringLiteral("มี '%1' อยู่แล้ว").arg(m.to);
        else if (!QDir().mkpath(QFileInfo(m.to).absolutePath()))
            why = QStringLiteral("สร้างFolderของ '%1' ไม่ได้").arg(m.to);
        else if (QFile file(m.from); !file.rename(m.to))
            why = QStringLiteral("เปลี่ยนชื่อ '%1' เป็น '%2' ไม่ได้: %3").arg(m.from, m.to, file.errorString());
        if (why.isEmpty()) {
            done.append(m);
            continue;
        }
        // Backwards, because a later move may occupy a name an earlier one vacated: after live to
        // previous and new to live, the new file must leave live before the previous one can
        // return. Folders made on the way stay.
        for (auto it = done.crbegin(); it != done.crend(); ++it)
            if (!QFile::rename(it->to, it->from))
                qWarning().noquote() << "a file cannot be put back:" << it->to << "->" << it->from;
        if (error)
            *error = why;
        return false;
    }
    return true;
}

bool recordInstalledRelease(const InstallationFiles& files, const QByteArray& manifest, const QByteArray& signature,
                            QString* error)
{
    if (!QDir().mkpath(QFileInfo(files.installedManifest()).absolutePath())) {
        *error = QStringLiteral("สร้างFolderของ '%1' ไม่ได้").arg(files.installedManifest());
        return false;
    }
    // A pair left half written does not verify, and reads as no record.
    for (const auto& [path, bytes] : {std::pair{files.installedSignature(), signature},
                                      std::pair{files.installedManifest(), manifest}}) {
        // QSaveFile writes beside the target and replaces it on commit(), so a failed write leaves
        // the old file in place. Unlike in moveFiles(), error must not be null here.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            *error = file.errorString() + QStringLiteral(": ") + path;
            return false;
        }
    }
    return true;
}

QString databaseFault(const QString& path)
{
    // A file that cannot be opened as a database also counts as a fault: the text of the exception
    // becomes the answer. The tables are looked for only once the integrity check has found
    // nothing.
    try {
        auto c = db::Connection::openReadOnly(db::jetConnectionString(path));
        if (const QString damage = db::integrityFault(*c); !damage.isEmpty())
            return damage;
        return db::schema::missingBookTables(*c);
    } catch (const db::DbError& e) {
        return e.text();
    }
}

} // namespace updater
