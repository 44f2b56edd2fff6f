/*
 * Turns a keyed number into a list of arrangements and bets them with one amount. The mode writers
 * only describe their mode in a StagedMode, and writeStaged does the work: it checks the number,
 * reads n1, stages the full list, then bets each distinct number and logs how many there were. The
 * generators keep repeats, so the number of staged rows depends on the mode and not on the digits
 * keyed.
 */
#include "writers/permsets.h"

#include "writers/entrychecks.h"

#include <algorithm>

namespace writers {

using db::BetKind;

namespace {

// The characters of number at the positions that the letters a, b, c ... of pattern name.
QString pick(const QString& number, const QString& pattern)
{
    QString out;
    // Letter a is position 0, so a pattern may only use letters within the length of number. For
    // 9527 the pattern dab gives 795.
    for (QChar p : pattern)
        out += number[p.unicode() - u'a'];
    return out;
}

QStringList byPatterns(const QString& number, const char* patterns)
{
    QStringList out;
    for (const QString& p : QString::fromLatin1(patterns).split(QLatin1Char(' ')))
        out << pick(number, p);
    return out;
}

// lengthMessage is a reference, so the text bound to it must outlive the call; the constants in
// messages do.
struct StagedMode {
    int digits;
    StagingTable table;
    BetKind kind;
    QStringList (*arrangements)(const QString&);
    const QString& lengthMessage;
};

Plan writeStaged(const EntryInput& in, const StagedMode& m)
{
    PlanBuilder b(in);
    const QString& num = in.fields.num;
    if (num.size() != m.digits)
        return b.finish(num);
    if (!allDigits(num)) {
        b.refuse(m.lengthMessage);
        return b.finish(num);
    }
    const auto amount = cappedAmount(b, in.fields.n1);
    if (!amount)
        return b.finish(num);
    QStringList arrangements = m.arrangements(num);
    // Staging comes before the repeats are removed: threeOfFour on 1123 stages 24 rows, while only
    // 12 distinct numbers are bet below.
    for (const QString& a : arrangements)
        b.stage(m.table, m.kind, a, *amount);
    // The distinct numbers, as the staging query returns them.
    std::sort(arrangements.begin(), arrangements.end());
    // std::unique drops only neighbouring repeats, so the list has to be sorted first.
    arrangements.erase(std::unique(arrangements.begin(), arrangements.end()), arrangements.end());
    for (const QString& n : arrangements)
        b.bet(m.kind, n, *amount);
    b.log(QString::number(arrangements.size()));
    return b.finish(num);
}

} // namespace

QStringList threeOfFour(const QString& four)
{
    // This order shows only in the staging rows, since the bets are sorted afterwards.
    return byPatterns(four, "abc acb abd adb acd adc bac bca bad bda bcd bdc cab cba cad cda cbd cdb dab dac dca dbc "
                            "dcb dba");
}

QStringList allOfFour(const QString& four)
{
    // next_permutation stops after the last ascending order, so it must start from abcd to reach
    // all 24. It permutes positions, so equal digits still give 24 entries.
    QString positions = QStringLiteral("abcd");
    QStringList out;
    do
        out << pick(four, positions);
    while (std::next_permutation(positions.begin(), positions.end()));
    return out;
}

QStringList twoWithEachDigit(const QString& two)
{
    const QString a = two.left(1), b = two.mid(1, 1);
    QStringList out;
    // For 47, the digits 4 and 7 as x give only three distinct numbers each, the other eight give
    // six: 60 are staged and 54 bet.
    for (char digit = '0'; digit <= '9'; ++digit) {
        const QString x(QLatin1Char{digit});
        out << x + a + b << x + b + a << a + x + b << b + x + a << a + b + x << b + a + x;
    }
    return out;
}

QStringList threeOfAny(const QString& number)
{
    const int n = number.size();
    QStringList out;
    // The three indexes must differ pairwise, which leaves 5 * 4 * 3 = 60 of the 125 combinations
    // for five digits. Equal digits at different positions count separately.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            for (int k = 0; k < n; ++k)
                if (i != j && j != k && i != k)
                    out << QString(number[i]) + number[j] + number[k];
    return out;
}

Plan WriteHeadFromFour(const EntryInput& in)
{
    return writeStaged(in, {4, StagingTable::Tball24, BetKind::H5, threeOfFour, messages::kDigits4});
}

Plan WriteFourToTopSets(const EntryInput& in)
{
    return writeStaged(in, {4, StagingTable::Tball24, BetKind::H3, threeOfFour, messages::kDigits4});
}

Plan WriteFourToFourSets(const EntryInput& in)
{
    return writeStaged(in, {4, StagingTable::Tball24, BetKind::H4, allOfFour, messages::kDigits4});
}

Plan WriteTwoToTopSets(const EntryInput& in)
{
    return writeStaged(in, {2, StagingTable::Tball64, BetKind::H3, twoWithEachDigit, messages::kDigits2});
}

Plan WriteFiveToTopSets(const EntryInput& in)
{
    return writeStaged(in, {5, StagingTable::Tball60, BetKind::H3, threeOfAny, messages::kDigits5});
}

Plan WriteSixToTopSets(const EntryInput& in)
{
    return writeStaged(in, {6, StagingTable::Tball120, BetKind::H3, threeOfAny, messages::kDigits6});
}

Plan WriteSevenToTopSets(const EntryInput& in)
{
    return writeStaged(in, {7, StagingTable::Tball220, BetKind::H3, threeOfAny, messages::kDigits7});
}

} // namespace writers
