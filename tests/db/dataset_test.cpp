/*
 * Exercises the database layer on real files in temporary folders, from the connection string up
 * to the dataset. A connection string is turned into a file path, a connection opens that file,
 * and datasets run statements through it, with transactions deciding whether the writes stay. A
 * file object hands the same connection to each user of one path and opens it anew after release.
 * Failures are expected as DbError, and the tests then look at the file or the rows to see what
 * was left behind.
 */
#include "db/dataset.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The folder is declared before the connection, so the connection is destroyed first and the file
// is closed by the time the folder is removed.
struct Scratch {
    QTemporaryDir dir;
    std::shared_ptr<db::Connection> c;
    Scratch()
    {
        c = db::Connection::create(dir.filePath(QStringLiteral("t.mde")));
        c->run(QStringLiteral("CREATE TABLE t (num TEXT, h REAL DEFAULT 0) STRICT"));
    }
};

TEST(Dataset, EachStatementTakesExactlyItsParameters)
{
    Scratch s;
    db::Dataset d(s.c);
    for (auto [n, h] : {std::pair{"007", 5}, {"12", 7}})
        EXPECT_EQ(d.exec(QStringLiteral("insert into t (num, h) values (?, ?)"), {QString::fromLatin1(n), h}), 1);
    d.open(QStringLiteral("select num, h from t where num = ?"), {QStringLiteral("007")});
    ASSERT_EQ(d.recordCount(), 1);
    EXPECT_EQ(d.text(0), QStringLiteral("007"));
    // The column is REAL, yet a whole number reads back as 5 and not as 5.0.
    EXPECT_EQ(d.text(QStringLiteral("h")), QStringLiteral("5"));
    // A statement that fails leaves nothing bound for the next one.
    EXPECT_THROW(d.exec(QStringLiteral("insert into t (num, h) values (?, 'x')"), {QStringLiteral("9")}), db::DbError);
    // This query takes no parameters, so a value left over from the failed insert would be one too
    // many.
    d.open(QStringLiteral("select num from t order by num"));
    EXPECT_EQ(d.recordCount(), 2);
    d.next();
    EXPECT_EQ(d.text(0), QStringLiteral("12"));
    d.next();
    EXPECT_TRUE(d.eof());
    // Past the last row there is no current record, and reading a field throws instead of
    // returning an empty value.
    EXPECT_THROW(d.field(0), db::DbError);
    // open() runs the kept query again, with its parameters, and sees the rows written since.
    d.setQuery(QStringLiteral("select count(*) from t where h > ?"), {4});
    EXPECT_FALSE(d.active());
    d.open();
    EXPECT_EQ(d.text(0), QStringLiteral("2"));
    // exec() leaves the kept query and its parameter 4 alone: the next open() counts 5, 7 and the
    // new 9.
    d.exec(QStringLiteral("insert into t (num, h) values ('3', 9)"));
    d.open();
    EXPECT_EQ(d.text(0), QStringLiteral("3"));
}

TEST(Dataset, ErrorsCarryTheDriverText)
{
    Scratch s;
    db::Dataset d(s.c);
    try {
        d.open(QStringLiteral("select * from nosuchtable"));
        FAIL();
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("nosuchtable")));
    }
    // STRICT: text in a number column fails as it did in the old file
    EXPECT_THROW(db::execute(*s.c, QStringLiteral("insert into t (num, h) values ('1', 'abc')")), db::DbError);
}

// Opening must not create a database by accident, or a mistyped path would give an empty book
// instead of an error.
TEST(Connection, MissingFileIsAnErrorAndNotCreated)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("db/quibrel.mde"));
    EXPECT_THROW(db::Connection::open(db::jetConnectionString(path)), db::DbError);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(Connection, TransactionRollsBackUnlessCommitted)
{
    Scratch s;
    {
        db::Transaction tx(*s.c);
        db::execute(*s.c, QStringLiteral("insert into t (num) values ('1')"));
    }
    // The transaction went out of scope without commit(), and its destructor undid the insert.
    EXPECT_EQ(db::scalar(*s.c, QStringLiteral("select count(*) from t")).toInt(), 0);
    {
        db::Transaction tx(*s.c);
        db::execute(*s.c, QStringLiteral("insert into t (num) values ('1')"));
        tx.commit();
    }
    EXPECT_EQ(db::scalar(*s.c, QStringLiteral("select count(*) from t")).toInt(), 1);
}

