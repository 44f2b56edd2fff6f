/*
 * Builds SELECTs for the workbooks and turns their rows into plain structs. The row readers share
 * stream(), which prepares, binds and runs the query, then calls back once per row; a failed
 * prepare or exec becomes a DbError carrying the SQL. Table and column names come from the db
 * helpers and are put into the text, while numbers, customers and kind codes are bound as values.
 */
#include "prize/exportstore.h"

#include "db/dataset.h"

#include <QSqlError>
#include <QSqlQuery>

namespace prize {

using db::BetKind;

namespace {

// Runs a SELECT forward only and hands each row on.
void stream(db::File& file, const QString& sql, const QVariantList& params,
            const std::function<void(const QSqlQuery&)>& row)
{
    QSqlQuery q(file.currentConnection().database());
    // Forward only lets the driver drop rows already passed instead of caching them, so a callback
    // can use just the row it is given.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw db::DbError(q.lastError().text() + QStringLiteral(" [") + sql + QLatin1Char(']'));
    for (const QVariant& p : params)
        q.addBindValue(p);
    if (!q.exec())
        throw db::DbError(q.lastError().text() + QStringLiteral(" [") + sql + QLatin1Char(']'));
    while (q.next())
        row(q);
}

// One placeholder per value: marks(3) gives "?,?,?".
QString marks(int n) { return QStringList(n, QStringLiteral("?")).join(QLatin1Char(',')); }

} // namespace

QList<WinningBet> winningBets(db::File& file, const WinningRules& rules, BetKind kind)
{
    QString sql = QStringLiteral("SELECT name, cus, num, h, ch3, thai FROM %1").arg(db::familyTable(kind, "cus"));
    QVariantList params;
    if (rules.rule(kind) == Rule::Exact) {
        // The exact numbers are looked up rather than scanned for.
        const QStringList numbers = rules.winningNumbers(kind);
        // With no winning number there can be no winning bet, and the query would otherwise end in
        // an empty IN list.
        if (numbers.isEmpty())
            return {};
        sql += QStringLiteral(" WHERE num IN (%1)").arg(marks(int(numbers.size())));
        for (const QString& n : numbers)
            params << n;
    }
    QList<WinningBet> out;
    stream(file, sql, params, [&](const QSqlQuery& q) {
        const QString num = q.value(2).toString();
        // Under the other rules the query has no WHERE, so this test alone picks the winners. It
        // also runs on the looked-up rows, because the count is part of the result.
        const int times = rules.timesWon(kind, num);
        if (times == 0)
            return;
        out.append({q.value(0).toString(), q.value(1).toString(), num, q.value(3).toDouble(), q.value(4).toInt(),
                    q.value(5).toString(), times});
    });
    return out;
}

QList<NumberAmounts> kindAmounts(db::File& file, TotalsSource source, BetKind kind)
{
    const QString amount = db::amountColumn(kind);
    QString sql;
    switch (source) {
    case TotalsSource::Sent: sql = QStringLiteral("SELECT num, %1 FROM %2").arg(amount, db::sentTable(kind)); break;
    case TotalsSource::Kept: sql = QStringLiteral("SELECT num, %1 FROM %2").arg(amount, db::keptTable(kind)); break;
    case TotalsSource::Current:
        sql = QStringLiteral("SELECT num, %1 FROM %2").arg(amount, QLatin1String(db::info(kind).totalsQuery));
        break;
    }
    QList<NumberAmounts> out;
    stream(file, sql, {}, [&](const QSqlQuery& q) {
        out.append({q.value(0).toString(), {q.value(1).toDouble()}});
    });
    return out;
}

QList<NumberAmounts> combinedSection(db::File& file, TotalsSource source, int section)
{
    // The kinds of each section, in the order of its columns.
    static const QList<QList<BetKind>> sections = {{BetKind::H3, BetKind::T3, BetKind::L3},
                                                   {BetKind::H2, BetKind::L2, BetKind::T2},
                                                   {BetKind::H1, BetKind::L1}};
    // section is 0, 1 or 2 and also picks the view below, so both tables must keep the same order.
    const QList<BetKind>& kinds = sections.at(section);
    QString sql;
    if (source == TotalsSource::Current) {
        // The columns are read by position: each view has to give the number first, then the
        // amounts in the order of kinds.
        static const char* views[] = {"htl3excel", "hl2excel", "hl1excel"};
        sql = QStringLiteral("SELECT * FROM ") + QLatin1String(views[section]);
    } else {
        // One grouped read of the tables as they are now: no work table that could be stale.
        const auto table = [source](BetKind k) {
            return source == TotalsSource::Sent ? db::sentTable(k) : db::keptTable(k);
        };
        // Each kind becomes a SELECT with its amount in its own column and 0 in the others, and
        // the grouping folds them into one row per number. In section 2, number 5 with 100 in H1
        // and 40 in L1 gives (5, 100, 0) and (5, 0, 40), summed to (5, 100, 40). UNION ALL
        // matters: a plain UNION would merge identical rows and lose their amounts.
        QStringList parts, sums;
        for (int i = 0; i < kinds.size(); ++i) {
            QStringList cols = {QStringLiteral("num")};
            for (int j = 0; j < kinds.size(); ++j)
                cols << (i == j ? db::amountColumn(kinds[i]) : QStringLiteral("0")) + QStringLiteral(" AS a%1").arg(j);
            parts << QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QStringLiteral(", ")), table(kinds[i]));
            sums << QStringLiteral("sum(a%1)").arg(i);
        }
        sql = QStringLiteral("SELECT num, %1 FROM (%2) GROUP BY num ORDER BY num")
                  .arg(sums.join(QStringLiteral(", ")), parts.join(QStringLiteral(" UNION ALL ")));
    }
    QList<NumberAmounts> out;
    stream(file, sql, {}, [&](const QSqlQuery& q) {
        NumberAmounts r{q.value(0).toString(), {}};
        // Column 0 is the number, so amount j sits at j + 1; a NULL amount reads as 0.
        for (int j = 0; j < kinds.size(); ++j)
            r.amounts << q.value(j + 1).toDouble();
        out.append(std::move(r));
    });
    return out;
}

void forEachLogRow(db::File& file, const std::optional<QString>& customer, const std::optional<QString>& kindCode,
                   const std::function<void(const LogRow&)>& row)
{
    // Conditions and parameters are added in the same order, since the placeholders are bound by
    // position. A given but empty string still filters, for rows where the column is empty; only
    // nullopt leaves the condition out.
    QStringList where;
    QVariantList params;
    if (customer) {
        where << QStringLiteral("cus = ?");
        params << *customer;
    }
    if (kindCode) {
        where << QStringLiteral("codeins = ?");
        params << *kindCode;
    }
    QString sql = QStringLiteral("SELECT num, h, t, l, cus, tim, id FROM tball");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY id");
    stream(file, sql, params, [&](const QSqlQuery& q) {
        LogRow r;
        // Same order as the columns of the SELECT above; a change to one needs the same change in
        // the other.
        QString* fields[] = {&r.num, &r.h, &r.t, &r.l, &r.cus, &r.tim, &r.id};
        for (int i = 0; i < 7; ++i)
            *fields[i] = db::Dataset::asText(q.value(i));
        row(r);
    });
}

QString customerId(db::File& file, const QString& name)
{
    // The name is bound, so a quote in it cannot break the statement.
    return db::scalar(file.currentConnection(), QStringLiteral("SELECT id FROM cus WHERE name = ?"), {name})
        .toString();
}

} // namespace prize
