#pragma once
// Every text the writers and the entry form's checks show: one definition each.
#include <QString>

namespace writers::messages {

// Status line Label4.
QString entered(const QString& number);       // "ป้อน" + number + "สำเร็จ"
extern const QString kNothingWritten;         // an entry that wrote no row

// Refusals of bad input.
extern const QString kBadAmount;              // an amount that is not an optional "-" and digits
extern const QString kCustomerNameTooLong;    // cus holds at most 50 characters
QString amountOverCap(int cap);               // "คุณป้อนข้อมูลเกิน" + cap

// The digit-count messages of Enter in num, by the lengths a mode accepts; also the refusal of a writer that
// cannot store a number of that form.
extern const QString kDigits345;
extern const QString kDigits3;
extern const QString kDigits23;
extern const QString kDigits1c23; // "1, 2,3" as the top-and-reversed mode words it
extern const QString kDigits2;
extern const QString kDigits1;
extern const QString kDigits123;
extern const QString kDigits12;
extern const QString kDigits4;
extern const QString kDigits5;
extern const QString kDigits6;
extern const QString kDigits7;
extern const QString kDigitsWin; // the key of the Win pairs: 3 to 8 digits

// Straight, reversed and All-in-One entries.
extern const QString kTripleHasNoSet;         // a number of three equal digits in the top-and-reversed mode
extern const QString kAllInOneDigitsOnly;     // All in One takes digits only
// A number closed for a kind, as All in One names it: the number followed by the kind.
QString closedTop(const QString& number);         // number + " บนเป็นเลขปิดรับ"
QString closedTopSpaced(const QString& number);   // number + " บน เป็นเลขปิดรับ"
QString closedTopTrailing(const QString& number); // number + " บนเป็นเลขปิดรับ "
QString closedBottom(const QString& number);      // number + " ล่างเป็นเลขปิดรับ"
QString closedBottomSpaced(const QString& number); // number + " ล่าง เป็นเลขปิดรับ"

} // namespace writers::messages
