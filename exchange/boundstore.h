#pragma once
// Prepared statements the exchange engines run once per row: prepared once, bound by position for each row.
#include "db/connection.h"

#include <QSqlQuery>
#include <QVariantList>

namespace exchange {

// A forward-only statement prepared on c; throws DbError.
QSqlQuery prepared(db::Connection& c, const QString& sql);
// Runs q with values bound in order; throws DbError.
void execBound(QSqlQuery& q, const QVariantList& values);

} // namespace exchange
