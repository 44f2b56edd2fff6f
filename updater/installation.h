#pragma once
// The files of the installation the updater works on, and the moves between them. Nothing is deleted that holds a
// book: a previous or damaged database goes into dbbackup under a dated name.
#include <QDateTime>
#include <QList>
#include <QString>

namespace updater {

// UpdaterBaseFolder: ownFolder, or, tested in this order, "C:\program\quibrel\", "D:\program\quibrel\",
// "E:\program\quibrel\" when that drive's folder "program" exists (the last found wins). A native path with a
// trailing "/".
QString updaterBaseFolder(const QString& ownFolder);

// The files under the base folder.
class InstallationFiles {
public:
    explicit InstallationFiles(const QString& base);
    QString base() const { return m_base; }

    QString live() const { return at(QStringLiteral("db/quibrel.mde")); }
    QString previous() const { return at(QStringLiteral("db/quibrelb.mde")); }    // during an update or repair
    QString downloading() const { return at(QStringLiteral("db/quibrelup.mde")); } // the new database, until checked
    QString kept() const { return at(QStringLiteral("db/quibrelc.mde")); }        // before "Download Db"
    QString firstRun() const { return at(QStringLiteral("db/quibrelbackup.mde")); }
    QString repairCopy() const { return at(QStringLiteral("db/quibrelbackup2.mde")); }
    // The delivered database as downloaded, until it becomes the first-run copy.
    QString firstRunPending() const { return at(QStringLiteral("db/quibrelbackupup.mde")); }
    QString program() const;            // the main program
    QString previousProgram() const;    // during an update
    QString programDownloading() const; // the new main program, until checked
    // The manifest of the installed release and its signature, kept by the last update.
    QString installedManifest() const { return at(QStringLiteral("update/manifest.json")); }
    QString installedSignature() const { return installedManifest() + QStringLiteral(".sig"); }

    // dbbackup/<letter><yyyyMMdd-HHmmss>.mde at now, with "-2", "-3" ... when that name is taken.
    QString datedBackup(const QString& letter, const QDateTime& now) const;

private:
    QString at(const QString& relative) const { return m_base + relative; }
    QString m_base;
};

// Start-up: the files an earlier run left behind. Download and work files are deleted; a previous program or
// database is put back when the live one is missing; a previous database beside a live one goes into dbbackup
// ("B" + date). A step that fails is logged and the others go on.
void removeLeftovers(const InstallationFiles& files, const QDateTime& now);

struct Move {
    QString from;
    QString to;
    bool optional = false; // a missing source is no move
};
// Renames in order, never onto an existing name. When one fails, those done are undone in reverse order and the
// result is false with the reason.
bool moveFiles(const QList<Move>& moves, QString* error);

// Keeps the manifest of the release just installed and its signature (each replaced as a whole).
bool recordInstalledRelease(const InstallationFiles& files, const QByteArray& manifest, const QByteArray& signature,
                            QString* error);

// Why the file at path is not a complete, undamaged book, or empty: it opens read-only, PRAGMA integrity_check
// finds nothing, and it holds every table of the book.
QString databaseFault(const QString& path);

} // namespace updater
