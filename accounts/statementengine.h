#pragma once
// The customer statement of the draw period: per customer and kind what was bought, the customer's discount percent
// and the discount it earns, and over all kinds the total bought, the total discount and the amount due. It is
// worked out afresh at each build from the rows as entered (tballcus), in one read, and kept by the window that
// built it: nothing is written into the book, so a second window or another PC never doubles a figure.
#include "db/connection.h"
#include "db/kinds.h"
#include "report/report.h"

#include <QString>
#include <QVector>
#include <array>

namespace accounts {

// The kinds in the order of the customer's discount columns (two-digit bottom before pair tod), the order of every
// per-kind list of the statement, with their column stems: "3h" gives sum3h, c3hp and data3h.
struct StatementKind {
    db::BetKind kind;
    const char* stem;
};
const std::array<StatementKind, 10>& statementKinds();

// percent of amount as a whole number, halves to the even neighbour (12% of 1055 is 127).
qint64 percentOf(qint64 amount, qint64 percent);

// One customer's line of the statement; arrays by statementKinds() position.
struct StatementRow {
    QString cusid; // the customer key the bet rows carry
    QString name;
    std::array<qint64, 10> percent{};  // the customer's discount percent of the kind (0 without a customer row)
    std::array<qint64, 10> bought{};   // what the customer bought of the kind
    std::array<qint64, 10> discount{}; // percentOf(bought, percent)
    qint64 sumall = 0;    // total bought
    qint64 sumallper = 0; // sum of the ten whole discounts
    qint64 sumresuit = 0; // amount due: sumall - sumallper
};

class CustomerStatement {
public:
    // One row per customer with bets, in ascending cusid.
    const QVector<StatementRow>& rows() const { return m_rows; }
    // The row of that customer key, or nullptr.
    const StatementRow* find(const QString& cusid) const;
    bool empty() const { return m_rows.isEmpty(); }

    // The rows as the reports read them: cusid, name, c3hp, sum3h, data3h ... sumall, sumallper, sumresuit.
    report::Rows asRows() const;
    // The one row of cusid, or no row.
    report::Rows rowOf(const QString& cusid) const;

private:
    friend CustomerStatement BuildCustomerStatement(db::Connection& c);
    QVector<StatementRow> m_rows;
};

// The statement of the bets as entered on c: every customer key that has bets of a listed customer (cus.name),
// its percentages from the cus row whose id equals the key. One read transaction; throws db::DbError.
CustomerStatement BuildCustomerStatement(db::Connection& c);

} // namespace accounts
