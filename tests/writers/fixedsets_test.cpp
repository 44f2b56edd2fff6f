/*
 * Feeds a table of entries to the writers of fixed number lists and to the digit-run and win-pair
 * writers, then compares each returned plan with literal expectations. An entry is built in memory
 * with a cap of 1000, the writer turns it into a plan, and the rows are compared as one text so
 * that number, kind, amount and order are checked together. Mirror rows, log counts, status and
 * refusal go through a shared helper. The last test skips the writers and checks the pairing
 * function for key lengths three to eight.
 */
#include "tests/writers/rowtext_support.h"
#include "writers/fixedsets.h"

#include <gtest/gtest.h>

using namespace writers;
using testsupport::rowText;
using testsupport::sameRows;

namespace {

const QString kCus = QStringLiteral("แบบรวม");

// Splits at single spaces only and keeps empty parts, so a doubled space in a list would add an
// expected row without a number.
QStringList nums(const char* list) { return QString::fromLatin1(list).split(QLatin1Char(' ')); }

// The cases are filled by position, so a field added or moved here has to be moved in every case
// too.
struct FixedCase {
    const char* name;
    Writer writer;
    // Their roles change with the writer: num is the amount for doubles, sum ten and siblings, the
    // odd amount for odd/even (n1 the even one), and the digit key for runs and win pairs.
    const char *num, *n1, *n2;
    QString rows;
    // At most one count, the total over both lists: 20 odd plus 20 even rows log "40". No rows
    // means no count.
    QStringList log;
    const char* status; // "": the status line is left as it is
    const char* refusal = "";
};

TEST(FixedSets, PlanTheirListsInOrderWithOneLogRowOfTheEntrysRows)
{
    // 55 belongs to both lists and is not merged: "run 5" expects it once with the front amount 20
    // and once with the back amount 30.
    const QStringList front5 = nums("50 51 52 53 54 55 56 57 58 59"), back5 = nums("05 15 25 35 45 55 65 75 85 95");
    // A zero amount is not treated alike everywhere. Doubles with 0 still plan ten rows of 0,
    // while odd/even pairs and digit runs drop the list whose amount is 0 or empty. A key of the
    // wrong length plans nothing but gives no refusal; a key containing X is refused with a
    // reason.
    const FixedCase cases[] = {
        {"doubles", WriteDoubles, "50", "", "", sameRows("h2", nums("00 11 22 33 44 55 66 77 88 99"), 50), {"10"},
         "ป้อนสำเร็จ"},
        {"sum ten", WriteSumTen, "20", "", "", sameRows("h2", nums("01 10 19 28 37 46 55 64 73 82 91"), 20), {"11"},
         "ป้อนสำเร็จ"},
        {"siblings", WriteSiblingPairs, "10", "", "",
         sameRows("h2", nums("01 10 12 21 23 32 34 43 45 54 56 65 67 76 78 87 89 98 90 09"), 10), {"20"}, ""},
        {"doubles 0", WriteDoubles, "0", "", "", sameRows("h2", nums("00 11 22 33 44 55 66 77 88 99"), 0), {"10"},
         "ป้อนสำเร็จ"},
        {"odd and even", WriteOddEvenPairs, "30", "40", "",
         sameRows("h2", nums("13 31 15 51 17 71 19 91 35 53 37 73 39 93 57 75 59 95 79 97"), 30) + ", " +
             sameRows("h2", nums("02 20 04 40 06 60 08 80 24 42 26 62 28 82 46 64 48 84 68 86"), 40),
         {"40"}, ""},
        {"even only", WriteOddEvenPairs, "", "40", "",
         sameRows("h2", nums("02 20 04 40 06 60 08 80 24 42 26 62 28 82 46 64 48 84 68 86"), 40), {"20"}, ""},
        {"odd only", WriteOddEvenPairs, "30", "0", "",
         sameRows("h2", nums("13 31 15 51 17 71 19 91 35 53 37 73 39 93 57 75 59 95 79 97"), 30), {"20"}, ""},
        {"odd and even 0", WriteOddEvenPairs, "0", "", "", "", {}, "ไม่มีการบันทึกข้อมูล"},
        {"run 5", WriteDigitRun, "5", "20", "30", sameRows("h2", front5, 20) + ", " + sameRows("h2", back5, 30),
         {"20"}, "ป้อนสำเร็จ"},
        {"run back only", WriteDigitRun, "5", "0", "30", sameRows("h2", back5, 30), {"10"}, "ป้อนสำเร็จ"},
        {"run front only", WriteDigitRun, "5", "20", "", sameRows("h2", front5, 20), {"10"}, "ป้อนสำเร็จ"},
        {"run 0 0", WriteDigitRun, "5", "0", "0", "", {}, "ไม่มีการบันทึกข้อมูล"},
        {"run 0", WriteDigitRun, "0", "1", "2",
         sameRows("h2", nums("00 01 02 03 04 05 06 07 08 09"), 1) + ", " +
             sameRows("h2", nums("00 10 20 30 40 50 60 70 80 90"), 2),
         {"20"}, "ป้อนสำเร็จ"},
        {"run of two digits", WriteDigitRun, "55", "20", "30", "", {}, "ไม่มีการบันทึกข้อมูล"},
        {"win 2468", WriteWinPairs, "2468", "10", "",
         sameRows("h2", nums("24 26 28 42 46 48 62 64 68 82 84 86"), 10), {"12"}, ""},
        {"win 112", WriteWinPairs, "112", "10", "", sameRows("h2", nums("11 12 12 11 21 21"), 10), {"6"}, ""},
        {"win 123", WriteWinPairs, "123", "10", "", sameRows("h2", nums("12 13 23 21 31 32"), 10), {"6"}, ""},
        {"win 12", WriteWinPairs, "12", "10", "", "", {}, "ไม่มีการบันทึกข้อมูล"},
        {"win 9 digits", WriteWinPairs, "123456789", "10", "", "", {}, "ไม่มีการบันทึกข้อมูล"},
        // The amount typed in num and the one-digit key of two-digit bets are capped as well.
        {"doubles over cap", WriteDoubles, "1001", "", "", "", {}, "ไม่มีการบันทึกข้อมูล", "คุณป้อนข้อมูลเกิน1000"},
        {"odd over cap", WriteOddEvenPairs, "1001", "40", "", "", {}, "ไม่มีการบันทึกข้อมูล", "คุณป้อนข้อมูลเกิน1000"},
        {"run over cap", WriteDigitRun, "5", "20", "1001", "", {}, "ไม่มีการบันทึกข้อมูล", "คุณป้อนข้อมูลเกิน1000"},
        {"siblings 1x", WriteSiblingPairs, "1X", "", "", "", {}, "ไม่มีการบันทึกข้อมูล",
         "คุณป้อนจำนวนเงินไม่ถูกต้อง ไม่มีการบันทึกข้อมูล"},
        {"run of X", WriteDigitRun, "X", "20", "30", "", {}, "ไม่มีการบันทึกข้อมูล",
         "คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 1 ตัวเท่านั้น"},
        {"win 12X4", WriteWinPairs, "12X4", "10", "", "", {}, "ไม่มีการบันทึกข้อมูล",
         "คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 3-8 ตัวเท่านั้น"},
    };
    for (const FixedCase& c : cases) {
        // Names the case in failures raised inside the shared helper, where the source position
        // alone would not tell which entry failed.
        SCOPED_TRACE(c.name);
        EntryInput in = testsupport::entryOf(QString::fromUtf8(c.num), QString::fromUtf8(c.n1), kCus);
        in.fields.n2 = QString::fromUtf8(c.n2);
        const Plan plan = c.writer(in);
        // The text leaves out the customer, which the outcome check below compares row by row.
        EXPECT_EQ(rowText(plan.tball), c.rows);
        testsupport::expectOutcome(plan, kCus, c.log, QString::fromUtf8(c.status), QString::fromUtf8(c.refusal));
    }
}

// Ordered pairs of different positions number n * (n - 1): 6 for three digits, 56 for eight. The
// key's digits all differ, so no pair may repeat here, whereas "112" in the table above yields 11,
// 12 and 21 twice each.
TEST(FixedSets, WinPairsPairPositionsForEveryKeyLength)
{
    for (int n = 3; n <= 8; ++n) {
        const QString key = QStringLiteral("12345678").left(n);
        QStringList pairs = winPairsOf(key);
        EXPECT_EQ(pairs.size(), n * (n - 1)) << n;
        // Removing duplicates changes the list and returns how many went, so the size is checked
        // first.
        EXPECT_EQ(pairs.removeDuplicates(), 0) << n;
    }
    EXPECT_EQ(winPairsOf(QStringLiteral("12345678")).last(), "87");
    // From four digits on, pairs are grouped by their first position. Three digits run
    // differently: "123" gives 12 13 23 and then the reverses 21 31 32.
    EXPECT_EQ(winPairsOf(QStringLiteral("1234")).mid(0, 4), QStringList({"12", "13", "14", "21"}));
}

} // namespace
