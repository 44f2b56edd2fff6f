/*
 * Checks how sets of arrangements are generated, staged and reduced to bets. The generators are
 * pinned first with letters, then each writer's plan is followed from its staging rows, which keep
 * repeats, to its bets, which hold each distinct number once in ascending order. The log count and
 * status have to describe the bets, not the staging rows. A last table holds entries that must
 * leave both staging and bets empty.
 */
#include "tests/writers/rowtext_support.h"
#include "writers/permsets.h"

#include <gtest/gtest.h>

using namespace writers;
using testsupport::sameRows;

namespace {

const QString kCus = QStringLiteral("สมชาย");

QStringList nums(const char* list) { return QString::fromLatin1(list).split(QLatin1Char(' ')); }

// Keeps order and repeats, so comparing its result with a sorted, duplicate-free list also catches
// a number that was bet twice.
QStringList numbersOf(const QVector<BetRow>& rows)
{
    QStringList out;
    for (const BetRow& r : rows)
        out << r.num;
    return out;
}

// Letters stand for positions, so each result shows which digit of the entry went where. No letter
// repeats, so the sizes are the full counts of arrangements.
TEST(PermutationSets, ArrangementsComeInTheStagingOrder)
{
    // Spelled out in full because the order is not alphabetical: the group of d runs dab dac dca
    // dbc dcb dba.
    EXPECT_EQ(threeOfFour(QStringLiteral("abcd")),
              nums("abc acb abd adb acd adc bac bca bad bda bcd bdc cab cba cad cda cbd cdb dab dac dca dbc dcb dba"));
    EXPECT_EQ(allOfFour(QStringLiteral("abcd")),
              nums("abcd abdc acbd acdb adbc adcb bacd badc bcad bcda bdac bdca cabd cadb cbad cbda cdab cdba dabc "
                   "dacb dbac dbca dcab dcba"));
    // Each of the ten digits is combined with the pair in six arrangements, which makes 60. The
    // block for 0 comes first, then the one for 1.
    const QStringList two = twoWithEachDigit(QStringLiteral("ab"));
    // Stops the test on a wrong size, since last() below needs a list that is not empty.
    ASSERT_EQ(two.size(), 60);
    EXPECT_EQ(two.mid(0, 12), nums("0ab 0ba a0b b0a ab0 ba0 1ab 1ba a1b b1a ab1 ba1"));
    EXPECT_EQ(two.last(), "ba9");
    // Five letters give 5 * 4 * 3 = 60 ordered triples; six give 120 and seven 210.
    const QStringList five = threeOfAny(QStringLiteral("abcde"));
    ASSERT_EQ(five.size(), 60);
    // Within a first letter the second one advances slowest, but the order is again not
    // alphabetical: aeb, aec, aed follow ade, and the list ends with edb, edc.
    EXPECT_EQ(five.mid(0, 13), nums("abc abd abe acb acd ace adb adc ade aeb aec aed bac"));
    EXPECT_EQ(five.mid(58), nums("edb edc"));
    EXPECT_EQ(threeOfAny(QStringLiteral("abcdef")).size(), 120);
    const QStringList seven = threeOfAny(QStringLiteral("abcdefg"));
    ASSERT_EQ(seven.size(), 210);
    EXPECT_EQ(seven.first(), "abc");
    EXPECT_EQ(seven.last(), "gfe");
}

struct StagedCase {
    Writer writer;
    const char* num;
    const char* amount;
    // The same arrangements can be bet under different kinds: 1357 gives identical numbers as H3
    // for top sets and as H5 for heads.
    db::BetKind kind;
    // The number in a table's name is not its row count: Tball64 receives 60 rows and Tball220
    // receives 210.
    StagingTable table;
    int staged;        // staging rows
    QStringList bets;  // the distinct numbers in the order written; empty: give only the count
    // Size of the duplicate-free bet list, which is also the count that must be logged.
    int count;
};

// Repeated digits shrink the bets but not the staging. 1135 stages 24 rows and bets 12: six
// arrangements of 1, 3, 5, three of 1, 1, 3 and three of 1, 1, 5. For the pair 12, adding a 1 or a
// 2 gives three distinct numbers instead of six, so 8 * 6 + 3 + 3 = 54 of the 60 remain. Amounts
// of 0 and -5 are accepted and written like others.
TEST(PermutationSets, BetEachDistinctArrangementOnceAndLogTheirCount)
{
    using db::BetKind;
    const QStringList of1357 = nums("135 137 153 157 173 175 315 317 351 357 371 375 513 517 531 537 571 573 713 715 "
                                    "731 735 751 753");
    const StagedCase cases[] = {
        {WriteFourToTopSets, "1357", "10", BetKind::H3, StagingTable::Tball24, 24, of1357, 24},
        {WriteFourToTopSets, "1135", "10", BetKind::H3, StagingTable::Tball24, 24,
         nums("113 115 131 135 151 153 311 315 351 511 513 531"), 12},
        {WriteFourToTopSets, "1133", "10", BetKind::H3, StagingTable::Tball24, 24, {}, 6},
        {WriteFourToTopSets, "1113", "10", BetKind::H3, StagingTable::Tball24, 24, {}, 4},
        {WriteFourToTopSets, "1111", "10", BetKind::H3, StagingTable::Tball24, 24, {"111"}, 1},
        {WriteFourToTopSets, "0013", "10", BetKind::H3, StagingTable::Tball24, 24,
         nums("001 003 010 013 030 031 100 103 130 300 301 310"), 12},
        {WriteHeadFromFour, "1357", "10", BetKind::H5, StagingTable::Tball24, 24, of1357, 24},
        {WriteFourToFourSets, "1133", "10", BetKind::H4, StagingTable::Tball24, 24,
         nums("1133 1313 1331 3113 3131 3311"), 6},
        {WriteFourToFourSets, "1111", "10", BetKind::H4, StagingTable::Tball24, 24, {"1111"}, 1},
        {WriteFourToFourSets, "1234", "10", BetKind::H4, StagingTable::Tball24, 24, {}, 24},
        {WriteTwoToTopSets, "12", "10", BetKind::H3, StagingTable::Tball64, 60, {}, 54},
        {WriteTwoToTopSets, "11", "10", BetKind::H3, StagingTable::Tball64, 60,
         nums("011 101 110 111 112 113 114 115 116 117 118 119 121 131 141 151 161 171 181 191 211 311 411 511 611 "
              "711 811 911"),
         28},
        {WriteTwoToTopSets, "00", "10", BetKind::H3, StagingTable::Tball64, 60,
         nums("000 001 002 003 004 005 006 007 008 009 010 020 030 040 050 060 070 080 090 100 200 300 400 500 600 "
              "700 800 900"),
         28},
        {WriteFiveToTopSets, "13579", "10", BetKind::H3, StagingTable::Tball60, 60, {}, 60},
        {WriteFiveToTopSets, "11335", "10", BetKind::H3, StagingTable::Tball60, 60, {}, 18},
        {WriteFiveToTopSets, "11111", "10", BetKind::H3, StagingTable::Tball60, 60, {"111"}, 1},
        {WriteSixToTopSets, "135790", "10", BetKind::H3, StagingTable::Tball120, 120, {}, 120},
        {WriteSixToTopSets, "113579", "10", BetKind::H3, StagingTable::Tball120, 120, {}, 72},
        {WriteSevenToTopSets, "1357902", "10", BetKind::H3, StagingTable::Tball220, 210, {}, 210},
        {WriteSevenToTopSets, "1135790", "10", BetKind::H3, StagingTable::Tball220, 210, {}, 135},
        {WriteFourToTopSets, "1111", "0", BetKind::H3, StagingTable::Tball24, 24, {"111"}, 1},
        {WriteFourToTopSets, "1111", "-5", BetKind::H3, StagingTable::Tball24, 24, {"111"}, 1},
    };
    for (const StagedCase& c : cases) {
        const QString num = QString::fromLatin1(c.num);
        const qint64 amount = QString::fromLatin1(c.amount).toLongLong();
        // The kind is added because the same number is run through several writers.
        SCOPED_TRACE(std::string(c.num) + " " + db::info(c.kind).code);
        const Plan plan = c.writer(testsupport::entryOf(num, QString::fromLatin1(c.amount), kCus));
        EXPECT_FALSE(plan.refused()) << plan.refusal.toStdString();

        // The staging table receives every arrangement of the entry, repeats included.
        EXPECT_EQ(plan.staging.table, c.table);
        // A wrong size ends the whole test here, including the cases that follow.
        ASSERT_EQ(plan.staging.rows.size(), c.staged);
        // The expected row borrows the number from the row itself, so this loop checks kind,
        // amount and customer only; the numbers are covered by the lists below.
        for (const BetRow& r : plan.staging.rows)
            EXPECT_EQ(r, (BetRow{r.num, c.kind, amount, kCus}));

        // The bets: each distinct number once, in ascending order, mirrored.
        QStringList distinct = numbersOf(plan.staging.rows);
        // Sorting as text equals numeric order here, because all numbers of one entry have the
        // same length; leading zeros stay, as in 001 before 010.
        distinct.sort();
        distinct.removeDuplicates();
        EXPECT_EQ(numbersOf(plan.tball), distinct);
        // The distinct list is derived from the plan's own staging, so these literal numbers are
        // the independent check where a case gives them.
        if (!c.bets.isEmpty()) {
            EXPECT_EQ(numbersOf(plan.tball), c.bets);
        }
        EXPECT_EQ(plan.tball.size(), c.count);
        EXPECT_EQ(testsupport::rowText(plan.tball), sameRows(db::info(c.kind).code, distinct, amount));
        testsupport::expectMirrored(plan, kCus);
        // Logs the bets after duplicates are gone: 12 for 1135, not the 24 staged.
        EXPECT_EQ(plan.logCounts, QStringList{QString::number(c.count)});
        EXPECT_EQ(plan.status, QStringLiteral("ป้อน") + num + QStringLiteral("สำเร็จ"));
    }
}

// Digits of an unsuitable count, or no number at all, plan nothing and give no reason. A number of
// the right length with an X in it, an amount above 1000 and a fractional amount each carry a
// refusal text. The status is the same in both situations.
TEST(PermutationSets, OtherLengthsPlanNothingAndBadInputIsRefused)
{
    struct Case {
        Writer writer;
        const char *num, *amount, *refusal;
    };
    const Case cases[] = {
        {WriteHeadFromFour, "135", "10", ""},
        {WriteHeadFromFour, "13579", "10", ""},
        {WriteFourToTopSets, "", "10", ""},
        {WriteTwoToTopSets, "123", "10", ""},
        {WriteSevenToTopSets, "123456", "10", ""},
        {WriteFourToTopSets, "12X4", "10", "คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 4 ตัวเท่านั้น"},
        {WriteHeadFromFour, "12X4", "10", "คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 4 ตัวเท่านั้น"},
        {WriteTwoToTopSets, "1X", "10", "คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 2 ตัวเท่านั้น"},
        {WriteSevenToTopSets, "XXXXXXX", "10", "คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 7 ตัวเท่านั้น"},
        {WriteSevenToTopSets, "1234567", "1001", "คุณป้อนข้อมูลเกิน1000"},
        {WriteFiveToTopSets, "12345", "1.5", "คุณป้อนจำนวนเงินไม่ถูกต้อง ไม่มีการบันทึกข้อมูล"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.num) + " / " + c.amount);
        const Plan plan = c.writer(testsupport::entryOf(QString::fromLatin1(c.num), QString::fromLatin1(c.amount)));
        EXPECT_EQ(plan.refusal, QString::fromUtf8(c.refusal));
        // Compared as a whole with a default staging, so the table as well as the rows must be
        // unset.
        EXPECT_EQ(plan.staging, Staging{});
        EXPECT_FALSE(plan.writesRows());
        EXPECT_TRUE(plan.logCounts.isEmpty());
        EXPECT_EQ(plan.status, QStringLiteral("ไม่มีการบันทึกข้อมูล"));
    }
}

} // namespace
