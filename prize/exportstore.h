#pragma once
// What the workbooks read: the customers' winning bets of a kind, the per-number amounts of the sent, current and
// kept totals, the three side-by-side sections of the combined sheet, and the bet rows of the entry log. Reads only;
// every call throws db::DbError.
#include "db/connection.h"
#include "db/kinds.h"
#include "prize/winningrules.h"

#include <QList>
#include <QString>
#include <QVector>
#include <functional>

namespace prize {

// One customer's bet on a winning number (the kind's customer view: summed per customer and number).
struct WinningBet {
    QString name;
    QString customer;
    QString num;
    double amount = 0;
    int rate = 0; // ch3: the customer's payout per baht of the kind
    QString kindName; // thai
    int times = 1;    // how many times it wins (WinningRules::timesWon)
};
// The winning bets of a kind under rules, in the view's order (customer, then number).
QList<WinningBet> winningBets(db::File& file, const WinningRules& rules, db::BetKind kind);

// Where per-number amounts come from: the latest lay-off (h3sent ..), the current book (the totals views h3, qt3
// ..), the latest kept amounts (h3cut ..).
enum class TotalsSource { Sent, Current, Kept };

struct NumberAmounts {
    QString num;
    QVector<double> amounts;
};
// A kind's rows of its source: the number and the amount, in the source's order.
QList<NumberAmounts> kindAmounts(db::File& file, TotalsSource source, db::BetKind kind);
// The three sections of the combined sheet, one row per number in number order: three digits (top, tod, bottom),
// two digits (top, bottom, tod), running digits (top, bottom). Sent: the sent tables as they are now; Current: the
// current book.
QList<NumberAmounts> combinedSection(db::File& file, TotalsSource source, int section);

// A bet row of the current book as the entry log shows it, every value as its text.
struct LogRow {
    QString num, h, t, l, cus, tim, id;
};
// The rows of tball in id order, only those of customer and of kind code when given.
void forEachLogRow(db::File& file, const std::optional<QString>& customer, const std::optional<QString>& kindCode,
                   const std::function<void(const LogRow&)>& row);
// The id of the customer of that name; empty when none has it.
QString customerId(db::File& file, const QString& name);

} // namespace prize
