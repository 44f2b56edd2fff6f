/*
 * Describes two number-list windows as data: each setupFor() fills a NumberListSetup and the
 * constructor hands it to the NumberList base, which gets its table, items, switch and captions
 * from there. setupFor() must stay static and free of object state, because it runs in the
 * initializer list before the base exists. The two setups differ in the table, in the file that
 * holds the switch and in what may be entered. Each closeEvent() gives up the window's
 * single-instance place.
 */
#include "layoff/tnumlimitf.h"

#include <QCloseEvent>

namespace layoff {

namespace {

// Only variant 1 gets the head-number title; any other value falls to the two-digit tod title.
QString grid6Title(int variant) { return variant == 1 ? QStringLiteral("หัว3ตัว") : QStringLiteral("เลข2ตัวโต๊ด"); }

} // namespace

// ---- Tnumlimitf ---------------------------------------------------------------------------------------------------

NumberListSetup Tnumlimitf::setupFor(int lotteryVariant)
{
    NumberListSetup s;
    s.title = QStringLiteral("ตั้งค่ารับเลขแบบเฉพาะตัวเลข");
    s.table = NumberTable::OwnLimits;
    s.items = ownLimitItems(lotteryVariant);
    s.switchOn = [](const db::Settings& b) { return b.halfLimitedNumbers(); };
    // A pointer to the member function, not a bound call, so the Settings object to write to is
    // picked at the time of the call.
    s.setSwitch = &db::Settings::setHalfLimitedNumbers;
    s.switchOnWorkingFile = true;
    s.switchName = QStringLiteral("f2");
    s.switchCaption = QStringLiteral("รับเลขอั้น50%");
    s.takeSendChoice = true;
    s.amountCaption = QStringLiteral("ป้อนเงิน+ENTER");
    s.amountHint = QStringLiteral("ใส่จำนวนเงิน+ENTER");
    s.fillCaption = QStringLiteral("ป้อนเลขที่ต้องการรับหรือส่งทั้งหมด");
    s.grid6Title = grid6Title(lotteryVariant);
    return s;
}

Tnumlimitf::Tnumlimitf(const QString& localConnectionString, const QString& workingConnectionString,
                       int lotteryVariant, QWidget* parent)
    : NumberList(setupFor(lotteryVariant), localConnectionString, workingConnectionString, parent)
{
}

Tnumlimitf* Tnumlimitf::instance() { return ui::SingleInstance<Tnumlimitf>::instance(); }

void Tnumlimitf::closeEvent(QCloseEvent* e)
{
    // Released before the base handler runs, so whatever that handler sets off no longer finds
    // this window holding the place.
    m_instance.release();
    NumberList::closeEvent(e);
}

// ---- Tnumlimitf2 --------------------------------------------------------------------------------------------------

NumberListSetup Tnumlimitf2::setupFor(int lotteryVariant)
{
    NumberListSetup s;
    s.title = QStringLiteral("แจ้งเตือนเลขปิดรับ");
    s.table = NumberTable::ClosedNumbers;
    s.items = closedNumberItems(lotteryVariant);
    // Shown as stored: a text other than "1", "0" or empty is off here too.
    s.switchOn = [](const db::Settings& b) { return b.closedNumberCheck().value_or(false); };
    s.setSwitch = &db::Settings::setClosedNumberCheck;
    s.switchOnWorkingFile = false; // each PC keeps its own warning
    s.switchName = QStringLiteral("f3");
    s.switchCaption = QStringLiteral("แจ้งเตือนเลขปิดรับ");
    // Without the take-or-send choice the amount is the only entry, and the captions below ask for
    // 0.
    s.takeSendChoice = false;
    s.amountCaption = QStringLiteral("ป้อน0+ENTER");
    s.amountHint = QStringLiteral("0+ENTER");
    s.fillCaption = QStringLiteral("เลือกข้อมูลที่ต้องการ");
    // Presets the fill amount to the same 0 that the captions ask for.
    s.fillAmountText = QStringLiteral("0");
    // Pair tod and running digits are not closed here; head numbers are, in variant 1.
    s.gridShown = {true, true, true, true, true, lotteryVariant == 1, false, false};
    // The sixth gridShown flag is set only in variant 1, so the other title this can give belongs
    // to a grid that is not shown.
    s.grid6Title = grid6Title(lotteryVariant);
    return s;
}

Tnumlimitf2::Tnumlimitf2(const QString& localConnectionString, const QString& workingConnectionString,
                         int lotteryVariant, QWidget* parent)
    : NumberList(setupFor(lotteryVariant), localConnectionString, workingConnectionString, parent)
{
}

Tnumlimitf2* Tnumlimitf2::instance() { return ui::SingleInstance<Tnumlimitf2>::instance(); }

void Tnumlimitf2::closeEvent(QCloseEvent* e)
{
    // Same order as in Tnumlimitf: the place is given up first, then the base class closes.
    m_instance.release();
    NumberList::closeEvent(e);
}

} // namespace layoff
