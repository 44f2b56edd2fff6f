/*
 * Plans are run through execute against real database files, and the tables are read back to show
 * that the bet, log and staging rows of an entry land together or not at all. execute takes one
 * connection for the bets and one for the log, so the tests use a single connection, two files,
 * and two connections on one file. Plans come from WriteSetGroup, or from stagedEntry where a
 * staging table is needed.
 */
#include "db/dataset.h"
#include "tests/support/fixture.h"
#include "tests/writers/plan_support.h"
#include "writers/plan.h"
#include "writers/planengine.h"
#include "writers/setgroup.h"

#include <gtest/gtest.h>

using testsupport::ProgramFolder;
using testsupport::readText;
using namespace writers;

namespace {

EntryInput entry(const QString& num)
{
    return testsupport::entryOf(num, QStringLiteral("50"), QStringLiteral("แบบรวม"));
}

// A table name cannot be bound as a parameter, so it is pasted into the statement; pass fixed
// names only. The count comes back as text, hence the comparisons with strings.
QString count(db::Connection& c, const char* table)
{
    return readText(c, QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)));
}

// The newest row comes first in descending id order, and that first row is the one compared.
QString lastLog(db::Connection& c) { return readText(c, QStringLiteral("SELECT s FROM tblog ORDER BY id DESC")); }

TEST(Executor, AFailingStatementMidPlanLeavesTheBookAsItWas)
{
    ProgramFolder pf;
    auto book = pf.connect();
    execute(WriteSetGroup(entry(QStringLiteral("456"))), *book, *book);
    // Only tballcus is removed, so tball and tblog could still take rows. Anything the failing
    // plan wrote there would show up in the counts below if it were not rolled back.
    book->run(QStringLiteral("DROP TABLE tballcus"));

    EXPECT_THROW(execute(WriteSetGroup(entry(QStringLiteral("123"))), *book, *book), db::DbError);
    EXPECT_EQ(count(*book, "tball"), "6");
    EXPECT_EQ(readText(*book, QStringLiteral("SELECT count(*) FROM tball WHERE num = '123'")), "0");
    EXPECT_EQ(lastLog(*book), "6");
    EXPECT_EQ(count(*book, "tblog"), "1"); // the first entry's only
    EXPECT_FALSE(book->inTransaction());
}

TEST(Executor, LogRowsGoToTheLocalFileAndFailWithTheBetRows)
{
    ProgramFolder client, server;
    auto local = client.connect();
    auto bets = server.connect();

    // Taken before the entry, so the later comparison shows that the server's log did not change,
    // whatever it held at the start.
    const QString serverLogRows = count(*bets, "tblog");
    execute(WriteSetGroup(entry(QStringLiteral("123"))), *bets, *local);
    EXPECT_EQ(count(*bets, "tball"), "6");
    EXPECT_EQ(count(*bets, "tballcus"), "6");
    EXPECT_EQ(lastLog(*local), "6");
    EXPECT_EQ(count(*bets, "tblog"), serverLogRows);
    EXPECT_EQ(count(*local, "tball"), "0");

    bets->run(QStringLiteral("DROP TABLE tballcus"));
    EXPECT_THROW(execute(WriteSetGroup(entry(QStringLiteral("9527"))), *bets, *local), db::DbError);
    EXPECT_EQ(count(*bets, "tball"), "6");
    // The failure happens in the server file, yet the log of the other file must also stay at the
    // first entry's single row.
    EXPECT_EQ(count(*local, "tblog"), "1");
    EXPECT_FALSE(local->inTransaction());
}

TEST(Executor, TwoConnectionsOnOneFileShareTheTransaction)
{
    ProgramFolder pf;
    auto grid = pf.connect();     // the grid query's connection
    auto settings = pf.connect(); // the settings query's connection, on the same file
    // SQLite lets one connection at a time write to a file, so a separate write transaction for
    // the log would run into the lock held for the bets. 122 has three arrangements, hence "3" in
    // both checks.
    execute(WriteSetGroup(entry(QStringLiteral("122"))), *grid, *settings);
    EXPECT_EQ(count(*settings, "tball"), "3");
    EXPECT_EQ(lastLog(*settings), "3");
}

TEST(Executor, JoinsATransactionTheCallerHolds)
{
    ProgramFolder pf;
    auto book = pf.connect();
    {
        db::Transaction t(*book);
        execute(WriteSetGroup(entry(QStringLiteral("123"))), *book, *book);
        execute(WriteSetGroup(entry(QStringLiteral("9527"))), *book, *book);
        // The transaction is still open after two entries, so execute has not committed it.
        // Leaving the block without a commit then takes both entries back.
        EXPECT_TRUE(book->inTransaction());
        // not committed: the caller's operation fails as a whole
    }
    EXPECT_EQ(count(*book, "tball"), "0");
    EXPECT_EQ(count(*book, "tblog"), "0");
}

} // namespace

