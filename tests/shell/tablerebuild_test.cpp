// The table rebuild: the book compacted to one row per number and kind, its totals unchanged.
#include "db/dataset.h"
#include "db/kinds.h"
#include "shell/tablerebuild.h"
#include "shell_support.h"

#include <QDir>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

using shelltest::ShellTest;

namespace {

// Puts the same bets into tball, which the rebuild compacts, and into tballcus, which it must
// leave alone, and counts how often the entry form is told to refresh its totals.
class Rebuild : public ShellTest {
protected:
    void SetUp() override
    {
        // Must come first: it resets the program state, which would drop a factory installed
        // before it.
        ShellTest::SetUp();
        shell::Tmain::EntryFormCommands commands;
        // Captures the fixture, so the commands must not outlive it; the base TearDown lets go of
        // them with the factory.
        commands.refreshTotals = [this](QWidget*) { ++refreshes; };
        shell::Tmain::setEntryFormFactory([](shell::Tmain*) { return new QWidget; }, commands);
        // Several rows per number in most kinds, leading zeros, customers, half baht; no bets of h4.
        const struct {
            const char* num;
            const char* kind;
            double amount;
            const char* cus;
        } bets[] = {{"123", "h3", 100, "A"}, {"123", "h3", 50, "B"},  {"007", "h3", 20, "A"}, {"123", "t3", 30, "A"},
                    {"321", "t3", 10, "B"},  {"45", "h2", 10, "A"},   {"45", "h2", 10.5, "B"}, {"45", "l2", 40, "A"},
                    {"54", "t2", 5, "A"},    {"7", "h1", 1, "A"},     {"7", "h1", 2, "A"},    {"0", "l1", 3, "B"},
                    {"789", "l3", 9, "A"},   {"12345", "h5", 15, "C"}};
        auto c = folder.connect();
        db::Transaction t(*c);
        for (const auto& b : bets) {
            const QString kind = QLatin1String(b.kind);
            // Each kind keeps its amount in one of the three columns: an h3 bet of 100 goes into
            // h, and t and l get 0. The code must be a known kind, as the result is dereferenced
            // unchecked.
            const char column = db::info(*db::kindFromCode(kind)).amount;
            for (const char* table : {"tball", "tballcus"})
                db::execute(*c, QStringLiteral("insert into %1 (num, h, t, l, cus, codeins) values (?, ?, ?, ?, ?, ?)")
                                    .arg(QLatin1String(table)),
                            {QLatin1String(b.num), column == 'h' ? b.amount : 0, column == 't' ? b.amount : 0,
                             column == 'l' ? b.amount : 0, QLatin1String(b.cus), kind});
        }
        // A row of no kind stays as it is.
        db::execute(*c, QStringLiteral("insert into tball (num, h, cus) values ('99', 1, 'X')"));
        // The tests read through other connections, which see the rows only once they are
        // committed.
        t.commit();
    }

    QString column(const QString& sql) { return columnText(sql, QStringLiteral(" ")); }

    // Every kind's per-number totals, as the totals views give them.
    QString totals()
    {
        // One group per kind, in the form kind{num=amount ...}. A kind without bets still appears,
        // as "h4{}", so a row turning up there would show.
        QStringList out;
        for (const db::KindInfo& k : db::kinds())
            out << QLatin1String(k.code) + QLatin1Char('{') +
                       column(QStringLiteral("select num || '=' || %1 from %2")
                                  .arg(QString(QLatin1Char(k.amount)), QLatin1String(k.totalsQuery))) +
                       QLatin1Char('}');
        return out.join(QLatin1Char(' '));
    }

    // The id is part of the text, so rows deleted and entered again with the same content would be
    // noticed.
    QString entered() { return column(QStringLiteral("select id || num || h || t || l || cus || codeins from tballcus")); }