TEST(Connection, JoinTakesPartInTheOpenTransaction)
{
    Scratch s;
    {
        db::Transaction outer(*s.c);
        {
            db::Transaction inner(*s.c, db::Transaction::Join);
            EXPECT_FALSE(inner.owns());
            db::execute(*s.c, QStringLiteral("insert into t (num) values ('1')"));
            inner.commit(); // the owner decides
        }
        // The inner commit() has ended nothing: the outer transaction is still open.
        EXPECT_TRUE(s.c->inTransaction());
        // Without Join a second transaction on the same connection is refused rather than nested.
        EXPECT_THROW(db::Transaction again(*s.c), db::DbError);
    } // the owner rolls back: the joined row goes with it
    EXPECT_EQ(db::scalar(*s.c, QStringLiteral("select count(*) from t")).toInt(), 0);
    {
        // With no transaction open, Join starts one of its own, and then its commit() really
        // stores the row.
        db::Transaction alone(*s.c, db::Transaction::Join);
        EXPECT_TRUE(alone.owns());
        db::execute(*s.c, QStringLiteral("insert into t (num) values ('1')"));
        alone.commit();
    }
    EXPECT_EQ(db::scalar(*s.c, QStringLiteral("select count(*) from t")).toInt(), 1);
}

// Two windows on one file share the program's connection: a write of one while the other holds a write
// transaction goes through at once instead of waiting for the busy time-out.
TEST(Connection, OneConnectionPerFileForTheWholeProgram)
{
    Scratch s;
    const QString path = s.dir.filePath(QStringLiteral("t.mde"));
    // Gives up the fixture's own connection, so that the file is reached through the shared one
    // alone.
    s.c.reset();
    db::FileRef windowA = db::File::make(db::jetConnectionString(path));
    // The extra "/./" spells the same file differently; both spellings must lead to one
    // connection.
    db::FileRef windowB = db::File::make(db::jetConnectionString(s.dir.path() + QStringLiteral("/./t.mde")));
    db::Dataset a(windowA), b(windowB);
    a.exec(QStringLiteral("insert into t (num) values ('a')"));
    EXPECT_EQ(windowA->shared(), windowB->shared());
    {
        db::Transaction t(windowA->connection());
        a.exec(QStringLiteral("insert into t (num) values ('a2')"));
        QElapsedTimer clock;
        clock.start();
        // The write joins the transaction begun through windowA, so the commit below stores a2 and
        // b together.
        b.exec(QStringLiteral("insert into t (num) values ('b')"));
        EXPECT_LT(clock.elapsed(), 1000);
        t.commit();
    }
    b.open(QStringLiteral("select count(*) from t"));
    EXPECT_EQ(b.text(0), QStringLiteral("3"));
    // Released by every holder, the file is closed; the next statement opens it again.
    const std::weak_ptr<db::Connection> held = windowA->shared();
    windowA->release();
    windowB->release();
    // The datasets a and b still exist here, so they must not keep the connection alive
    // themselves.
    EXPECT_TRUE(held.expired());
    b.open(QStringLiteral("select count(*) from t"));
    EXPECT_EQ(b.text(0), QStringLiteral("3"));
}

// dataSourceOf() returns the text unchanged, while filePathOf() turns backslashes into slashes and
// folds the doubled separator after q into one.
TEST(ConnectionString, DataSourceInTheWindowsForms)
{
    EXPECT_EQ(db::dataSourceOf(db::jetConnectionString(QStringLiteral("/opt/q/db\\quibrel.mde"))),
              QStringLiteral("/opt/q/db\\quibrel.mde"));
    EXPECT_EQ(db::filePathOf(db::jetConnectionString(QStringLiteral("/opt/q/\\db\\quibrel.mde"))),
              QStringLiteral("/opt/q/db/quibrel.mde"));
}

// The server name here is "..", which would climb out of the share root. The error must quote the
// source as it was given, so the user sees which entry was refused.
TEST(ConnectionString, AServerPathOutsideTheShareRootIsRefusedInThai)
{
    const QString source = QStringLiteral("\\\\..\\db\\quibrel.mde");
    try {
        db::filePathOf(db::jetConnectionString(source));
        FAIL() << "accepted";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("ชื่อเครื่องหรือ Ip ของServerไม่ถูกต้อง: ") + source);
    }
}

} // namespace
