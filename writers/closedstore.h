#pragma once
// The closed numbers of this PC's file (numlimit2). Every read throws db::DbError.
#include "db/connection.h"
#include "db/kinds.h"
#include "writers/closedlist.h"

#include <QSqlQuery>

namespace writers {

// Every row of numlimit2 on the local file; rows of a code that is no bet kind are left out.
ClosedNumberList readClosedNumbers(db::Connection& local);

// Whether numbers are closed, asked one by one over one prepared statement.
class ClosedLookup {
public:
    explicit ClosedLookup(db::Connection& local);
    bool closed(db::BetKind kind, const QString& num);

private:
    QSqlQuery m_q;
};

} // namespace writers
