#pragma once
// What the combined, fixed-set, head and permutation writers share: the digits-only check, the per-entry cap on
// every amount they write, and the finish of a writer that leaves the status line alone.
#include "writers/plan.h"

#include <optional>

namespace writers {

// Only the digits 0-9. A wildcard X or any other character makes a number that can never win.
bool allDigits(const QString& s);

// An amount of bets on numbers of two or more digits: refused above MaxAmountPerEntry as the key handler refuses
// it, also where the handler has not looked (an amount typed in num, nu3, a one-digit key of two-digit bets).
std::optional<qint64> cappedAmount(PlanBuilder& b, const QString& text);

// The finished plan of a writer that does not touch the status line once its rows are written; an entry that
// wrote nothing still says so.
Plan finishKeepingStatus(PlanBuilder& b);

} // namespace writers
