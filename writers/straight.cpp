/*
 * Builds plans for entries whose kinds follow from the mode and the length of the number. Most
 * writers check the digits, fill a list of rows with amounts still as text, and pass it to
 * writeRows, which reads the amounts before it adds a bet. An empty list is the common way out: a
 * refused number and a length without a bet both end there, the first with a message and the
 * second without. WriteTopReverseSet adds its three-digit bets directly, since one of its amounts
 * can be a sum.
 */
#include "writers/straight.h"

#include "writers/entrychecks.h"
#include "writers/numbers.h"
#include "writers/writerkit.h"

namespace writers {

namespace {

using db::BetKind;
using kit::RowOf;
namespace msg = messages;

const QChar kX(u'X');

// Needs at least two characters. A double such as 55 reverses to itself, so its callers then add
// two rows for the same number.
QString reversed(const QString& two) { return QString(two.at(1)) + two.at(0); }

bool threeEqual(const QString& num) { return num.size() == 3 && num[0] == num[1] && num[1] == num[2]; }

// Kinds by the length of the number: 1 running, 2 two digits, 3 three digits.
BetKind topOf(int length) { return length == 1 ? BetKind::H1 : length == 2 ? BetKind::H2 : BetKind::H3; }
// Lengths other than 1 and 2 fall through to the three-digit kind, here and in topOf, so callers
// check for 1 to 3 first.
BetKind bottomOf(int length) { return length == 1 ? BetKind::L1 : length == 2 ? BetKind::L2 : BetKind::L3; }

// These modes take digits only: an X would be stored as a number that can never win.
bool digitsOrRefuse(PlanBuilder& b, const QString& digitMessage)
{
    // After false the plan is already refused; callers leave their rows empty and may still go on
    // to writeRows, which then adds nothing.
    if (allDigits(b.input().fields.num))
        return true;
    b.refuse(digitMessage);
    return false;
}

// One entry of rows that all stand or fall together; the status names shown when they are written.
Plan writeRows(PlanBuilder& b, const QVector<RowOf>& rows, const QString& shown)
{
    kit::writeEntry(b, rows);
    return b.finish(shown);
}

} // namespace

Plan WriteTopTod(const EntryInput& in)
{
    PlanBuilder b(in);
    const auto& f = in.fields;
    QVector<RowOf> rows;
    // Digits of another length pass the check without a refusal and simply give no rows.
    if (digitsOrRefuse(b, msg::kDigits3) && f.num.size() == 3) {
        rows = {{BetKind::H3, f.num, f.n1}};
        // A tod amount of exactly "0" means no tod bet; "00" is a bet of 0.
        if (f.n2 != QLatin1String("0"))
            rows.append({BetKind::T3, kit::todNumber(in), f.n2});
    }
    return writeRows(b, rows, f.num);
}

Plan WriteBottomRunPair(const EntryInput& in)
{
    PlanBuilder b(in);
    const auto& f = in.fields;
    QVector<RowOf> rows;
    // This test has to come before digitsOrRefuse, which would refuse the X. 1X2 leaves 12 and XX5
    // leaves 5, so both are bet; XXX is refused.
    if (f.num.size() == 3 && f.num.contains(kX)) {
        // The X form is a pair tod as keyed; it needs a digit to bet on.
        if (f.num.count(kX) == 3 || !allDigits(QString(f.num).remove(kX)))
            b.refuse(msg::kDigits123);
        else
            rows = {{BetKind::T2, f.num, f.n1}};
    } else if (digitsOrRefuse(b, msg::kDigits123)) {
        switch (f.num.size()) {
        case 1: rows = {{BetKind::L1, f.num, f.n1}}; break;
        // The pair tod is stored with its digits sorted, whatever TodGroupSplit says; only variant 0 has it.
        case 2:
            // 52 is stored as 25. In other variants a two-digit number gives no row and no
            // message.
            if (in.book.lotteryVariant == 0)
                rows = {{BetKind::T2, sortedCharacters(f.num), f.n1}};
            break;
        case 3: rows = {{BetKind::L3, f.num, f.n1}}; break;
        default: break;
        }
    }
    // The status shows the number as stored, so 52 appears as 25, and it is blank when no row was
    // made.
    return writeRows(b, rows, rows.isEmpty() ? QString() : rows.first().num);
}

Plan WriteTopReverseSet(const EntryInput& in)
{
    PlanBuilder b(in);
    const auto& f = in.fields;
    if (!digitsOrRefuse(b, msg::kDigits1c23))
        return b.finish(f.num);
    // One and two digits go through writeRows and end here; only three digits carry on below. With
    // one digit n2 is never read.
    switch (f.num.size()) {
    case 1: return writeRows(b, {{BetKind::H1, f.num, f.n1}}, f.num);
    case 2: return writeRows(b, {{BetKind::H2, f.num, f.n1}, {BetKind::H2, reversed(f.num), f.n2}}, f.num);
    case 3: break;
    default: return b.finish(f.num);
    }
    // 777 has no reversed set: refused rather than its amounts dropped without a word.
    if (threeEqual(f.num)) {
        b.refuse(msg::kTripleHasNoSet);
        return b.finish(f.num);
    }
    // Both amounts are read before the log row and the first bet, so a bad n2 cannot leave half a
    // set in the plan.
    const auto straight = cappedAmount(b, f.n1);
    const auto others = cappedAmount(b, f.n2);
    if (!straight || !others)
        return b.finish(f.num);
    // With f4c ticked the number itself also takes the reversed amount.
    const qint64 s = in.boxes.f4c ? *straight + *others : *straight;
    // For 123 with n1 100 and n2 20, the number 123 takes 100, or 120 with f4c ticked, and each
    // other member of its set takes 20. The log row carries the size of the set, not the keyed
    // number.
    const QStringList set = setOf(f.num);
    b.log(QString::number(set.size()));
    for (const QString& n : set)
        b.bet(BetKind::H3, n, n == f.num ? s : *others);
    return b.finish(f.num);
}

Plan WriteRunBottomReversed(const EntryInput& in)
{
    PlanBuilder b(in);
    const auto& f = in.fields;
    QVector<RowOf> rows;
    if (digitsOrRefuse(b, msg::kDigits12)) {
        // A single digit uses n1 alone; whatever stands in n2 is not read.
        if (f.num.size() == 1)
            rows = {{BetKind::L1, f.num, f.n1}};
        else if (f.num.size() == 2)
            rows = {{BetKind::L2, f.num, f.n1}, {BetKind::L2, reversed(f.num), f.n2}};
    }
    return writeRows(b, rows, f.num);
}

Plan WriteTopBottomByLength(const EntryInput& in)
{
    static const char* const captions[] = {"วิ่งบน+ล่าง", "2ตัวบน+ล่าง", "3ตัวบน+ล่าง"};
    PlanBuilder b(in);
    const auto& f = in.fields;
    const int n = f.num.size();
    QVector<RowOf> rows;
    // The range check also guards the index into captions, which would run outside the array for
    // an empty or a longer number.
    if (digitsOrRefuse(b, msg::kDigits123) && n >= 1 && n <= 3) {
        b.effects().label1 = QString::fromUtf8(captions[n - 1]);
        rows = {{topOf(n), f.num, f.n1}, {bottomOf(n), f.num, f.n2}};
    }
    return writeRows(b, rows, f.num);
}

Plan WriteTopBottomReversed(const EntryInput& in)
{
    PlanBuilder b(in);
    const auto& f = in.fields;
    QVector<RowOf> rows;
    if (digitsOrRefuse(b, msg::kDigits2) && f.num.size() == 2) {
        const QString r = reversed(f.num);
        // The amount follows the direction, not the kind: 12 with n1 50 and n2 20 gives 12 at 50
        // and 21 at 20 on top, then the same two at the bottom.
        rows = {{BetKind::H2, f.num, f.n1}, {BetKind::H2, r, f.n2}, {BetKind::L2, f.num, f.n1}, {BetKind::L2, r, f.n2}};
    }
    return writeRows(b, rows, f.num);
}

Plan WriteTodOnly(const EntryInput& in)
{
    PlanBuilder b(in);
    const auto& f = in.fields;
    QVector<RowOf> rows;
    if (digitsOrRefuse(b, msg::kDigits23)) {
        // The pair tod is stored as keyed, whatever TodGroupSplit says.
        if (f.num.size() == 2) {
            // Unlike in WriteBottomRunPair, 52 stays 52 here, and lotteryVariant is not consulted.
            b.effects().label1 = QStringLiteral("2ตัวโต๊ด");
            rows = {{BetKind::T2, f.num, f.n1}};
        } else if (f.num.size() == 3) {
            b.effects().label1 = QStringLiteral("3ตัวโต๊ด");
            rows = {{BetKind::T3, kit::todNumber(in), f.n1}};
        }
    }
    return writeRows(b, rows, f.num);
}

Plan WriteBottomByLength(const EntryInput& in)
{
    PlanBuilder b(in);
    const auto& f = in.fields;
    const int n = f.num.size();
    QVector<RowOf> rows;
    // A number of no digits or more than three gives no row, which keeps bottomOf within the
    // lengths it tells apart.
    if (digitsOrRefuse(b, msg::kDigits123) && n >= 1 && n <= 3)
        rows = {{bottomOf(n), f.num, f.n1}};
    return writeRows(b, rows, f.num);
}

Plan WriteTopTodByLength(const EntryInput& in)
{
    PlanBuilder b(in);
    const auto& f = in.fields;
    QVector<RowOf> rows;
    if (digitsOrRefuse(b, msg::kDigits23)) {
        if (f.num.size() == 2) {
            b.effects().label1 = QStringLiteral("2ตัวบน+โต๊ด");
            // The pair is stored as keyed in both rows, whereas the three-digit branch may store a
            // different order of the digits in its tod row.
            rows = {{BetKind::H2, f.num, f.n1}, {BetKind::T2, f.num, f.n2}};
        } else if (f.num.size() == 3) {
            b.effects().label1 = QStringLiteral("3ตัวบน+โต๊ด");
            rows = {{BetKind::H3, f.num, f.n1}, {BetKind::T3, kit::todNumber(in), f.n2}};
        }
    }
    return writeRows(b, rows, f.num);
}

Plan WriteTopTodBottom(const EntryInput& in)
{
    PlanBuilder b(in);
    const auto& f = in.fields;
    QVector<RowOf> rows;
    // n2 belongs to the tod row and nu3 to the bottom row; WriteTopBottomTod swaps these two
    // fields but keeps the row order.
    if (digitsOrRefuse(b, msg::kDigits3) && f.num.size() == 3)
        rows = {{BetKind::H3, f.num, f.n1}, {BetKind::T3, kit::todNumber(in), f.n2}, {BetKind::L3, f.num, f.nu3}};
    return writeRows(b, rows, f.num);
}

Plan WriteTopBottomTod(const EntryInput& in)
{
    PlanBuilder b(in);
    const auto& f = in.fields;
    QVector<RowOf> rows;
    if (digitsOrRefuse(b, msg::kDigits3) && f.num.size() == 3)
        rows = {{BetKind::H3, f.num, f.n1}, {BetKind::T3, kit::todNumber(in), f.nu3}, {BetKind::L3, f.num, f.n2}};
    return writeRows(b, rows, f.num);
}

} // namespace writers
