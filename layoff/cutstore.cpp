/*
 * Empties, halves and refills the cut's own tables with plain SQL on the caller's connection. It
 * opens no transaction of its own, so several calls take effect together only inside one that the
 * caller holds.
 */
#include "layoff/cutstore.h"

#include "db/dataset.h"

#include <QStringList>

namespace layoff {

void CutStore::clearKeptAndSent()
{
    for (const char* suffix : {"cut", "sent"})
        for (const db::KindInfo& k : db::kinds())
            db::execute(m_c, QStringLiteral("delete from ") + db::familyTable(k.kind, suffix));
}

void CutStore::clearLayoffs() { db::execute(m_c, QStringLiteral("delete from sentall")); }

void CutStore::clearLayoffRecords()
{
    for (const char* table : {"sentall", "sentall2", "cutlog"})
        db::execute(m_c, QStringLiteral("delete from ") + QLatin1String(table));
}

void CutStore::resetCutCounters()
{
    // One UPDATE sets each kind's column, so the counters change together; after it the next
    // deduction round of a kind is 1.
    QStringList counters;
    for (const db::KindInfo& k : db::kinds())
        counters << QLatin1String(k.code) + QStringLiteral(" = '0'");
    db::execute(m_c, QStringLiteral("update cutlogc set ") + counters.join(QStringLiteral(", ")));
}

CutStore::Latest CutStore::latestLayoffs() const
{
    Latest l;
    l.rows = db::scalar(m_c, QStringLiteral("select count(*) from sentall2")).toLongLong();
    // The inner coalesce keeps a row whose other columns are NULL in the sum; the outer one gives
    // 0 for an empty table.
    l.total = db::scalar(m_c, QStringLiteral("select coalesce(sum(coalesce(h, 0) + coalesce(t, 0) + coalesce(l, 0)), "
                                             "0) from sentall2"))
                  .toDouble();
    return l;
}

void CutStore::halveLatestLayoffs()
{
    // Dividing by 2.0 keeps the fraction: 5 becomes 2.5 and not 2.
    for (const char* column : {"h", "l", "t"})
        db::execute(m_c, QStringLiteral("update sentall2 set %1 = %1 / 2.0 where %1 > 0").arg(QLatin1String(column)));
}

void CutStore::keepWholeTotal(db::BetKind kind, const QString& marker)
{
    const QString kept = db::familyTable(kind, "cut");
    const QString amount = db::amountColumn(kind);
    const QString code = db::codeOf(kind);
    db::execute(m_c, QStringLiteral("delete from ") + kept);
    db::execute(m_c, QStringLiteral("insert into %1 (num, %2) select num, %2 from %3")
                         .arg(kept, amount, QLatin1String(db::info(kind).totalsQuery)));
    // Set before the book is refilled, because the last insert copies codeins from the kept table.
    db::execute(m_c, QStringLiteral("update %1 set codeins = ?").arg(kept), {code});
    db::execute(m_c, QStringLiteral("delete from tball where codeins = ?"), {code});
    db::execute(m_c, QStringLiteral("insert into tball (num, %2, codeins, cus) select num, %2, codeins, ? from %1 "
                                    "order by rowid")
                         .arg(kept, amount),
                {marker});
}

} // namespace layoff
