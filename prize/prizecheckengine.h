#pragma once
// The prize check of the kept amounts: per kind the winners on the kept tables (WinningRules), the payout at the
// kind's rate, the takings after the discount and their difference. The draw and the discounts are stored first,
// in one transaction with the reads, so the check and what it stored agree. Nothing else is written.
#include "db/connection.h"
#include "prize/prizestore.h"
#include "prize/winningrules.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace prize {

struct PrizeCheckInput {
    Draw draw;              // zero-filled, every field accepted (refusedField() is nullopt)
    int lotteryVariant = 0;
    PerKind<int> rates{};     // payout per baht, change
    PerKind<int> discounts{}; // percent, change3
};

struct KindOutcome {
    db::BetKind kind = db::BetKind::H3;
    int winningRows = 0;      // rows of the kept table that won (once each, however many times)
    std::int64_t won = 0;     // W: the kept amount on the winners, times won counted, whole baht
    std::int64_t payout = 0;  // W x rate
    std::int64_t takings = 0; // the kept total less the discount, the fraction dropped
    std::int64_t result = 0;  // takings - payout
};

struct PrizeCheck {
    PerKind<KindOutcome> kinds; // db::BetKind order
    std::int64_t total = 0;     // sum of the results
};

// The check on file (the working book). progress, when given, gets 0 .. 100 as the kinds are done.
// Throws db::DbError (then nothing was stored).
PrizeCheck runPrizeCheck(db::File& file, const PrizeCheckInput& input, const std::function<void(int)>& progress = {});

// The takings of a kept total at a discount percent: total - total x discount / 100, the fraction dropped.
std::int64_t takingsOf(double keptTotal, int discount);

// The label of a kind's result row after a check: the winner text followed by W, or the no-winner text.
QString outcomeLabel(const KindOutcome& outcome, int lotteryVariant);

} // namespace prize
