#include "writers/setgroup.h"

#include "writers/numbers.h"

namespace writers {

namespace {
// Digits 0-9, and the wildcard X where it is allowed.
bool validNumber(const QString& s, bool wildcardAllowed)
{
    for (QChar ch : s)
        if ((ch < QLatin1Char('0') || ch > QLatin1Char('9')) && !(wildcardAllowed && ch == QLatin1Char('X')))
            return false;
    return true;
}
} // namespace

Plan WriteSetGroup(const EntryInput& in)
{
    PlanBuilder b(in);
    const QString num = in.fields.num;
    const auto amount = b.amount(in.fields.n1);
    if (!amount)
        return b.finish(num);

    switch (num.size()) {
    case 3: {
        // Digits, or X anywhere: the X forms stay as keyed and are bet as pair tod.
        if (!validNumber(num, true)) {
            b.refuse(messages::kDigits345);
            break;
        }
        const db::BetKind kind = num.contains(QLatin1Char('X')) ? db::BetKind::T2 : db::BetKind::H3;
        for (const QString& n : setOf(num))
            b.bet(kind, n, *amount);
        break;
    }
    case 4:
    case 5:
        // A group is digits only: an X here would be stored as a number that can never win.
        if (!validNumber(num, false)) {
            b.refuse(messages::kDigits345);
            break;
        }
        b.bet(num.size() == 4 ? db::BetKind::H4 : db::BetKind::H5, groupForm(num, in.book.todGroupSplit), *amount);
        break;
    default:
        // Other lengths have no bet here; Enter in num has already named the lengths.
        break;
    }
    if (b.tballRowCount() > 0)
        b.log(QString::number(b.tballRowCount()));
    return b.finish(num);
}

} // namespace writers
