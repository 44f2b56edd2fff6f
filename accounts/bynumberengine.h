#pragma once
// Totals by number for the two choosers: one customer (alone or with its sheets) over all kinds or one, and the
// whole book (everything entered, or what remains after the cuts) over all kinds or one group. Each is read in
// grouped queries by kind code, so the head numbers of lottery variant 1 (three digits under h4 and h5) stay under
// their own kinds; nothing is written into the book.
#include "db/connection.h"
#include "db/kinds.h"
#include "report/report.h"

#include <QString>
#include <QVector>
#include <array>
#include <optional>

namespace accounts {

// The kind of a position (1 .. 10) of the ten-item kind lists: h3 t3 l3 h2 l2 t2 h1 l1 h4 h5 (two-digit bottom
// before pair tod); nullopt for 0 (all kinds) and anything else.
std::optional<db::BetKind> kindOfListPosition(int position);

// The customer whose rows a window reads: the name alone, or with its sheet customers, the names equal to it +
// "แผ่นที่" + digits (never another customer whose name merely begins the same).
struct CustomerChoice {
    QString name;
    bool withSheets = false;
};

// One line of the totals: a number with its top, tod and bottom amounts (cus and name for a customer's lines).
struct NumberLine {
    QString num;
    qint64 h = 0, t = 0, l = 0;
    QString cus, name;
};

struct NumberTotals {
    QVector<NumberLine> lines;
    // Per kind (db::BetKind index) the sum of its amount column over the rows read; nullopt where none.
    std::array<std::optional<qint64>, 10> kindTotals{};

    // Fields num, h, t, l, cus, name.
    report::Rows asRows() const;
};

// The customer's totals per number from the rows as entered: with kindChoice 0 the three-digit, two-digit, running,
// four- and five-digit kinds one after the other, per customer key and number; with 1 .. 10 that kind's numbers
// whose amount is not 0. kindTotals sums the kinds of the customer's rows (only the chosen kind with 1 .. 10).
// Throws db::DbError.
NumberTotals customerTotals(db::Connection& c, const CustomerChoice& who, int kindChoice);

enum class Book { Entered, Current }; // tballcus, tball
// The sums of the kinds' amounts of the rows b, as three columns by amount position (h, t, l): the select list of a
// grouped read of a book.
QString amountsByColumn(const QList<db::BetKind>& kinds);
// The book's totals per number of group 1 (all five), 2 three-digit, 3 two-digit, 4 running, 5 four-digit,
// 6 five-digit kinds; kindTotals of the group's kinds over the whole table. Throws db::DbError.
NumberTotals bookTotals(db::Connection& c, Book book, int group);

// The rows of a bet table whose cus is the customer (alone or with its sheets): "cus = ?" or the sheet rule, with
// its parameters appended to params. column names the customer column ("b.cus").
QString customerCondition(const QString& column, const CustomerChoice& who, QVariantList& params);

} // namespace accounts
