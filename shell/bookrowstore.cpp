/*
 * Reads the newest rows of one table as text and deletes rows by customer, kind or id. The table
 * and field names become part of the SQL text, so they must be names fixed by the program; the
 * values are bound.
 */
#include "shell/bookrowstore.h"

#include "db/dataset.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace shell {

QVector<QStringList> BookRowStore::latest(const QStringList& fields, const QVariant& customer, const QVariant& kind,
                                          int limit) const
{
    // The customer goes before the kind: when both are given, the kind is ignored. With both null,
    // every row counts.
    QString where;
    QVariantList params;
    if (!customer.isNull()) {
        where = QStringLiteral(" where cus = ?");
        params << customer;
    } else if (!kind.isNull()) {
        where = QStringLiteral(" where codeins = ?");
        params << kind;
    }
    params << limit;
    // The inner query takes the newest rows, the outer one puts them back in rising order: of ids
    // 1 to 10 with limit 3 it picks 10, 9, 8 and returns 8, 9, 10. The outer sort needs id among
    // fields.
    const QString sql = QStringLiteral("select * from (select %1 from %2%3 order by id desc limit ?) order by id")
                            .arg(fields.join(QStringLiteral(", ")), m_table, where);
    QSqlQuery q(m_c.database());
    q.setForwardOnly(true);
    const auto fail = [&] {
        return db::DbError(db::failureText(q.lastError(), q.driver()) + QStringLiteral(" [") + sql + QLatin1Char(']'));
    };
    if (!q.prepare(sql))
        throw fail();
    for (const QVariant& p : params)
        q.addBindValue(p);
    if (!q.exec())
        throw fail();
    QVector<QStringList> rows;
    const int columns = q.record().count();
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < columns; ++i)
            row << db::Dataset::asText(q.value(i));
        rows.append(row);
    }
    return rows;
}

void BookRowStore::deleteOfCustomer(const QString& customer)
{
    db::execute(m_c, QStringLiteral("delete from %1 where cus = ?").arg(m_table), {customer});
}

void BookRowStore::deleteOfKind(const QString& kind)
{
    db::execute(m_c, QStringLiteral("delete from %1 where codeins = ?").arg(m_table), {kind});
}

// The given id goes too: of 4, 5, 6, deleteUpTo(5) leaves 6 and deleteFrom(5) leaves 4.
void BookRowStore::deleteUpTo(int id)
{
    db::execute(m_c, QStringLiteral("delete from %1 where id <= ?").arg(m_table), {id});
}

void BookRowStore::deleteFrom(int id)
{
    db::execute(m_c, QStringLiteral("delete from %1 where id >= ?").arg(m_table), {id});
}

} // namespace shell
