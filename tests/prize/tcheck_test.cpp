// The prize-check window from its menu item: the draw typed, the check one second later, its fields and labels; bad
// draw fields; the release by its timer; the kept tables from the current book; the winners workbook and report.
#include "prize/tcheck.h"
#include "prize/workbook.h"
#include "tests/prize/prize_support.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

using db::BetKind;
using prize::Tcheck;

namespace {

// Drives the window through its own widgets and timer slots, on the database set up by the base
// fixture. A test writes what the window loads on opening, opens it from the menu, fills the
// fields, clicks, and then calls the timer slot directly, so that it need not wait for real time.
// Results are read back from labels, tables and the recorded dialogs.
class TcheckWindow : public prizetest::PrizeTest {
protected:
    // Rows the window loads as it opens, such as the discounts in change3, must be in place before
    // this call. Kept amounts may be added after it, because they are read when the check runs.
    Tcheck& openCheck(int variant = 0)
    {
        startWith(variant);
        trigger("N10");
        Tcheck* w = Tcheck::instance();
        EXPECT_NE(w, nullptr);
        return *w;
    }

    // Fills the fields in the order first prize, bottom two, then the four three-digit prizes.
    // QStringList::value gives an empty string past the end, so a short list blanks the rest:
    // {"12345", "45"} leaves fields 2 to 5 empty.
    static void setDraw(Tcheck& w, const QStringList& texts)
    {
        for (int i = 0; i < 6; ++i) {
            // Emptied before typing, so that a draw loaded from checkdata cannot mix with the
            // typed one.
            w.draw[i]->clear();
            typeText(w.draw[i], texts.value(i));
        }
    }

    // No customer is involved: the check sums these kept amounts per number, while the winners
    // workbook and report work from the customers' bets that bet() enters.
    void keep(BetKind kind, const QString& num, double amount)
    {
        row(db::keptTable(kind), QStringLiteral("num, ") + db::amountColumn(kind), {num, amount});
    }

    // A customer and one of his bets as entered.
    void bet(const QString& customer, BetKind kind, const QString& num, double amount, int rate)
    {
        // Inserted only once, with the name as id, so that a test can enter several bets for one
        // customer.
        if (value(QStringLiteral("SELECT count(*) FROM cus WHERE name = ?"), {customer}) == QStringLiteral("0"))
            row(QStringLiteral("cus"), QStringLiteral("name, id"), {customer, customer});
        // The rate belongs to the customer and the kind, not to the single bet: a second bet of
        // the same kind with another rate would also change what the first one pays. Column names
        // cannot be bound as SQL parameters, hence arg() for them and ? for the values.
        exec(QStringLiteral("UPDATE cus SET %1 = ? WHERE name = ?").arg(db::codeOf(kind)), {rate, customer});
        row(QStringLiteral("tballcus"), QStringLiteral("num, %1, cus, codeins").arg(db::amountColumn(kind)),
            {num, amount, customer, db::codeOf(kind)});
    }
};

// Follows one row through the whole sum: 100 + 9900 kept, less 10 percent, gives takings of 9000;
// the winning 100 pays 50000, a rate of 500; and 9000 - 50000 leaves -41000.
TEST_F(TcheckWindow, CheckFromTheMenuFillsEveryRow)
{
    keep(BetKind::H3, QStringLiteral("123"), 100);
    keep(BetKind::H3, QStringLiteral("999"), 9900);
    keep(BetKind::H4, QStringLiteral("1121"), 10);
    exec(QStringLiteral("UPDATE change3 SET h3 = '10'"));
    Tcheck& w = openCheck();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("หน้าตรวจรางวัล"));
    EXPECT_EQ(w.discount[0]->text(), QStringLiteral("10"));
    EXPECT_FALSE(w.c1->isHidden());
    EXPECT_TRUE(w.Button1->isDefault());

