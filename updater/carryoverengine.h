#pragma once
// What an update takes from the installation's book into the new database (CarryOverSettings), and what a repair
// takes from a damaged book into a copy of the first-run copy (the same, and the bets). Source rows are read by
// column position and written to the target's columns by name; every value keeps its type and text ("007" stays
// "007"). All of it runs in one transaction on the target: when anything fails, the target is as it was.
#include <QString>
#include <functional>

namespace updater {

// The window's gauge: a position in percent and whether the step ends with a beep.
using Gauge = std::function<void(int percent, bool beep)>;

// cstr, pass, acode, cus, change, change2, change3, backc (every column both files have), numlimit, numlimit2,
// autocut, limit, disp, auto and emenu. A one-row table whose old row is missing keeps the target's row.
// Throws db::DbError (the target unchanged).
void CarryOverSettings(const QString& sourcePath, const QString& targetPath, const Gauge& gauge);

// CarryOverSettings, then every row of tball and tballcus in entry order (num, h, t, l, cus, tim, codeins, ti2;
// the ids are numbered afresh). Throws db::DbError (the target unchanged).
void CarryOverForRepair(const QString& sourcePath, const QString& targetPath, const Gauge& gauge);

// The bet rows of the current book of the file at path (tball); throws db::DbError.
qint64 betRowCount(const QString& path);

} // namespace updater
