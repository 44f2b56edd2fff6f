/*
 * Checks the writers that plan rows of one kind, and the nineteen two-digit numbers that belong to
 * one digit. Each case is keyed into an EntryInput and run through its writer, and the returned
 * Plan is compared as row text, log, status, refusal and form effects. The door lists are first
 * pinned against written-out numbers; the writer cases then build their expected rows from the
 * same NineteenDoorList, so they test kinds, amounts and order rather than the list itself.
 */
#include "tests/writers/rowtext_support.h"
#include "writers/numbers.h"
#include "writers/singlekind.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace writers;
using testsupport::rowText;
using testsupport::sameRows;

namespace {

const QString kCus = QStringLiteral("สมชาย");
namespace msg = messages;

// Single spaces only: split keeps empty parts, so a doubled space would add an empty door and
// break the comparison.
QStringList doorsOf(const char* spaced) { return QString::fromLatin1(spaced).split(QLatin1Char(' ')); }

// The double comes first, then the numbers with the digit in front, then those with it behind. The
// other digit runs 1 to 9, and 0 takes the place where the double would repeat: for 5 the list
// goes 54, 50, 56 and later 45, 05, 65.
TEST(NineteenDoors, EachDigitHasNineteenDifferentNumbersInTheirOrder)
{
    EXPECT_EQ(NineteenDoorList(0), doorsOf("00 01 02 03 04 05 06 07 08 09 10 20 30 40 50 60 70 80 90"));
    EXPECT_EQ(NineteenDoorList(1), doorsOf("11 10 12 13 14 15 16 17 18 19 01 21 31 41 51 61 71 81 91"));
    EXPECT_EQ(NineteenDoorList(5), doorsOf("55 51 52 53 54 50 56 57 58 59 15 25 35 45 05 65 75 85 95"));
    EXPECT_EQ(NineteenDoorList(9), doorsOf("99 91 92 93 94 95 96 97 98 90 19 29 39 49 59 69 79 89 09"));
    for (int d = 0; d <= 9; ++d) {
        const QStringList doors = NineteenDoorList(d);
        // Ten numbers start with d and ten end with it, the double among both, so there are 10 +
        // 10 - 1 = 19 different ones.
        EXPECT_EQ(QSet<QString>(doors.begin(), doors.end()).size(), 19) << d;
        for (const QString& n : doors)
            EXPECT_TRUE(n.size() == 2 && n.contains(QChar(u'0' + d))) << d << " " << n.toStdString();
    }
}

struct SingleCase {
    Writer writer;
    const char* mode;
    const char* num;
    const char *n1, *n2;
    QString rows;       // tball in order; tballcus mirrors it
    // The row count as text, empty when nothing is planned: the doors on top and bottom log 19 +
    // 19 = 38.
    QStringList log;
    const char* status;
    // Empty also for a number of the wrong length, which is passed over without a message: mode 32
    // plans nothing for 12 but refuses 1X3 with kDigits3.
    QString refusal = {};
    // Decides the TodKey: 321 gives 123 under "0" and stays 321 under "1".
    const char* split = "1";
};

TEST(SingleKindWriters, PlanOneKindOrTheDoorsOfTheMode)
{
    const char* none = "ไม่มีการบันทึกข้อมูล";
    const QStringList doors0 = NineteenDoorList(0), doors5 = NineteenDoorList(5), doors9 = NineteenDoorList(9);
    const SingleCase cases[] = {
        {WriteTopThreeOnly, "32", "123", "0", "", "h3 123 0", {"1"}, "ป้อน123สำเร็จ"},
        {WriteTopThreeOnly, "32", "12", "10", "", "", {}, none},
        {WriteTopThreeOnly, "32", "1X3", "10", "", "", {}, none, msg::kDigits3},
        {WriteTopThreeOnly, "32", "123", "1001", "", "", {}, none, msg::amountOverCap(1000)},
        {WriteTopTwoOnly, "34", "12", "10", "", "h2 12 10", {"1"}, "ป้อน12สำเร็จ"},
        {WriteTopTwoOnly, "34", "123", "10", "", "", {}, none},
        {WriteTopTwoOnly, "34", "1X", "10", "", "", {}, none, msg::kDigits2},
        {WriteBottomTwoOnly, "35", "07", "-10", "", "l2 07 -10", {"1"}, "ป้อน07สำเร็จ"},
        {WriteBottomTwoOnly, "35", "7", "10", "", "", {}, none},
        {WriteRunTopOnly, "36", "5", "5000", "", "h1 5 5000", {"1"}, "ป้อน5สำเร็จ"},
        {WriteRunTopOnly, "36", "12", "10", "", "", {}, none},
        {WriteRunTopOnly, "36", "X", "10", "", "", {}, none, msg::kDigits1},
        // Mode 42 bets TodKey with the second amount; the hidden first one is not read.
        {WriteTodThreeOnly, "42", "321", "5000", "40", "t3 123 40", {"1"}, "ป้อน123สำเร็จ", {}, "0"},
        {WriteTodThreeOnly, "42", "321", "0", "40", "t3 321 40", {"1"}, "ป้อน321สำเร็จ"},
        {WriteTodThreeOnly, "42", "21", "0", "40", "", {}, none},
        {WriteTodThreeOnly, "42", "32X", "0", "40", "", {}, none, msg::kDigits3},
        {WriteRunBottomOnly, "46", "5", "junk", "40", "l1 5 40", {"1"}, "ป้อน5สำเร็จ"},
        {WriteRunBottomOnly, "46", "55", "0", "40", "", {}, none},
        // The doors: top with n1, then bottom with n2; a 0 amount still writes its rows.
        {WriteNineteenDoors, "19", "0", "10", "20",
         sameRows("h2", doors0, 10) + ", " + sameRows("l2", doors0, 20), {"38"},
         "ป้อน0สำเร็จ"},
        {WriteNineteenDoors, "19", "5", "10", "0",
         sameRows("h2", doors5, 10) + ", " + sameRows("l2", doors5, 0), {"38"},
         "ป้อน5สำเร็จ"},
        {WriteNineteenDoors, "19", "X", "10", "20", "", {}, none, msg::kDigits1},
        {WriteNineteenDoors, "19", "12", "10", "20", "", {}, none},
        {WriteNineteenDoors, "19", "5", "10", "2-", "", {}, none, msg::kBadAmount},
        {WriteNineteenDoorsTop, "49", "5", "10", "junk", sameRows("h2", doors5, 10), {"19"}, "ป้อน5สำเร็จ"},
        {WriteNineteenDoorsTop, "49", "X", "10", "", "", {}, none, msg::kDigits1},
        // The doors are two-digit bets: capped although the number has one digit.
        {WriteNineteenDoorsTop, "49", "5", "1001", "", "", {}, none, msg::amountOverCap(1000)},
        {WriteNineteenDoors, "19", "5", "10", "1001", "", {}, none, msg::amountOverCap(1000)},
        {WriteNineteenDoorsBottom, "59", "9", "junk", "30", sameRows("l2", doors9, 30), {"19"},
         "ป้อน9สำเร็จ"},
        {WriteNineteenDoorsBottom, "59", "", "0", "30", "", {}, none},
    };
    for (const SingleCase& c : cases) {
        const QString num = QString::fromUtf8(c.num);
        EntryInput in = testsupport::entryOf(num, QString::fromUtf8(c.n1), kCus);
        in.fields.n2 = QString::fromUtf8(c.n2);
        in.book.todGroupSplit = QString::fromLatin1(c.split);
        // Needs the split set above, as the key is made from both.
        in.book.todKey = todKeyOf(num, in.book.todGroupSplit);
        SCOPED_TRACE(std::string("mode ") + c.mode + " " + c.num + " " + c.n1 + "/" + c.n2);
        const Plan plan = c.writer(in);
        EXPECT_EQ(rowText(plan.tball), c.rows);
        testsupport::expectOutcome(plan, kCus, c.log, QString::fromUtf8(c.status), c.refusal);
        // None of these writers asks for a change on the form, whether the entry is written or
        // refused.
        EXPECT_EQ(plan.effects, FormEffects{});
    }
}

} // namespace
