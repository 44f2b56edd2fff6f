/*
 * Checks the writers that bet heads, alone or together with tod, tail or reversed bets, against
 * one table of entries. Each case sets the amounts, the split option and the tod key derived from
 * it, then runs its writer under three lottery variants and expects the same plan each time. Rows
 * are compared as text because one entry can mix several bet kinds, and the shared outcome check
 * covers mirror rows, log count, status and refusal.
 */
#include "tests/writers/rowtext_support.h"
#include "writers/head.h"
#include "writers/numbers.h"

#include <gtest/gtest.h>

using namespace writers;
using testsupport::rowText;

namespace {

const QString kCus = QStringLiteral("สมชาย");

// Filled by position in the table, so the order of the fields is part of every case.
struct HeadCase {
    const char* name;
    Writer writer;
    // Here num is always the number played, and n1 and n2 are its two amounts. A split of "0"
    // sorts the digits of the tod key, so 321 is bet as tod 123; with "1" it stays 321.
    const char *num, *n1, *n2, *split;
    const char* rows;
    // One count covering all kinds together: six h5 rows and six h3 rows log "12". It is empty
    // when nothing is planned.
    QStringList log;
    const char* status; // "": the status line is left as it is
    const char* refusal = "";
};

TEST(Head, PlansHeadsUnderTheGroupKindsAndTailsAsTopBets)
{
    // Expected both for a number of unsuitable length, which has no refusal text, and for a
    // refused entry, which has one.
    const char* nothing = "ไม่มีการบันทึกข้อมูล";
    // Zero amounts follow each writer's own rule. Tod and tail drop the second row when n2 is 0,
    // yet a head amount of 0 is still written; reversed, tail tod and tail sets keep their zero
    // rows. In tail tod each amount is halved over two rows: 101 becomes 51 and 50, 7 becomes 4
    // and 3, and -5 becomes -3 and -2. Sets start with the number as typed and list each distinct
    // arrangement once, so 121 gives 121, 112, 211, and a triple gives nothing.
    const HeadCase cases[] = {
        {"set of two", WriteHeadSet, "57", "20", "0", "0", "t2 57 20", {"1"}, ""},
        {"set of 123", WriteHeadSet, "123", "20", "0", "0",
         "h5 123 20, h5 132 20, h5 213 20, h5 231 20, h5 312 20, h5 321 20", {"6"}, ""},
        {"set of 112", WriteHeadSet, "112", "20", "0", "0", "h5 112 20, h5 121 20, h5 211 20", {"3"}, ""},
        {"set of 777", WriteHeadSet, "777", "20", "0", "0", "", {}, nothing},
        {"set of four", WriteHeadSet, "1234", "20", "0", "0", "", {}, nothing},
        {"tod split 0", WriteHeadTod, "321", "10", "5", "0", "h5 321 10, h4 123 5", {"2"}, "ป้อน321สำเร็จ"},
        {"tod split 1", WriteHeadTod, "321", "10", "5", "1", "h5 321 10, h4 321 5", {"2"}, "ป้อน321สำเร็จ"},
        {"tod without tod", WriteHeadTod, "321", "10", "0", "0", "h5 321 10", {"1"}, "ป้อน321สำเร็จ"},
        {"tod head 0", WriteHeadTod, "321", "0", "5", "0", "h5 321 0, h4 123 5", {"2"}, "ป้อน321สำเร็จ"},
        {"tod of two", WriteHeadTod, "32", "10", "5", "0", "", {}, nothing},
        {"tail", WriteHeadTail, "456", "10", "20", "0", "h5 456 10, h3 456 20", {"2"}, "ป้อน456สำเร็จ"},
        {"tail 0", WriteHeadTail, "456", "10", "0", "0", "h5 456 10", {"1"}, "ป้อน456สำเร็จ"},
        {"reversed", WriteHeadReversed, "12", "10", "5", "0", "t2 12 10, t2 21 5", {"2"}, ""},
        {"reversed double", WriteHeadReversed, "33", "10", "5", "0", "t2 33 10, t2 33 5", {"2"}, ""},
        {"reversed 0", WriteHeadReversed, "12", "10", "0", "0", "t2 12 10, t2 21 0", {"2"}, ""},
        {"reversed of three", WriteHeadReversed, "123", "10", "5", "0", "", {}, nothing},
        // The odd baht of a split stays on the first of its two rows.
        {"tail tod 101/7", WriteHeadTailTod, "123", "101", "7", "1", "h3 123 51, h5 123 50, t3 123 4, h4 123 3",
         {"4"}, "ป้อน123สำเร็จ"},
        {"tail tod 1/0", WriteHeadTailTod, "321", "1", "0", "0", "h3 321 1, h5 321 0, t3 123 0, h4 123 0", {"4"},
         "ป้อน321สำเร็จ"},
        {"tail tod -5", WriteHeadTailTod, "123", "-5", "20", "1", "h3 123 -3, h5 123 -2, t3 123 10, h4 123 10",
         {"4"}, "ป้อน123สำเร็จ"},
        {"tail tod of two", WriteHeadTailTod, "12", "10", "10", "1", "", {}, nothing},
        {"tail sets 121", WriteHeadTailSets, "121", "10", "20", "0",
         "h5 121 10, h5 112 10, h5 211 10, h3 121 20, h3 112 20, h3 211 20", {"6"}, ""},
        {"tail sets 123", WriteHeadTailSets, "123", "10", "0", "0",
         "h5 123 10, h5 132 10, h5 213 10, h5 231 10, h5 312 10, h5 321 10, "
         "h3 123 0, h3 132 0, h3 213 0, h3 231 0, h3 312 0, h3 321 0",
         {"12"}, ""},
        {"tail sets 555", WriteHeadTailSets, "555", "10", "20", "0", "", {}, nothing},
        // Refused before any row.
        {"tail tod lone minus", WriteHeadTailTod, "123", "-", "7", "1", "", {}, nothing,
         "คุณป้อนจำนวนเงินไม่ถูกต้อง ไม่มีการบันทึกข้อมูล"},
        {"tod over cap", WriteHeadTod, "123", "10", "1001", "1", "", {}, nothing, "คุณป้อนข้อมูลเกิน1000"},
        {"set with X", WriteHeadSet, "1X", "10", "0", "1", "", {}, nothing,
         "คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 2,3 ตัวเท่านั้น"},
        {"tail with X", WriteHeadTail, "1X3", "10", "5", "1", "", {}, nothing,
         "คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 3 ตัวเท่านั้น"},
        {"reversed with X", WriteHeadReversed, "X1", "10", "5", "1", "", {}, nothing,
         "คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 2 ตัวเท่านั้น"},
    };
    for (const HeadCase& c : cases) {
        SCOPED_TRACE(c.name);
        EntryInput in = testsupport::entryOf(QString::fromUtf8(c.num), QString::fromUtf8(c.n1), kCus);
        in.fields.n2 = QString::fromUtf8(c.n2);
        // Has to be set before the tod key, which is computed from this value on the next line.
        in.book.todGroupSplit = QString::fromLatin1(c.split);
        in.book.todKey = todKeyOf(in.fields.num, in.book.todGroupSplit); // as the form keeps it
        // Only the variant changes between the three runs of an entry, so a row that differs shows
        // the variant reaching into kinds or amounts.
        for (int variant : {0, 1, 2}) {
            in.book.lotteryVariant = variant; // captions only: the kinds stay
            const Plan plan = c.writer(in);
            // Order counts as well: tail sets list all h5 rows before the h3 rows, while tail tod
            // puts h3 first.
            EXPECT_EQ(rowText(plan.tball), QString::fromUtf8(c.rows));
            testsupport::expectOutcome(plan, kCus, c.log, QString::fromUtf8(c.status), QString::fromUtf8(c.refusal));
        }
    }
}

} // namespace
