// The analysis of a kind's kept amounts, the keep amount a capital covers and the checks of the typed fields.
#include "layoff/cutanalysis.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

using layoff::AnalysisStyle;
using layoff::KeptFigures;
using layoff::Outcome;

// One row of the analysis table: the inputs for analyseCut and the exact Thai lines and outcomes
// expected from them. Rows are filled by position, so a new field in the middle shifts the later
// values of every row.
struct AnalysisCase {
    // Becomes part of the gtest name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    // Filled in the order count of kept numbers, lowest amount, highest amount, sum: {37, 5, 120,
    // 3000} is 37 numbers between 5 and 120 that add up to 3000.
    KeptFigures kept;
    int rate;
    // Divisor of the risk percentage: 37 kept numbers out of 100 give 37%.
    int numberCount;
    std::optional<int> discount; // none: the deduction cut
    bool exact;
    bool evenWithoutEquals;
    const char* highest;
    const char* lowest;
    const char* keptLine;
    const char* atHighest;
    const char* atLowest;
    Outcome highOutcome;
    Outcome lowOutcome;
};

class Analyses : public ::testing::TestWithParam<AnalysisCase> {};

TEST_P(Analyses, Lines)
{
    const AnalysisCase& k = GetParam();
    AnalysisStyle style;
    // The text appears only in the title, so one fixed title serves every row.
    style.keepText = QStringLiteral("100");
    // An absent discount and a discount of 0 differ: 0 still prints "หัก0%" in the kept line,
    // while an absent one leaves that phrase out.
    style.discount = k.discount;
    // With this set a sum of 12.5 is printed as 12.5, yet the profit drawn from it is still
    // printed whole, as 12.
    style.keptSumExact = k.exact;
    // Affects the line for the lowest amount alone; at break-even the line for the highest amount
    // keeps its "=".
    style.lowBreakEvenWithoutEquals = k.evenWithoutEquals;
    const layoff::CutAnalysis a = layoff::analyseCut(k.kept, k.rate, k.numberCount, style);
    EXPECT_EQ(a.title, QStringLiteral("ผลการวิเคราะห์การตัดยอดที่100บาท"));
    EXPECT_EQ(a.highest, QString::fromUtf8(k.highest));
    EXPECT_EQ(a.lowest, QString::fromUtf8(k.lowest));
    EXPECT_EQ(a.kept, QString::fromUtf8(k.keptLine));
    EXPECT_EQ(a.atHighest, QString::fromUtf8(k.atHighest));
    EXPECT_EQ(a.atLowest, QString::fromUtf8(k.atLowest));
    // The outcome carries the direction, because the text prints a loss without a minus sign: 2700
    // - 10800 is shown as a loss of 8100.
    EXPECT_EQ(a.highestOutcome, k.highOutcome);
    EXPECT_EQ(a.lowestOutcome, k.lowOutcome);
}

