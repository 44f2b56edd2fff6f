/*
 * WriteCombined and WriteCombinedThree are driven from one table and their plans compared for
 * rows, log, status, refusal and unused staging. The length of the number and the two boxes decide
 * which kinds are written and which amount each receives. The writers treat zero amounts and empty
 * results differently, so each row names its writer.
 */
#include "tests/writers/rowtext_support.h"
#include "writers/combined.h"
#include "writers/numbers.h"

#include <gtest/gtest.h>

using namespace writers;
using testsupport::rowText;

namespace {

const QString kCus = QStringLiteral("สมชาย");

struct CombinedCase {
    Writer writer;
    const char* num;
    // WriteCombined does not need the third amount: 5 with 100 and 0 and an empty nu3 is written,
    // not refused.
    const char *n1, *n2, *nu3;
    // f7c exchanges the tod and bottom amounts of WriteCombinedThree: 10/20/30 gives t3 20 and l3
    // 30 without it, t3 30 and l3 20 with it. f7c2 works in opposite directions on two digits:
    // WriteCombined writes a pair only when it is set, WriteCombinedThree only when it is not.
    bool f7c, f7c2;
    const char* split; // TodGroupSplit
    const char* rows;  // tball in order; tballcus mirrors it
    QStringList log;
    const char* status;
    const char* refusal = "";
};

// Zero is where the writers part. WriteCombined writes it, so 5 with 100/0 gives l1 5 0, while
// WriteCombinedThree drops an amount whose text is exactly "0". When no row results,
// WriteCombinedThree still logs "0" and WriteCombined logs nothing.
TEST(Combined, PlansTopTodAndBottomByTheLengthAndTheBoxes)
{
    const Writer c7 = WriteCombined, c70 = WriteCombinedThree;
    const CombinedCase cases[] = {
        {c7, "5", "100", "0", "", false, true, "1", "h1 5 100, l1 5 0", {"2"}, "ป้อน5สำเร็จ"},
        {c7, "5", "100", "20", "", false, false, "1", "h1 5 100, l1 5 20", {"2"}, "ป้อน5สำเร็จ"},
        // Running digits are not capped.
        {c7, "5", "5000", "0", "", false, true, "1", "h1 5 5000, l1 5 0", {"2"}, "ป้อน5สำเร็จ"},
        {c7, "57", "10", "20", "", false, true, "0", "h2 57 10, l2 57 20", {"2"}, "ป้อน57สำเร็จ"},
        {c7, "57", "10", "20", "", false, false, "0", "", {}, "ไม่มีการบันทึกข้อมูล"},
        {c7, "123", "10", "20", "30", false, true, "0", "", {}, "ไม่มีการบันทึกข้อมูล"},
        {c7, "", "10", "20", "", false, true, "0", "", {}, "ไม่มีการบันทึกข้อมูล"},
        {c70, "123", "10", "20", "30", false, true, "1", "h3 123 10, t3 123 20, l3 123 30", {"3"}, "ป้อน123สำเร็จ"},
        {c70, "123", "10", "20", "30", true, true, "1", "h3 123 10, t3 123 30, l3 123 20", {"3"}, "ป้อน123สำเร็จ"},
        {c70, "321", "10", "20", "30", false, true, "0", "h3 321 10, t3 123 20, l3 321 30", {"3"}, "ป้อน321สำเร็จ"},
        {c70, "123", "0", "20", "0", false, true, "1", "t3 123 20", {"1"}, "ป้อน123สำเร็จ"},
        {c70, "123", "0", "20", "0", true, true, "1", "l3 123 20", {"1"}, "ป้อน123สำเร็จ"},
        // The log row "0" is written for an entry without rows.
        {c70, "123", "0", "0", "0", false, true, "1", "", {"0"}, "ไม่มีการบันทึกข้อมูล"},
        // "00" is not "0": its row is written with 0.
        {c70, "123", "00", "0", "0", false, true, "1", "h3 123 0", {"1"}, "ป้อน123สำเร็จ"},
        {c70, "123", "-5", "0", "7", false, true, "1", "h3 123 -5, l3 123 7", {"2"}, "ป้อน123สำเร็จ"},
        // The pair tod keeps the number as keyed, whatever TodGroupSplit says.
        {c70, "21", "10", "20", "30", false, false, "0", "h2 21 10, t2 21 20, l2 21 30", {"3"}, "ป้อน21สำเร็จ"},
        {c70, "21", "10", "20", "30", true, false, "0", "h2 21 10, t2 21 30, l2 21 20", {"3"}, "ป้อน21สำเร็จ"},
        {c70, "21", "10", "20", "30", false, true, "0", "", {"0"}, "ไม่มีการบันทึกข้อมูล"},
        {c70, "1234", "10", "20", "30", false, true, "0", "", {"0"}, "ไม่มีการบันทึกข้อมูล"},
        // Refused before any row: nothing is written, not even the log row.
        {c70, "123", "10", "20", "1001", false, true, "0", "", {}, "ไม่มีการบันทึกข้อมูล", "คุณป้อนข้อมูลเกิน1000"},
        {c70, "123", "10", "2-0", "30", false, true, "0", "", {}, "ไม่มีการบันทึกข้อมูล",
         "คุณป้อนจำนวนเงินไม่ถูกต้อง ไม่มีการบันทึกข้อมูล"},
        {c70, "1X3", "10", "20", "30", false, true, "0", "", {}, "ไม่มีการบันทึกข้อมูล",
         "คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 1,2,3 ตัวเท่านั้น"},
        {c7, "57", "10", "1001", "", false, true, "0", "", {}, "ไม่มีการบันทึกข้อมูล", "คุณป้อนข้อมูลเกิน1000"},
        {c7, "X", "10", "20", "", false, true, "0", "", {}, "ไม่มีการบันทึกข้อมูล",
         "คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 1,2,3 ตัวเท่านั้น"},
    };
    for (const CombinedCase& c : cases) {
        // The first amount goes in through entryOf; the other two and the boxes must be set before
        // the writer runs, as it sees only this input.
        EntryInput in = testsupport::entryOf(QString::fromUtf8(c.num), QString::fromUtf8(c.n1), kCus);
        in.fields.n2 = QString::fromUtf8(c.n2);
        in.fields.nu3 = QString::fromUtf8(c.nu3);
        in.boxes.f7c = c.f7c;
        in.boxes.f7c2 = c.f7c2;
        in.book.todGroupSplit = QString::fromLatin1(c.split);
        in.book.todKey = todKeyOf(in.fields.num, in.book.todGroupSplit); // as the form keeps it
        // The same number and amounts occur under both writers and with different boxes, so the
        // trace names all of them to identify a failing row.
        SCOPED_TRACE(std::string(c.writer == c7 ? "7 " : "70 ") + c.num + " " + c.n1 + "/" + c.n2 + "/" + c.nu3 +
                     (c.f7c ? " f7c" : "") + (c.f7c2 ? " f7c2" : ""));
        const Plan plan = c.writer(in);
        EXPECT_EQ(rowText(plan.tball), QString::fromUtf8(c.rows));
        testsupport::expectOutcome(plan, kCus, c.log, QString::fromUtf8(c.status), QString::fromUtf8(c.refusal));
        EXPECT_EQ(plan.staging, Staging{});
    }
}

} // namespace
