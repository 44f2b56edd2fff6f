/*
 * Builds the SQL of the report windows as db::RowQuery values, which the caller runs later on its
 * own file. latestRoundIsEmpty() is the exception and queries the given connection at once. Table
 * names passed in are quoted before they enter the SQL.
 */
#include "reports/reportstore.h"

#include "db/dataset.h"
#include "db/schema.h"

namespace reports::store {

db::RowQuery entryLog() { return {.sql = QStringLiteral("select * from tball"), .key = QStringLiteral("id")}; }

db::RowQuery sentToServer() { return {.sql = QStringLiteral("select * from tballsent")}; }

db::RowQuery wholeTable(const QString& table) { return {.sql = QStringLiteral("select * from ") + db::quoted(table)}; }

db::RowQuery byAmountDescending(const QString& table, const QString& amount)
{
    // The amount column goes in unquoted, so it must be a plain column name or expression from the
    // code.
    return {.sql = QStringLiteral("select * from %1 ORDER BY %2 DESC").arg(db::quoted(table), amount)};
}

db::RowQuery byNumber(const QString& table)
{
    return {.sql = QStringLiteral("select * from %1 ORDER BY num ASC").arg(db::quoted(table))};
}

db::RowQuery accumulatedSent() { return {.sql = QStringLiteral("select * from qsentall ORDER BY rep")}; }

db::RowQuery latestRoundSent() { return {.sql = QStringLiteral("select * from qsentall2")}; }

bool latestRoundIsEmpty(db::Connection& c)
{
    // exists stops at the first row, so a large round costs no more than a small one.
    return !db::scalar(c, QStringLiteral("select exists (select 1 from qsentall2)")).toBool();
}

db::RowQuery sideBySideCut(bool sent, bool twoDigit)
{
    // For example, sent with twoDigit false pairs the "sent" tables of H3 and T3.
    const char* suffix = sent ? "sent" : "cut";
    const db::BetKind first = twoDigit ? db::BetKind::H2 : db::BetKind::H3;
    const db::BetKind second = twoDigit ? db::BetKind::L2 : db::BetKind::T3;
    return {.sql = db::schema::sideBySideSql(db::familyTable(first, suffix), db::amountColumn(first),
                                             db::familyTable(second, suffix), db::amountColumn(second))};
}

} // namespace reports::store
