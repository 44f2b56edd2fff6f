#pragma once
// The statements the totals model reads the book's totals with. The book keeps a summary of tball in step by
// triggers (tballkind: per kind the sum of its amount column and the row count; tballsum: the same per kind and
// number), so that a total, the row count and the over-limit marks are a seek or two however large the book grows.
// A file without the summary (a server's file of an older release that a LAN client keys into) is read through the
// stored queries as before: the same figures, at the cost of reading the kind's rows.
#include "db/dataset.h"
#include "db/kinds.h"

#include <utility>

namespace entry::totals {

// Whether a file keeps the bet summary; a file that cannot say is read through the stored queries.
bool keepsSummary(const db::FileRef& file);
// The kind's grand total: one row of one column named by the kind's amount column, or no row (nothing shows) when
// the kind has no rows. The statement and its parameters.
std::pair<QString, QVariantList> kindTotalSql(db::BetKind kind, bool summary);
// One row: the number of rows of tball.
QString rowCountSql(bool summary);
// Whether one of the kind's numbers totals more than limit; throws db::DbError.
bool overLimit(db::Dataset& q, db::BetKind kind, double limit, bool summary);
// The page (0 .. 6) of the 100-number panel: id, num and h (the two-digit top total) of its numbers, by id.
QString hundredPageSql(int page, bool summary);

} // namespace entry::totals
