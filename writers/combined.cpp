/*
 * Plans bets of several kinds on one number. WriteCombined pairs top with bottom for one or two
 * digits; WriteCombinedThree covers top, tod and bottom for two or three. For two digits the f7c2
 * box picks the writer: set, the first bets; clear, the second does.
 */
#include "writers/combined.h"

#include "writers/entrychecks.h"
#include "writers/writerkit.h"

namespace writers {

using db::BetKind;

Plan WriteCombined(const EntryInput& in)
{
    PlanBuilder b(in);
    const QString& num = in.fields.num;
    const bool one = num.size() == 1;
    if (!one && !(num.size() == 2 && in.boxes.f7c2))
        return b.finish(num);
    if (!allDigits(num)) {
        b.refuse(messages::kDigits123);
        return b.finish(num);
    }
    // Running digits are not capped; two-digit bets are.
    const auto top = one ? b.amount(in.fields.n1) : cappedAmount(b, in.fields.n1);
    const auto bottom = one ? b.amount(in.fields.n2) : cappedAmount(b, in.fields.n2);
    if (!top || !bottom)
        return b.finish(num);
    // No amount is skipped in this writer, so past this point both bets follow and the count is
    // fixed.
    b.log(QStringLiteral("2"));
    b.bet(one ? BetKind::H1 : BetKind::H2, num, *top);
    b.bet(one ? BetKind::L1 : BetKind::L2, num, *bottom);
    return b.finish(num);
}

Plan WriteCombinedThree(const EntryInput& in)
{
    PlanBuilder b(in);
    const QString& num = in.fields.num;
    const bool three = num.size() == 3;
    if (three || (num.size() == 2 && !in.boxes.f7c2)) {
        if (!allDigits(num)) {
            b.refuse(messages::kDigits123);
            return b.finish(num);
        }
        // With f7c set, nu3 holds the tod amount and n2 the bottom one; otherwise the two fields
        // change places.
        const QString& tod = in.boxes.f7c ? in.fields.nu3 : in.fields.n2;
        const QString& bottom = in.boxes.f7c ? in.fields.n2 : in.fields.nu3;
        // The pair tod keeps the number as keyed; the three-digit tod goes under its TodKey.
        const struct {
            BetKind kind;
            QString number;
            const QString& amount;
        } rows[] = {
            {three ? BetKind::H3 : BetKind::H2, num, in.fields.n1},
            {three ? BetKind::T3 : BetKind::T2, three ? kit::todNumber(in) : num, tod},
            {three ? BetKind::L3 : BetKind::L2, num, bottom},
        };
        for (const auto& r : rows) {
            // Only the exact text "0" skips a kind; an empty field still goes to cappedAmount.
            // Amounts 50, 0 and 20 on 123 plan H3 with 50 and L3 with 20, and no T3.
            if (r.amount == QLatin1String("0"))
                continue;
            const auto a = cappedAmount(b, r.amount);
            if (!a)
                return b.finish(num);
            b.bet(r.kind, r.number, *a);
        }
    }
    // Also "0": the next entry then paints no row of this one as the entry before.
    b.log(QString::number(b.tballRowCount()));
    return b.finish(num);
}

} // namespace writers
