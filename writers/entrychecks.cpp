/*
 * Guards the digits and amounts of an entry before rows are planned, and clears the status of a
 * plan that has rows.
 */
#include "writers/entrychecks.h"

#include <algorithm>

namespace writers {

bool allDigits(const QString& s)
{
    // Empty text passes too, so the writers test the length first.
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

std::optional<qint64> cappedAmount(PlanBuilder& b, const QString& text)
{
    const auto a = b.amount(text);
    if (!a)
        return std::nullopt;
    const int cap = b.input().book.maxAmountPerEntry;
    // With a cap of 100, 100 is kept and 101 is refused.
    if (*a > cap) {
        b.refuse(messages::amountOverCap(cap));
        return std::nullopt;
    }
    return a;
}

Plan finishKeepingStatus(PlanBuilder& b)
{
    Plan p = b.finish(QString());
    if (p.writesRows())
        p.status.clear();
    return p;
}

} // namespace writers
