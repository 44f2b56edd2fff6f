/*
 * Reads the settings row of emenu by column position and updates it by column name; the updates
 * have no where clause, so they rely on emenu holding a single row.
 */
#include "shell/entrymenustore.h"

#include "db/dataset.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace shell {

QVector<QVariant> EntryMenuStore::row() const
{
    const QString sql = QStringLiteral("select * from emenu");
    QSqlQuery q(m_c.database());
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw db::DbError(db::failureText(q.lastError(), q.driver()) + QStringLiteral(" [") + sql + QLatin1Char(']'));
    if (!q.next())
        throw db::DbError(QStringLiteral("The settings table emenu has no row."));
    // The positions follow the table's own column order, so reordering emenu's columns would shift
    // what callers read.
    QVector<QVariant> fields(q.record().count());
    for (int i = 0; i < fields.size(); ++i)
        fields[i] = q.value(i);
    return fields;
}

void EntryMenuStore::setHeadPage(bool shown)
{
    db::execute(m_c, QStringLiteral("update emenu set t3 = ?"), {shown ? 1 : 0});
}

// values must follow the order of columns, which needs at least one entry.
void EntryMenuStore::set(const QStringList& columns, const QVariantList& values)
{
    QStringList assignments;
    for (const QString& c : columns)
        assignments << c + QStringLiteral(" = ?");
    db::execute(m_c, QStringLiteral("update emenu set ") + assignments.join(QStringLiteral(", ")), values);
}

} // namespace shell
