#pragma once
// Statements prepared once per connection and kept for the next use: what a step runs again and again (an entry's
// inserts, whose triggers SQLite would code anew at each prepare, and the reads of the refresh after it) is parsed
// once. A kept statement is reset as soon as its use ends, so it holds no lock between uses.
#include "db/connection.h"

#include <QSqlQuery>
#include <QVariantList>
#include <functional>
#include <memory>

namespace db {

struct KeptQuery;

class KeptStatement {
public:
    // The statement of sql on c, prepared now or kept from its last use. While this one is in use the same text on
    // the same connection gets a statement of its own.
    KeptStatement(Connection& c, const QString& sql);
    // Resets the statement (its read lock goes) and gives it back for the next use.
    ~KeptStatement();
    KeptStatement(const KeptStatement&) = delete;
    KeptStatement& operator=(const KeptStatement&) = delete;

    // Runs the statement with params bound in order; false when it could not be prepared or failed, with the
    // driver's error in query().lastError(). A statement may run again with new values.
    bool exec(const QVariantList& params = {});
    QSqlQuery& query() { return *m_query; }

private:
    QString m_sql;
    std::shared_ptr<KeptQuery> m_kept; // held while in use, should the connection let its statements go meanwhile
    QSqlQuery m_own;                   // a statement of its own when the kept one is in use
    QSqlQuery* m_query;
    bool m_prepared = true;
};

// A failed statement as the datasets report it: the driver's text and the statement.
[[noreturn]] void failStatement(const QSqlQuery& q, const QString& sql);

// Runs sql with params on a kept statement and hands each row of its result to row, in order, straight from the
// driver; throws DbError as failStatement says.
void readRows(Connection& c, const QString& sql, const QVariantList& params,
              const std::function<void(const QSqlQuery&)>& row);

} // namespace db
