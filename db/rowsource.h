#pragma once
// Rows read one at a time, forward, without a copy of the whole result: what a report or a whole-book job reads
// when the rows may be many. A mark taken between two rows lets the reader come back to that place later.
//
//     db::RowQuery q{.sql = "select * from tball", .key = "id"};   // paged by id
//     auto rows = q.open(connection);
//     QVector<QVariant> row;
//     while (rows->next(row)) ...
#include "db/connection.h"

#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

namespace db {

// Where a row source stands: how many rows were read before, and the key of the last of them (a keyed read).
struct RowMark {
    qint64 rows = 0;
    QVariant key;
};

class RowSource {
public:
    virtual ~RowSource() = default;
    virtual QStringList names() const = 0;
    // The next row into row (one value per name); false at the end. Throws DbError.
    virtual bool next(QVector<QVariant>& row) = 0;
    // The place before the row next() reads.
    virtual RowMark mark() const = 0;
    // Back or on to a mark this source gave. Throws DbError.
    virtual void seek(const RowMark& m) = 0;
    // Lets go of any statement it holds open (an open statement keeps writers of the file waiting); the next read
    // goes on from where it stood.
    virtual void release() {}
    // How many rows there are in all, when that is known; -1 otherwise.
    virtual qint64 expectedRows() const { return -1; }
};

// A SELECT read as a row source. A value: a job on another thread opens it on a connection of its own.
struct RowQuery {
    QString sql{}; // a SELECT
    QVariantList params{};
    // Paging by a key: the name of a unique column of the rows, which the rows are read in ascending order of, a
    // few thousand at a time, no statement left open between two reads; only rows up to the highest key at the
    // first read are read, so rows added meanwhile do not make the result grow under its reader. Empty: one
    // forward-only statement in the order of sql, open until its last row is read or release() is called.
    QString key{};
    int chunk = 4000; // rows a keyed read fetches at a time

    // Throws DbError when the statement is not a valid one.
    std::unique_ptr<RowSource> open(std::shared_ptr<Connection> connection) const;
};

// Rows kept in memory as a row source.
class MemoryRows : public RowSource {
public:
    MemoryRows(QStringList names, QVector<QVector<QVariant>> rows);
    QStringList names() const override { return m_names; }
    bool next(QVector<QVariant>& row) override;
    RowMark mark() const override { return {m_next, {}}; }
    void seek(const RowMark& m) override { m_next = m.rows; }
    qint64 expectedRows() const override { return m_rows.size(); }

private:
    QStringList m_names;
    QVector<QVector<QVariant>> m_rows;
    qint64 m_next = 0;
};

} // namespace db