    setDraw(w, {QStringLiteral("123"), QStringLiteral("45"), QStringLiteral("111"), QStringLiteral("222"),
                QStringLiteral("333"), QStringLiteral("444")});
    // The click validates, fills the first prize up to six digits and starts the timer; the sums
    // appear only with the timer slot. Until then the button is disabled, so a second click cannot
    // start another check.
    w.Button1->click();
    EXPECT_EQ(w.draw[0]->text(), QStringLiteral("000123"));
    EXPECT_FALSE(w.Button1->isEnabled());
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_EQ(w.Timer1->interval(), 1000);
    // The slot has to stop its timer, since a repeating QTimer would run the check again every
    // second.
    w.Timer1Timer();
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_TRUE(w.Button1->isEnabled());
    // The figure is the sum of the winning amounts, here the 100 kept on 123, and not how many
    // numbers won.
    EXPECT_EQ(w.rowLabels[0]->text(), QStringLiteral("3ตัวบนมีเลขถูกรางวัลจำนวน==100"));
    EXPECT_EQ(w.takings[0]->text(), QStringLiteral("9000"));
    EXPECT_EQ(w.payout[0]->text(), QStringLiteral("50000"));
    EXPECT_EQ(w.result[0]->text(), QStringLiteral("-41000"));
    EXPECT_EQ(w.rowLabels[1]->text(), QStringLiteral("3ตัวโต๊ดไม่มีเลขถูกรางวัล"));
    EXPECT_EQ(w.payout[1]->text(), QStringLiteral("0"));
    // X = 123 holds no repeated digit: 1121 has no 3.
    EXPECT_EQ(w.rowLabels[8]->text(), QStringLiteral("กลุ่ม4ตัวไม่มีเลขถูกรางวัล"));
    EXPECT_EQ(w.takings[8]->text(), QStringLiteral("10"));
    // The closing total adds up the rows: -41000 from the first plus the 10 taken on 1121, which
    // pays nothing here, gives -40990. A negative total shows the label for a loss.
    EXPECT_EQ(w.Edit47->text(), QStringLiteral("-40990"));
    EXPECT_EQ(w.Label21->text(), QStringLiteral("ขาดทุน="));
    EXPECT_EQ(w.pg1->value(), 100);
    EXPECT_EQ(ts->dialogs.count(QStringLiteral("beep")), 1);
    // The check also stores the draw, with the first prize in its zero-filled form. Column l34
    // takes the last of the six fields.
    EXPECT_EQ(value(QStringLiteral("SELECT h3 || '/' || l2 || '/' || l34 FROM checkdata")),
              QStringLiteral("000123/45/444"));

    // A repeated digit: 1121 wins three times against 112.
    w.draw[0]->setText(QStringLiteral("000112"));
    w.Button1->click();
    EXPECT_EQ(w.rowLabels[0]->text(), QString()); // reset at the start of each check
    EXPECT_EQ(w.takings[0]->text(), QString());
    w.Timer1Timer();
    // Three of the four digits of 1121 are 1, which makes three pairs of positions, and each pair
    // leaves the 2 among the other digits. The 10 kept therefore counts as 30, and at a rate of 25
    // pays 750.
    EXPECT_EQ(w.rowLabels[8]->text(), QStringLiteral("กลุ่ม4ตัวมีเลขถูกรางวัลจำนวน==30"));
    EXPECT_EQ(w.payout[8]->text(), QStringLiteral("750"));
}

// A refusal comes on the click itself, before the timer starts. The button must be enabled again
// at once, because no timer slot will follow to do it.
TEST_F(TcheckWindow, BadDrawFieldsAreRefusedOnceAndTheButtonComesBack)
{
    Tcheck& w = openCheck();
    // Letters never reach the field.
    w.draw[1]->clear();
    typeText(w.draw[1], QStringLiteral("4a%_5"));
    EXPECT_EQ(w.draw[1]->text(), QStringLiteral("45"));
    // Five digits are not filled up. Only a three-character first prize gets zeros in front, as
    // 123 became 000123 in the test above.
    setDraw(w, {QStringLiteral("12345"), QStringLiteral("45")});
    w.Button1->click();
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("รางวัลที่1 ต้องเป็นตัวเลข 6 หลัก"));
    EXPECT_EQ(ts->dialogs.count(QStringLiteral("message")), 1);
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_TRUE(w.Button1->isEnabled());

    setDraw(w, {QStringLiteral("123456"), QStringLiteral("4")});
    w.Button1->click();
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("2ตัวล่าง ต้องเป็นตัวเลข 2 หลัก"));
    EXPECT_FALSE(w.Timer1->isActive());

    setDraw(w, {QStringLiteral("123456"), QStringLiteral("45")});
    // With a valid draw, the refusal can only come from the discount. The message names the kind,
    // so the order of the discount fields has to match the order of the names.
    w.discount[3]->setText(QStringLiteral("ten"));
    w.Button1->click();
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("%ส่วนลด2ตัวบน ต้องเป็นตัวเลข 0 ถึง 100"));
    EXPECT_TRUE(w.Button1->isEnabled());
    // Nothing was stored by a refused check.
    EXPECT_EQ(value(QStringLiteral("SELECT h3 FROM checkdata")), QString());
}

