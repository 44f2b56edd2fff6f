/*
 * Reads the rows of a SELECT, or rows held in memory, one by one behind a common interface.
 * RowQuery::open picks the reader: without a key, one statement stays open and its place is a row
 * count; with a key, short statements fill a buffer and the place is the last key handed out. Both
 * keep that place in members that next() moves on and seek() sets back, so reading resumes by
 * running SQL again from there. Failures of the SQL come out as DbError with the statement's text.
 */
#include "db/rowsource.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <deque>
#include <optional>

namespace db {

namespace {

void run(QSqlQuery& q, const QString& sql, const QVariantList& params)
{
    // Must be set before exec; the driver then need not keep rows already passed, so memory does
    // not grow with the result.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(q.lastError().text() + QStringLiteral(" [") + sql + QLatin1Char(']'));
    for (const auto& p : params)
        q.addBindValue(p);
    if (!q.exec())
        throw DbError(q.lastError().text() + QStringLiteral(" [") + sql + QLatin1Char(']'));
}

QStringList namesOf(const QSqlRecord& rec)
{
    QStringList names;
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i);
    return names;
}

void readRow(const QSqlQuery& q, int fields, QVector<QVariant>& row)
{
    row.resize(fields);
    for (int i = 0; i < fields; ++i)
        row[i] = q.value(i);
}

// One forward-only statement; after release() or a seek it is run again from the place it stood.
class ForwardRows : public RowSource {
public:
    ForwardRows(std::shared_ptr<Connection> c, const RowQuery& query)
        : m_connection(std::move(c)), m_query(query), m_q(m_connection->database())
    {
        // Run at once, so a bad statement throws from open() and the names are known before the
        // first row is asked for.
        start();
    }

    QStringList names() const override { return m_names; }

    bool next(QVector<QVariant>& row) override
    {
        if (m_done)
            return false;
        if (!m_open)
            start();
        if (!m_q.next()) {
            // next() of the query is false both at the end and on a failure; only the error tells
            // a broken read from a complete one.
            if (m_q.lastError().isValid())
                throw DbError(m_q.lastError().text() + QStringLiteral(" [") + m_query.sql + QLatin1Char(']'));
            m_q.finish();
            m_open = false;
            m_done = true;
            return false;
        }
        readRow(m_q, int(m_names.size()), row);
        ++m_read;
        return true;
    }

    RowMark mark() const override { return {m_read, {}}; }

    void seek(const RowMark& m) override
    {
        // An open statement stands at the old place, so it is dropped and the following next()
        // starts one at the new count.
        release();
        m_read = m.rows;
        m_done = false;
    }

    void release() override
    {
        if (m_open)
            m_q.finish();
        m_open = false;
    }

private:
    void start()
    {
        if (m_read == 0) {
            run(m_q, m_query.sql, m_query.params);
        } else {
            // After 3 rows the rerun binds 3 as OFFSET. Its placeholder comes after those inside
            // the SQL, so it is appended last. SQLite takes OFFSET only with a LIMIT, and -1 means
            // no limit. The place holds only if the rerun gives the same rows in the same order.
            QVariantList params = m_query.params;
            params << m_read;
            run(m_q, QStringLiteral("SELECT * FROM (%1) LIMIT -1 OFFSET ?").arg(m_query.sql), params);
        }
        if (m_names.isEmpty())
            m_names = namesOf(m_q.record());
        m_open = true;
    }

    std::shared_ptr<Connection> m_connection;
    RowQuery m_query;
    QSqlQuery m_q;
    QStringList m_names;
    qint64 m_read = 0;
    bool m_open = false;
    bool m_done = false;
};

// Chunks of rows in the order of a unique key, each read by a statement of its own that is finished at once.
class KeyedRows : public RowSource {
public:
    KeyedRows(std::shared_ptr<Connection> c, const RowQuery& query) : m_connection(std::move(c)), m_query(query)
    {
        QSqlQuery q(m_connection->database());
        // The highest key alone: over a table's primary key one seek, where a count reads every row.
        run(q, QStringLiteral("SELECT max(%2) FROM (%1)").arg(query.sql, query.key), query.params);
        if (q.next())
            m_lastKey = q.value(0);
        q.finish();
        // Gives the column names without fetching a row, so they are known for an empty result
        // too.
        run(q, QStringLiteral("SELECT * FROM (%1) LIMIT 0").arg(query.sql), query.params);
        m_names = namesOf(q.record());
        m_keyAt = int(m_names.indexOf(query.key));
        if (m_keyAt < 0)
            throw DbError(QStringLiteral("The rows have no column %1 [%2]").arg(query.key, query.sql));
        // max() over no rows is null: there is nothing to fetch, and next() returns false from the
        // start.
        m_done = m_lastKey.isNull();
    }

