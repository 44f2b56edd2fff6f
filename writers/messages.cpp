/*
 * Holds the Thai texts that entries and refusals show: constants where the wording is fixed, small
 * functions where a number or a cap is inserted. The constants are QString objects initialised at
 * program start, and the order of that across source files is not defined, so static initialisers
 * elsewhere must not read them.
 */
#include "writers/messages.h"

namespace writers::messages {

// Writers that bet a whole list pass an empty number, and the two parts then join directly.
QString entered(const QString& number) { return QStringLiteral("ป้อน") + number + QStringLiteral("สำเร็จ"); }

const QString kNothingWritten = QStringLiteral("ไม่มีการบันทึกข้อมูล");
// The closing words repeat kNothingWritten as literal text, so a new wording there has to be made
// here as well.
const QString kBadAmount = QStringLiteral("คุณป้อนจำนวนเงินไม่ถูกต้อง ไม่มีการบันทึกข้อมูล");
// The 50 matches kTextColumnLength in plan.cpp; the two must change together.
const QString kCustomerNameTooLong = QStringLiteral("ชื่อลูกค้ายาวเกิน 50 ตัวอักษร ไม่มีการบันทึกข้อมูล");

// Also used for an amount beyond 32 bits, where the text still names the cap.
QString amountOverCap(int cap) { return QStringLiteral("คุณป้อนข้อมูลเกิน") + QString::number(cap); }

const QString kDigits345 = QStringLiteral("คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 3,4,5ตัว เท่านั้น");
const QString kDigits3 = QStringLiteral("คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 3 ตัวเท่านั้น");
const QString kDigits23 = QStringLiteral("คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 2,3 ตัวเท่านั้น");
const QString kDigits1c23 = QStringLiteral("คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 1, 2,3 ตัวเท่านั้น");
const QString kDigits2 = QStringLiteral("คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 2 ตัวเท่านั้น");
const QString kDigits1 = QStringLiteral("คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 1 ตัวเท่านั้น");
const QString kDigits123 = QStringLiteral("คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 1,2,3 ตัวเท่านั้น");
const QString kDigits12 = QStringLiteral("คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 1,2 ตัวเท่านั้น");
const QString kDigits4 = QStringLiteral("คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 4 ตัวเท่านั้น");
const QString kDigits5 = QStringLiteral("คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 5 ตัวเท่านั้น");
const QString kDigits6 = QStringLiteral("คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 6 ตัวเท่านั้น");
const QString kDigits7 = QStringLiteral("คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 7 ตัวเท่านั้น");
// The range 3-8 is the one WriteWinPairs tests.
const QString kDigitsWin = QStringLiteral("คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 3-8 ตัวเท่านั้น");

const QString kTripleHasNoSet = QStringLiteral("เลขตองไม่มีชุดกลับ กรุณาป้อนแบบ3ตัวบน ไม่มีการบันทึกข้อมูล");
const QString kAllInOneDigitsOnly = QStringLiteral("คุณป้อนข้อมูลไม่ถูกต้อง All in One ป้อนได้เฉพาะตัวเลข ไม่มีการบันทึกข้อมูล");
QString closedTop(const QString& number) { return number + QStringLiteral(" บนเป็นเลขปิดรับ"); }
QString closedTopSpaced(const QString& number) { return number + QStringLiteral(" บน เป็นเลขปิดรับ"); }
QString closedTopTrailing(const QString& number) { return number + QStringLiteral(" บนเป็นเลขปิดรับ "); }
QString closedBottom(const QString& number) { return number + QStringLiteral(" ล่างเป็นเลขปิดรับ"); }
QString closedBottomSpaced(const QString& number) { return number + QStringLiteral(" ล่าง เป็นเลขปิดรับ"); }

} // namespace writers::messages
