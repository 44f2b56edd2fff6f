/*
 * Plans head bets from a two- or three-digit number and the amounts n1 and n2, some with tail, tod
 * or reversed rows beside them. Each writer lets handles check the number, reads its amounts
 * through cappedAmount, plans the rows and logs their count last. A failed step returns through
 * the finish at once, which also drops rows planned before a refusal. Some writers name the number
 * in the status; the others leave the status line alone once rows are written.
 */
#include "writers/head.h"

#include "writers/entrychecks.h"
#include "writers/numbers.h"
#include "writers/writerkit.h"

namespace writers {

using db::BetKind;

namespace {

// The number has the length the writer handles and only digits; a wrong length plans nothing, a non-digit is
// refused with the lengths the writer takes.
bool handles(PlanBuilder& b, QList<int> lengths, const QString& refusal)
{
    const QString& num = b.input().fields.num;
    // The length is tested before the digits, so a text of another length never brings up the
    // refusal message.
    if (!lengths.contains(num.size()))
        return false;
    if (!allDigits(num)) {
        b.refuse(refusal);
        return false;
    }
    return true;
}

// The logged row count.
void logRows(PlanBuilder& b)
{
    if (b.tballRowCount() > 0)
        b.log(QString::number(b.tballRowCount()));
}

// One three-digit head and a second row of the number unless its amount is "0".
Plan headAndSecond(const EntryInput& in, BetKind second, const QString& secondNumber)
{
    PlanBuilder b(in);
    const QString& num = in.fields.num;
    if (!handles(b, {3}, messages::kDigits3))
        return b.finish(num);
    const auto head = cappedAmount(b, in.fields.n1);
    if (!head)
        return b.finish(num);
    b.bet(BetKind::H5, num, *head);
    if (in.fields.n2 != QLatin1String("0")) {
        const auto a = cappedAmount(b, in.fields.n2);
        // The head row is already planned here; the refusal makes finish remove it, so the head is
        // not bet alone.
        if (!a)
            return b.finish(num);
        b.bet(second, secondNumber, *a);
    }
    logRows(b);
    return b.finish(num);
}

} // namespace

Plan WriteHeadSet(const EntryInput& in)
{
    PlanBuilder b(in);
    const QString& num = in.fields.num;
    if (!handles(b, {2, 3}, messages::kDigits23))
        return finishKeepingStatus(b);
    const auto amount = cappedAmount(b, in.fields.n1);
    if (!amount)
        return finishKeepingStatus(b);
    if (num.size() == 2) {
        b.bet(BetKind::T2, num, *amount);
    } else {
        // setOf returns nothing for three equal digits such as 555, so that number plans no row
        // and no log entry, and the finish reports nothing written.
        for (const QString& n : setOf(num))
            b.bet(BetKind::H5, n, *amount);
    }
    logRows(b);
    return finishKeepingStatus(b);
}

Plan WriteHeadTod(const EntryInput& in)
{
    return headAndSecond(in, BetKind::H4, kit::todNumber(in));
}

Plan WriteHeadTail(const EntryInput& in) { return headAndSecond(in, BetKind::H3, in.fields.num); }

Plan WriteHeadReversed(const EntryInput& in)
{
    PlanBuilder b(in);
    const QString& num = in.fields.num;
    if (!handles(b, {2}, messages::kDigits2))
        return finishKeepingStatus(b);
    // Both amounts are read before either is tested. If both are bad, the reason shown is that of
    // n1, because the builder keeps the first refusal.
    const auto straight = cappedAmount(b, in.fields.n1);
    const auto reversed = cappedAmount(b, in.fields.n2);
    if (!straight || !reversed)
        return finishKeepingStatus(b);
    b.bet(BetKind::T2, num, *straight);
    // A double such as 55 is its own reverse and gets two rows.
    b.bet(BetKind::T2, QString(num[1]) + num[0], *reversed);
    logRows(b);
    return finishKeepingStatus(b);
}

Plan WriteHeadTailTod(const EntryInput& in)
{
    PlanBuilder b(in);
    const QString& num = in.fields.num;
    if (!handles(b, {3}, messages::kDigits3))
        return b.finish(num);
    const auto straight = cappedAmount(b, in.fields.n1);
    const auto tod = cappedAmount(b, in.fields.n2);
    if (!straight || !tod)
        return b.finish(num);
    // The whole amount stays in the book: the second row takes the half rounded toward zero, the first the rest.
    const qint64 straightSecond = *straight / 2, todSecond = *tod / 2;
    const QString todKey = kit::todNumber(in);
    // An amount of 101 becomes 51 here and 50 on the head row. An amount of 1 becomes 1 and 0, and
    // the row of 0 is still planned, so this writer makes four rows for each accepted entry.
    b.bet(BetKind::H3, num, *straight - straightSecond);
    b.bet(BetKind::H5, num, straightSecond);
    b.bet(BetKind::T3, todKey, *tod - todSecond);
    b.bet(BetKind::H4, todKey, todSecond);
    logRows(b);
    return b.finish(num);
}

Plan WriteHeadTailSets(const EntryInput& in)
{
    PlanBuilder b(in);
    const QString& num = in.fields.num;
    if (!handles(b, {3}, messages::kDigits3))
        return finishKeepingStatus(b);
    const auto head = cappedAmount(b, in.fields.n1);
    const auto tail = cappedAmount(b, in.fields.n2);
    if (!head || !tail)
        return finishKeepingStatus(b);
    const QStringList set = setOf(num);
    // Two loops keep all heads ahead of all tails: 112 plans h5 for 112, 121 and 211, then h3 for
    // the same three, and logs 6.
    for (const QString& n : set)
        b.bet(BetKind::H5, n, *head);
    for (const QString& n : set)
        b.bet(BetKind::H3, n, *tail);
    logRows(b);
    return finishKeepingStatus(b);
}

} // namespace writers