    QStringList names() const override { return m_names; }

    bool next(QVector<QVariant>& row) override
    {
        if (m_buffer.empty() && !m_done)
            fetch();
        if (m_buffer.empty())
            return false;
        row = std::move(m_buffer.front());
        m_buffer.pop_front();
        // Taken from the row handed out, not from the last one fetched, so a mark in the middle of
        // a chunk is exact. fetch() runs only on an empty buffer, when the two are the same row.
        m_key = row.value(m_keyAt);
        ++m_read;
        return true;
    }

    RowMark mark() const override { return {m_read, m_key}; }

    void seek(const RowMark& m) override
    {
        m_buffer.clear();
        m_read = m.rows;
        m_key = m.key;
        // m_lastKey is kept, so a second pass ends at the same key as the first.
        m_done = m_lastKey.isNull();
    }

    // Counted when first asked, by the progress of a job on its own thread; the first page never waits for it.
    qint64 expectedRows() const override
    {
        if (!m_expected) {
            m_expected = 0;
            if (!m_lastKey.isNull()) {
                QSqlQuery q(m_connection->database());
                QVariantList params = m_query.params;
                params << m_lastKey;
                run(q, QStringLiteral("SELECT count(*) FROM (%1) WHERE %2 <= ?").arg(m_query.sql, m_query.key),
                    params);
                if (q.next())
                    m_expected = q.value(0).toLongLong();
            }
        }
        return *m_expected;
    }

private:
    void fetch()
    {
        QSqlQuery q(m_connection->database());
        QVariantList params = m_query.params;
        QString sql;
        // A null key means no row has been given yet, so there is no lower bound; comparing with
        // null would match no row.
        if (m_key.isNull()) {
            sql = QStringLiteral("SELECT * FROM (%1) WHERE %2 <= ? ORDER BY %2 LIMIT ?");
            params << m_lastKey;
        } else {
            sql = QStringLiteral("SELECT * FROM (%1) WHERE %2 > ? AND %2 <= ? ORDER BY %2 LIMIT ?");
            params << m_key << m_lastKey;
        }
        params << m_query.chunk;
        // Both texts go in with one arg call, so a % and digit inside the SQL itself is not taken
        // for a placeholder.
        run(q, sql.arg(m_query.sql, m_query.key), params);
        const int fields = int(m_names.size());
        while (q.next()) {
            QVector<QVariant> row;
            readRow(q, fields, row);
            m_buffer.push_back(std::move(row));
        }
        if (q.lastError().isValid())
            throw DbError(q.lastError().text() + QStringLiteral(" [") + m_query.sql + QLatin1Char(']'));
        q.finish();
        // A short chunk is the last one: 10000 rows in chunks of 4000 come as 4000, 4000 and 2000.
        // With exactly 8000 a third, empty fetch ends the read.
        if (int(m_buffer.size()) < m_query.chunk)
            m_done = true;
    }

    std::shared_ptr<Connection> m_connection;
    RowQuery m_query;
    QStringList m_names;
    int m_keyAt = -1;
    mutable std::optional<qint64> m_expected;
    QVariant m_lastKey; // the highest key at the first read
    QVariant m_key;     // the key of the last row given
    qint64 m_read = 0;
    bool m_done = false;
    std::deque<QVector<QVariant>> m_buffer;
};

} // namespace

std::unique_ptr<RowSource> RowQuery::open(std::shared_ptr<Connection> connection) const
{
    // Each reader copies the query, so this RowQuery need not outlive it.
    if (key.isEmpty())
        return std::make_unique<ForwardRows>(std::move(connection), *this);
    return std::make_unique<KeyedRows>(std::move(connection), *this);
}

MemoryRows::MemoryRows(QStringList names, QVector<QVector<QVariant>> rows)
    : m_names(std::move(names)), m_rows(std::move(rows))
{
}

bool MemoryRows::next(QVector<QVariant>& row)
{
    if (m_next >= m_rows.size())
        return false;
    // Copied, not moved out, so that the row is still there after a seek back.
    row = m_rows[m_next++];
    return true;
}

} // namespace db
