/*
 * Builds plans that bet one number in one kind, or the nineteen doors of a digit in one or two
 * kinds. The public writers only choose length, message, kind and amount field; single and doors
 * check the number and collect rows as amount text. kit::writeEntry then reads the amounts and
 * adds the bets, and the builder's finish returns the plan.
 */
#include "writers/singlekind.h"

#include "writers/entrychecks.h"
#include "writers/writerkit.h"

namespace writers {

namespace {

using db::BetKind;
using kit::RowOf;
namespace msg = messages;

// One row of one kind for a number of exactly the mode's length; digits only, since an X would be stored as a
// number that can never win.
Plan single(const EntryInput& in, int length, const QString& digitMessage, BetKind kind, const QString& num,
            const QString& amount)
{
    PlanBuilder b(in);
    QVector<RowOf> rows;
    // Digits are checked before length, so a wrong character is refused at whatever length. Digits
    // of another length leave rows empty, which adds neither a bet nor a log row.
    if (!allDigits(in.fields.num))
        b.refuse(digitMessage);
    else if (in.fields.num.size() == length)
        rows = {{kind, num, amount}};
    kit::writeEntry(b, rows);
    return b.finish(num);
}

void addDoors(QVector<RowOf>& rows, BetKind kind, int digit, const QString& amount)
{
    for (const QString& n : NineteenDoorList(digit))
        rows.append({kind, n, amount});
}

// The doors of a one-digit number: a top row [top] and then a bottom row [bottom] per door, as asked.
Plan doors(const EntryInput& in, const QString* top, const QString* bottom)
{
    PlanBuilder b(in);
    const QString& num = in.fields.num;
    QVector<RowOf> rows;
    if (!allDigits(num)) {
        b.refuse(msg::kDigits1);
    } else if (num.size() == 1) {
        const int digit = num.at(0).digitValue();
        // All 19 top rows come before the first bottom row. With both amounts given the entry has
        // 38 rows, and one bad amount among them stops the whole entry.
        if (top)
            addDoors(rows, BetKind::H2, digit, *top);
        if (bottom)
            addDoors(rows, BetKind::L2, digit, *bottom);
    }
    kit::writeEntry(b, rows);
    return b.finish(num);
}

} // namespace

QStringList NineteenDoorList(int d)
{
    auto two = [](int x, int y) { return QString::number(x) + QString::number(y); };
    QStringList out{two(d, d)};
    // For d = 3 the list is 33, then 31 32 30 34 .. 39, then 13 23 03 43 .. 93: swapping in the 0
    // keeps 33 from appearing three times. For d = 0 no k matches, and 01 .. 09 and 10 .. 90 come
    // out unswapped.
    for (int k = 1; k <= 9; ++k)
        out << (k == d ? two(d, 0) : two(d, k));
    for (int k = 1; k <= 9; ++k)
        out << (k == d ? two(0, d) : two(k, d));
    return out;
}

Plan WriteTopThreeOnly(const EntryInput& in)
{
    return single(in, 3, msg::kDigits3, BetKind::H3, in.fields.num, in.fields.n1);
}

Plan WriteTopTwoOnly(const EntryInput& in)
{
    return single(in, 2, msg::kDigits2, BetKind::H2, in.fields.num, in.fields.n1);
}

Plan WriteBottomTwoOnly(const EntryInput& in)
{
    return single(in, 2, msg::kDigits2, BetKind::L2, in.fields.num, in.fields.n1);
}

Plan WriteRunTopOnly(const EntryInput& in)
{
    return single(in, 1, msg::kDigits1, BetKind::H1, in.fields.num, in.fields.n1);
}

Plan WriteTodThreeOnly(const EntryInput& in)
{
    // The length and digit checks run on the keyed number, while the row stores the form
    // kit::todNumber picks.
    return single(in, 3, msg::kDigits3, BetKind::T3, kit::todNumber(in), in.fields.n2);
}

Plan WriteRunBottomOnly(const EntryInput& in)
{
    return single(in, 1, msg::kDigits1, BetKind::L1, in.fields.num, in.fields.n2);
}

Plan WriteNineteenDoors(const EntryInput& in) { return doors(in, &in.fields.n1, &in.fields.n2); }

Plan WriteNineteenDoorsTop(const EntryInput& in) { return doors(in, &in.fields.n1, nullptr); }

Plan WriteNineteenDoorsBottom(const EntryInput& in) { return doors(in, nullptr, &in.fields.n2); }

} // namespace writers
