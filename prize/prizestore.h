#pragma once
// The tables of the prize check: the draw result (checkdata), the payout rates (change) and discounts (change3), the
// customers' average discounts, and the kept tables filled from the current book. Every call throws db::DbError.
#include "db/connection.h"
#include "prize/winningrules.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace prize {

// Ten values in db::BetKind order (h3 t3 l3 h2 t2 l2 h1 l1 h4 h5).
template <class T>
using PerKind = std::array<T, 10>;

// The draw result as stored, fields as typed (no zero-fill); nullopt when checkdata has no row.
std::optional<Draw> readDraw(db::File& file);
// The six fields into checkdata, each value a parameter; the row is inserted when there is none.
void storeDraw(db::Connection& c, const Draw& draw);

// Positions 0 to 9 of change (payout rates) or change3 (discounts) as stored; empty texts when the table has no row.
PerKind<QString> readRates(db::File& file);
PerKind<QString> readDiscounts(db::File& file);
// The ten discounts into change3 (the row inserted when there is none, its sheet columns "0").
void storeDiscounts(db::Connection& c, const PerKind<int>& discounts);

// The customers' average discount per kind (cus c3hp .. c5hp), rounded half to even; 0 without customers.
PerKind<std::int64_t> averageDiscounts(db::File& file);

// Replaces every kept table by the kind's current per-number totals, in one transaction.
void keepCurrentBook(db::Connection& c);

// One kind's kept table (num and the kind's amount) row by row, forward only; a NULL amount reads as 0.
void forEachKept(db::Connection& c, db::BetKind kind, const std::function<void(const QString& num, double amount)>& row);

} // namespace prize