// Payout rates sit in the table change, apart from the discounts in change3. A rate that is no
// number stops the check on the click and names its kind, rather than counting as 0 and hiding a
// payout.
TEST_F(TcheckWindow, RateStoredAsTextIsSaidAndNothingChecked)
{
    exec(QStringLiteral("UPDATE change SET h2 = 'abc'"));
    Tcheck& w = openCheck();
    setDraw(w, {QStringLiteral("123456"), QStringLiteral("45")});
    w.Button1->click();
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("อัตราการจ่าย2ตัวบนไม่ใช่ตัวเลข กรุณาตั้งอัตราการจ่ายใหม่"));
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_TRUE(w.Button1->isEnabled());
}

TEST_F(TcheckWindow, ReleaseByTimerStoresTheDrawAndInsertsAMissingRow)
{
    exec(QStringLiteral("DELETE FROM checkdata"));
    Tcheck& w = openCheck();
    // 500000 ms is 8 minutes and 20 seconds.
    EXPECT_EQ(w.Timer2->interval(), 500000);
    EXPECT_TRUE(w.Timer2->isActive());
    setDraw(w, {QStringLiteral("654321"), QStringLiteral("12"), QString(), QString(), QStringLiteral("789")});
    // The release saves the typed draw without any check and closes the window. With checkdata
    // emptied, an UPDATE alone would touch no row, so the store has to insert one; the count of 1
    // below shows that it did so once.
    w.Timer2Timer();
    // The window is deleted through the event loop, so pending deletions must run before
    // instance() can be null. From here on w dangles and must not be used.
    flushDeletes();
    EXPECT_EQ(Tcheck::instance(), nullptr);
    EXPECT_EQ(value(QStringLiteral("SELECT h3 || '/' || l2 || '/' || l33 FROM checkdata")),
              QStringLiteral("654321/12/789"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM checkdata")), QStringLiteral("1"));

    // Opened again, the window shows what was stored; a click selects a field instead of emptying it.
    trigger("N10");
    Tcheck* again = Tcheck::instance();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->draw[0]->text(), QStringLiteral("654321"));
    again->show();
    QTest::mouseClick(again->draw[0], Qt::LeftButton);
    // Delivers whatever the click has queued before the text and the selection are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(again->draw[0]->text(), QStringLiteral("654321"));
    EXPECT_EQ(again->draw[0]->selectedText(), QStringLiteral("654321"));
}

TEST_F(TcheckWindow, VariantsRelabelTheRowsAndHideTheWinners)
{
    Tcheck& w = openCheck(1);
    EXPECT_EQ(w.rowLabels[5]->text(), QStringLiteral("หัว2ตัว"));
    EXPECT_EQ(w.rowLabels[8]->text(), QStringLiteral("หัว3ตัวโต๊ด"));
    EXPECT_EQ(w.rowLabels[9]->text(), QStringLiteral("หัว3ตัว"));
    EXPECT_TRUE(w.c1->isHidden());
    // 98 is the first two digits of 987123. Variant 1 lets the T2 row win on them, where variant 0
    // would look for pairs out of 123 and find no winner.
    keep(BetKind::T2, QStringLiteral("98"), 4);
    setDraw(w, {QStringLiteral("987123"), QStringLiteral("45")});
    w.Button1->click();
    w.Timer1Timer();
    EXPECT_EQ(w.rowLabels[5]->text(), QStringLiteral("หัว2ตัวมีเลขถูกรางวัลจำนวน==4"));
    EXPECT_EQ(w.rowLabels[9]->text(), QStringLiteral("หัว3ตัวไม่มีเลขถูกรางวัล"));
    EXPECT_EQ(w.Label21->text(), QStringLiteral("ขาดทุน="));
}

TEST_F(TcheckWindow, KeepCurrentBookAsksAndCopiesFirst)
{
    keep(BetKind::H3, QStringLiteral("999"), 1);
    // The current book holds 123 and the kept table 999, so the number found in h3cut tells
    // whether the copy has taken place.
    row(QStringLiteral("tball"), QStringLiteral("num, h, cus, codeins"),
        {QStringLiteral("123"), 10, QStringLiteral("a"), QStringLiteral("h3")});
    Tcheck& w = openCheck();
    // The answer is set before the click because the question is asked while the click is handled.
    ts->dialogs.answer(platform::Answer::No);
    w.Button3->click();
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("คุณจะตัดยอดปัจจุบันเก็บทั้งหมดหรือไม่ ?"));
    EXPECT_EQ(value(QStringLiteral("SELECT num FROM h3cut")), QStringLiteral("999"));
    // After No there must be no backup: the folder may be absent, or present without a K file.
    EXPECT_FALSE(QDir(folder.path() + QStringLiteral("dbbackup")).exists() &&
                 !QDir(folder.path() + QStringLiteral("dbbackup")).entryList({QStringLiteral("K*")}).isEmpty());

    ts->dialogs.answer(platform::Answer::Yes);
    w.Button3->click();
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("ตัดยอดปัจจุบันเก็บทั้งหมดเรียบร้อย"));
    // 123 alone, without 999: the copy replaces the kept numbers and does not add to them.
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(num) FROM h3cut")), QStringLiteral("123"));
    EXPECT_EQ(QDir(folder.path() + QStringLiteral("dbbackup")).entryList({QStringLiteral("K*.mde")}).size(), 1);
}

