/*
 * Runs prepared statements with values bound by position, and gathers bet rows in a temporary
 * table on the book's connection. Rows are added one by one, then copied in bulk; copying leaves
 * them in place, so one batch can go into both bet tables before it is cleared or dropped.
 */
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

BetWorkTable::BetWorkTable(db::Connection& book) : m_book(book)
{
    book.run(QStringLiteral("CREATE TEMP TABLE betwork (num TEXT, h REAL, t REAL, l REAL, cus TEXT, codeins TEXT)"));
    // Prepared after the table is made, because SQLite looks the table up when preparing.
    m_insert = prepared(book, QStringLiteral("INSERT INTO temp.betwork (num, h, t, l, cus, codeins) VALUES (?, ?, ?, ?, ?, ?)"));
}

void BetWorkTable::add(const QVariantList& row) { execBound(m_insert, row); }

// A table name cannot be bound, so one of two fixed names is chosen: whatever is not tball means
// tballcus.
int BetWorkTable::copyInto(const QString& betTable)
{
    QSqlQuery q(m_book.database());
    if (!q.exec(QStringLiteral("INSERT INTO %1 (num, h, t, l, cus, codeins) SELECT num, h, t, l, cus, codeins FROM "
                               "temp.betwork ORDER BY rowid")
                    .arg(betTable == QLatin1String("tball") ? QStringLiteral("tball") : QStringLiteral("tballcus"))))
        throw db::DbError(q.lastError().text());
    return q.numRowsAffected();
}

void BetWorkTable::clear() { m_book.run(QStringLiteral("DELETE FROM temp.betwork")); }

void BetWorkTable::drop()
{
    // Releases the insert first, as a statement still in use can block the drop.
    m_insert.finish();
    m_book.run(QStringLiteral("DROP TABLE temp.betwork"));
}

} // namespace exchange
