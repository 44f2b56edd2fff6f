#include "exchange/boundstore.h"

#include <QSqlError>

namespace exchange {

QSqlQuery prepared(db::Connection& c, const QString& sql)
{
    QSqlQuery q(c.database());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw db::DbError(q.lastError().text());
    return q;
}

void execBound(QSqlQuery& q, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec())
        throw db::DbError(q.lastError().text());
}

} // namespace exchange