TEST_F(TcheckWindow, AverageDiscountsFillTheFields)
{
    row(QStringLiteral("cus"), QStringLiteral("name, id, c2lp, c2tp"), {QStringLiteral("a"), QStringLiteral("a"), 5, 7});
    row(QStringLiteral("cus"), QStringLiteral("name, id, c2lp, c2tp"), {QStringLiteral("b"), QStringLiteral("b"), 6, 8});
    Tcheck& w = openCheck();
    // Averages over the two customers: (5 + 6) / 2 = 5.5 and (7 + 8) / 2 = 7.5, each rounded to a
    // whole percent. A kind for which neither customer was given a discount shows 0.
    w.Button2->click();
    EXPECT_EQ(w.discount[4]->text(), QStringLiteral("6"));  // 2ตัวล่าง: 5.5 to the even 6
    EXPECT_EQ(w.discount[5]->text(), QStringLiteral("8"));  // คู่โต๊ด: 7.5 to 8
    EXPECT_EQ(w.discount[0]->text(), QStringLiteral("0"));
}

TEST_F(TcheckWindow, WinnersWorkbookUsesTheCheckRuleAndCounts)
{
    bet(QStringLiteral("ก"), BetKind::H3, QStringLiteral("112"), 10, 500);
    bet(QStringLiteral("ก"), BetKind::H4, QStringLiteral("1121"), 5, 25);
    bet(QStringLiteral("ข"), BetKind::H4, QStringLiteral("1123"), 4, 25);
    bet(QStringLiteral("ข"), BetKind::H4, QStringLiteral("1356"), 4, 25);
    bet(QStringLiteral("ข"), BetKind::T2, QStringLiteral("05"), 2, 12);
    bet(QStringLiteral("ข"), BetKind::L2, QStringLiteral("05"), 3, 70);
    Tcheck& w = openCheck();
    setDraw(w, {QStringLiteral("000112"), QStringLiteral("05")});
    w.c1->setCurrentIndex(0);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the test
    // emits it itself. Entry 0 makes the workbook.
    emit w.c1->activated(0);
    const xlsxread::Book b = opened();
    ASSERT_EQ(b.sheets.size(), 4);
    const xlsxread::Sheet* s1 = b.sheet(QStringLiteral("Sheet1"));
    ASSERT_TRUE(s1);
    EXPECT_EQ(prizetest::cellTexts(*s1),
              (QStringList{"B1=เลข3ตัวบนที่ถูกรางวัล", "G1=เลข3ตัวโต๊ดที่ถูกรางวัล", "L1=เลข3ตัวล่างที่ถูกรางวัล",
                           "A2=ชื่อ", "B2=รหัสลูกค้า", "C2=เลขที่ถูก", "D2=จำนวน", "F2=ชื่อ", "G2=รหัสลูกค้า",
                           "H2=เลขที่ถูก", "I2=จำนวน", "K2=ชื่อ", "L2=รหัสลูกค้า", "M2=เลขที่ถูก", "N2=จำนวน",
                           "A3=ก", "B3=ก", "C3=112", "D3=10"}));
    EXPECT_EQ(s1->styleAt(QStringLiteral("A4")).fill, prize::colour::Yellow); // the closing row
    EXPECT_EQ(s1->styleAt(QStringLiteral("D4")).fill, prize::colour::Red);
    EXPECT_EQ(s1->styleAt(QStringLiteral("F3")).fill, prize::colour::Yellow); // an empty block closes in row 3
    EXPECT_EQ(s1->styleAt(QStringLiteral("E9")).fill, prize::colour::Silver);
    EXPECT_TRUE(s1->styleAt(QStringLiteral("C3")).text);
    const QStringList s2 = prizetest::cellTexts(*b.sheet(QStringLiteral("Sheet2")));
    EXPECT_TRUE(s2.contains(QStringLiteral("M3=05"))) << s2.join(u' ').toStdString(); // 2ตัวล่าง, leading zero kept
    EXPECT_FALSE(s2.contains(QStringLiteral("H3=05")));                             // 05 is no pair of 112
    const QStringList s4 = prizetest::cellTexts(*b.sheet(QStringLiteral("Sheet4")));
    // A bet that wins several times stays on one line with the factor behind its number; a single
    // win carries no factor. 1356 has only one 1, so it forms no pair and gets no line.
    EXPECT_TRUE(s4.contains(QStringLiteral("C3=1121 x3"))) << s4.join(u' ').toStdString();
    EXPECT_TRUE(s4.contains(QStringLiteral("C4=1123")));
    EXPECT_FALSE(s4.contains(QStringLiteral("C5=1356")));
    EXPECT_TRUE(ts->shell.opened.last().contains(QStringLiteral("/export/ผลการตรวจรางวัล_")));

    // The report of one kind: the same winners, paid as many times as they win.
    w.c1->setCurrentIndex(9);
    // Entry 9 is the kind H4, one more than its row index 8 in the window, because entry 0 is
    // taken by the workbook.
    emit w.c1->activated(9);
    ASSERT_EQ(preview.shown.size(), 1);
    const report::Document& d = preview.shown.first();
    QStringList nums, pays;
    for (const report::Page& p : d.pages) {
        for (const report::TextItem& t : p.named(QStringLiteral("num")))
            nums << t.text;
        for (const report::TextItem& t : p.named(QStringLiteral("pay")))
            pays << t.text;
    }
    EXPECT_EQ(nums, (QStringList{"1121 x3", "1123"}));
    // Amount times wins times the customer's rate: 5 x 3 x 25 = 375 and 4 x 1 x 25 = 100, together
    // the 475 of the total.
    EXPECT_EQ(pays, (QStringList{"375", "100"}));
    EXPECT_EQ(d.pages.last().named(QStringLiteral("total")).value(0).text, QStringLiteral("475"));
    EXPECT_TRUE(d.pages.first().find(QStringLiteral("4ตัว")));
    EXPECT_EQ(d.orientation, QPageLayout::Portrait);
}

} // namespace
