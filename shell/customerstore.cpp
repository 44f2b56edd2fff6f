/*
 * Builds the SQL for cus and turns its results into Qt values. Selects that return rows go through
 * rowsOf(), single values through db::scalar(), and changes through db::execute(). Values are
 * bound to ? marks, but field names are joined into the statement text, which is why they must
 * come from fixed lists. Updates and single deletions find a customer by id2, while most lookups
 * go by name.
 */
#include "shell/customerstore.h"

#include "db/dataset.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace shell {

namespace {
// placeholders(3) gives "?, ?, ?".
QString placeholders(int n) { return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", ")); }

// The rows of a query, read forward once.
QVector<QVector<QVariant>> rowsOf(db::Connection& c, const QString& sql, const QVariantList& params)
{
    QSqlQuery q(c.database());
    // The rows are copied out in one pass, so the driver needn't keep earlier ones for going back.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw db::DbError(db::failureText(q.lastError(), q.driver()) + QStringLiteral(" [") + sql + QLatin1Char(']'));
    // Values fill the ? marks from left to right, so params must follow their order in sql.
    for (const QVariant& p : params)
        q.addBindValue(p);
    if (!q.exec())
        throw db::DbError(db::failureText(q.lastError(), q.driver()) + QStringLiteral(" [") + sql + QLatin1Char(']'));
    QVector<QVector<QVariant>> rows;
    const int columns = q.record().count();
    while (q.next()) {
        // Every row gets one slot per selected column, NULLs included, so callers may index it by
        // the order of their select list.
        QVector<QVariant> row(columns);
        for (int i = 0; i < columns; ++i)
            row[i] = q.value(i);
        rows.append(std::move(row));
    }
    return rows;
}
} // namespace

int CustomerStore::countNamedOrIded(const QString& name, qint64 exceptId2) const
{
    // The parentheses matter because "and" binds tighter than "or": without them a customer whose
    // id is the name would be counted even when it is exceptId2.
    return db::scalar(m_c, QStringLiteral("select count(*) from cus where (id = ? or name = ?) and id2 <> ?"),
                      {name, name, exceptId2})
        .toInt();
}

int CustomerStore::sharedNameCount() const
{
    // The inner select yields one row per shared name, so the names A, A, A, B, B, C give 2, not
    // 5.
    return db::scalar(m_c,
                      QStringLiteral("select count(*) from (select name from cus group by name having count(*) > 1)"))
        .toInt();
}

void CustomerStore::setIdsToNames()
{
    // "is not" also compares NULLs, so a NULL id is filled in, where "<>" would skip it. Customers
    // whose id already equals the name aren't written. Shared names aren't checked here;
    // syncCustomerIds() does that first.
    db::execute(m_c, QStringLiteral("update cus set id = name where id is not name"));
}

QVector<QVector<QVariant>> CustomerStore::listed(const QStringList& fields, const QString& excludedPattern,
                                                 bool byName) const
{
    // id2 comes first because CustomerList expects it in slot 0. A customer whose name is NULL is
    // left out too, since "NULL not like" is never true.
    return rowsOf(m_c,
                  QStringLiteral("select id2, %1 from cus where name not like ? order by %2")
                      .arg(fields.join(QStringLiteral(", ")), byName ? QStringLiteral("name") : QStringLiteral("id2")),
                  {excludedPattern});
}

QVector<std::pair<qint64, QString>> CustomerStore::named(const QString& pattern) const
{
    QVector<std::pair<qint64, QString>> found;
    const QString sql = QStringLiteral("select id2, name from cus where name like ?");
    for (const QVector<QVariant>& row : rowsOf(m_c, sql, {pattern}))
        found.append({row[0].toLongLong(), db::Dataset::asText(row[1])});
    return found;
}

bool CustomerStore::hasBets(const QString& name) const
{
    // Both tables are searched, and exists can stop at the first bet found, so nothing is counted.
    return db::scalar(m_c, QStringLiteral("select exists (select 1 from tballcus where cus = ?) "
                                          "or exists (select 1 from tball where cus = ?)"),
                      {name, name})
        .toBool();
}

QStringList CustomerStore::names(bool byName) const
{
    QStringList names;
    for (const QVector<QVariant>& row :
         rowsOf(m_c, byName ? QStringLiteral("select name from cus order by name")
                            : QStringLiteral("select name from cus order by id2"),
                {}))
        names << db::Dataset::asText(row[0]);
    return names;
}

bool CustomerStore::exists(const QString& name) const
{
    return db::scalar(m_c, QStringLiteral("select exists (select 1 from cus where name = ?)"), {name}).toBool();
}

std::optional<QString> CustomerStore::idOf(const QString& name) const
{
    const QVector<QVector<QVariant>> rows = rowsOf(m_c, QStringLiteral("select id from cus where name = ?"), {name});
    if (rows.isEmpty())
        return std::nullopt;
    return db::Dataset::asText(rows.first()[0]);
}

std::optional<QVariantList> CustomerStore::fieldsOf(const QString& name, const QStringList& fields) const
{
    // The values come back in the order of fields, one for each.
    const QVector<QVector<QVariant>> rows = rowsOf(
        m_c, QStringLiteral("select %1 from cus where name = ?").arg(fields.join(QStringLiteral(", "))), {name});
    if (rows.isEmpty())
        return std::nullopt;
    return QVariantList(rows.first().begin(), rows.first().end());
}

// values must match fields in number and order, as each value goes to the ? at its field's
// position.
void CustomerStore::insert(const QStringList& fields, const QVariantList& values)
{
    db::execute(m_c,
                QStringLiteral("insert into cus (%1) values (%2)")
                    .arg(fields.join(QStringLiteral(", ")), placeholders(int(fields.size()))),
                values);
}

// Changes name alone, leaving id to setIdsToNames(). The checks on the new name are the caller's
// task.
void CustomerStore::rename(qint64 id2, const QString& name)
{
    db::execute(m_c, QStringLiteral("update cus set name = ? where id2 = ?"), {name, id2});
}

void CustomerStore::set(qint64 id2, const QString& field, const QVariant& value)
{
    set(id2, QStringList{field}, QVariantList{value});
}

// fields needs at least one name, or the statement has nothing after "set". For the fields c3hp
// and h3 with values 10 and 5 on id2 7 it runs "update cus set c3hp = ?, h3 = ? where id2 = ?".
void CustomerStore::set(qint64 id2, const QStringList& fields, const QVariantList& values)
{
    QStringList assignments;
    for (const QString& f : fields)
        assignments << f + QStringLiteral(" = ?");
    QVariantList params = values;
    // id2 goes last because its ? follows those of the assignments.
    params << id2;
    db::execute(m_c, QStringLiteral("update cus set %1 where id2 = ?").arg(assignments.join(QStringLiteral(", "))),
                params);
}

void CustomerStore::remove(qint64 id2) { db::execute(m_c, QStringLiteral("delete from cus where id2 = ?"), {id2}); }

// Empties the table, sheet customers included.
void CustomerStore::removeAll() { db::execute(m_c, QStringLiteral("delete from cus")); }

} // namespace shell
