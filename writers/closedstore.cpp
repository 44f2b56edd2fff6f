/*
 * Reads numlimit2 either as a whole list taken at once, for lookups without the database, or
 * number by number through a prepared count that asks the table at each call.
 */
#include "writers/closedstore.h"

#include <QSqlError>

namespace writers {

ClosedNumberList readClosedNumbers(db::Connection& local)
{
    QSqlQuery q(local.database());
    if (!q.exec(QStringLiteral("SELECT codeins, num FROM numlimit2")))
        throw db::DbError(q.lastError().text());
    ClosedNumberList list;
    while (q.next())
        if (const auto kind = db::kindFromCode(q.value(0).toString()))
            list.close(*kind, q.value(1).toString());
    return list;
}

ClosedLookup::ClosedLookup(db::Connection& local) : m_q(local.database())
{
    if (!m_q.prepare(QStringLiteral("SELECT count(*) FROM numlimit2 WHERE codeins = ? AND num = ?")))
        throw db::DbError(m_q.lastError().text());
}

bool ClosedLookup::closed(db::BetKind kind, const QString& num)
{
    m_q.bindValue(0, db::codeOf(kind));
    m_q.bindValue(1, num);
    // count(*) yields a row even when nothing matches, so a missing row is a failure, not an open
    // number.
    if (!m_q.exec() || !m_q.next())
        throw db::DbError(m_q.lastError().text());
    const bool hit = m_q.value(0).toLongLong() > 0;
    m_q.finish();
    return hit;
}

} // namespace writers
