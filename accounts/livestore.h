#pragma once
// The live view's reads: a kind's numbers of the current book with the highest totals, largest first, at most as
// many as a list shows. From the bet summary the file keeps (tballsum, in the order of its amount index), or,
// in a file of an older release without it, from the kind's by-amount stored query.
#include "db/connection.h"
#include "db/kinds.h"

#include <QString>
#include <QVector>
#include <array>

namespace accounts {

struct TopNumber {
    QString num;
    QString amount; // as the book shows it (300, not 300.0)
};

// Whether the file keeps the bet summary. Throws db::DbError.
bool keepsBetSummary(db::Connection& c);
// Up to count numbers of kind (h3, t3, l3, h2, l2) by total, largest first, ties by number. Throws db::DbError.
QVector<TopNumber> topNumbers(db::Connection& c, db::BetKind kind, int count, bool summary);

// The five kinds of the live view, in its order: h3, t3, l3, h2, l2.
const std::array<db::BetKind, 5>& liveKinds();
// The five lists at once, counts[i] rows for liveKinds()[i], in one read transaction. Throws db::DbError.
std::array<QVector<TopNumber>, 5> readLiveLists(db::Connection& c, const std::array<int, 5>& counts, bool summary);

} // namespace accounts
