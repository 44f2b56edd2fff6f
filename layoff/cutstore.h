#pragma once
// The statements on the cut's own tables: each kind's kept and sent tables, the lay-off records (sentall, the
// latest round's sentall2, cutlog) and the cut counters (cutlogc). Table and column names come from the kind
// table, never from input. Each throws db::DbError; the caller owns the transaction.
#include "db/connection.h"
#include "db/kinds.h"

#include <QString>

namespace layoff {

class CutStore {
public:
    explicit CutStore(db::Connection& c) : m_c(c) {}

    // Every kind's kept and sent tables.
    void clearKeptAndSent();
    // sentall: what every round sent.
    void clearLayoffs();
    // sentall, sentall2 and cutlog.
    void clearLayoffRecords();
    // Every kind's count of cuts in cutlogc back to "0".
    void resetCutCounters();

    // The latest round's lay-offs (sentall2): their rows and the sum of their amounts.
    struct Latest {
        qint64 rows = 0;
        double total = 0;
    };
    Latest latestLayoffs() const;
    // Every positive amount of the latest round's lay-offs halved.
    void halveLatestLayoffs();

    // The kind's whole total kept: its kept table holds the kind's totals, and the book's rows of the kind are
    // replaced by those totals under marker.
    void keepWholeTotal(db::BetKind kind, const QString& marker);

private:
    db::Connection& m_c;
};

} // namespace layoff
