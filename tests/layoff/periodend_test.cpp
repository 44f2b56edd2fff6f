// The end-of-period cut of all kinds on a real book: the round and its records, the zero rows, the checks made before
// anything moves, a failure in the middle, and a writer on another connection while a kind is cut.
#include "layoff/cutengine.h"
#include "layoff_support.h"

#include "db/kinds.h"
#include "db/schema.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

using layofftest::Book;

namespace {

class PeriodEnd : public Book {
protected:
    // One number over the limit in every kind (the new file's limits: 500, 1000, 5000).
    void betEveryKind()
    {
        bet("h3", "123:600 456:100");
        bet("t3", "123:700");
        bet("l3", "789:100");
        bet("h2", "12:1500");
        bet("l2", "34:1000");
        bet("t2", "56:1200");
        bet("h1", "1:6000");
        bet("l1", "2:100");
        bet("h4", "1234:800");
        bet("h5", "12345:900");
    }

    int cut(bool half = false) { return layoff::CutAllKindsOverLimit(*c, half); }

    QString count(const QString& where) { return value(QStringLiteral("select count(*) from sentall where ") + where); }
};

TEST_F(PeriodEnd, EveryKindIsCutInOneRound)
{
    betEveryKind();
    EXPECT_EQ(cut(), 1);
    EXPECT_EQ(value("select back8 from backc"), "1");
    // Every kind's book rows are its kept totals under the round's marker.
    EXPECT_EQ(value("select count(*) from tball where cus <> 'ตัดยอด-1'"), "0");
    EXPECT_EQ(book("h3", "ตัดยอด-1"), "123:500:M 456:100:M");
    EXPECT_EQ(book("h1", "ตัดยอด-1"), "1:5000:M");
    // The laid-off rows of the round, by kind.
    EXPECT_EQ(rows("sentall", "coalesce(h, 0) + coalesce(t, 0) + coalesce(l, 0)", "where cod = '1'"),
              "1:1000 12:500 123:100 123:200 1234:300 12345:400 56:200");
    EXPECT_EQ(value("select group_concat(name || '/' || rep, ' ') from (select name, rep from sentall where cod = '1' "
                    "order by rowid)"),
              "h3/1 t3/1 h2/2 t2/2 h1/3 h4/4 h5/5");
    // sentall2 holds the same rows without round or kind.
    EXPECT_EQ(rows("sentall2", "coalesce(h, 0) + coalesce(t, 0) + coalesce(l, 0)"),
              "1:1000 12:500 123:100 123:200 1234:300 12345:400 56:200");
    // The zero rows of every run: 100 for h2 and l2, 50 for t2, h1, l1, h4 and h5.
    EXPECT_EQ(value("select group_concat(name || '=' || n, ' ') from (select name, count(*) as n from sentall "
                    "where cod = '0' group by name order by name)"),
              "h1=50 h2=100 h4=50 h5=50 l1=50 l2=100 t2=50");
    EXPECT_EQ(value("select min(cast(num as integer)) || '-' || max(cast(num as integer)) from sentall where "
                    "cod = '0' and name = 'h4'"),
              "1235-1284");
    EXPECT_EQ(count("cod = '0' and coalesce(h, 0) + coalesce(t, 0) + coalesce(l, 0) <> 0"), "0");
    EXPECT_EQ(summaryDisagreement(), "");
}

TEST_F(PeriodEnd, ASecondRoundFindsTheBookCappedAndKeepsTheFirstRound)
{
    betEveryKind();
    cut();
    EXPECT_EQ(cut(), 2);
    EXPECT_EQ(value("select back8 from backc"), "2");
    EXPECT_EQ(book("h3", "ตัดยอด-2"), "123:500:M 456:100:M");
    EXPECT_EQ(count("cod = '2'"), "0");
    EXPECT_EQ(count("cod = '1'"), "7");
    EXPECT_EQ(value("select count(*) from sentall2"), "0");
    EXPECT_EQ(value("select count(*) from h3sent"), "0");
}

TEST_F(PeriodEnd, ABookWithoutBetsGetsOnlyTheZeroRows)
{
    // A kind without bets loses what an earlier cut kept.
    run("insert into l3cut (num, l, codeins) values ('111', 50, 'l3')");
    EXPECT_EQ(cut(), 1);
    EXPECT_EQ(value("select count(*) from sentall"), "1450");
    EXPECT_EQ(count("name = 't2'"), "250");
    // Without bets the kind's 200 further rows come first, then its 50.
    EXPECT_EQ(value("select group_concat(num, ' ') from (select num from sentall where name = 'h5' order by rowid "
                    "limit 3 offset 199)"),
              "12545 12346 12347");
    EXPECT_EQ(value("select count(*) from l3cut"), "0");
    EXPECT_EQ(value("select count(*) from tball"), "0");
}

TEST_F(PeriodEnd, HalfSplitHalvesTheLimitedNumbersEveryRound)
{
    bet("h3", "123:400");
    ownLimits("h3:123:1000");
    cut(true);
    EXPECT_EQ(book("h3", "ตัดยอด-1"), "123:200:M");
    cut(true);
    EXPECT_EQ(book("h3", "ตัดยอด-2"), "123:100:M");
    EXPECT_EQ(rows("sentall", "h", "where name = 'h3'"), "123:200 123:100");
}

TEST_F(PeriodEnd, TheCounterIsAPlainNumber)
{
    run("update backc set back8 = '255'");
    bet("h3", "123:600");
    EXPECT_EQ(cut(), 256);
    EXPECT_EQ(value("select back8 from backc"), "256");
    EXPECT_EQ(book("h3", "ตัดยอด-256"), "123:500:M");
    EXPECT_EQ(count("cod = '256'"), "1");
}

TEST_F(PeriodEnd, AKindWithoutALimitKeepsItsWholeTotal)
{
    betEveryKind();
    run("update change2 set h3 = 'ไม่อั้น'");
    EXPECT_EQ(cut(), 1);
    EXPECT_EQ(book("h3", "ตัดยอด-1"), "123:600:M 456:100:M");
    EXPECT_EQ(count("cod = '1' and name = 'h3'"), "0");
    // The other kinds are cut by their limits as ever.
    EXPECT_EQ(book("h1", "ตัดยอด-1"), "1:5000:M");
    EXPECT_EQ(summaryDisagreement(), "");
}

struct RefusedCase {
    const char* name;
    const char* sql;
    const char* message;
};

class PeriodEndRefused : public PeriodEnd, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(PeriodEndRefused, NothingMovesBeforeTheChecks)
{
    betEveryKind();
    run("update backc set back8 = '3'");
    run("insert into sentall2 (num, h, rep) values ('77', 5, 2)");
    run(QString::fromUtf8(GetParam().sql));
    const QString before = value("select group_concat(num || cus || h || t || l, ' ') from tball") +
                           value("select back8 from backc");
    try {
        cut();
        FAIL() << "the cut ran";
    } catch (const layoff::CutRefused& e) {
        EXPECT_EQ(e.text(), QString::fromUtf8(GetParam().message));
    }
    EXPECT_EQ(value("select group_concat(num || cus || h || t || l, ' ') from tball") +
                  value("select back8 from backc"),
              before);
    EXPECT_EQ(value("select count(*) from sentall"), "0");
    EXPECT_EQ(value("select count(*) from sentall2"), "1");
}

INSTANTIATE_TEST_SUITE_P(
    Checks, PeriodEndRefused,
    ::testing::Values(RefusedCase{"lastLimit", "update change2 set h5 = '12.5'",
                                  "ค่าอั้นกลุ่ม5ตัวต้องเป็นตัวเลขจำนวนเต็มตั้งแต่ 0 ขึ้นไป: 12.5"},
                      RefusedCase{"negativeLimit", "update change2 set h2 = '-10'",
                                  "ค่าอั้น2ตัวบนต้องเป็นตัวเลขจำนวนเต็มตั้งแต่ 0 ขึ้นไป: -10"},
                      RefusedCase{"counter", "update backc set back8 = 'x'",
                                  "จำนวนรอบการตัดยอดที่บันทึกไว้ไม่ถูกต้อง: x"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PeriodEnd, AFailingKindIsRolledBackAndTheKindsBeforeItStayCut)
{
    betEveryKind();
    run("insert into l2cut (num, l, codeins) values ('99', 1, 'l2')");
    // A damaged file: the sent table of two-digit bottom is gone.
    run("drop table l2sent");
    EXPECT_THROW(cut(), db::DbError);
    EXPECT_EQ(value("select back8 from backc"), "1");
    EXPECT_EQ(book("h2", "ตัดยอด-1"), "12:1000:M");
    // l2 as before the cut, and the kinds after it untouched.
    EXPECT_EQ(book("l2", "ตัดยอด-1"), "34:1000:c");
    EXPECT_EQ(rows("l2cut", "l"), "99:1");
    EXPECT_EQ(count("name = 'l2'"), "0");
    EXPECT_EQ(book("h1", "ตัดยอด-1"), "1:6000:c");
    EXPECT_EQ(summaryDisagreement(), "");
}

TEST_F(PeriodEnd, AKindFailingAfterItsBookRowsWereReplacedLeavesTheSummaryOn)
{
    betEveryKind();
    // The sent table of two-digit bottom lacks its group column: the kind fails after its book rows were replaced.
    run("drop table l2sent");
    run("create table l2sent (num text, l real)");
    EXPECT_THROW(cut(), db::DbError);
    EXPECT_EQ(book("h2", "ตัดยอด-1"), "12:1000:M");
    EXPECT_EQ(book("l2", "ตัดยอด-1"), "34:1000:c");
    EXPECT_EQ(summaryDisagreement(), "");
    // Entries after the failure keep the summary row by row.
    bet("l2", "34:5");
    bet("h3", "999:7");
    EXPECT_EQ(summaryDisagreement(), "");
    EXPECT_EQ(value("select count(*) from tballsumpause"), "0");
}

// A LAN client's transfer whose write transaction is open when the cut begins: 300 on 123 in h3 and 700 on 12345 in h5.
void whileAClientWrites(const QString& dbPath, const std::function<void()>& cut)
{
    std::atomic<bool> holding = false;
    std::atomic<int> rc = SQLITE_OK;
    std::thread writer([&] {
        sqlite3* raw = nullptr;
        sqlite3_open(dbPath.toUtf8().constData(), &raw);
        sqlite3_busy_timeout(raw, 5000);
        rc = sqlite3_exec(raw, "BEGIN IMMEDIATE; INSERT INTO tball (num, h, cus, codeins) VALUES ('123', 300, "
                               "'client', 'h3'), ('12345', 700, 'client', 'h5')",
                          nullptr, nullptr, nullptr);
        holding = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    });
    while (!holding)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    QString failed;
    try {
        cut();
    } catch (const db::DbError& e) {
        failed = e.text();
    }
    writer.join();
    EXPECT_EQ(failed, "");
    EXPECT_EQ(rc.load(), SQLITE_OK);
}

TEST_F(PeriodEnd, AWriterOnAnotherConnectionWaitsAndLosesNothing)
{
    bet("h3", "123:600");
    whileAClientWrites(folder.dbPath(),
                       [&] { layoff::cutKind(*c, db::BetKind::H3, 500, layoff::periodEndOptions(1, false)); });
    // The client's 300 was counted by the cut: kept 500 and 400 laid off.
    EXPECT_EQ(book("h3", "ตัดยอด-1"), "123:500:M");
    EXPECT_EQ(rows("h3sent", "h"), "123:400");
    EXPECT_EQ(summaryDisagreement(), "");
}

TEST_F(PeriodEnd, AWriterWaitsForTheWholeRound)
{
    bet("h3", "123:600");
    whileAClientWrites(folder.dbPath(), [&] { cut(); });
    EXPECT_EQ(book("h3", "ตัดยอด-1"), "123:500:M");
    EXPECT_EQ(book("h5", "ตัดยอด-1"), "12345:500:M");
    EXPECT_EQ(rows("sentall", "h", "where cod = '1'"), "123:400 12345:200");
    EXPECT_EQ(summaryDisagreement(), "");
}

TEST_F(PeriodEnd, ACutOfTheWholeBookKeepsTheTriggersAndTheRowNumbers)
{
    betEveryKind();
    const QString triggers = QStringLiteral(
        "select group_concat(sql, ' | ') from (select sql from sqlite_master where type = 'trigger' order by name)");
    const QString before = value(triggers);
    const int lastId = value("select max(id) from tball").toInt();
    const QString overwriting = value("pragma secure_delete");
    cut();
    EXPECT_EQ(value(triggers), before);
    EXPECT_GT(value("select min(id) from tball").toInt(), lastId);
    EXPECT_EQ(value("pragma secure_delete"), overwriting);
    EXPECT_EQ(value("pragma ignore_check_constraints"), "0");
    EXPECT_EQ(summaryDisagreement(), "");
    // Entries after the cut keep the summary row by row again.
    bet("h3", "123:50 777:5");
    run("delete from tball where codeins = 'h1'");
    EXPECT_EQ(book("h3", "ตัดยอด-1"), "123:500:M 123:50:c 456:100:M 777:5:c");
    EXPECT_EQ(summaryDisagreement(), "");
    EXPECT_EQ(value("select cast(a as integer) || '/' || n from tballkind where codeins = 'h1'"), "0/0");
}

TEST_F(PeriodEnd, RowsOfNoKindStayAsTheyWere)
{
    // Between two kinds' codes and before the first.
    run("insert into tball (num, h, cus, codeins) values ('55', 7, 'other', 'h35'), ('66', 8, 'other', '')");
    betEveryKind();
    const QString others = QStringLiteral("select group_concat(id || '/' || num || '/' || cast(h as integer) || '/' || "
                                          "codeins, ' ') from tball where cus = 'other'");
    EXPECT_EQ(value(others), "1/55/7/h35 2/66/8/");
    cut();
    EXPECT_EQ(value(others), "1/55/7/h35 2/66/8/");
    EXPECT_EQ(value("select count(*) from tball where cus <> 'ตัดยอด-1' and cus <> 'other'"), "0");
    EXPECT_EQ(book("h5", "ตัดยอด-1"), "12345:500:M");
    EXPECT_EQ(summaryDisagreement(), "");
}

TEST_F(PeriodEnd, ANumberMissingAndOneEmptyShareTheirSummaryRow)
{
    run("insert into tball (h, cus, codeins) values (5, 'x', 'h3')");
    run("insert into tball (num, h, cus, codeins) values ('', 7, 'x', 'h3')");
    const QString summary = QStringLiteral("select cast(a as integer) || '/' || n from tballsum where codeins = 'h3' "
                                           "and num = ''");
    // One kind alone, beside other kinds' rows, and the whole book at once.
    bet("l3", "789:100");
    layoff::cutKind(*c, db::BetKind::H3, 500, layoff::periodEndOptions(1, false));
    EXPECT_EQ(value(summary), "12/2");
    cut();
    EXPECT_EQ(value(summary), "12/2");
    EXPECT_EQ(value("select count(*) from tball where codeins = 'h3'"), "2");
}

// The summary a cut leaves must be the one the book gives when it is made again from the rows, to the last bit,
// whether the cut set it in place or made it again: books that take each way.
struct SummaryCase {
    const char* name;
    const char* bets;   // "kind num:amount ...", kinds split by ';'
    const char* setup;  // further SQL, or nothing
    bool half;
};

class SummaryAfterCut : public PeriodEnd, public ::testing::WithParamInterface<SummaryCase> {
protected:
    void betCase()
    {
        for (const QString& kind : QString::fromLatin1(GetParam().bets).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString code = kind.trimmed().section(QLatin1Char(' '), 0, 0);
            bet(code.toLatin1().constData(), kind.trimmed().section(QLatin1Char(' '), 1).toLatin1().constData());
        }
        if (*GetParam().setup)
            c->run(QString::fromLatin1(GetParam().setup));
    }

    QString summary()
    {
        return value("select group_concat(r, ' ') from (select codeins || '/' || num || '/' || printf('%!.17g', a) || "
                     "'/' || n as r from tballsum order by codeins, num)") +
               QStringLiteral(" | ") +
               value("select group_concat(r, ' ') from (select codeins || '/' || printf('%!.17g', a) || '/' || n "
                     "as r from tballkind order by codeins)");
    }

    void expectAsMadeAgain(const char* step)
    {
        SCOPED_TRACE(step);
        const QString left = summary();
        db::schema::rebuildBetSummary(*c);
        EXPECT_EQ(left, summary());
    }
};

TEST_P(SummaryAfterCut, IsTheSummaryOfTheBook)
{
    betCase();
    cut(GetParam().half);
    expectAsMadeAgain("the whole book at once");
    betCase();
    for (db::BetKind kind : layoff::kAutomaticOrder)
        layoff::cutKind(*c, kind, 100, layoff::automaticOptions(kind, QStringLiteral("A-1")));
    expectAsMadeAgain("the automatic cut, kind by kind");
    betCase();
    run("insert into tball (num, h, cus, codeins) values ('55', 7, 'other', 'h35')");
    cut(GetParam().half);
    expectAsMadeAgain("beside rows of no kind");
}

INSTANTIATE_TEST_SUITE_P(
    Books, SummaryAfterCut,
    ::testing::Values(
        SummaryCase{"Whole", "h3 123:300 123:300 456:500 789:100 789:1;h5 12345:200 12345:400 54321:5;l1 2:9000", "",
                    false},
        SummaryCase{"Halves", "h3 123:250.5 123:250.5 456:12.5 456:12.5 789:0.5;t2 56:1999.5", "", false},
        SummaryCase{"NotExactlyWhole", "h2 12:0.1 12:0.2 34:0.1 34:0.2 34:0.7;h3 123:0.3 123:499.7", "", false},
        SummaryCase{"ZeroAndMissingAmounts", "h3 111:0 222:0 222:600",
                    "insert into tball (num, h, cus, codeins) values ('333', null, 'x', 'h3'), "
                    "('222', null, 'x', 'h3')",
                    false},
        // The summary's sum lost the small bet beside a huge one taken out again; the bets give it back.
        SummaryCase{"SummaryLostAPart", "h3 444:1e17 444:1 555:2",
                    "delete from tball where num = '444' and h > 1", false},
        SummaryCase{"LimitZero", "h3 123:300 456:0.5;h2 12:40",
                    "update change2 set h3 = '0', h2 = '0'", false},
        SummaryCase{"OwnLimits", "h3 123:300 456:700 789:50;h5 12345:900", "insert into numlimit (num, h, codeins) "
                    "values ('123', 100, 'h3'), ('789', 0, 'h3'), ('12345', 100, 't2')", false},
        SummaryCase{"OwnLimitsHalved", "h3 123:300 456:700", "insert into numlimit (num, h, codeins) values ('123', "
                    "100, 'h3')", true},
        SummaryCase{"MissingAndEmptyNumbers", "h3 123:600",
                    "insert into tball (num, h, cus, codeins) values (null, 5, 'x', 'h3'), ('', 700, 'x', 'h3')",
                    false}),
    [](const ::testing::TestParamInfo<SummaryCase>& info) { return std::string(info.param.name); });

TEST_F(PeriodEnd, AFailureWhileTheRoundIsRecordedChangesNothing)
{
    betEveryKind();
    // A damaged file: sentall lacks its round and kind columns.
    run("drop table sentall");
    run("create table sentall (num text, h real, l real, t real, rep integer)");
    const QString book = QStringLiteral("select group_concat(id || num || cus || h || t || l, ' ') from tball");
    const QString before = value(book);
    EXPECT_THROW(cut(), db::DbError);
    EXPECT_EQ(value(book), before);
    EXPECT_EQ(value("select back8 from backc"), "0");
    EXPECT_EQ(value("select count(*) from h3cut"), "0");
    EXPECT_EQ(value("select count(*) from tballsumpause"), "0");
    EXPECT_EQ(summaryDisagreement(), "");
}

} // namespace
