#pragma once
// What the search windows read and change: who bought a number (by kind code), the rows of one number and kind in
// the current book or in everything entered, their correction and deletion, and one customer's entry log.
#include "db/connection.h"
#include "db/kinds.h"
#include "entry/betgridmodel.h"
#include "report/report.h"

#include <QString>
#include <QVector>
#include <optional>

namespace accounts {

// ---- who bought a number --------------------------------------------------------------------------------------

// The kinds of a position (1 .. 5) of the customer search's list: three-digit (h3 t3 l3), two-digit (h2 t2 l2),
// running (h1 l1), four-digit (h4), five-digit (h5) in every lottery variant, so that the head items of variant 1
// ("หัว3ตัวโต๊ด" h4, "หัว3ตัว" h5) find their three-digit rows. Empty for any other position.
QList<db::BetKind> findCustomerKinds(int position);
// Per customer the amounts of num (exactly as typed) of those kinds in the rows as entered: fields cus, name, num,
// h, t, l, by customer. Throws db::DbError.
report::Rows customersOfNumber(db::Connection& c, const QList<db::BetKind>& kinds, const QString& num);

// ---- the rows of one number -------------------------------------------------------------------------------------

enum class BetTable { Book, Entered }; // tball, tballcus
QString tableName(BetTable t);

// The rows of num and kind's code in id order.
QVector<entry::BetGridRow> numberRows(db::Connection& c, BetTable table, const QString& num, db::BetKind kind);
// One page of every row of the table: up to count rows after id afterId, in id order.
QVector<entry::BetGridRow> pageAfter(db::Connection& c, BetTable table, int afterId, int count);

// The length a number of the kind has in the lottery variant (the heads of variant 1 have three digits); a pair
// in variant 2 may also be written with three characters. The lengths allowed.
QList<int> numberLengths(db::BetKind kind, int lotteryVariant);

// A correction of one shown row: its new number and amounts.
struct RowEdit {
    QString num;
    qint64 h = 0, t = 0, l = 0;
    QString cus;
};
// Checks the texts typed into a row of the kind: the number digits only and of the kind's length, each amount a
// whole number from 0 up, the customer text not empty and of at most 50 characters. The Thai refusal, or nullopt
// with edit filled.
std::optional<QString> checkEdit(db::BetKind kind, int lotteryVariant, const QString& num, const QString& h,
                                 const QString& t, const QString& l, const QString& cus, RowEdit* edit);

// Writes edit into the row as it was shown, in one transaction; false (nothing written) when the row has gone or
// changed since. Throws db::DbError.
bool updateShownRow(db::Connection& c, BetTable table, const entry::BetGridRow& shown, const RowEdit& edit);
// Deletes the rows as they were shown, in one transaction: a row that has gone or changed meanwhile is left. The
// count deleted. Throws db::DbError (then nothing is deleted).
int deleteShownRows(db::Connection& c, BetTable table, const QVector<entry::BetGridRow>& shown);

// ---- one customer's entry log -------------------------------------------------------------------------------------

// The id of the first customer (by id2) whose name is name; nullopt when there is none. Throws db::DbError.
std::optional<QString> customerIdOf(db::Connection& c, const QString& name);
// The rows as entered of customer key cus (and of kind, when given) in entry order: fields id, num, h, t, l, cus,
// tim. Throws db::DbError.
report::Rows customerLog(db::Connection& c, const QString& cus, std::optional<db::BetKind> kind);

} // namespace accounts