    // Stays 0 after a failed rebuild and is exactly 1 after a good one.
    int refreshes = 0;
};

TEST_F(Rebuild, OneRowPerNumberWithItsTotalAndTheTotalsUnchanged)
{
    const QString before = totals();
    const QString enteredBefore = entered();
    // The row without a kind was inserted last, so this is its id, and the rebuilt rows must all
    // lie above it.
    const QString lastIdBefore = value(QStringLiteral("select max(id) from tball"));
    auto c = folder.connect();
    shell::rebuildBook(*c);

    EXPECT_EQ(totals(), before);
    EXPECT_EQ(entered(), enteredBefore);
    // Ordered by id, this also fixes the order in which the kinds are written. Amounts are added
    // up, as in 100 + 50 = 150 for h3 123 and 10 + 10.5 = 20.5 for h2 45, and the customer gives
    // way to one fixed text even where a number had a single bet.
    EXPECT_EQ(column(QStringLiteral("select codeins || ':' || num || '=' || (h + t + l) || ':' || cus from tball "
                                    "where codeins is not null order by id")),
              QStringLiteral("h3:007=20.0:ปรับปรุงตาราง h3:123=150.0:ปรับปรุงตาราง t3:123=30.0:ปรับปรุงตาราง "
                             "t3:321=10.0:ปรับปรุงตาราง l3:789=9.0:ปรับปรุงตาราง h2:45=20.5:ปรับปรุงตาราง "
                             "l2:45=40.0:ปรับปรุงตาราง t2:54=5.0:ปรับปรุงตาราง h1:7=3.0:ปรับปรุงตาราง "
                             "l1:0=3.0:ปรับปรุงตาราง h5:12345=15.0:ปรับปรุงตาราง"));
    // The new rows come after every row that stayed.
    EXPECT_EQ(value(QStringLiteral("select min(id) > ? from tball where codeins is not null"), {lastIdBefore.toInt()}),
              QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("select cus from tball where codeins is null")), QStringLiteral("X"));
    // A kind without bets gets no row, not a row of zero.
    EXPECT_EQ(value(QStringLiteral("select count(*) from tball where codeins = 'h4'")), QStringLiteral("0"));
    // The kept tables hold the totals.
    EXPECT_EQ(column(QStringLiteral("select num || '=' || h || codeins from h3cut")), QStringLiteral("007=20.0h3 123=150.0h3"));
    EXPECT_EQ(column(QStringLiteral("select num || '=' || l || codeins from l1cut")), QStringLiteral("0=3.0l1"));
    // The summary the triggers keep agrees with the book.
    EXPECT_EQ(column(QStringLiteral("select codeins || num || '=' || a from tballsum where codeins <> '' "
                                    "order by codeins, num")),
              column(QStringLiteral("select codeins || num || '=' || sum(h + t + l) from tball "
                                    "where codeins is not null group by codeins, num order by codeins, num")));
}

TEST_F(Rebuild, AFailureLeavesTheBookAsItWas)
{
    const QString book = column(QStringLiteral("select id || num || codeins from tball order by id"));
    // The rebuild needs this table, so taking it away makes the run fail.
    exec(QStringLiteral("drop table l2cut"));
    start();
    shell::showTableRebuild(*main);
    // The window is released later through the event loop; a QPointer then turns null instead of
    // dangling.
    QPointer<shell::Tupdateform> w = ui::SingleInstance<shell::Tupdateform>::instance();
    ASSERT_TRUE(w);
    // Called by hand, so the test need not wait the four seconds of the timer.
    w->Timer1Timer();
    EXPECT_EQ(ts->dialogs.last().boxKind, platform::BoxKind::Error);
    EXPECT_EQ(column(QStringLiteral("select id || num || codeins from tball order by id")), book);
    // A good run fills h3cut, so rows here would mean that part of the failed work was kept.
    EXPECT_EQ(value(QStringLiteral("select count(*) from h3cut")), QStringLiteral("0"));
    // A timer left running would try the failed rebuild again at its next tick.
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_EQ(refreshes, 0);
    flushDeletes();
}

TEST_F(Rebuild, TheWindowCopiesFirstAndRunsOnceInItsFirstTick)
{
    const QString before = totals();
    shell::Tmain& m = start();
    // The start leaves the main window disabled.
    m.setEnabled(true);
    m.RecreateEntryForm();
    // Boxes and beeps of the start must not count towards the numbers checked below.
    ts->dialogs.clear();
    shell::showTableRebuild(*main);
    QPointer<shell::Tupdateform> w = ui::SingleInstance<shell::Tupdateform>::instance();
    ASSERT_TRUE(w);
    // Checked before the tick: the copy already exists when the window opens, so it holds the book
    // as it was before the rebuild.
    EXPECT_EQ(QDir(folder.file(QStringLiteral("dbbackup"))).entryList(QDir::Files), QStringList{QStringLiteral("U001.mde")});
    EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->Timer1->interval(), 4000);

    w->Timer1Timer();
    EXPECT_EQ(w->pg1->value(), 100);
    EXPECT_EQ(totals(), before);
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("ปรับปรุงตารางข้อมูลเรียบร้อย"));
    // A beep as it starts and as it begins, then after h2, l2, t2, h1, h4 and h5.
    EXPECT_EQ(ts->dialogs.count("beep"), 8);
    EXPECT_EQ(refreshes, 1);
    // The window's deletion is only posted, so it has to be carried out here before the pointer
    // can be null.
    flushDeletes();
    EXPECT_TRUE(w.isNull());
}

} // namespace
