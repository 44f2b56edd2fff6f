// The customer statement, read in one grouped pass over the entered bets.
#include "accounts/statementengine.h"

#include "prize/winningrules.h"

#include <QHash>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace accounts {

using db::BetKind;

// Builds a statement per customer from the entered bets: the amount bought in each of ten kinds,
// the discount on it and the totals. This list is the backbone: its order is the index into each
// row's percent, bought and discount arrays, the column order of the percentage query and the
// field order of the exported rows. BuildCustomerStatement reads percentages and grouped sums in
// one transaction, joins them by customer key and leaves the rows sorted by that key, which find
// relies on.
const std::array<StatementKind, 10>& statementKinds()
{
    // The stems form field names: "3h" gives c3hp, sum3h and data3h. The two-digit kinds run h, l,
    // t, unlike the three-digit ones, so a position must be taken from this list and not worked
    // out.
    static const std::array<StatementKind, 10> list = {{{BetKind::H3, "3h"},
                                                         {BetKind::T3, "3t"},
                                                         {BetKind::L3, "3l"},
                                                         {BetKind::H2, "2h"},
                                                         {BetKind::L2, "2l"},
                                                         {BetKind::T2, "2t"},
                                                         {BetKind::H1, "1h"},
                                                         {BetKind::L1, "1l"},
                                                         {BetKind::H4, "4h"},
                                                         {BetKind::H5, "5h"}}};
    return list;
}

namespace {

// The index of a kind's code in statementKinds(), or -1 for a code that is not among the ten.
int positionOf(const QString& code)
{
    const auto& list = statementKinds();
    for (int i = 0; i < int(list.size()); ++i)
        if (db::codeOf(list[i].kind) == code)
            return i;
    return -1;
}

// Per customer and kind the sum of the kind's amount column, for the customers the customer list holds (a bet row
// whose cus is no customer's name belongs to no statement). One row per customer key and kind.
QString boughtSql()
{
    // Each kind keeps its amount in a column of its own, so the CASE picks the column by code. The
    // IN list is built from the same kinds, so no row gets past it without a matching branch.
    QStringList amount, codes;
    for (const StatementKind& k : statementKinds()) {
        amount << QStringLiteral("WHEN '%1' THEN b.%2").arg(db::codeOf(k.kind), db::amountColumn(k.kind));
        codes << QStringLiteral("'%1'").arg(db::codeOf(k.kind));
    }
    return QStringLiteral("SELECT b.cus, b.codeins, sum(CASE b.codeins %1 END) FROM tballcus b "
                          "WHERE b.codeins IN (%2) AND b.cus IN (SELECT name FROM cus) "
                          "GROUP BY b.codeins, b.cus")
        .arg(amount.join(QLatin1Char(' ')), codes.join(QStringLiteral(", ")));
}

// The discount percentages of every customer, by its id; the first row of an id counts.
QString percentSql()
{
    // The id is column 0 and the percentages follow in list order from column 1, which the reading
    // loop counts on.
    QStringList cols;
    for (const StatementKind& k : statementKinds())
        cols << QStringLiteral("c") + QLatin1String(k.stem) + QLatin1Char('p');
    return QStringLiteral("SELECT id, %1 FROM cus ORDER BY id2").arg(cols.join(QStringLiteral(", ")));
}

} // namespace

// Multiplies before dividing, so nothing is lost on the way: 1250 at 5 percent is 6250 / 100 =
// 62.5, and the half reaches wholeBaht intact.
qint64 percentOf(qint64 amount, qint64 percent)
{
    // Exact in a double for any figure of the book; a true half (k + 0.5) survives the division exactly.
    return prize::wholeBaht(double(amount * percent) / 100.0);
}

// A binary search, right only while m_rows is sorted by cusid. The pointer leads into m_rows and
// is good no longer than the statement itself; nullptr means the customer has no bets in it.
const StatementRow* CustomerStatement::find(const QString& cusid) const
{
    const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), cusid,
                                     [](const StatementRow& r, const QString& key) { return r.cusid < key; });
    return it != m_rows.end() && it->cusid == cusid ? &*it : nullptr;
}