// In h2Example the payouts are 120 * 90 = 10800 and 5 * 90 = 450. The sum 3000 less 10% is 2700,
// which gives a loss of 8100 against the highest and a profit of 2250 against the lowest. In
// t3RiskInIntegers 37 * 100 / 220 is 16.8 and shows as 16, so the percentage is cut, not rounded.
// In halvesToEven 3.5 becomes 4 and pays 40, while 2.5 becomes 2 and pays 20.
INSTANTIATE_TEST_SUITE_P(
    Table, Analyses,
    ::testing::Values(
        AnalysisCase{"emptyKeptTable", {}, 500, 1000, 20, false, false,
                     "ความน่าจะเป็นสูงสุดที่ต้องจ่าย=0โดยมีความเสี่ยง=0%", "ความน่าจะเป็นต่ำสุดที่ต้องจ่าย=0โดยมีความเสี่ยง=0%",
                     "ยอดรวมที่เก็บไว้หลังจากหัก20%=0", "ความน่าจะเป็นจากเงินสูงสุดที่เก็บคือเท่าทุน=",
                     "ความน่าจะเป็นจากเงินต่ำสุดที่เก็บคือเท่าทุน=", Outcome::Even, Outcome::Even},
        AnalysisCase{"h2Example", {37, 5, 120, 3000}, 90, 100, 10, false, false,
                     "ความน่าจะเป็นสูงสุดที่ต้องจ่าย=10800โดยมีความเสี่ยง=37%",
                     "ความน่าจะเป็นต่ำสุดที่ต้องจ่าย=450โดยมีความเสี่ยง=37%", "ยอดรวมที่เก็บไว้หลังจากหัก10%=2700",
                     "ความน่าจะเป็นจากเงินสูงสุดที่เก็บคือขาดทุน=8100", "ความน่าจะเป็นจากเงินต่ำสุดที่เก็บคือกำไร=2250",
                     Outcome::Loss, Outcome::Profit},
        AnalysisCase{"t3RiskInIntegers", {37, 1, 1, 37}, 0, 220, 0, false, false,
                     "ความน่าจะเป็นสูงสุดที่ต้องจ่าย=0โดยมีความเสี่ยง=16%", "ความน่าจะเป็นต่ำสุดที่ต้องจ่าย=0โดยมีความเสี่ยง=16%",
                     "ยอดรวมที่เก็บไว้หลังจากหัก0%=37", "ความน่าจะเป็นจากเงินสูงสุดที่เก็บคือกำไร=37",
                     "ความน่าจะเป็นจากเงินต่ำสุดที่เก็บคือกำไร=37", Outcome::Profit, Outcome::Profit},
        // Halves of the kept amounts go to the even neighbour before they are paid.
        AnalysisCase{"halvesToEven", {2, 2.5, 3.5, 6}, 10, 10, 0, false, false,
                     "ความน่าจะเป็นสูงสุดที่ต้องจ่าย=40โดยมีความเสี่ยง=20%", "ความน่าจะเป็นต่ำสุดที่ต้องจ่าย=20โดยมีความเสี่ยง=20%",
                     "ยอดรวมที่เก็บไว้หลังจากหัก0%=6", "ความน่าจะเป็นจากเงินสูงสุดที่เก็บคือขาดทุน=34",
                     "ความน่าจะเป็นจากเงินต่ำสุดที่เก็บคือขาดทุน=14", Outcome::Loss, Outcome::Loss},
        // The deduction cut: no discount; the h3 page shows the sum with its fraction; h1 breaks even without "=".
        AnalysisCase{"deductionH3Exact", {2, 150.5, 150.5, 301}, 1, 1000, std::nullopt, true, false,
                     "ความน่าจะเป็นสูงสุดที่ต้องจ่าย=150โดยมีความเสี่ยง=0%", "ความน่าจะเป็นต่ำสุดที่ต้องจ่าย=150โดยมีความเสี่ยง=0%",
                     "ยอดรวมที่เก็บไว้=301", "ความน่าจะเป็นจากเงินสูงสุดที่เก็บคือกำไร=151",
                     "ความน่าจะเป็นจากเงินต่ำสุดที่เก็บคือกำไร=151", Outcome::Profit, Outcome::Profit},
        AnalysisCase{"deductionFraction", {1, 12.5, 12.5, 12.5}, 0, 1000, std::nullopt, true, false,
                     "ความน่าจะเป็นสูงสุดที่ต้องจ่าย=0โดยมีความเสี่ยง=0%", "ความน่าจะเป็นต่ำสุดที่ต้องจ่าย=0โดยมีความเสี่ยง=0%",
                     "ยอดรวมที่เก็บไว้=12.5", "ความน่าจะเป็นจากเงินสูงสุดที่เก็บคือกำไร=12",
                     "ความน่าจะเป็นจากเงินต่ำสุดที่เก็บคือกำไร=12", Outcome::Profit, Outcome::Profit},
        AnalysisCase{"deductionH1EvenWithoutEquals", {1, 10, 10, 30}, 3, 10, std::nullopt, false, true,
                     "ความน่าจะเป็นสูงสุดที่ต้องจ่าย=30โดยมีความเสี่ยง=10%", "ความน่าจะเป็นต่ำสุดที่ต้องจ่าย=30โดยมีความเสี่ยง=10%",
                     "ยอดรวมที่เก็บไว้=30", "ความน่าจะเป็นจากเงินสูงสุดที่เก็บคือเท่าทุน=",
                     "ความน่าจะเป็นจากเงินต่ำสุดที่เก็บคือเท่าทุน", Outcome::Even, Outcome::Even}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CutAnalysis, NumberCountsFollowTheVariant)
{
    using db::BetKind;
    EXPECT_EQ(layoff::kindNumberCount(BetKind::T3, 0), 220);
    EXPECT_EQ(layoff::kindNumberCount(BetKind::H5, 0), 100000);
    // The variant changes the count for the same kind: H5 drops from 100000 to 1000 under variant
    // 1.
    EXPECT_EQ(layoff::kindNumberCount(BetKind::H5, 1), 1000);
    // Under variant 1 H4 has the same count as T3, and its result caption below names three digits
    // as well.
    EXPECT_EQ(layoff::kindNumberCount(BetKind::H4, 1), 220);
    EXPECT_EQ(layoff::resultPageCaption(BetKind::H4, 1), QStringLiteral("ผล3ตัวโต๊ด"));
    EXPECT_EQ(layoff::cutPageCaption(BetKind::T2, 2), QStringLiteral("ตัดยอด2ตัวX"));
    // The lead takes no variant and stops just before the place where the amount follows.
    EXPECT_EQ(layoff::previewTitleLead(BetKind::L1), QStringLiteral("ผลการวิเคราะห์การตัดยอดวิ่งล่างที่"));
}

TEST(CutAnalysis, CapitalCoversAKeepAmount)
{
    // 10000 less 20% is 8000, and 8000 / 500 gives a keep amount of 16.
    layoff::CapitalKeep k = layoff::keepFromCapital(10000, 20, 0, 500);
    EXPECT_EQ(k.net, 8000);
    EXPECT_EQ(k.keep, 16);
    // The third argument is added after the discount: (8000 + 2000) / 500 = 20. Added before it,
    // 12000 less 20% would be 9600 and could not reach 20.
    EXPECT_EQ(layoff::keepFromCapital(10000, 20, 2000, 500).keep, 20);
    // A rate of 0 gives no keep amount instead of a division by zero.
    k = layoff::keepFromCapital(10000, 20, 0, 0);
    // The net is still worked out when no keep amount can be given.
    EXPECT_EQ(k.net, 8000);
    EXPECT_FALSE(k.keep);
}

struct FieldCase {
    const char* text;
    bool percent;
    // Empty means the text must be refused; 0 is an accepted value and not the same as empty.
    std::optional<int> value;
};

class Fields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(Fields, WholeNumbersFromZeroOnly)
{
    const FieldCase& k = GetParam();
    const QString field = QStringLiteral("จำนวนที่ต้องการเก็บ");
    // Both checks get the same caption, so the refusal can be tested in one way for either of
    // them.
    const layoff::FieldValue f = k.percent ? layoff::percentField(QString::fromUtf8(k.text), field)
                                           : layoff::wholeField(QString::fromUtf8(k.text), field);
    EXPECT_EQ(f.value, k.value);
    // Tests whether a value is expected, not whether it is zero, so the row "0" does not look for
    // a refusal. A refusal has to name the field the user typed in.
    if (!k.value)
        EXPECT_TRUE(f.refusal.contains(field)) << f.refusal.toStdString();
}

// 100 and 101 mark the upper bound of a percentage, and 500 shows that a plain whole number does
// not share it. The rows have no names, so gtest numbers them and a changed order renames the
// tests.
INSTANTIATE_TEST_SUITE_P(Table, Fields,
                         ::testing::Values(FieldCase{"100", false, 100}, FieldCase{"0", false, 0},
                                           FieldCase{"abc", false, std::nullopt}, FieldCase{"-5", false, std::nullopt},
                                           FieldCase{"1.5", false, std::nullopt}, FieldCase{"", false, std::nullopt},
                                           FieldCase{"100", true, 100}, FieldCase{"101", true, std::nullopt},
                                           FieldCase{"500", false, 500}));

} // namespace
