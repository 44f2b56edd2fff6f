#pragma once
// What the backup restorer does with whole files: it lists the safety copies, checks that a chosen one is a sound
// book, keeps the live file before it is replaced, and puts the chosen copy in its place.
#include <QDateTime>
#include <QList>
#include <QString>

namespace restorer {

// The restorer's program folder (the folder of its own program file), with a trailing "/".
QString programFolderPath();
// program folder + "db/quibrel.mde".
QString liveDatabaseFile();

// One file found by SearchFiles.
struct FoundFile {
    QString name;
    QString folder; // with a trailing "/"
    QDateTime modified;
};

// Appends the files of folder that match mask (name order), then, with subfolders, those of each subfolder in
// turn. A folder that does not exist adds nothing.
void SearchFiles(const QString& folder, const QString& mask, bool withSubfolders, QList<FoundFile>& found);

// Why the file at path cannot replace the live book, or empty when it can: it must open read-only as an
// undamaged database (PRAGMA integrity_check) that holds every table of the book (those the start-up upgrade
// adds to an older file may be missing).
QString bookFault(const QString& path);

// The live file as it stands before a replacement.
enum class LiveState { Missing, Sound, Damaged };
LiveState liveState();

// Copies the live file to target (temporary file, then rename): a consistent copy of a sound file, the bytes of a
// damaged one. False with error text.
bool copyLiveFile(LiveState state, const QString& target, QString* error);

// The copy of the live file that every replacement makes first: dbbackup/R<counter>.mde, the counter as for the
// main program's safety copies. A missing live file needs none. A failure is shown; false means nothing may be
// replaced.
bool keepLiveFile(LiveState state);

// Puts a consistent copy of chosen in place of the live file (temporary file, then rename); the live file is as
// it was unless this returns true. False with error text.
bool replaceLiveFile(const QString& chosen, QString* error);

} // namespace restorer
