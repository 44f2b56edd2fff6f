// The per-customer check: each customer's winning bets under the winning rules (a winner, repeated digits, no
// winner, the variants), the stored draw written only when it changed, and the settlement printed.
#include "accounts/checkengine.h"
#include "accounts/tcheckbycus.h"
#include "prize/menucommands.h"
#include "prize/tcheck.h"
#include "accounts_support.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using accountstest::AccountsTest;
using db::BetKind;

namespace {

// The shared book: A carries both payout rates and discounts, B payout rates alone, and which of
// their bets win depends on the draw a test picks. In the lists h3, t3, l2 and the like are the
// sums paid per unit staked, while c3hp and c2lp are discount percentages.
class Check : public AccountsTest {
protected:
    // registerPrize() runs here because one test reaches the prize window through its menu item
    // N10. The bet 457 wins in none of the draws used below: it shows that a near miss of 456
    // brings no row.
    void SetUp() override
    {
        AccountsTest::SetUp();
        prize::registerPrize();
        customer("A", {{"h3", 500}, {"t3", 100}, {"l2", 70}, {"c3hp", 10}, {"c2lp", 10}});
        customer("B", {{"h5", 20}, {"h4", 30}, {"t2", 12}});
        entered("A", "456", BetKind::H3, 10);
        entered("A", "457", BetKind::H3, 10);
        entered("A", "654", BetKind::T3, 5);
        entered("A", "78", BetKind::L2, 20);
        entered("B", "14562", BetKind::H5, 10);
        entered("B", "1112", BetKind::H4, 2);
        entered("B", "123", BetKind::H5, 3); // a head of variant 1
        entered("B", "12", BetKind::T2, 4);  // the first two digits: a head two of variant 1
    }

    // One text per winning row: customer, kind, number, then stake x rate, as in "A 3ตัวบน 456
    // 10x500". Rows keep their order, so a comparison also pins the order in which the engine
    // returns them.
    static QStringList lines(const accounts::CustomerWinnings& w)
    {
        QStringList out;
        for (const accounts::WinningRow& r : w.rows)
            out << QStringLiteral("%1 %2 %3 %4x%5").arg(r.cus, r.thai, r.num).arg(r.h).arg(r.ch3);
        return out;
    }

