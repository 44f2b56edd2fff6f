#include "db/dataset.h"
#include "tests/support/fixture.h"
#include "writers/plan.h"
#include "writers/setgroup.h"

#include <gtest/gtest.h>

using testsupport::ProgramFolder;
using testsupport::readText;
using namespace writers;

namespace {

EntryInput entry(const QString& num)
{
    EntryInput in;
    in.num = num;
    in.n1 = QStringLiteral("50");
    in.customerName = QStringLiteral("แบบรวม");
    in.maxAmountPerEntry = 1000;
    return in;
}

QString count(db::Connection& c, const char* table)
{
    return readText(c, QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)));
}

QString lastLog(db::Connection& c) { return readText(c, QStringLiteral("SELECT s FROM tblog ORDER BY id DESC")); }

TEST(Executor, AFailingStatementMidPlanLeavesTheBookAsItWas)
{
    ProgramFolder pf;
    auto book = pf.connect();
    execute(WriteSetGroup(entry(QStringLiteral("456"))), *book, *book);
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
    EXPECT_EQ(count(*local, "tblog"), "1");
    EXPECT_FALSE(local->inTransaction());
}

TEST(Executor, TwoConnectionsOnOneFileShareTheTransaction)
{
    ProgramFolder pf;
    auto grid = pf.connect();     // the grid query's connection
    auto settings = pf.connect(); // the settings query's connection, on the same file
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
        EXPECT_TRUE(book->inTransaction());
        // not committed: the caller's operation fails as a whole
    }
    EXPECT_EQ(count(*book, "tball"), "0");
    EXPECT_EQ(count(*book, "tblog"), "0");
}

} // namespace
