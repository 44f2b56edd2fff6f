#include "writers/closedlist.h"

#include "db/connection.h"

#include <QSqlError>
#include <QSqlQuery>

namespace writers {

ClosedNumberList ClosedNumberList::unreadable(const QString& why)
{
    ClosedNumberList list;
    list.m_readError = why;
    return list;
}

void ClosedNumberList::close(db::BetKind kind, const QString& num) { m_closed[static_cast<int>(kind)].insert(num); }

bool ClosedNumberList::isClosed(db::BetKind kind, const QString& num) const
{
    return m_closed[static_cast<int>(kind)].contains(num);
}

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

} // namespace writers
