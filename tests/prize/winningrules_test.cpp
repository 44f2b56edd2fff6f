// The winning rules as tables: a draw, a lottery variant, a kind and a number, and how many times that bet wins.
#include "prize/winningrules.h"

#include <gtest/gtest.h>

using db::BetKind;
using prize::Draw;
using prize::Rule;
using prize::WinningRules;

namespace {

// Builds the draw through Draw::typed, so the zero filling applies here too: draw("123") holds
// 000123. The defaults are acceptable fields, which lets a test name only the ones it is about.
Draw draw(const char* first, const char* bottomTwo = "45", std::array<const char*, 4> three = {"111", "222", "333", "444"})
{
    return Draw::typed(QString::fromLatin1(first), QString::fromLatin1(bottomTwo),
                       {QString::fromLatin1(three[0]), QString::fromLatin1(three[1]), QString::fromLatin1(three[2]),
                        QString::fromLatin1(three[3])});
}

// One line of the tables below: the first prize as typed, the lottery variant, the kind, the
// number bet and the expected count of wins, 0 for a losing bet. Exact numbers and containment
// give at most 1, while position pairs can give up to 10 for five digits.
struct Case {
    const char* first;
    int variant;
    BetKind kind;
    const char* num;
    int times;
};

// Without this operator GoogleTest would print a failing Case as raw bytes. It is found by
// argument-dependent lookup, so it has to stay in the namespace of Case. The expected count is
// left out because the failed assertion prints it anyway.
std::ostream& operator<<(std::ostream& os, const Case& c)
{
    return os << c.first << " v" << c.variant << " " << db::info(c.kind).code << " " << c.num;
}

// The test body exists once, and each INSTANTIATE_TEST_SUITE_P below runs it over its own list, so
// a new case needs only a new entry there.
class Wins : public ::testing::TestWithParam<Case> {};

TEST_P(Wins, TimesWon)
{
    const Case& c = GetParam();
    // Draw and variant are fixed at construction, and the kind then selects the rule. The same bet
    // can change sides with the variant: T2 on 98 against 987123 loses in variant 0 and wins in
    // variant 1.
    const WinningRules rules(draw(c.first), c.variant);
    // With a repeated digit, a win is a pair of positions holding that digit while the other digit
    // occurs among the rest. Against 112, 11122 has three 1s, so three pairs, each with a 2 left
    // over: 3. Against 111, 1111 has six pairs, each with a 1 left over: 6. 1122 has one pair but
    // only 2s left over: 0.
    EXPECT_EQ(rules.timesWon(c.kind, QString::fromLatin1(c.num)), c.times);
}

// First prize 987123: X = 123, the last two 23, the first two 98, the first three 987; bottom 45 and 111 .. 444.
INSTANTIATE_TEST_SUITE_P(EveryKindVariant0, Wins, ::testing::Values(
    Case{"987123", 0, BetKind::H3, "123", 1}, Case{"987123", 0, BetKind::H3, "321", 0},
    Case{"987123", 0, BetKind::T3, "123", 1}, Case{"987123", 0, BetKind::T3, "132", 1},
    Case{"987123", 0, BetKind::T3, "321", 1}, Case{"987123", 0, BetKind::T3, "124", 0},
    Case{"987123", 0, BetKind::L3, "222", 1}, Case{"987123", 0, BetKind::L3, "444", 1},
    Case{"987123", 0, BetKind::L3, "555", 0}, Case{"987123", 0, BetKind::L3, "123", 0},
    Case{"987123", 0, BetKind::H2, "23", 1}, Case{"987123", 0, BetKind::H2, "32", 0},
    Case{"987123", 0, BetKind::L2, "45", 1}, Case{"987123", 0, BetKind::L2, "54", 0},
    Case{"987123", 0, BetKind::T2, "12", 1}, Case{"987123", 0, BetKind::T2, "21", 1},
    Case{"987123", 0, BetKind::T2, "23", 1}, Case{"987123", 0, BetKind::T2, "32", 1},
    Case{"987123", 0, BetKind::T2, "13", 1}, Case{"987123", 0, BetKind::T2, "31", 1},
    Case{"987123", 0, BetKind::T2, "98", 0}, Case{"987123", 0, BetKind::T2, "11", 0},
    Case{"987123", 0, BetKind::H1, "1", 1}, Case{"987123", 0, BetKind::H1, "3", 1},
    Case{"987123", 0, BetKind::H1, "9", 0}, Case{"987123", 0, BetKind::L1, "4", 1},
    Case{"987123", 0, BetKind::L1, "5", 1}, Case{"987123", 0, BetKind::L1, "1", 0},
    Case{"987123", 0, BetKind::H4, "3213", 1}, Case{"987123", 0, BetKind::H4, "1245", 0},
    Case{"987123", 0, BetKind::H4, "9321", 1}, Case{"987123", 0, BetKind::H5, "12399", 1},
    Case{"987123", 0, BetKind::H5, "12456", 0}, Case{"987123", 0, BetKind::H5, "98701", 0}));

// Variant 1: the pair tod wins on the first two digits, the four-digit kind on the arrangements of the first three,
// the five-digit kind on the first three.
INSTANTIATE_TEST_SUITE_P(HeadsVariant1, Wins, ::testing::Values(
    Case{"987123", 1, BetKind::T2, "98", 1}, Case{"987123", 1, BetKind::T2, "12", 0},
    Case{"987123", 1, BetKind::T2, "89", 0}, Case{"987123", 1, BetKind::H4, "987", 1},
    Case{"987123", 1, BetKind::H4, "789", 1}, Case{"987123", 1, BetKind::H4, "879", 1},
    Case{"987123", 1, BetKind::H4, "123", 0}, Case{"987123", 1, BetKind::H4, "3213", 0},
    Case{"987123", 1, BetKind::H5, "987", 1}, Case{"987123", 1, BetKind::H5, "789", 0},
    Case{"987123", 1, BetKind::H3, "123", 1}, Case{"987123", 1, BetKind::T3, "231", 1},
    Case{"987123", 1, BetKind::H1, "2", 1}, Case{"987123", 1, BetKind::L2, "45", 1}));

// Variant 2: the pair tod agrees with X = 123 in two positions, whatever the remaining character; the group kinds
// are the heads of variant 1.
INSTANTIATE_TEST_SUITE_P(TwoPositionsVariant2, Wins, ::testing::Values(
    Case{"987123", 2, BetKind::T2, "125", 1}, Case{"987123", 2, BetKind::T2, "153", 1},
    Case{"987123", 2, BetKind::T2, "923", 1}, Case{"987123", 2, BetKind::T2, "123", 1},
    Case{"987123", 2, BetKind::T2, "12", 1}, Case{"987123", 2, BetKind::T2, "213", 0},
    Case{"987123", 2, BetKind::T2, "21", 0}, Case{"987123", 2, BetKind::T2, "132", 0},
    Case{"987123", 2, BetKind::H4, "789", 1}, Case{"987123", 2, BetKind::H4, "3213", 0},
    Case{"987123", 2, BetKind::H5, "987", 1}, Case{"987123", 2, BetKind::H3, "123", 1}));

// Repeated digits: X = 112 (1 twice, the other 2) and X = 111 (the other digit is 1 as well). The group kinds count
// every passing position pair; the kinds won by exact numbers count a bet once.
INSTANTIATE_TEST_SUITE_P(RepeatedDigit, Wins, ::testing::Values(
    Case{"000112", 0, BetKind::H4, "1121", 3}, Case{"000112", 0, BetKind::H4, "1123", 1},
    Case{"000112", 0, BetKind::H4, "1356", 0}, Case{"000112", 0, BetKind::H4, "2111", 3},
    Case{"000112", 0, BetKind::H4, "1211", 3}, Case{"000112", 0, BetKind::H4, "1222", 0},
    Case{"000112", 0, BetKind::H5, "11122", 3}, Case{"000112", 0, BetKind::H5, "12345", 0},
    Case{"000112", 0, BetKind::H5, "11234", 1}, Case{"000111", 0, BetKind::H4, "1111", 6},
    Case{"000111", 0, BetKind::H4, "1112", 3}, Case{"000111", 0, BetKind::H4, "1122", 0},
    Case{"000111", 0, BetKind::H5, "11111", 10}, Case{"000112", 0, BetKind::T3, "112", 1},
    Case{"000112", 0, BetKind::T3, "121", 1}, Case{"000112", 0, BetKind::T3, "211", 1},
    Case{"000112", 0, BetKind::T3, "122", 0}, Case{"000112", 0, BetKind::T2, "11", 1},
    Case{"000112", 0, BetKind::T2, "21", 1}, Case{"000112", 0, BetKind::H1, "1", 1},
    Case{"000112", 1, BetKind::H4, "000", 1}, Case{"000112", 1, BetKind::H4, "1121", 0},
    Case{"000112", 2, BetKind::T2, "112", 1}, Case{"000112", 2, BetKind::T2, "11", 1}));

// The first prize as typed: three characters get "000" before them, an empty field is "000000", five stay.
INSTANTIATE_TEST_SUITE_P(ZeroFill, Wins, ::testing::Values(
    Case{"123", 0, BetKind::H3, "123", 1}, Case{"123", 0, BetKind::H2, "23", 1},
    Case{"123", 1, BetKind::T2, "00", 1}, Case{"", 0, BetKind::H3, "000", 1},
    Case{"54321", 0, BetKind::H3, "321", 1}, Case{"54321", 1, BetKind::H5, "543", 1}));

TEST(WinningRules, RuleOfEachGroupKindFollowsTheDraw)
{
    // Three different digits: the bet must contain each of them, in any order, and wins once. 3213
    // wins against 123 even though it holds the 3 twice.
    EXPECT_EQ(WinningRules(draw("000456"), 0).rule(BetKind::H4), Rule::Containment);
    // A digit repeated in the last three switches H4 and H5 to counting pairs. Plain containment
    // would give 1121 a single win against 112 instead of three.
    EXPECT_EQ(WinningRules(draw("000112"), 0).rule(BetKind::H4), Rule::PositionPairs);
    EXPECT_EQ(WinningRules(draw("000112"), 0).rule(BetKind::H5), Rule::PositionPairs);
    // Variant 1 decides H4 on the first three digits, so the repeated 1 at the end no longer
    // matters and the arrangements of those digits are compared exactly.
    EXPECT_EQ(WinningRules(draw("000112"), 1).rule(BetKind::H4), Rule::Exact);
    // The characters must agree in the same places: against 123, the bet 125 agrees in the first
    // two and wins, while 213 agrees only in the last and loses.
    EXPECT_EQ(WinningRules(draw("000112"), 2).rule(BetKind::T2), Rule::TwoPositions);
    EXPECT_EQ(WinningRules(draw("000112"), 0).rule(BetKind::T2), Rule::Exact);
    // A variant the program does not know reads as 0.
    EXPECT_EQ(WinningRules(draw("000123"), 7).lotteryVariant(), 0);
}

// The first member is the repeated digit and the second the remaining one, wherever they stand:
// 112, 211 and 121 all give 1 and 2. For 111 both are 1, so a bet needs a third 1 beside the pair.
// There is no result without a repeat, or for a text as short as 12.
TEST(WinningRules, RepeatedDigitLaterTestWins)
{
    using prize::RepeatedDigit;
    const struct {
        const char* x;
        std::optional<RepeatedDigit> r;
    } cases[] = {
        {"112", RepeatedDigit{u'1', u'2'}}, {"211", RepeatedDigit{u'1', u'2'}}, {"121", RepeatedDigit{u'1', u'2'}},
        {"111", RepeatedDigit{u'1', u'1'}}, {"123", std::nullopt},              {"12", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(prize::repeatedDigitOf(QString::fromLatin1(c.x)), c.r) << c.x;
}

TEST(WinningRules, WinningNumbersListEachOnceInTheRuleOrder)
{
    const WinningRules r(draw("987123"), 0);
    EXPECT_EQ(r.winningNumbers(BetKind::T3), (QStringList{"123", "132", "213", "231", "312", "321"}));
    // Pairs are taken from positions 1-2, 2-3 and 1-3 of the last three digits, each followed by
    // its reverse. The comparison depends on order, so a reordered list fails even with the same
    // numbers.
    EXPECT_EQ(r.winningNumbers(BetKind::T2), (QStringList{"12", "21", "23", "32", "13", "31"}));
    EXPECT_EQ(r.winningNumbers(BetKind::L1), (QStringList{"4", "5"}));
    // An empty list here does not mean that no bet can win. A kind decided by containment has to
    // be asked through timesWon, number by number.
    EXPECT_TRUE(r.winningNumbers(BetKind::H4).isEmpty()); // by containment
    // Repeats in every part of the draw: the six arrangements of 112 shrink to three, the two 4s
    // to one digit, and 111 drawn twice to one entry. Blank fields add no entry.
    const WinningRules repeated(draw("000112", "44", {"111", "111", "", ""}), 0);
    EXPECT_EQ(repeated.winningNumbers(BetKind::T3), (QStringList{"112", "121", "211"}));
    EXPECT_EQ(repeated.winningNumbers(BetKind::H1), (QStringList{"1", "2"}));
    EXPECT_EQ(repeated.winningNumbers(BetKind::L1), (QStringList{"4"}));
    EXPECT_EQ(repeated.winningNumbers(BetKind::L3), (QStringList{"111"}));
    // Two of the prizes are blank in this draw, so comparing texts alone would let a blank bet
    // match them.
    EXPECT_EQ(repeated.timesWon(BetKind::L3, QString()), 0); // an empty field wins nothing
}

// Field 0 takes exactly six digits and field 1 exactly two, while fields 2 to 5 take three digits
// or nothing.
TEST(WinningRules, DrawFieldsTakeDigitsOfTheirLengthOnly)
{
    const struct {
        int field;
        const char* text;
        bool accepted;
    } cases[] = {
        {0, "123456", true}, {0, "12345", false}, {0, "1234567", false}, {0, "12a456", false}, {0, "12%456", false},
        {0, "", false},      {1, "45", true},     {1, "4", false},       {1, "4_", false},     {1, "", false},
        {2, "123", true},    {2, "", true},       {3, "12", false},      {4, "1234", false},   {5, "๑๒๓", false},
    };
    // Thai digits are refused although QChar::isDigit accepts them, so only the characters 0 to 9
    // may count. The texts are read as UTF-8 here because Latin-1 would garble those digits.
    for (const auto& c : cases)
        EXPECT_EQ(prize::fieldAccepted(c.field, QString::fromUtf8(c.text)), c.accepted) << c.field << " " << c.text;

    // The result is the index of a refused field, or nothing if all pass. 123 passes because it
    // was already filled to 000123, whereas 1234 is left as typed and fails as field 0. In the
    // last call, 33 is the third three-digit prize, and as those start at index 2 it is field 4.
    EXPECT_EQ(prize::refusedField(draw("123")), std::nullopt);
    EXPECT_EQ(prize::refusedField(draw("1234")), 0);
    EXPECT_EQ(prize::refusedField(draw("123456", "4x")), 1);
    EXPECT_EQ(prize::refusedField(draw("123456", "45", {"111", "222", "33", ""})), 4);
    EXPECT_EQ(prize::refusalText(0), QStringLiteral("รางวัลที่1 ต้องเป็นตัวเลข 6 หลัก"));
    EXPECT_EQ(prize::refusalText(1), QStringLiteral("2ตัวล่าง ต้องเป็นตัวเลข 2 หลัก"));
}

TEST(WinningRules, WholeBahtHalvesToEven)
{
    // 12.5 and 13.5 are exact in binary, so they show how a tie is settled: one goes down to 12,
    // the other up to 14, both to the even neighbour. std::round would give 13 for the first.
    EXPECT_EQ(prize::wholeBaht(12.5), 12);
    EXPECT_EQ(prize::wholeBaht(13.5), 14);
    EXPECT_EQ(prize::wholeBaht(12.49), 12);
    // Far beyond the 32-bit limit of about 2.1 billion, so no step of the rounding may pass
    // through a 32-bit integer.
    EXPECT_EQ(prize::wholeBaht(5e12), std::int64_t(5000000000000));
}

} // namespace
