#pragma once
// The reads of the report windows: each gives the query of a report's rows as a row source (db::RowQuery), read as
// the pages are laid out. Nothing here writes.
#include "db/kinds.h"
#include "db/rowsource.h"

#include <QString>

namespace reports::store {

// Every tball row of the file in entry order, paged by id.
db::RowQuery entryLog();
// Every row this LAN client sent to its server (tballsent), as stored.
db::RowQuery sentToServer();
// A stored query (a totals view, a family table) read whole; byAmount: largest h first.
db::RowQuery wholeTable(const QString& table);
db::RowQuery byAmountDescending(const QString& table, const QString& amount);
db::RowQuery byNumber(const QString& table);
// The cumulative sent amounts of the end-of-period cut by lay-off group; the latest round's.
db::RowQuery accumulatedSent();
db::RowQuery latestRoundSent();
// Whether the latest round laid anything off. Throws db::DbError.
bool latestRoundIsEmpty(db::Connection& c);
// The kept (or sent) amounts of two kinds side by side, summed per number of either kind: three-digit top and
// tod, or two-digit top and bottom. h and t2.
db::RowQuery sideBySideCut(bool sent, bool twoDigit);

} // namespace reports::store
