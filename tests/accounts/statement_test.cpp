// The customer statement: built from the bets as entered, the discounts rounded as the book rounds, nothing
// written into the file; and the two discount statements opened from their menu items.
#include "accounts/discountwindows.h"
#include "accounts/statementengine.h"
#include "accounts_support.h"

#include <QComboBox>
#include <QLineEdit>

using accountstest::AccountsTest;
using db::BetKind;

namespace {

class Statement : public AccountsTest {
protected:
    // A: 10% on three top, 15% on two bottom. B: 12% on tod, 1% on both running kinds. AB beside A, no discount.
    void workedBook()
    {
        customer("A", {{"c3hp", 10}, {"c2lp", 15}});
        customer("B", {{"c3tp", 12}, {"c1hp", 1}, {"c1lp", 1}});
        customer("AB");
        customer("C", {{"c3hp", 50}}); // no bets
        entered("A", "123", BetKind::H3, 600);
        entered("A", "124", BetKind::H3, 400);
        entered("A", "45", BetKind::L2, 500);
        entered("B", "456", BetKind::T3, 1055);
        entered("B", "7", BetKind::H1, 150);
        entered("B", "8", BetKind::L1, 50);
        entered("AB", "12", BetKind::H2, 200);
        entered("ตัดยอด-1", "999", BetKind::H3, 70); // a marker row: no customer's
    }

    // cusid: bought/discount per kind that has either, then sumall sumallper sumresuit.
    static QStringList lines(const accounts::CustomerStatement& s)
    {
        QStringList out;
        for (const accounts::StatementRow& r : s.rows()) {
            QStringList parts = {r.cusid + ":"};
            for (int i = 0; i < 10; ++i)
                if (r.bought[i] || r.discount[i])
                    parts << QStringLiteral("%1=%2/%3").arg(QLatin1String(accounts::statementKinds()[i].stem))
                                 .arg(r.bought[i])
                                 .arg(r.discount[i]);
            parts << QStringLiteral("%1 %2 %3").arg(r.sumall).arg(r.sumallper).arg(r.sumresuit);
            out << parts.join(' ');
        }
        return out;
    }
};

TEST_F(Statement, RowsAndTotalsOfTheWorkedBook)
{
    workedBook();
    auto c = connection();
    const accounts::CustomerStatement s = accounts::BuildCustomerStatement(*c);
    EXPECT_EQ(lines(s), QStringList({"A: 3h=1000/100 2l=500/75 1500 175 1325",
                                     "AB: 2h=200/0 200 0 200",
                                     // 12% of 1055 is 126.6; 1% of 150 is 1.5 (up to 2), of 50 is 0.5 (down to 0)
                                     "B: 3t=1055/127 1h=150/2 1l=50/0 1255 129 1126"}));
    // Every percentage of the customer row, also of kinds it did not buy.
    const accounts::StatementRow* a = s.find("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->percent[0], 10);
    EXPECT_EQ(a->percent[4], 15);
    EXPECT_EQ(s.find("C"), nullptr);
    // A second build gives the same figures, and neither wrote anything into the file.
    EXPECT_EQ(lines(accounts::BuildCustomerStatement(*c)), lines(s));
    EXPECT_EQ(value("select count(*) from cusexe"), "0");
    EXPECT_EQ(value("select count(*) from cusexe2"), "0");
}

TEST_F(Statement, PercentsRoundHalvesToEven)
{
    const struct {
        qint64 amount, percent, expected;
    } cases[] = {{1055, 12, 127}, {150, 1, 2}, {50, 1, 0}, {250, 1, 2}, {350, 1, 4}, {1000, 10, 100}, {0, 15, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(accounts::percentOf(c.amount, c.percent), c.expected) << c.amount << " " << c.percent;
}

TEST_F(Statement, TwoCustomersOfOneNameDoNotDoubleTheBets)
{
    customer("A", {{"c3hp", 10}});
    exec("insert into cus (name, id, c3hp) values ('A', 'A2', 20)");
    entered("A", "123", BetKind::H3, 100);
    auto c = connection();
    EXPECT_EQ(lines(accounts::BuildCustomerStatement(*c)), QStringList({"A: 3h=100/10 100 10 90"}));
}

TEST_F(Statement, TheDiscountStatementPrintsEveryCustomerAndGoes)
{
    workedBook();
    start();
    trigger("N12");
    auto* w = window<accounts::Tperst>();
    ASSERT_NE(w, nullptr);
    for (int i = 0; i < 3; ++i)
        w->Timer1Timer();
    const report::Document d = shown();
    EXPECT_EQ(texts(column(d, "name")), QStringList({"A", "AB", "B"}));
    EXPECT_EQ(texts(column(d, "data3t")), QStringList({"0", "0", "127"}));
    EXPECT_EQ(texts(column(d, "sumresuit")), QStringList({"1325", "200", "1126"}));
    EXPECT_EQ(namedText(d, "sum1"), "2651");
    EXPECT_TRUE(d.pages.first().find("สรุปยอดหักเปอร์เซ็นต์"));
    flushDeletes();
    EXPECT_EQ(accounts::Tperst::instance(), nullptr);
    EXPECT_TRUE(main->isMaximized());
}

TEST_F(Statement, TheAccountOfOneCustomerOnAChosenEntry)
{
    workedBook();
    start();
    trigger("summ1");
    auto* w = window<accounts::Tperst2>();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->c1->isEnabled());
    w->Timer2Timer();
    ASSERT_TRUE(w->c1->isEnabled());
    // Typing alone opens nothing; the chosen entry does.
    typeText(w->c1->lineEdit(), "A");
    EXPECT_TRUE(preview.shown.isEmpty());
    w->c1->setCurrentIndex(w->c1->findText("A"));
    emit w->c1->activated(w->c1->currentIndex());
    const report::Document d = shown();
    EXPECT_EQ(namedText(d, "heading"), "สรุปยอดบัญชีรวมของA");
    EXPECT_EQ(texts(column(d, "line")), QStringList({"ยอดทั้งหมด", "เปอเซนต์ส่วนลด", "ส่วนลดจริง", "ยอดจ่ายจริง"}));
    EXPECT_EQ(texts(column(d, "k0")), QStringList({"1,000", "10", "100", "900"}));
    EXPECT_EQ(texts(column(d, "all")), QStringList({"1,500", "", "175", "1,325"}));
    EXPECT_EQ(namedText(d, "due"), "ยอดเรียกเก็บ   =1,325");
    // A text that is no customer key gives a report without lines.
    w->c1Change("nobody");
    EXPECT_TRUE(column(shown(), "line").isEmpty());
    w->close();
    flushDeletes();
    EXPECT_TRUE(main->isMaximized());
}

} // namespace
