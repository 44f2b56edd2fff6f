/*
 * Plans one 3-bottom bet for each member of the number's set, each carrying the whole capped
 * amount rather than a share of it.
 */
#include "writers/bottomset.h"

#include "writers/entrychecks.h"
#include "writers/numbers.h"

namespace writers {

Plan WriteBottomSet(const EntryInput& in)
{
    PlanBuilder b(in);
    const QString& num = in.fields.num;
    if (num.size() != 3)
        return b.finish(num);
    if (!allDigits(num)) {
        b.refuse(messages::kDigits3);
        return b.finish(num);
    }
    const auto amount = cappedAmount(b, in.fields.n1);
    if (!amount)
        return b.finish(num);
    const QStringList set = setOf(num);
    // Three equal digits give an empty set, so neither a log row nor a bet is planned.
    if (!set.isEmpty())
        b.log(QString::number(set.size()));
    for (const QString& n : set)
        b.bet(db::BetKind::L3, n, *amount);
    return b.finish(num);
}

} // namespace writers