    // The first prize and the two-digit prize vary; the four three-digit numbers are fixed, and no
    // bet of the fixture is on one of them.
    static prize::Draw draw(const char* first, const char* two = "78")
    {
        return prize::Draw{QString::fromLatin1(first), QString::fromLatin1(two), {"111", "222", "333", "444"}};
    }
};

// With 123456 the last three digits pay A's 456 straight, 654 as the same digits in another order,
// and B's 14562 because it contains 4, 5 and 6. With 000112 the number 1112 has three ways to pick
// two of its 1s beside the 2, hence three rows. The bets 12 and 123 bring nothing on 123456 under
// variant 0, but win as heads of 123999 under variant 1.
TEST_F(Check, WinnersPerCustomerByDrawAndVariant)
{
    auto c = connection();
    const struct {
        const char* first;
        int variant;
        QStringList expected;
    } cases[] = {
        {"123456", 0, {"A 3ตัวบน 456 10x500", "A 3ตัวโต๊ด 654 5x100", "A 2ตัวล่าง 78 20x70", "B 5ตัว 14562 10x20"}},
        // X = 112: the pair 12 wins once though listed twice; the group 1112 once for every passing position pair.
        {"000112", 0, {"A 2ตัวล่าง 78 20x70", "B คู่โต๊ด 12 4x12", "B 4ตัว 1112 2x30", "B 4ตัว 1112 2x30", "B 4ตัว 1112 2x30"}},
        {"999999", 0, {"A 2ตัวล่าง 78 20x70"}},
        // Variant 1: the heads are the first digits of the first prize.
        {"123999", 1, {"A 2ตัวล่าง 78 20x70", "B หัว2ตัว 12 4x12", "B หัว3ตัว 123 3x20"}},
    };
    for (const auto& k : cases) {
        const accounts::CustomerWinnings w = accounts::checkCustomers(*c, prize::WinningRules(draw(k.first), k.variant));
        QStringList expected;
        for (const QString& e : k.expected)
            expected << e;
        EXPECT_EQ(lines(w), expected) << k.first << " " << k.variant;
    }
    // The two-digit prize 00 takes away A's 78, the bet that won in all four cases above, so no
    // row and no winner remain.
    const accounts::CustomerWinnings none =
        accounts::checkCustomers(*c, prize::WinningRules(draw("999999", "00"), 0));
    EXPECT_TRUE(none.rows.isEmpty());
    EXPECT_EQ(none.winners().count(), 0);
}

// The comparison of won and due picks the text, and the smaller sum is taken from the larger, so
// the figure is never negative; equal sums give a bare label. The date carries the Thai month name
// and the Buddhist year, 2010 + 543 = 2553.
TEST_F(Check, SettlementAndDrawDateTexts)
{
    const struct {
        qint64 won, due;
        const char* text;
    } cases[] = {{12000, 9500, "ต้องจ่ายคืน  =  12000 - 9500 = 2500"},
                 {3000, 9500, "ต้องเรียกเก็บเพิ่ม  =  9500 - 3000 = 6500"},
                 {9500, 9500, "ยอดเรียกเก็บ="}};
    for (const auto& k : cases)
        EXPECT_EQ(accounts::settlementText(k.won, k.due), QString::fromUtf8(k.text));
    EXPECT_EQ(accounts::drawDateText(QDate(2010, 3, 5)), QString::fromUtf8("5 / มีนาคม / 2553"));
}

TEST_F(Check, TheDrawIsWrittenOnlyWhenAFieldChangedAndAClickSelectsAField)
{
    // The trigger adds a row to writes for each updated row of checkdata, so even an update that
    // stores the same values again would be counted.
    exec("create table writes (n integer)");
    exec("create trigger checkdata_written after update on checkdata begin insert into writes values (1); end");
    start();
    accounts::Tcheckbycus* w = accounts::openCheckByCustomer(main->context());
    ASSERT_NE(w, nullptr);
    const char* typed[] = {"123456", "78", "111", "222", "333", "444"};
    for (int i = 0; i < 6; ++i)
        w->fields[i]->setText(typed[i]);
    w->Button1Click();
    // Same six values as the click before: the count must stay at 1.
    w->Button1Click();
    EXPECT_EQ(value("select count(*) from writes"), "1");
    // A click selects what the field holds: typing replaces it, a stray click loses nothing.
    QTest::mouseClick(w->fields[1], Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->fields[1]->text(), "78");
    EXPECT_EQ(w->fields[1]->selectedText(), "78");
    // Letters are not taken.
    QTest::keyClicks(w->fields[1], "a");
    // The 78 was still selected, so an accepted letter would have replaced it.
    EXPECT_EQ(w->fields[1]->text(), "78");
    w->close();
    EXPECT_EQ(value("select count(*) from writes"), "1");
    EXPECT_EQ(value("select l2 from checkdata"), "78");
}

TEST_F(Check, ThePrizeChecksButtonOpensItAndClosingItClosesBoth)
{
    start();
    trigger("N10");
    prize::Tcheck* check = prize::Tcheck::instance();
    ASSERT_NE(check, nullptr);
    ASSERT_TRUE(check->BitBtn1->isEnabled());
    check->BitBtn1->click();
    accounts::Tcheckbycus* w = accounts::Tcheckbycus::instance();
    ASSERT_NE(w, nullptr);
    w->close();
    // The closed windows are deleted later, not inside close(), so pending deletions run before
    // instance() is asked.
    flushDeletes();
    EXPECT_EQ(prize::Tcheck::instance(), nullptr);
}

TEST_F(Check, TheWindowChecksAndPrintsOneCustomersSettlement)
{
    start();
    accounts::Tcheckbycus* w = accounts::openCheckByCustomer(main->context());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(main->isMinimized());
    // An empty stored first prize is shown as 000000.
    EXPECT_EQ(w->fields[0]->text(), "000000");
    // A refused field: told once, nothing stored.
    w->fields[0]->setText("12345");
    // Cleared so that the count below covers this click alone.
    ts->dialogs.clear();
    w->Button1Click();
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(value("select h3 from checkdata"), "") << "nothing stored";
    const char* typed[] = {"123456", "78", "111", "222", "333", "444"};
    for (int i = 0; i < 6; ++i)
        w->fields[i]->setText(typed[i]);
    w->Button1Click();
    EXPECT_EQ(value("select h3 || '/' || l2 || '/' || l34 from checkdata"), "123456/78/444");
    EXPECT_EQ(w->result->text(), QString::fromUtf8("มีผู้ถูกรางวัลจำนวน2คน(คลิ๊กที่ชื่อ)"));
    // Set before the row is clicked, because that click builds the report with the date in it.
    w->dt1->setDate(QDate(2010, 3, 5));
    w->DBGrid1CellClick(0); // A
    const report::Document d = shown();
    // Stake times rate for A's three winners: 10 x 500, 5 x 100 and 20 x 70, together 6900.
    EXPECT_EQ(texts(column(d, "pay")), QStringList({"5,000", "500", "1,400"}));
    EXPECT_EQ(namedText(d, "won"), QString::fromUtf8("ยอดรวมถูกรางวัลที่จ่าย = 6900"));
    // A bought 20 three top at 10%, 20 two bottom at 10% and 5 tod: due 45 - 4 = 41.
    EXPECT_EQ(namedText(d, "due"), QString::fromUtf8("ยอดเรียกเก็บ = 41"));
    EXPECT_EQ(namedText(d, "settlement"), QString::fromUtf8("ต้องจ่ายคืน  =  6900 - 41 = 6859"));
    EXPECT_EQ(namedText(d, "date"), QString::fromUtf8("งวดวันที่  5 / มีนาคม / 2553"));
    w->close();
    flushDeletes();
    EXPECT_TRUE(main->isMaximized());
}

} // namespace