namespace {

// The names must stay in step with rowValues: 2 for the customer, 3 for each of the 10 kinds and 3
// totals, 35 in all.
QStringList rowNames()
{
    QStringList names = {QStringLiteral("cusid"), QStringLiteral("name")};
    for (const StatementKind& k : statementKinds()) {
        const QString stem = QLatin1String(k.stem);
        names << QStringLiteral("c") + stem + QLatin1Char('p') << QStringLiteral("sum") + stem
              << QStringLiteral("data") + stem;
    }
    names << QStringLiteral("sumall") << QStringLiteral("sumallper") << QStringLiteral("sumresuit");
    return names;
}

QVector<QVariant> rowValues(const StatementRow& r)
{
    QVector<QVariant> v = {r.cusid, r.name};
    for (int i = 0; i < 10; ++i)
        v << r.percent[i] << r.bought[i] << r.discount[i];
    v << r.sumall << r.sumallper << r.sumresuit;
    return v;
}

} // namespace

report::Rows CustomerStatement::asRows() const
{
    report::Rows out;
    out.names = rowNames();
    for (const StatementRow& r : m_rows)
        out.values << rowValues(r);
    return out;
}

// An unknown customer gives the field names with no row, so a report still finds its columns.
report::Rows CustomerStatement::rowOf(const QString& cusid) const
{
    report::Rows out;
    out.names = rowNames();
    if (const StatementRow* r = find(cusid))
        out.values << rowValues(*r);
    return out;
}

CustomerStatement BuildCustomerStatement(db::Connection& c)
{
    // Both queries run inside one transaction, so percentages and sums belong to the same state of
    // the file.
    db::Transaction read(c, db::Transaction::Join);
    QHash<QString, std::array<qint64, 10>> percents;
    QMap<QString, StatementRow> byKey;
    {
        QSqlQuery q(c.database());
        q.setForwardOnly(true);
        if (!q.exec(percentSql()))
            throw db::DbError(q.lastError().text());
        while (q.next()) {
            const QString id = q.value(0).toString();
            // The query runs in id2 order, so keeping the first row met for an id is what makes
            // the lowest id2 count.
            if (percents.contains(id))
                continue;
            std::array<qint64, 10> p{};
            for (int i = 0; i < 10; ++i)
                p[i] = prize::wholeBaht(q.value(i + 1).toDouble());
            percents.insert(id, p);
        }
    }
    {
        QSqlQuery q(c.database());
        q.setForwardOnly(true);
        if (!q.exec(boughtSql()))
            throw db::DbError(q.lastError().text());
        while (q.next()) {
            const QString key = q.value(0).toString();
            const int pos = positionOf(q.value(1).toString());
            if (pos < 0)
                continue;
            // The first kind met for a customer creates the row. QMap keeps the keys in order,
            // which gives the sorted rows that find needs.
            StatementRow& r = byKey[key];
            r.cusid = key;
            r.name = key; // the customer's key and name are the same text
            r.bought[pos] += prize::wholeBaht(q.value(2).toDouble());
        }
    }
    read.commit();

    CustomerStatement out;
    out.m_rows.reserve(byKey.size());
    for (StatementRow& r : byKey) {
        // A key without percentages keeps the row's initial ones.
        if (const auto p = percents.constFind(r.cusid); p != percents.constEnd())
            r.percent = *p;
        for (int i = 0; i < 10; ++i) {
            // Each kind's discount is rounded by itself and then added, so the total equals the
            // sum of the figures shown. 1000 at 10 percent and 500 at 20 give 100 + 100 = 200, and
            // sumresuit is 1500 - 200 = 1300.
            r.discount[i] = percentOf(r.bought[i], r.percent[i]);
            r.sumall += r.bought[i];
            r.sumallper += r.discount[i];
        }
        r.sumresuit = r.sumall - r.sumallper;
        out.m_rows << r;
    }
    return out;
}

} // namespace accounts
