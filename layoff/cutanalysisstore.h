#pragma once
// What the cut windows read and store besides the cut itself: the figures of a kind's totals and kept table, the
// payout rates (change), the dealer's discount percents (change3) and the customers' average discounts.
#include "db/connection.h"
#include "db/kinds.h"
#include "layoff/cutanalysis.h"

#include <QList>
#include <QPair>
#include <QString>
#include <array>

namespace layoff {

// The smallest, largest and average total of the kind's numbers, as the cut pages show them: the amounts' shortest
// decimal texts (empty without totals) and the average as a whole number, halves to the even neighbour.
struct TotalsRange {
    QString smallest;
    QString largest;
    long long average = 0;
};
TotalsRange totalsRange(db::Connection& c, db::BetKind kind);
// The sum of the kind's totals (its whole current book).
double kindTotal(db::Connection& c, db::BetKind kind);

// The figures of a kept table of kind (the kind's own or a scratch table).
KeptFigures keptFigures(db::Connection& c, db::BetKind kind, const QString& keptTable);
// "num", amount of a table of kind in number order: the rounding grid.
QList<QPair<QString, double>> numberAmounts(db::Connection& c, db::BetKind kind, const QString& table);

// The payout rates of change in db::BetKind order; a text that is not a whole number reads as 0.
std::array<int, 10> readPayoutRates(db::Connection& c);
// The discount percents of change3 in db::BetKind order; a text that is not a whole number reads as 0.
std::array<int, 10> readDiscountPercents(db::Connection& c);
// One kind's percent stored (0 .. 100, checked by the caller) in one statement.
void saveDiscountPercent(db::Connection& c, db::BetKind kind, int percent);
// The customers' average discount per kind (halves to the even neighbour, 0 without customers), stored for all ten
// kinds in one statement, and returned.
std::array<int, 10> takeCustomerAverageDiscounts(db::Connection& c);

} // namespace layoff
