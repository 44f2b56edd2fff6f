/*
 * A table of entries runs through WriteBottomSet, and each Plan is checked for its l3 rows in
 * order, its log count, status and refusal, and for unused staging. A three-digit number gives one
 * row per distinct arrangement, each carrying the full amount.
 */
#include "tests/writers/rowtext_support.h"
#include "writers/bottomset.h"

#include <gtest/gtest.h>

using namespace writers;

namespace {

const QString kCus = QStringLiteral("สมชาย");

TEST(BottomSet, PlansTheSetOfTheNumberAsThreeDigitBottomBets)
{
    struct Case {
        const char *num, *amount, *rows;
        QStringList log;
        const char *status, *refusal;
    };
    const char* nothing = "ไม่มีการบันทึกข้อมูล";
    // The keyed number comes first and the rest follow in ascending order, so 121 gives 121, 112,
    // 211 and logs "3". A number without a set, such as 111 or 12, plans nothing and is not
    // refused, whereas a non-digit, an empty amount or 1001 brings a message.
    const Case cases[] = {
        {"135", "20", "l3 135 20, l3 153 20, l3 315 20, l3 351 20, l3 513 20, l3 531 20", {"6"}, "ป้อน135สำเร็จ", ""},
        {"112", "20", "l3 112 20, l3 121 20, l3 211 20", {"3"}, "ป้อน112สำเร็จ", ""},
        {"122", "20", "l3 122 20, l3 212 20, l3 221 20", {"3"}, "ป้อน122สำเร็จ", ""},
        {"121", "20", "l3 121 20, l3 112 20, l3 211 20", {"3"}, "ป้อน121สำเร็จ", ""},
        {"012", "5", "l3 012 5, l3 021 5, l3 102 5, l3 120 5, l3 201 5, l3 210 5", {"6"}, "ป้อน012สำเร็จ", ""},
        {"135", "0", "l3 135 0, l3 153 0, l3 315 0, l3 351 0, l3 513 0, l3 531 0", {"6"}, "ป้อน135สำเร็จ", ""},
        {"112", "-5", "l3 112 -5, l3 121 -5, l3 211 -5", {"3"}, "ป้อน112สำเร็จ", ""},
        {"111", "20", "", {}, nothing, ""},
        {"12", "20", "", {}, nothing, ""},
        {"1234", "20", "", {}, nothing, ""},
        {"1X2", "20", "", {}, nothing, "คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 3 ตัวเท่านั้น"},
        {"123", "1001", "", {}, nothing, "คุณป้อนข้อมูลเกิน1000"},
        {"123", "", "", {}, nothing, "คุณป้อนจำนวนเงินไม่ถูกต้อง ไม่มีการบันทึกข้อมูล"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.num) + " / " + c.amount);
        const Plan plan = WriteBottomSet(testsupport::entryOf(QString::fromLatin1(c.num), QString::fromLatin1(c.amount), kCus));
        EXPECT_EQ(testsupport::rowText(plan.tball), QString::fromUtf8(c.rows));
        testsupport::expectOutcome(plan, kCus, c.log, QString::fromUtf8(c.status), QString::fromUtf8(c.refusal));
        // Compared with a default Staging, so the set must go straight into the bet rows.
        EXPECT_EQ(plan.staging, Staging{});
    }
}

} // namespace
