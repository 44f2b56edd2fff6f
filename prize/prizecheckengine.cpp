/*
 * Weighs, kind by kind, what the kept bets bring in against what the draw makes them cost, and
 * words each outcome. runPrizeCheck() stores the discounts and draw, then sums each kind's kept
 * total and winning part in one pass; payout, takings and result follow from those sums. The
 * lottery variant steers both the rules and the labels, so outcomeLabel() needs the variant the
 * check ran with.
 */
#include "prize/prizecheckengine.h"

#include <cmath>

namespace prize {

using db::BetKind;

// Multiplies before dividing, so only the final fraction is dropped: 1005 at 15 percent is 85425 /
// 100 = 854. Below 9e15 a double holds whole numbers exactly, and times 100 still fits 64 bits.
std::int64_t takingsOf(double keptTotal, int discount)
{
    // Whole totals stay in integers, so no amount loses baht to a floating rounding.
    if (keptTotal == std::trunc(keptTotal) && std::fabs(keptTotal) < 9e15)
        return std::int64_t(keptTotal) * (100 - discount) / 100;
    return std::int64_t(std::trunc(keptTotal - keptTotal * discount / 100.0));
}

PrizeCheck runPrizeCheck(db::File& file, const PrizeCheckInput& input, const std::function<void(int)>& progress)
{
    db::Connection& c = file.currentConnection();
    const WinningRules rules(input.draw, input.lotteryVariant);
    PrizeCheck check;
    db::Transaction t(c, db::Transaction::Immediate);
    if (progress)
        progress(0);
    storeDiscounts(c, input.discounts);
    storeDraw(c, input.draw);
    int done = 0;
    for (const auto& k : db::kinds()) {
        // Indexed by the kind's value, not the loop position, to line up with rates and discounts.
        KindOutcome& o = check.kinds[int(k.kind)];
        o.kind = k.kind;
        double kept = 0, onWinners = 0;
        forEachKept(c, k.kind, [&](const QString& num, double amount) {
            kept += amount;
            // A row of 50 that wins twice adds 100 to onWinners but counts as one winning row.
            if (const int times = rules.timesWon(k.kind, num)) {
                ++o.winningRows;
                onWinners += amount * times;
            }
        });
        o.won = o.winningRows ? wholeBaht(onWinners) : 0;
        o.payout = o.won * std::int64_t(input.rates[int(k.kind)]);
        o.takings = takingsOf(kept, input.discounts[int(k.kind)]);
        // With 1000 kept, a discount of 20, 5 on winners and a rate of 70, this is 800 - 350 =
        // 450; a negative result is a loss.
        o.result = o.takings - o.payout;
        check.total += o.result;
        if (progress)
            progress(10 * ++done);
    }
    t.commit();
    return check;
}

namespace {

struct Labels {
    const char* winner;
    const char* none;
};

// The variant changes the wording of T2, H4 and H5 only.
Labels labelsOf(BetKind kind, int variant)
{
    switch (kind) {
    case BetKind::H3: return {"3ตัวบนมีเลขถูกรางวัลจำนวน==", "3ตัวบนไม่มีเลขถูกรางวัล"};
    case BetKind::T3: return {"3ตัวโต๊ดมีเลขถูกรางวัลจำนวน==", "3ตัวโต๊ดไม่มีเลขถูกรางวัล"};
    case BetKind::L3: return {"3ตัวล่างมีเลขถูกรางวัลจำนวน==", "3ตัวล่างไม่มีเลขถูกรางวัล"};
    case BetKind::H2: return {"2ตัวบนมีเลขถูกรางวัลจำนวน==", "2ตัวบนไม่มีเลขถูกรางวัล"};
    case BetKind::L2: return {"2ตัวล่างมีเลขถูกรางวัลจำนวน==", "2ตัวล่างไม่มีเลขถูกรางวัล"};
    case BetKind::T2:
        if (variant == 1)
            return {"หัว2ตัวมีเลขถูกรางวัลจำนวน==", "หัว2ตัวไม่มีเลขถูกรางวัล"};
        if (variant == 2)
            return {"2ตัวXมีเลขถูกรางวัลจำนวน==", " 2ตัวXไม่มีเลขถูกรางวัล"};
        return {"คู่โต๊ดมีเลขถูกรางวัลจำนวน==", "คู่โต๊ดไม่มีเลขถูกรางวัล"};
    case BetKind::H1: return {"วิ่งบนมีเลขถูกรางวัลจำนวน==", "วิ่งบนไม่มีเลขถูกรางวัล"};
    case BetKind::L1: return {"วิ่งล่างมีเลขถูกรางวัลจำนวน==", "วิ่งล่างไม่มีเลขถูกรางวัล"};
    case BetKind::H4:
        if (variant != 0)
            return {"หัว3ตัวโต๊ดมีเลขถูกรางวัลจำนวน==", "หัว3ตัวโต๊ดไม่มีเลขถูกรางวัล"};
        return {"กลุ่ม4ตัวมีเลขถูกรางวัลจำนวน==", "กลุ่ม4ตัวไม่มีเลขถูกรางวัล"};
    case BetKind::H5:
        if (variant != 0)
            return {"หัว3ตัวมีเลขถูกรางวัลจำนวน==", "หัว3ตัวไม่มีเลขถูกรางวัล"};
        return {"กลุ่ม5ตัวมีเลขถูกรางวัลจำนวน==", "กลุ่ม5ตัวไม่มีเลขถูกรางวัล"};
    }
    return {"", ""};
}

} // namespace

QString outcomeLabel(const KindOutcome& outcome, int lotteryVariant)
{
    const Labels l = labelsOf(outcome.kind, lotteryVariant);
    // Decided by the rows, not by won, so winners whose amount comes to 0 still get the winner
    // text.
    if (outcome.winningRows == 0)
        return QString::fromUtf8(l.none);
    return QString::fromUtf8(l.winner) + QString::number(outcome.won);
}

} // namespace prize
