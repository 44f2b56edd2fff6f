/*
 * Pins down, mode by mode, what the straight writers plan for a keyed number and its amounts. One
 * table drives the main test: each case fills an EntryInput, calls its writer, and compares the
 * plan's rows, log, status, refusal and form effects. Row text gives the kind, the number and the
 * amount, where h is top, t is tod and l is bottom. A second test hands the writers a TodKey that
 * was not made from the keyed number's current state.
 */
#include "tests/writers/rowtext_support.h"
#include "writers/numbers.h"
#include "writers/straight.h"

#include <gtest/gtest.h>

using namespace writers;
using testsupport::rowText;

namespace {

const QString kCus = QStringLiteral("สมชาย");
namespace msg = messages;

// Cases are filled by position, so the members with defaults stand last, and a case that needs a
// late one spells out those before it: a refusal follows nullptr, "1", false, 0.
struct StraightCase {
    Writer writer;
    // Only names the case in the trace; the writer pointer decides what runs.
    const char* mode;
    const char* num;
    // Amounts as typed text, so that a case can hold "00", "1-0" or "junk". In mode 2 "0" drops
    // the tod row while "00" writes it with amount 0; in mode 4 a junk second amount does not stop
    // a running digit, which has one row only.
    const char *n1, *n2, *nu3;
    // The digit after h, t or l is the size of the bet, not the length of the text: 1X2 in mode 3
    // is stored as t2.
    const char* rows;   // tball in order; tballcus mirrors it
    // The row count as text, empty when nothing is planned. 123 has six orders and logs 6; 112 has
    // only 112, 121 and 211 and logs 3.
    QStringList log;
    // Mode 3 names the sorted pair, 12 for a keyed 21. The other modes name the number as keyed,
    // even when the tod row holds the sorted one, as mode 2 does for 321 under split "0".
    const char* status; // the status line
    const char* label1 = nullptr; // the mode caption the entry sets; nullptr: left as it was
    // "0" sorts the digits of a three-digit tod, 321 to 123; "1" keeps them as keyed. 777 reads
    // the same under both.
    const char* split = "1";      // TodGroupSplit
    // For a set in mode 4 the second amount is added to the first row: 100 and 50 give 100 + 50 =
    // 150 on 123, and the other five orders stay at 50. A pair is not changed by it.
    bool f4c = false;
    int variant = 0;
    // Empty for a wrong length: such an entry ends in the same status line as a refused one, but
    // without a message. Mode 2 passes over 12 and refuses 1X2.
    QString refusal = {};
};

TEST(StraightWriters, PlanTheRowsLogAndStatusOfEachMode)
{
    // The cap is 1000, so the cases use 1001 to go just past it. A single digit is not held to it:
    // in mode 3, 5000 on 5 is written while 5000 on 55 is refused.
    const QString d3 = msg::kDigits3, d123 = msg::kDigits123, over = msg::amountOverCap(1000);
    const char* none = "ไม่มีการบันทึกข้อมูล";
    const StraightCase cases[] = {
        // Mode 2: the tod row is left out for exactly "0" only.
        {WriteTopTod, "2", "123", "100", "0", "", "h3 123 100", {"1"}, "ป้อน123สำเร็จ"},
        {WriteTopTod, "2", "123", "100", "00", "", "h3 123 100, t3 123 0", {"2"}, "ป้อน123สำเร็จ"},
        {WriteTopTod, "2", "321", "100", "50", "", "h3 321 100, t3 123 50", {"2"}, "ป้อน321สำเร็จ", nullptr, "0"},
        {WriteTopTod, "2", "321", "100", "50", "", "h3 321 100, t3 321 50", {"2"}, "ป้อน321สำเร็จ"},
        {WriteTopTod, "2", "777", "-5", "20", "", "h3 777 -5, t3 777 20", {"2"}, "ป้อน777สำเร็จ", nullptr, "0"},
        {WriteTopTod, "2", "12", "100", "50", "", "", {}, none},
        {WriteTopTod, "2", "1X2", "100", "50", "", "", {}, none, nullptr, "1", false, 0, d3},
        {WriteTopTod, "2", "123", "100", "1001", "", "", {}, none, nullptr, "1", false, 0, over},
        {WriteTopTod, "2", "123", "1-0", "5", "", "", {}, none, nullptr, "1", false, 0, msg::kBadAmount},
        // Mode 3: the pair tod is sorted and exists in variant 0 only; a three-character X form is a pair tod.
        {WriteBottomRunPair, "3", "21", "40", "", "", "t2 12 40", {"1"}, "ป้อน12สำเร็จ"},
        {WriteBottomRunPair, "3", "21", "40", "", "", "", {}, none, nullptr, "1", false, 1},
        {WriteBottomRunPair, "3", "21", "40", "", "", "", {}, none, nullptr, "1", false, 2},
        {WriteBottomRunPair, "3", "5", "5000", "", "", "l1 5 5000", {"1"}, "ป้อน5สำเร็จ"},
        {WriteBottomRunPair, "3", "123", "40", "", "", "l3 123 40", {"1"}, "ป้อน123สำเร็จ"},
        {WriteBottomRunPair, "3", "1X2", "40", "", "", "t2 1X2 40", {"1"}, "ป้อน1X2สำเร็จ"},
        {WriteBottomRunPair, "3", "XX5", "40", "", "", "t2 XX5 40", {"1"}, "ป้อนXX5สำเร็จ"},
        {WriteBottomRunPair, "3", "1234", "40", "", "", "", {}, none},
        {WriteBottomRunPair, "3", "55", "5000", "", "", "", {}, none, nullptr, "1", false, 0, over},
        {WriteBottomRunPair, "3", "XXX", "40", "", "", "", {}, none, nullptr, "1", false, 0, d123},
        {WriteBottomRunPair, "3", "1X", "40", "", "", "", {}, none, nullptr, "1", false, 0, d123},
        // Mode 4: a running digit, a pair and its reversal, a set with its straight amount first.
        {WriteTopReverseSet, "4", "5", "10", "junk", "", "h1 5 10", {"1"}, "ป้อน5สำเร็จ"},
        {WriteTopReverseSet, "4", "12", "10", "20", "", "h2 12 10, h2 21 20", {"2"}, "ป้อน12สำเร็จ"},
        {WriteTopReverseSet, "4", "12", "10", "20", "", "h2 12 10, h2 21 20", {"2"}, "ป้อน12สำเร็จ", nullptr, "1",
         true},
        {WriteTopReverseSet, "4", "11", "10", "20", "", "h2 11 10, h2 11 20", {"2"}, "ป้อน11สำเร็จ"},
        {WriteTopReverseSet, "4", "123", "100", "50", "",
         "h3 123 100, h3 132 50, h3 213 50, h3 231 50, h3 312 50, h3 321 50",
         {"6"}, "ป้อน123สำเร็จ"},
        {WriteTopReverseSet, "4", "123", "100", "50", "",
         "h3 123 150, h3 132 50, h3 213 50, h3 231 50, h3 312 50, h3 321 50",
         {"6"}, "ป้อน123สำเร็จ", nullptr, "1", true},
        {WriteTopReverseSet, "4", "112", "100", "50", "", "h3 112 100, h3 121 50, h3 211 50", {"3"}, "ป้อน112สำเร็จ"},
        {WriteTopReverseSet, "4", "211", "100", "50", "", "h3 211 100, h3 121 50, h3 112 50", {"3"}, "ป้อน211สำเร็จ"},
        {WriteTopReverseSet, "4", "777", "100", "50", "", "", {}, none, nullptr, "1", false, 0, msg::kTripleHasNoSet},
        {WriteTopReverseSet, "4", "777", "0", "0", "", "", {}, none, nullptr, "1", false, 0, msg::kTripleHasNoSet},
        {WriteTopReverseSet, "4", "1234", "100", "50", "", "", {}, none},
        {WriteTopReverseSet, "4", "12X", "100", "50", "", "", {}, none, nullptr, "1", false, 0, msg::kDigits1c23},
        {WriteTopReverseSet, "4", "123", "100", "1001", "", "", {}, none, nullptr, "1", false, 0, over},
        // Mode 5.
        {WriteRunBottomReversed, "5", "5", "10", "", "", "l1 5 10", {"1"}, "ป้อน5สำเร็จ"},
        {WriteRunBottomReversed, "5", "12", "10", "20", "", "l2 12 10, l2 21 20", {"2"}, "ป้อน12สำเร็จ"},
        {WriteRunBottomReversed, "5", "00", "10", "20", "", "l2 00 10, l2 00 20", {"2"}, "ป้อน00สำเร็จ"},
        {WriteRunBottomReversed, "5", "123", "10", "20", "", "", {}, none},
        {WriteRunBottomReversed, "5", "X", "10", "20", "", "", {}, none, nullptr, "1", false, 0, msg::kDigits12},
        // Modes 6 and 25 share one writer: top and bottom of the number's length, captioned by it.
        {WriteTopBottomByLength, "6", "7", "10", "20", "", "h1 7 10, l1 7 20", {"2"}, "ป้อน7สำเร็จ", "วิ่งบน+ล่าง"},
        {WriteTopBottomByLength, "25", "45", "10", "0", "", "h2 45 10, l2 45 0", {"2"}, "ป้อน45สำเร็จ", "2ตัวบน+ล่าง"},
        {WriteTopBottomByLength, "6", "123", "10", "20", "", "h3 123 10, l3 123 20", {"2"}, "ป้อน123สำเร็จ",
         "3ตัวบน+ล่าง"},
        {WriteTopBottomByLength, "6", "4567", "10", "20", "", "", {}, none},
        {WriteTopBottomByLength, "6", "4X", "10", "20", "", "", {}, none, nullptr, "1", false, 0, d123},
        // Mode 21.
        {WriteTopBottomReversed, "21", "12", "10", "20", "", "h2 12 10, h2 21 20, l2 12 10, l2 21 20", {"4"},
         "ป้อน12สำเร็จ"},
        {WriteTopBottomReversed, "21", "11", "10", "20", "", "h2 11 10, h2 11 20, l2 11 10, l2 11 20", {"4"},
         "ป้อน11สำเร็จ"},
        {WriteTopBottomReversed, "21", "123", "10", "20", "", "", {}, none},
        // Mode 22: the pair tod as keyed whatever the split; the 3 tod under TodKey.
        {WriteTodOnly, "22", "21", "30", "", "", "t2 21 30", {"1"}, "ป้อน21สำเร็จ", "2ตัวโต๊ด", "0"},
        {WriteTodOnly, "22", "321", "30", "", "", "t3 123 30", {"1"}, "ป้อน321สำเร็จ", "3ตัวโต๊ด", "0"},
        {WriteTodOnly, "22", "5", "30", "", "", "", {}, none},
        {WriteTodOnly, "22", "1234", "30", "", "", "", {}, none},
        // Mode 23.
        {WriteBottomByLength, "23", "5", "30", "", "", "l1 5 30", {"1"}, "ป้อน5สำเร็จ"},
        {WriteBottomByLength, "23", "05", "30", "", "", "l2 05 30", {"1"}, "ป้อน05สำเร็จ"},
        {WriteBottomByLength, "23", "123", "30", "", "", "l3 123 30", {"1"}, "ป้อน123สำเร็จ"},
        {WriteBottomByLength, "23", "1234", "30", "", "", "", {}, none},
        // Mode 26.
        {WriteTopTodByLength, "26", "21", "10", "20", "", "h2 21 10, t2 21 20", {"2"}, "ป้อน21สำเร็จ", "2ตัวบน+โต๊ด",
         "0"},
        {WriteTopTodByLength, "26", "321", "10", "20", "", "h3 321 10, t3 123 20", {"2"}, "ป้อน321สำเร็จ",
         "3ตัวบน+โต๊ด", "0"},
        {WriteTopTodByLength, "26", "5", "10", "20", "", "", {}, none},
        // Modes 27 and 28: the third amount is bottom or tod, and capped like the others.
        {WriteTopTodBottom, "27", "123", "10", "20", "30", "h3 123 10, t3 123 20, l3 123 30", {"3"}, "ป้อน123สำเร็จ"},
        {WriteTopBottomTod, "28", "123", "10", "20", "30", "h3 123 10, t3 123 30, l3 123 20", {"3"}, "ป้อน123สำเร็จ"},
        {WriteTopBottomTod, "28", "321", "0", "0", "0", "h3 321 0, t3 123 0, l3 321 0", {"3"}, "ป้อน321สำเร็จ",
         nullptr, "0"},
        {WriteTopTodBottom, "27", "12", "10", "20", "30", "", {}, none},
        {WriteTopBottomTod, "28", "12", "10", "20", "30", "", {}, none},
        {WriteTopTodBottom, "27", "123", "10", "20", "1001", "", {}, none, nullptr, "1", false, 0, over},
        {WriteTopBottomTod, "28", "123", "10", "20", "1001", "", {}, none, nullptr, "1", false, 0, over},
        {WriteTopBottomTod, "28", "123", "10", "20", "3-", "", {}, none, nullptr, "1", false, 0, msg::kBadAmount},
        {WriteTopTodBottom, "27", "1X3", "10", "20", "30", "", {}, none, nullptr, "1", false, 0, d3},
    };
    for (const StraightCase& c : cases) {
        const QString num = QString::fromUtf8(c.num);
        EntryInput in = testsupport::entryOf(num, QString::fromUtf8(c.n1), kCus);
        in.fields.n2 = QString::fromUtf8(c.n2);
        in.fields.nu3 = QString::fromUtf8(c.nu3);
        in.book.todGroupSplit = QString::fromLatin1(c.split);
        in.book.todKey = todKeyOf(num, in.book.todGroupSplit); // the form keeps it current
        in.book.lotteryVariant = c.variant;
        in.boxes.f4c = c.f4c;
        // The loop goes on after a failed check, so the trace has to tell apart cases that differ
        // only in split, variant or f4c.
        SCOPED_TRACE(std::string("mode ") + c.mode + " " + c.num + " " + c.n1 + "/" + c.n2 + "/" + c.nu3 +
                     (c.f4c ? " f4c" : "") + " split " + c.split + " variant " + std::to_string(c.variant));
        const Plan plan = c.writer(in);
        EXPECT_EQ(rowText(plan.tball), QString::fromUtf8(c.rows));
        testsupport::expectOutcome(plan, kCus, c.log, QString::fromUtf8(c.status), c.refusal);
        // Starts from no effects and adds the caption only when the case names one, so the
        // comparison also catches a writer that sets a caption or another effect unasked.
        FormEffects effects;
        if (c.label1)
            effects.label1 = QString::fromUtf8(c.label1);
        EXPECT_EQ(plan.effects, effects);
    }
}

// TodKey kept from another number would bet a number the clerk never keyed: the tod row takes the number's own.
TEST(StraightWriters, ATodKeyOfAnotherNumberIsNotStored)
{
    EntryInput in = testsupport::entryOf(QStringLiteral("654"), QStringLiteral("10"), kCus);
    in.fields.n2 = QStringLiteral("20");
    in.fields.nu3 = QStringLiteral("30");
    // Under "0" the number's own key is its sorted digits, 456 for 654, not the order it was keyed
    // in.
    in.book.todGroupSplit = QStringLiteral("0");
    // Not made of the digits 6, 5 and 4, so it cannot be a tod of this number and is replaced.
    in.book.todKey = QStringLiteral("123");
    EXPECT_EQ(rowText(WriteTopTodBottom(in).tball), "h3 654 10, t3 456 20, l3 654 30");
    // The digits match those of 654, so 465 stays although split "0" would give 456: what counts
    // is which digits the key has, not their order.
    in.book.todKey = QStringLiteral("465"); // a form of the number: kept as the form gave it
    EXPECT_EQ(rowText(WriteTopTod(in).tball), "h3 654 10, t3 465 20");
}

} // namespace
