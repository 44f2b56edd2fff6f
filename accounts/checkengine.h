#pragma once
// The per-customer check after the draw: every customer's winning bets (as entered) under the winning rules, with
// the customer's payout rate and discount of the kind, and the texts of the customer's settlement. It reads only.
#include "db/connection.h"
#include "db/kinds.h"
#include "prize/winningrules.h"
#include "report/report.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace accounts {

// One winning bet of a customer: a number's total of one kind, copied once per time it wins.
struct WinningRow {
    QString name, cus, num;
    qint64 h = 0;    // the amount bet
    qint64 ch3 = 0;  // the customer's payout rate of the kind
    QString thai;    // the kind's name on the statement
    qint64 percent = 0; // the customer's discount percent of the kind
    qint64 payout() const { return ch3 * h; }
};

struct CustomerWinnings {
    QVector<WinningRow> rows; // kind by kind (h3 t3 l3 h2 l2 t2 h1 l1 h4 h5), each by customer and number

    // The winning customers (cus, name), by key.
    report::Rows winners() const;
    // The customer's rows: fields thai, num, h, pay, ch3.
    report::Rows rowsOf(const QString& cus) const;
    // W: the sum of the payouts of the customer's rows.
    qint64 wonBy(const QString& cus) const;
};

// The kind's name on the statement by lottery variant ("คู่โต๊ด", in variant 1 "หัว2ตัว", in variant 2 "เลข2X" ...).
QString checkKindName(db::BetKind kind, int lotteryVariant);

// Checks every customer's bets as entered on c against rules. One read transaction; throws db::DbError.
CustomerWinnings checkCustomers(db::Connection& c, const prize::WinningRules& rules);

// "day / month / year", the month by its Thai name and the year Buddhist-era (calendar year + 543 below 2500).
QString drawDateText(const QDate& date);
// The settlement of winnings won against the amount due: "ต้องจ่ายคืน  =  W - R = W-R", "ต้องเรียกเก็บเพิ่ม  =  R - W =
// R-W", or "ยอดเรียกเก็บ=" when they are equal.
QString settlementText(qint64 won, qint64 due);

} // namespace accounts
