// Totals by number: a customer alone or with its sheets (never another customer whose name begins the same, and
// no character of a name acting as a pattern), over all kinds or one, by kind code; and the whole book.
#include "accounts/bynumberengine.h"
#include "accounts/choosers.h"
#include "accounts_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

using accountstest::AccountsTest;
using db::BetKind;

namespace {

// A book of customers whose names are easy to confuse. The H3 amounts double from one customer to
// the next (10, 20, 40, 80, 160), so any sum shows exactly which rows went into it.
class ByNumber : public AccountsTest {
protected:
    void SetUp() override
    {
        // Must come first: customer and entered write to the database it prepares.
        AccountsTest::SetUp();
        // "AB" only shares the first letter with "A"; "Aแผ่นที่2" is a sheet of A, while an ending
        // of "x" or nothing after the sheet word makes no sheet. In SQL, % and _ are wildcards of
        // LIKE and the apostrophe ends a string, so those three names show whether a name is taken
        // literally.
        for (const char* name : {"A", "AB", "Aแผ่นที่2", "Aแผ่นที่x", "A%", "A_", "A'q", "Aแผ่นที่"})
            customer(QString::fromUtf8(name));
        entered("A", "123", BetKind::H3, 10);
        entered("A", "123", BetKind::T3, 5);
        entered("A", "45", BetKind::L2, 7);
        entered("Aแผ่นที่2", "123", BetKind::H3, 20);
        entered("AB", "123", BetKind::H3, 40);
        entered("Aแผ่นที่x", "123", BetKind::H3, 80);
        entered("A%", "123", BetKind::H3, 160);
        entered("A_", "9", BetKind::H1, 3);
        entered("A'q", "9", BetKind::L1, 4);
        // A head number of lottery variant 1: three digits under h5, not three top.
        entered("A", "123", BetKind::H5, 1000);
    }

    // Renders a line as "customer number h/t/l". Lines of the whole book have no customer, so
    // their text starts with a space.
    static QStringList lines(const accounts::NumberTotals& t)
    {
        QStringList out;
        for (const accounts::NumberLine& l : t.lines)
            out << QStringLiteral("%1 %2 %3/%4/%5").arg(l.cus, l.num).arg(l.h).arg(l.t).arg(l.l);
        return out;
    }

