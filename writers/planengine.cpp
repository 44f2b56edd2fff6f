/*
 * Turns a finished plan into SQL rows on the bet file and the local file. execute first settles
 * whether the two connections share one file, opens its transactions accordingly, then replaces
 * the staging table and inserts the bet rows and the log rows, in that order. Each helper runs one
 * kept statement repeatedly and throws through fail on the first error, so the commits at the end
 * are not reached.
 */
#include "writers/planengine.h"

#include "db/statements.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <optional>

namespace writers {

namespace {

// Two separate connections can be open on one file, so their canonical paths are compared as well
// as the objects. A canonical path is empty when the file does not exist; without that test two
// missing files would count as the same one.
bool sameFile(const db::Connection& a, const db::Connection& b)
{
    if (&a == &b)
        return true;
    const QString pa = QFileInfo(a.filePath()).canonicalFilePath();
    return !pa.isEmpty() && pa == QFileInfo(b.filePath()).canonicalFilePath();
}

void fail(const QSqlQuery& q) { throw db::DbError(q.lastError().text()); }

// The table name comes from the fixed pair tball / tballcus.
void insertRows(db::Connection& c, const char* table, const QVector<BetRow>& rows)
{
    if (rows.isEmpty())
        return;
    db::KeptStatement q(c, QStringLiteral("INSERT INTO %1 (num, h, t, l, cus, codeins) VALUES (?, ?, ?, ?, ?, ?)")
                               .arg(QLatin1String(table)));
    for (const BetRow& r : rows) {
        // The kind picks which of h, t and l takes the amount and the other two get 0: an amount
        // of 50 with column 't' is stored as h 0, t 50, l 0.
        const char column = db::info(r.kind).amount;
        if (!q.exec({r.num, qlonglong(column == 'h' ? r.amount : 0), qlonglong(column == 't' ? r.amount : 0),
                     qlonglong(column == 'l' ? r.amount : 0), r.cus, db::codeOf(r.kind)}))
            fail(q.query());
    }
}

// The table name comes from the fixed list of staging tables.
void replaceStaging(db::Connection& c, const Staging& staging)
{
    const QString table = stagingTableName(staging.table);
    if (table.isEmpty())
        return;
    if (db::KeptStatement clear(c, QStringLiteral("DELETE FROM %1").arg(table)); !clear.exec())
        fail(clear.query());
    // The old rows are already deleted here, so a staging table named without rows ends up empty.
    if (staging.rows.isEmpty())
        return;
    db::KeptStatement q(c, QStringLiteral("INSERT INTO %1 (num, h, cus, codeins, rep) VALUES (?, ?, ?, ?, ?)").arg(table));
    for (const BetRow& r : staging.rows)
        if (!q.exec({r.num, qlonglong(r.amount), r.cus, db::codeOf(r.kind), qlonglong(r.amount)}))
            fail(q.query());
}

void insertLog(db::Connection& c, const QStringList& counts)
{
    if (counts.isEmpty())
        return;
    db::KeptStatement q(c, QStringLiteral("INSERT INTO tblog (s) VALUES (?)"));
    for (const QString& s : counts)
        if (!q.exec({s}))
            fail(q.query());
}

} // namespace

int execute(const Plan& plan, db::Connection& bets, db::Connection& local)
{
    // A named staging table is work enough by itself, because it has to be cleared even when it
    // gets no rows.
    if (plan.refused() ||
        (!plan.writesRows() && plan.logCounts.isEmpty() && plan.staging.table == StagingTable::None))
        return 0;
    const bool oneFile = sameFile(bets, local);
    db::Connection& logFile = oneFile ? bets : local;
    // The local scope opens first and commits last, so a failure of the bet rows takes the log rows with it.
    std::optional<db::Transaction> localScope;
    if (!oneFile && !plan.logCounts.isEmpty())
        localScope.emplace(local, db::Transaction::Join);
    db::Transaction betScope(bets, db::Transaction::Join);
    replaceStaging(bets, plan.staging);
    insertRows(bets, "tball", plan.tball);
    insertRows(bets, "tballcus", plan.tballcus);
    insertLog(logFile, plan.logCounts);
    betScope.commit();
    if (localScope)
        localScope->commit();
    // Rows of tballcus and of the staging table are not counted, so a result of 0 does not prove
    // that nothing was written.
    return plan.tball.size();
}

} // namespace writers
