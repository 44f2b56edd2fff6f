#pragma once
// Safety copies of the database file into the folders of the program folder (dbbackup, dbautotime, dbcompact,
// lastdb, db/quibrelbackup.mde). Each copy is a consistent copy of the live file (another PC may be writing it), made
// by SQLite's online backup between the events of the loop (db::OnlineCopy), written to a part file and renamed over
// the target. A copy that fails is reported; the functions that guard an operation return false and the caller must
// not go on.
#include <QString>

class QObject;

namespace shell {

// Makes a consistent copy of the SQLite file source at target (folders created) and returns when it is complete; the
// loop runs meanwhile, with a progress bar when it takes a while. False with error text.
bool copyDatabaseFile(const QString& source, const QString& target, QString* error = nullptr);

// The program folder's database file (AppFolder + "db/quibrel.mde").
QString localDatabaseFile();

// dbbackup/<letter><counter of three digits>.mde, then the counter backc.back of the local file moves on
// (0 .. 255, then 0). databaseFile is the file the operation will change; empty: the local file.
bool PreOperationCopy(const QString& letter, const QString& databaseFile = QString());
// dbautotime/AutoTime<minutes>.mde when tick is a slot (every 30 ticks up to 9000), made while the program goes on
// by a copy that owner holds; a failure is reported when the copy ends.
void AutoTimeCopy(int tick, QObject* owner);
// dbcompact/compact.mde (made at every orderly exit).
bool CompactCopy();
// lastdb/lastdata.mde (made by delete-all before its question).
bool LastDataCopy();
// db/quibrelbackup.mde, only when it does not exist yet. Copied between the events of the loop by a
// db::OnlineCopy that owner holds (the login shows and answers meanwhile; ending owner abandons the copy and leaves
// no part file); a failure is reported when the copy ends.
void FirstRunCopy(QObject* owner);
// The local file copied to target while the program goes on, by a db::OnlineCopy that owner holds (ending owner
// abandons the copy and leaves no part file); a failure is reported when the copy ends.
void startCopy(const QString& target, QObject* owner);

// "N007.mde" for letter "N" and counter 7; "AutoTime005.mde" for tick 30, empty for a tick that is not a slot.
QString preOperationFileName(const QString& letter, int counter);
QString autoTimeFileName(int tick);

} // namespace shell
