/*
 * Runs SQL on a connection and hands back rows held in memory, a single value, a count or a live
 * query. A Dataset passes its SELECT through read(), which copies the whole result into m_rows;
 * after that the cursor methods only move m_pos, and field() reads the row it points at. Dataset,
 * scalar() and execute() go through KeptStatement, while forwardQuery() prepares a query of its
 * own.
 */
#include "db/dataset.h"

#include "db/statements.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace db {

namespace {
// A statement kept for the next use, run with params; throws DbError.
void runKept(KeptStatement& st, const QString& sql, const QVariantList& params)
{
    if (!st.exec(params))
        failStatement(st.query(), sql);
}

void runOnce(QSqlQuery& q, const QString& sql, const QVariantList& params)
{
    // Set before the statement runs, so that the driver need not cache rows already passed.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        failStatement(q, sql);
    for (const auto& p : params)
        q.addBindValue(p);
    if (!q.exec())
        failStatement(q, sql);
}
} // namespace

Dataset::Dataset(FileRef file) : m_file(std::move(file)) {}

Dataset::Dataset(std::shared_ptr<Connection> connection) : m_file(File::of(std::move(connection))) {}

void Dataset::setFile(FileRef file)
{
    // The rows came from the old file and are dropped, but m_sql and m_params stay, so open() runs
    // the same SELECT on the new file.
    close();
    m_file = std::move(file);
}

QString Dataset::connectionString() const { return m_file ? m_file->connectionString() : QString(); }

std::shared_ptr<Connection> Dataset::connection()
{
    if (!m_file)
        throw DbError(QStringLiteral("The dataset has no file."));
    return m_file->shared();
}

void Dataset::read(const QString& sql, const QVariantList& params)
{
    // close() must leave m_sql and m_params alone: the open() without arguments passes these very
    // members in by reference, and they would be empty here.
    close();
    m_sql = sql;
    m_params = params;
    const std::shared_ptr<Connection> c = connection();
    KeptStatement st(*c, sql);
    runKept(st, sql, params);
    QSqlQuery& q = st.query();
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        m_names << rec.fieldName(i);
    while (q.next()) {
        QVector<QVariant> row(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row[i] = q.value(i);
        m_rows.push_back(std::move(row));
    }
    m_pos = 0;
    // Set last, so a statement that throws leaves the dataset closed, though with its SQL kept for
    // another open().
    m_active = true;
}

void Dataset::open(const QString& sql, const QVariantList& params) { read(sql, params); }

void Dataset::setQuery(const QString& sql, const QVariantList& params)
{
    close();
    m_sql = sql;
    m_params = params;
}

void Dataset::open() { read(m_sql, m_params); }

int Dataset::exec(const QString& sql, const QVariantList& params)
{
    close();
    const std::shared_ptr<Connection> c = connection();
    KeptStatement st(*c, sql);
    runKept(st, sql, params);
    return st.query().numRowsAffected();
}

void Dataset::close()
{
    m_names.clear();
    m_rows.clear();
    m_pos = 0;
    m_active = false;
}

// With 3 rows m_pos runs from 0 to 3, where 3 is past the end; an empty result is at eof at once.
bool Dataset::eof() const { return m_pos >= m_rows.size(); }
void Dataset::first() { m_pos = 0; }
void Dataset::next()
{
    if (m_pos < m_rows.size())
        ++m_pos;
}
void Dataset::prior()
{
    if (m_pos > 0)
        --m_pos;
}
void Dataset::last() { m_pos = m_rows.isEmpty() ? 0 : m_rows.size() - 1; }

int Dataset::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Dataset::field(int i) const
{
    if (!m_active)
        throw DbError(QStringLiteral("Operation is not allowed when the object is closed."));
    if (i < 0 || i >= m_names.size())
        throw DbError(QStringLiteral("Item cannot be found in the collection (field %1).").arg(i));
    if (eof())
        throw DbError(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    return m_rows[m_pos][i];
}

QVariant Dataset::field(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("Item cannot be found in the collection (field %1).").arg(name));
    return field(i);
}

QString Dataset::asText(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (d == static_cast<double>(static_cast<qint64>(d)))
            return QString::number(static_cast<qint64>(d));
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 comes out as 0.3.
        return QString::number(d, 'g', 15);
    }
    return v.toString();
}

QVariant scalar(Connection& c, const QString& sql, const QVariantList& params)
{
    KeptStatement st(c, sql);
    runKept(st, sql, params);
    // A fresh result stands before its first row, so next() has to come before value(0).
    return st.query().next() ? st.query().value(0) : QVariant();
}

QSqlQuery forwardQuery(Connection& c, const QString& sql, const QVariantList& params)
{
    // Not a kept statement, as the caller reads the rows after this function has returned; until
    // the query is finished or read to its end, its read lock on the file stays.
    QSqlQuery q(c.database());
    runOnce(q, sql, params);
    return q;
}

int execute(Connection& c, const QString& sql, const QVariantList& params)
{
    KeptStatement st(c, sql);
    runKept(st, sql, params);
    return st.query().numRowsAffected();
}

} // namespace db
