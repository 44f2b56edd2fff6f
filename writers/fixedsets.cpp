/*
 * Turns one or two amounts into H2 rows over lists of two-digit numbers. Each writer picks or
 * builds its list, betList reads the amount and plans the rows in list order, and logRows adds
 * their count. The count must be logged after the last list, because it is taken from the rows
 * planned so far. The fixed lists are function-local statics, built on first use and handed out by
 * reference.
 */
#include "writers/fixedsets.h"

#include "writers/entrychecks.h"

namespace writers {

using db::BetKind;

namespace {

QStringList split(const char* list) { return QString::fromLatin1(list).split(QLatin1Char(' ')); }

// Every number of the list with one amount; false when the amount was refused.
bool betList(PlanBuilder& b, const QStringList& nums, const QString& amountText)
{
    // The amount is read once, ahead of the loop, so a refused amount adds no row of its list.
    const auto amount = cappedAmount(b, amountText);
    if (!amount)
        return false;
    for (const QString& n : nums)
        b.bet(BetKind::H2, n, *amount);
    return true;
}

// An amount field as these writers read it: empty counts as "0".
QString orZero(const QString& text) { return text.isEmpty() ? QStringLiteral("0") : text; }

void logRows(PlanBuilder& b)
{
    // No log entry is made for zero rows, as when both amounts of a two-list writer are "0".
    if (b.tballRowCount() > 0)
        b.log(QString::number(b.tballRowCount()));
}

} // namespace

const QStringList& doublesList()
{
    static const QStringList l = split("00 11 22 33 44 55 66 77 88 99");
    return l;
}

const QStringList& sumTenList()
{
    static const QStringList l = split("01 10 19 28 37 46 55 64 73 82 91");
    return l;
}

const QStringList& siblingPairsList()
{
    static const QStringList l = split("01 10 12 21 23 32 34 43 45 54 56 65 67 76 78 87 89 98 90 09");
    return l;
}

const QStringList& oddPairsList()
{
    static const QStringList l = split("13 31 15 51 17 71 19 91 35 53 37 73 39 93 57 75 59 95 79 97");
    return l;
}

const QStringList& evenPairsList()
{
    static const QStringList l = split("02 20 04 40 06 60 08 80 24 42 26 62 28 82 46 64 48 84 68 86");
    return l;
}

QStringList winPairsOf(const QString& key)
{
    const int n = key.size();
    QStringList out;
    if (n == 3) {
        // Three positions take their own order.
        static const int order[6][2] = {{0, 1}, {0, 2}, {1, 2}, {1, 0}, {2, 0}, {2, 1}};
        for (const auto& [i, j] : order)
            out << QString(key[i]) + key[j];
        return out;
    }
    // Positions must differ, not digits: 1123 gives 11 twice and 12 twice. A key of n digits makes
    // n * (n - 1) pairs, so 12 for four digits and 56 for eight.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (i != j)
                out << QString(key[i]) + key[j];
    return out;
}

Plan WriteDoubles(const EntryInput& in)
{
    PlanBuilder b(in);
    if (betList(b, doublesList(), in.fields.num))
        logRows(b);
    return b.finish(QString());
}

Plan WriteSumTen(const EntryInput& in)
{
    PlanBuilder b(in);
    if (betList(b, sumTenList(), in.fields.num))
        logRows(b);
    return b.finish(QString());
}

Plan WriteSiblingPairs(const EntryInput& in)
{
    PlanBuilder b(in);
    if (betList(b, siblingPairsList(), in.fields.num))
        logRows(b);
    return finishKeepingStatus(b);
}

Plan WriteOddEvenPairs(const EntryInput& in)
{
    PlanBuilder b(in);
    const QString odd = orZero(in.fields.num), even = orZero(in.fields.n1);
    // The text "0" skips a list before its amount is read. A refused odd amount stops the even
    // list from being tried; a refused even amount comes after the odd rows are planned, and
    // finish then drops those rows.
    if ((odd == QLatin1String("0") || betList(b, oddPairsList(), odd)) &&
        (even == QLatin1String("0") || betList(b, evenPairsList(), even)))
        logRows(b);
    return finishKeepingStatus(b);
}

Plan WriteDigitRun(const EntryInput& in)
{
    PlanBuilder b(in);
    const QString& d = in.fields.num;
    // A wrong length is no refusal: the plan stays empty and its status says that nothing was
    // written.
    if (d.size() != 1)
        return b.finish(QString());
    if (!allDigits(d)) {
        b.refuse(messages::kDigits1);
        return b.finish(QString());
    }
    QStringList front, back;
    // For 5 this builds 50 to 59 and 05 to 95. The double 55 is in both lists, so it gets two rows
    // when both amounts are bet.
    for (char c = '0'; c <= '9'; ++c) {
        front << d + QLatin1Char(c);
        back << QString(QLatin1Char(c)) + d;
    }
    const QString frontAmount = orZero(in.fields.n1), backAmount = orZero(in.fields.n2);
    if ((frontAmount == QLatin1String("0") || betList(b, front, frontAmount)) &&
        (backAmount == QLatin1String("0") || betList(b, back, backAmount)))
        logRows(b);
    return b.finish(QString());
}

Plan WriteWinPairs(const EntryInput& in)
{
    PlanBuilder b(in);
    const QString& key = in.fields.num;
    if (key.size() < 3 || key.size() > 8)
        return finishKeepingStatus(b);
    if (!allDigits(key)) {
        b.refuse(messages::kDigitsWin);
        return finishKeepingStatus(b);
    }
    if (betList(b, winPairsOf(key), in.fields.n1))
        logRows(b);
    return finishKeepingStatus(b);
}

} // namespace writers