namespace {

// A staged entry as the permutation writers plan it: every arrangement into tball24, the distinct ones as bets.
Plan stagedEntry(const QStringList& arrangements, const QStringList& bets, qint64 amount)
{
    Plan p;
    p.staging.table = StagingTable::Tball24;
    for (const QString& n : arrangements)
        p.staging.rows.append({n, db::BetKind::H3, amount, QStringLiteral("แบบรวม")});
    p.tball = testsupport::betRows(db::BetKind::H3, bets, amount, QStringLiteral("แบบรวม"));
    p.tballcus = p.tball;
    // The log counts the bets, not the arrangements: 112, 121, 112 staged with the bets 112 and
    // 121 logs "2".
    p.logCounts = {QString::number(bets.size())};
    return p;
}

QString staged(db::Connection& c, const char* view = "tball24")
{
    // Each row becomes num:h:rep:cus:codeins, and the texts are sorted before they are joined, so
    // the expected string does not depend on insertion order.
    return readText(c, QStringLiteral("SELECT group_concat(r, ' ') FROM (SELECT num || ':' || cast(h AS int) || ':' || "
                                      "cast(rep AS int) || ':' || cus || ':' || codeins AS r FROM %1 ORDER BY r)")
                           .arg(QLatin1String(view)));
}

TEST(Executor, AStagingTableHoldsOnlyTheLatestEntrysRowsAndChangesWithItsEntryOnly)
{
    ProgramFolder pf;
    auto book = pf.connect();
    execute(stagedEntry({"112", "121", "112"}, {"112", "121"}, 10), *book, *book);
    // The repeated 112 stays twice in the staging table, and the amount 10 fills both h and rep.
    EXPECT_EQ(staged(*book), "112:10:10:แบบรวม:h3 112:10:10:แบบรวม:h3 121:10:10:แบบรวม:h3");
    // The stored query gives each number once.
    EXPECT_EQ(readText(*book, QStringLiteral("SELECT group_concat(num || ':' || cast(rep AS int), ' ') FROM qtball24")),
              "112:10 121:10");

    // The next entry empties the table first; the other staging tables stay as they are.
    book->run(QStringLiteral("INSERT INTO tball60 (num, h, cus, codeins, rep) VALUES ('999', 1, 'x', 'h3', 1)"));
    execute(stagedEntry({"135", "153"}, {"135", "153"}, 20), *book, *book);
    EXPECT_EQ(staged(*book), "135:20:20:แบบรวม:h3 153:20:20:แบบรวม:h3");
    EXPECT_EQ(count(*book, "tball60"), "1");
    // Bets pile up while staging is replaced: two rows from each entry make four.
    EXPECT_EQ(count(*book, "tball"), "4");
    EXPECT_EQ(readText(*book, QStringLiteral("SELECT group_concat(s) FROM tblog")), "2,2");

    // A failing entry leaves the staging table with the entry before it.
    book->run(QStringLiteral("DROP TABLE tballcus"));
    EXPECT_THROW(execute(stagedEntry({"777"}, {"777"}, 30), *book, *book), db::DbError);
    // Emptying the staging table belongs to the entry's transaction too. Were it done outside, the
    // failed entry would leave the table empty or holding 777.
    EXPECT_EQ(staged(*book), "135:20:20:แบบรวม:h3 153:20:20:แบบรวม:h3");
    EXPECT_EQ(count(*book, "tball"), "4");
}

TEST(Executor, APeerOnTheSameFileSeesAStagingTableBeforeOrAfterAnEntryNeverHalfway)
{
    ProgramFolder pf;
    auto book = pf.connect();
    auto peer = db::Connection::openReadOnly(pf.connectionString()); // another PC on the shared file
    execute(stagedEntry({"112", "121"}, {"112", "121"}, 10), *book, *book);
    {
        // The outer transaction keeps the entry open after execute returns, which gives the peer a
        // moment to look in between. Without it execute would already have committed.
        db::Transaction entry(*book);
        execute(stagedEntry({"135", "153", "315"}, {"135", "153", "315"}, 20), *book, *book);
        // The peer reads committed data only, so it still gets the complete earlier entry although
        // the book has already replaced those rows.
        EXPECT_EQ(staged(*peer), "112:10:10:แบบรวม:h3 121:10:10:แบบรวม:h3");
        entry.commit();
    }
    EXPECT_EQ(staged(*peer), "135:20:20:แบบรวม:h3 153:20:20:แบบรวม:h3 315:20:20:แบบรวม:h3");
}

} // namespace
