// The live view's reads.
#include "accounts/livestore.h"

#include "db/dataset.h"
#include "db/schema.h"

#include <QSqlError>
#include <QSqlQuery>

namespace accounts {

using db::BetKind;

namespace {

// The by-amount stored query of a kind of the live view.
QString byAmountView(BetKind kind)
{
    switch (kind) {
    case BetKind::H3: return QStringLiteral("h3h");
    case BetKind::T3: return QStringLiteral("t3sph");
    case BetKind::L3: return QStringLiteral("l3h");
    case BetKind::H2: return QStringLiteral("h2h");
    case BetKind::L2: return QStringLiteral("l2h");
    case BetKind::T2: return QStringLiteral("t2h");
    // The empty name tells topNumbers that the kind has no such query, and it returns an empty
    // list.
    default: return QString();
    }
}

} // namespace

bool keepsBetSummary(db::Connection& c) { return db::schema::betSummaryKept(c); }

QVector<TopNumber> topNumbers(db::Connection& c, BetKind kind, int count, bool summary)
{
    QSqlQuery q(c.database());
    q.setForwardOnly(true);
    QString sql;
    if (summary) {
        // The second sort key fixes the order of equal totals, and so which of them the limit cuts
        // off.
        sql = QStringLiteral("SELECT num, a FROM tballsum WHERE codeins = ? ORDER BY a DESC, num LIMIT ?");
    } else {
        const QString view = byAmountView(kind);
        if (view.isEmpty())
            return {};
        // Column and query names cannot be bound parameters; these come from fixed names chosen by
        // kind. There is no ORDER BY, so the order is the stored query's own.
        sql = QStringLiteral("SELECT num, %1 FROM %2 LIMIT ?").arg(db::amountColumn(kind), view);
    }
    if (!q.prepare(sql))
        throw db::DbError(q.lastError().text());
    // The summary text has two marks, code at 0 and count at 1; the other has only the count, at
    // 0.
    int i = 0;
    if (summary)
        q.bindValue(i++, db::codeOf(kind));
    q.bindValue(i, count);
    if (!q.exec())
        throw db::DbError(q.lastError().text());
    QVector<TopNumber> out;
    while (q.next())
        out << TopNumber{q.value(0).toString(), db::Dataset::asText(q.value(1))};
    return out;
}

const std::array<BetKind, 5>& liveKinds()
{
    // The order matters: readLiveLists pairs these with counts by position. Being static, the
    // array outlives the reference returned.
    static const std::array<BetKind, 5> kinds = {BetKind::H3, BetKind::T3, BetKind::L3, BetKind::H2, BetKind::L2};
    return kinds;
}

std::array<QVector<TopNumber>, 5> readLiveLists(db::Connection& c, const std::array<int, 5>& counts, bool summary)
{
    // One transaction spans the five reads, so the lists show one state of the book.
    db::Transaction read(c, db::Transaction::Join);
    std::array<QVector<TopNumber>, 5> out;
    for (int i = 0; i < 5; ++i)
        out[i] = topNumbers(c, liveKinds()[i], counts[i], summary);
    read.commit();
    return out;
}

} // namespace accounts
