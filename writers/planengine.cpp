#include "writers/planengine.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <optional>

namespace writers {

namespace {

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
    QSqlQuery q(c.database());
    if (!q.prepare(QStringLiteral("INSERT INTO %1 (num, h, t, l, cus, codeins) VALUES (?, ?, ?, ?, ?, ?)")
                       .arg(QLatin1String(table))))
        fail(q);
    for (const BetRow& r : rows) {
        const char column = db::info(r.kind).amount;
        q.bindValue(0, r.num);
        q.bindValue(1, qlonglong(column == 'h' ? r.amount : 0));
        q.bindValue(2, qlonglong(column == 't' ? r.amount : 0));
        q.bindValue(3, qlonglong(column == 'l' ? r.amount : 0));
        q.bindValue(4, r.cus);
        q.bindValue(5, db::codeOf(r.kind));
        if (!q.exec())
            fail(q);
    }
}

// The table name comes from the fixed list of staging tables.
void replaceStaging(db::Connection& c, const Staging& staging)
{
    const QString table = stagingTableName(staging.table);
    if (table.isEmpty())
        return;
    QSqlQuery q(c.database());
    if (!q.exec(QStringLiteral("DELETE FROM %1").arg(table)))
        fail(q);
    if (staging.rows.isEmpty())
        return;
    if (!q.prepare(QStringLiteral("INSERT INTO %1 (num, h, cus, codeins, rep) VALUES (?, ?, ?, ?, ?)").arg(table)))
        fail(q);
    for (const BetRow& r : staging.rows) {
        q.bindValue(0, r.num);
        q.bindValue(1, qlonglong(r.amount));
        q.bindValue(2, r.cus);
        q.bindValue(3, db::codeOf(r.kind));
        q.bindValue(4, qlonglong(r.amount));
        if (!q.exec())
            fail(q);
    }
}

void insertLog(db::Connection& c, const QStringList& counts)
{
    if (counts.isEmpty())
        return;
    QSqlQuery q(c.database());
    if (!q.prepare(QStringLiteral("INSERT INTO tblog (s) VALUES (?)")))
        fail(q);
    for (const QString& s : counts) {
        q.bindValue(0, s);
        if (!q.exec())
            fail(q);
    }
}

} // namespace

int execute(const Plan& plan, db::Connection& bets, db::Connection& local)
{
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
    return plan.tball.size();
}

} // namespace writers