    // "-" stands for a kind without any total, which keeps it apart from a total of 0.
    static QString total(const accounts::NumberTotals& t, BetKind k)
    {
        const auto v = t.kindTotals[int(k)];
        return v ? QString::number(*v) : QStringLiteral("-");
    }
};

TEST_F(ByNumber, ACustomerAloneOrWithItsSheets)
{
    auto c = connection();
    // Amounts of one number under H3 and T3 share a line (10/5/0), while the same digits under H5
    // get their own. Asking for "A%" with sheets must give that customer alone; as a pattern it
    // would match all the others. "Z" does not exist and gives no lines rather than an error.
    const struct {
        const char* name;
        bool sheets;
        QStringList expected;
    } cases[] = {
        {"A", false, {"A 123 10/5/0", "A 45 0/0/7", "A 123 1000/0/0"}},
        {"A", true, {"A 123 10/5/0", "Aแผ่นที่2 123 20/0/0", "A 45 0/0/7", "A 123 1000/0/0"}},
        {"A%", false, {"A% 123 160/0/0"}},
        {"A%", true, {"A% 123 160/0/0"}},
        {"A_", true, {"A_ 9 3/0/0"}},
        {"A'q", false, {"A'q 9 0/0/4"}},
        {"Z", true, {}},
    };
    for (const auto& k : cases) {
        // The last argument 0 takes all kinds.
        const accounts::NumberTotals t =
            accounts::customerTotals(*c, {QString::fromUtf8(k.name), k.sheets}, 0);
        EXPECT_EQ(lines(t), k.expected) << k.name << " " << k.sheets;
    }
    const accounts::NumberTotals a = accounts::customerTotals(*c, {"A", true}, 0);
    // 10 of A itself and 20 of its sheet; the 80 of "Aแผ่นที่x" stays out.
    EXPECT_EQ(total(a, BetKind::H3), "30");
    EXPECT_EQ(total(a, BetKind::T3), "5");
    EXPECT_EQ(total(a, BetKind::H5), "1000");
    EXPECT_EQ(total(a, BetKind::H2), "-");
}

TEST_F(ByNumber, OneKindLeavesOutTheOthersAndTheZeroRows)
{
    // Of the same kind as the row expected below, so nothing but its zero amount can keep it out.
    entered("A", "46", BetKind::L2, 0);
    auto c = connection();
    // 5 = two bottom in the ten-item list.
    const accounts::NumberTotals t = accounts::customerTotals(*c, {"A", false}, 5);
    EXPECT_EQ(lines(t), QStringList({"A 45 0/0/7"}));
    EXPECT_EQ(total(t, BetKind::L2), "7");
    EXPECT_EQ(total(t, BetKind::H3), "-");
}

TEST_F(ByNumber, TheBookByGroup)
{
    // Goes into tball alone, whereas entered writes to both tables. This single unit is what tells
    // the two books apart.
    exec("insert into tball (num, h, cus, codeins) values ('123', 1, 'ตัดยอด-1', 'h3')");
    auto c = connection();
    const accounts::NumberTotals three = accounts::bookTotals(*c, accounts::Book::Current, 2);
    // 10 + 20 + 40 + 80 + 160 = 310 over all customers, and the extra row makes 311. The 1000
    // under H5 is not part of this group.
    EXPECT_EQ(lines(three), QStringList({" 123 311/5/0"}));
    EXPECT_EQ(lines(accounts::bookTotals(*c, accounts::Book::Entered, 2)), QStringList({" 123 310/5/0"}));
    const accounts::NumberTotals five = accounts::bookTotals(*c, accounts::Book::Entered, 6);
    EXPECT_EQ(lines(five), QStringList({" 123 1000/0/0"}));
    EXPECT_EQ(total(five, BetKind::H5), "1000");
    EXPECT_EQ(total(five, BetKind::H3), "-");
    // All kinds give four lines: 123 with three digits, 45, 9 and 123 under H5. The 9 is one line
    // although two customers bet on it, one top and one bottom.
    EXPECT_EQ(accounts::bookTotals(*c, accounts::Book::Entered, 1).lines.size(), 4);
}

TEST_F(ByNumber, TheCustomerChooserPrintsAllSheetsOfA)
{
    start();
    trigger("N11");
    auto* w = window<accounts::Tselectcus>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(main->isMinimized());
    // Switches to all sheets before the customer is picked, which also rebuilds the list of names.
    w->cb1->click();
    // With all sheets the sheet customers are not listed on their own.
    EXPECT_EQ(w->dbc1->findText(QString::fromUtf8("Aแผ่นที่2")), -1);
    w->dbc1Click("A");
    EXPECT_FALSE(w->Button1->isEnabled());
    // Choosing a customer leaves the button disabled until the pause has run out; the ticks are
    // given by hand, so the test does not wait.
    for (int i = 0; i < 5; ++i)
        w->pause()->tick();
    ASSERT_TRUE(w->Button1->isEnabled());
    w->Button1->click();
    const report::Document d = shown();
    EXPECT_EQ(d.title, QString::fromUtf8("สรุปยอดรวมทุกแผ่นของA"));
    // The same four lines, in the same order, as the engine gives for A with its sheets.
    EXPECT_EQ(texts(column(d, "num")), QStringList({"123", "123", "45", "123"}));
    EXPECT_EQ(namedText(d, "kind_h3"), QString::fromUtf8("3ตัวบน=30"));
    EXPECT_EQ(namedText(d, "kind_h5"), QString::fromUtf8("5ตัว=1000"));
    // 30 + 5 + 7 + 1000 = 1042.
    EXPECT_EQ(namedText(d, "total"), "1042");
    EXPECT_EQ(namedText(d, "page"), "1/1");
}

TEST_F(ByNumber, OneKindPrintsOnlyItsNumber)
{
    start();
    trigger("N11");
    auto* w = window<accounts::Tselectcus>();
    ASSERT_NE(w, nullptr);
    w->c1->setCurrentIndex(4);
    // The handler is called directly with the same index. The list counts from 0, so index 4 is
    // the kind that the engine knows as 5.
    w->c1Change(4); // "2ตัวล่าง"
    w->dbc1Click("A");
    for (int i = 0; i < 5; ++i)
        w->pause()->tick();
    w->Button1->click();
    const report::Document d = shown();
    EXPECT_EQ(d.title, QString::fromUtf8("สรุปยอด2ตัวล่างของA"));
    EXPECT_EQ(texts(column(d, "l")), QStringList({"7"}));
    EXPECT_EQ(namedText(d, "kind_l2"), QString::fromUtf8("2ตัวล่าง=7"));
    // The caption of a kind that was not chosen is still printed, with no amount after it.
    EXPECT_EQ(namedText(d, "kind_h3"), QString::fromUtf8("3ตัวบน="));
}

TEST_F(ByNumber, TheBookChooserOfWhatRemains)
{
    start();
    trigger("allip21");
    auto* w = window<accounts::Tallinput>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("แสดงยอดคงเหลือปัจจุบัน"));
    w->c1Change(3); // "เลขวิ่ง"
    for (int i = 0; i < 5; ++i)
        w->pause()->tick();
    w->Button1->click();
    const report::Document d = shown();
    EXPECT_EQ(d.title, QString::fromUtf8("สรุปยอดวิ่ง"));
    // The bets of "A_" (top, 3) and "A'q" (bottom, 4) fall on one line, as the book is added up by
    // number and not by customer.
    EXPECT_EQ(texts(column(d, "num")), QStringList({"9"}));
    EXPECT_EQ(namedText(d, "kind_h1"), QString::fromUtf8("วิ่งบน=3"));
    // Here the item is missing altogether, unlike the customer report, which prints it without an
    // amount.
    EXPECT_EQ(namedText(d, "kind_h3"), "<none>");
    // The other book's item closes this chooser and opens one on everything entered.
    trigger("allip");
    // A closed window is deleted later, from the event loop. The deletion is forced here so that
    // instance() can only be the new chooser.
    flushDeletes();
    ASSERT_NE(accounts::Tallinput::instance(), nullptr);
    EXPECT_EQ(accounts::Tallinput::instance()->book(), accounts::Book::Entered);
}

TEST_F(ByNumber, TheGrandTotalOpensTheBookLastChosen)
{
    start();
    // Before any item chose, what remains.
    ASSERT_TRUE(main->runCommand(QStringLiteral("lsum")));
    ASSERT_NE(accounts::Tallinput::instance(), nullptr);
    EXPECT_EQ(accounts::Tallinput::instance()->book(), accounts::Book::Current);
    trigger("allip");
    flushDeletes();
    // With the chooser gone, the next command has to open a new one, so its book can come only
    // from the remembered choice and not from a window still open.
    delete accounts::Tallinput::instance();
    ASSERT_TRUE(main->runCommand(QStringLiteral("lsum")));
    ASSERT_NE(accounts::Tallinput::instance(), nullptr);
    EXPECT_EQ(accounts::Tallinput::instance()->book(), accounts::Book::Entered);
}

} // namespace
