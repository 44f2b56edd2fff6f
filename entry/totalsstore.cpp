#include "entry/totalsstore.h"

#include "db/schema.h"
#include "entry/formutil.h"

namespace entry::totals {

namespace {

// The seven pages of the 100-number panel over h2h2.
const char* const kHundredPages[7] = {
    "select * from  h2h2 where id <16",
    "select * from  h2h2 where( id >15 )and (id<32)",
    "select * from  h2h2 where( id >31 )and (id<48)",
    "select * from  h2h2 where( id >47 )and (id<64)",
    "select * from  h2h2 where( id >63 )and (id<80)",
    "select * from  h2h2 where( id >79)and (id<96)",
    "select * from  h2h2 where( id >95 )and (id<100)",
};

} // namespace

bool keepsSummary(const db::FileRef& file)
{
    bool kept = false;
    ui::ignoreFailure("the totals are read through the stored queries",
                   [&] { kept = db::schema::betSummaryKept(file->connection()); });
    return kept;
}

std::pair<QString, QVariantList> kindTotalSql(db::BetKind kind, bool summary)
{
    if (summary)
        return {QStringLiteral("select a as %1 from tballkind where codeins = ? and n > 0").arg(db::amountColumn(kind)),
                {db::codeOf(kind)}};
    return {QStringLiteral("select * from ") + db::familyTable(kind, "sum"), {}};
}

QString rowCountSql(bool summary)
{
    // count(*) reads the table's pages; the summary holds the count per kind.
    return summary ? QStringLiteral("select coalesce(sum(n), 0) from tballkind")
                   : QStringLiteral("select count(*) from tball");
}

bool overLimit(db::Dataset& q, db::BetKind kind, double limit, bool summary)
{
    if (summary) {
        // One seek in the index on (codeins, a).
        q.open(QStringLiteral("select exists (select 1 from tballsum where codeins = ? and a > ?)"),
               {db::codeOf(kind), limit});
    } else {
        const db::KindInfo& k = db::info(kind);
        q.open(QStringLiteral("select count(*) from %1 where %2 > ?")
                   .arg(db::quoted(QString::fromLatin1(k.totalsQuery)), db::amountColumn(kind)),
               {limit});
    }
    const bool over = q.field(0).toInt() > 0;
    q.close();
    return over;
}

QString hundredPageSql(int page, bool summary)
{
    const QString select = QString::fromLatin1(kHundredPages[page]);
    if (!summary)
        return select;
    // The page reads h2h2 as the stored query gives it, each number's total one seek in the summary.
    return QStringLiteral("with digit (n) as (values (0), (1), (2), (3), (4), (5), (6), (7), (8), (9)), "
                          "h2h2 (id, num, h) as (select 10 * x.n + y.n, cast(x.n as text) || cast(y.n as text), "
                          "coalesce((select s.a from tballsum s where s.codeins = 'h2' and s.num = cast(x.n as text) "
                          "|| cast(y.n as text)), 0) from digit x cross join digit y order by 1) ") +
           select;
}

} // namespace entry::totals
