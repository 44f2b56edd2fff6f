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

// Bet rows gathered on the book's connection before they go into the bet tables with one statement each, so that
// the book's indexes and totals are kept in one pass. Made inside the caller's transaction (its rollback takes the
// table away too); drop() at the end of a run that commits.
class BetWorkTable {
public:
    explicit BetWorkTable(db::Connection& book);
    // num, h, t, l, cus, codeins
    void add(const QVariantList& row);
    // The gathered rows appended to tball or tballcus in the order added; returns how many.
    int copyInto(const QString& betTable);
    void clear();
    void drop();

private:
    db::Connection& m_book;
    QSqlQuery m_insert;
};

} // namespace exchange
