// The live view: its five lists agree with the by-amount totals views, read only the rows they show, and are read
// again on the 61st tick; a file without the bet summary is read through the views.
#include "accounts/treal.h"
#include "accounts_support.h"

#include <QProgressBar>
#include <QTimer>
#include <QPushButton>

using accountstest::AccountsTest;
using db::BetKind;

namespace {

class Live : public AccountsTest {
protected:
    // Each kind gets 150 rows. For h3 the amount (i * 37) % 101 repeats after 101 rows, and for t3
    // i % 7 leaves seven different amounts, so ties are certain. Two-digit numbers 00 to 49 occur
    // twice and must be summed: 49 in h2 gets 49 + 149 = 198.
    void SetUp() override
    {
        AccountsTest::SetUp();
        // More numbers than a list shows, with ties.
        exec("with recursive n(i) as (select 0 union all select i + 1 from n where i < 149), "
             "b(num, h, t, l, codeins) as ("
             " select printf('%03d', i), (i * 37) % 101, 0, 0, 'h3' from n union all"
             " select printf('%03d', i), 0, i % 7, 0, 't3' from n union all"
             " select printf('%03d', i), 0, 0, 150 - i, 'l3' from n union all"
             " select printf('%02d', i % 100), i, 0, 0, 'h2' from n union all"
             " select printf('%02d', i % 100), 0, 0, (i * 13) % 50, 'l2' from n) "
             "insert into tball (num, h, t, l, cus, codeins) select num, h, t, l, 'a', codeins from b");
    }

    // The first n rows of a totals view, "num=amount".
    QStringList viewRows(const char* view, const char* amount, int n)
    {
        // The query names no order of its own: rows come as the view delivers them. The cast drops
        // the decimal part, giving "049=198" style texts without ".0" that can be compared with
        // the list.
        return columnText(QStringLiteral("select num || '=' || cast(%1 as integer) from %2 limit %3")
                              .arg(amount, view)
                              .arg(n),
                          "|")
            .split('|');
    }

    static QStringList listRows(const accounts::TopListModel& m)
    {
        QStringList out;
        for (const accounts::TopNumber& r : m.rows())
            out << r.num + "=" + r.amount;
        return out;
    }

    // The views stand in the order of the window's models, so a new list needs its entry at the
    // same index. Order is compared too, which means tied numbers must be ranked as the view ranks
    // them.
    void expectListsAgreeWithTheViews(accounts::Treal& w)
    {
        const struct {
            const char* view;
            const char* amount;
        } views[] = {{"h3h", "h"}, {"t3sph", "t"}, {"l3h", "l"}, {"h2h", "h"}, {"l2h", "l"}};
        for (int i = 0; i < 5; ++i) {
            const int n = w.rowLimits()[i];
            EXPECT_LT(n, 150);
            EXPECT_EQ(listRows(*w.models[i]), viewRows(views[i].view, views[i].amount, n)) << views[i].view;
        }
    }
};

TEST_F(Live, TheListsAreTheTopOfTheByAmountViews)
{
    start();
    trigger("real1");
    auto* w = window<accounts::Treal>();
    ASSERT_NE(w, nullptr);
    expectListsAgreeWithTheViews(*w);
}

TEST_F(Live, TheSixtyFirstTickReadsAgain)
{
    start();
    trigger("real1");
    auto* w = window<accounts::Treal>();
    ASSERT_NE(w, nullptr);
    // With the real timer stopped, the ticks counted are those the test makes itself.
    w->Timer7->stop();
    // The largest h3 amount in the fixture is 100, so 999 has to lead the list once it is read
    // again.
    bet("999", BetKind::H3, 100000);
    for (int i = 0; i < 60; ++i)
        w->Timer7Timer();
    EXPECT_EQ(w->pg2->value(), 60);
    EXPECT_NE(w->models[0]->rows().first().num, "999");
    // Tick 61 reads the lists and sets the count back to 0, so the tick after it shows 1 again.
    w->Timer7Timer();
    EXPECT_EQ(w->tickCount(), 0);
    EXPECT_EQ(w->models[0]->rows().first().num, "999");
    w->Timer7Timer();
    EXPECT_EQ(w->pg2->value(), 1);
}

TEST_F(Live, AFileWithoutTheSummaryIsReadThroughTheViews)
{
    // The triggers go before start(), so the window meets a book whose summary is empty although
    // tball holds bets.
    for (const char* drop : {"drop trigger tball_sum_insert", "drop trigger tball_sum_delete",
                             "drop trigger tball_sum_update"})
        exec(drop);
    exec("delete from tballsum");
    start();
    trigger("real1");
    auto* w = window<accounts::Treal>();
    ASSERT_NE(w, nullptr);
    expectListsAgreeWithTheViews(*w);
}

TEST_F(Live, AButtonPrintsItsKindBesideTheEntryForm)
{
    start();
    trigger("real1");
    auto* w = window<accounts::Treal>();
    ASSERT_NE(w, nullptr);
    // Button 1 belongs to the same kind as list 1, the three-digit tod.
    w->buttons[1]->click();
    const report::Document d = shown();
    EXPECT_EQ(d.title, QString::fromUtf8("สรุปยอด3ตัวโต๊ด"));
    EXPECT_FALSE(minimisedDuringPreview);
}

} // namespace
