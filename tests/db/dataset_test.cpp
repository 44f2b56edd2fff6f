#include "db/dataset.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Scratch {
    QTemporaryDir dir;
    std::shared_ptr<db::Connection> c;
    Scratch()
    {
        c = db::Connection::create(dir.filePath(QStringLiteral("t.mde")));
        c->run(QStringLiteral("CREATE TABLE t (num TEXT, h REAL DEFAULT 0) STRICT"));
    }
};

TEST(Dataset, PositionalAndNamedParametersAndCursor)
{
    Scratch s;
    db::Dataset d(s.c);
    d.setSql(QStringLiteral("insert into t (num, h) values (?, ?)"));
    for (auto [n, h] : {std::pair{"007", 5}, {"12", 7}}) {
        d.clearParams();
        d.add(QString::fromLatin1(n)).add(h);
        EXPECT_EQ(d.exec(), 1);
    }
    d.clearParams();
    d.bind(QStringLiteral("n"), QStringLiteral("007"));
    d.open(QStringLiteral("select num, h from t where num = :n"));
    ASSERT_EQ(d.recordCount(), 1);
    EXPECT_EQ(d.text(0), QStringLiteral("007"));
    EXPECT_EQ(d.text(QStringLiteral("h")), QStringLiteral("5"));
    d.clearParams();
    d.open(QStringLiteral("select num from t order by num"));
    EXPECT_EQ(d.recordCount(), 2);
    d.next();
    EXPECT_EQ(d.text(0), QStringLiteral("12"));
    d.next();
    EXPECT_TRUE(d.eof());
    EXPECT_THROW(d.field(0), db::DbError);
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
    EXPECT_EQ(db::scalar(*s.c, QStringLiteral("select count(*) from t")).toInt(), 0);
    {
        db::Transaction tx(*s.c);
        db::execute(*s.c, QStringLiteral("insert into t (num) values ('1')"));
        tx.commit();
    }
    EXPECT_EQ(db::scalar(*s.c, QStringLiteral("select count(*) from t")).toInt(), 1);
}

TEST(ConnectionString, DataSourceInTheOriginalForms)
{
    EXPECT_EQ(db::dataSourceOf(db::jetConnectionString(QStringLiteral("/opt/q/db\\quibrel.mde"))),
              QStringLiteral("/opt/q/db\\quibrel.mde"));
    EXPECT_EQ(db::filePathOf(db::jetConnectionString(QStringLiteral("/opt/q/\\db\\quibrel.mde"))),
              QStringLiteral("/opt/q/db/quibrel.mde"));
}

} // namespace
