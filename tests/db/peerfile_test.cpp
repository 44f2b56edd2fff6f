// A file that peers write too: a write lock taken with the transaction, and a file replaced under an open connection.
#include "db/dataset.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

std::shared_ptr<db::Connection> makeFile(const QString& path, const char* num)
{
    auto c = db::Connection::create(path);
    c->run(QStringLiteral("CREATE TABLE t (num TEXT) STRICT"));
    db::execute(*c, QStringLiteral("insert into t (num) values (?)"), {QString::fromLatin1(num)});
    return c;
}

QString nums(db::Connection& c) { return db::scalar(c, QStringLiteral("select group_concat(num) from t")).toString(); }

TEST(PeerFile, AnImmediateTransactionHoldsTheWriteLockFromItsStart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.mde"));
    auto mine = makeFile(path, "1");
    auto peer = db::Connection::create(path);
    peer->run(QStringLiteral("PRAGMA busy_timeout = 0")); // a peer that does not wait
    {
        db::Transaction t(*mine, db::Transaction::Immediate);
        EXPECT_EQ(nums(*mine), "1");
        EXPECT_THROW(db::execute(*peer, QStringLiteral("insert into t (num) values ('2')")), db::DbError);
        db::execute(*mine, QStringLiteral("insert into t (num) values ('3')"));
        t.commit();
    }
    db::execute(*peer, QStringLiteral("insert into t (num) values ('2')"));
    EXPECT_EQ(nums(*mine), "1,3,2");
    // Immediate opens a transaction of its own, as Begin does.
    db::Transaction outer(*mine);
    EXPECT_THROW(db::Transaction(*mine, db::Transaction::Immediate), db::DbError);
}

TEST(PeerFile, AFileReplacedUnderAConnectionIsFoundAgain)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("live.mde"));
    makeFile(dir.filePath(QStringLiteral("copy.mde")), "from the copy");
    auto c = makeFile(path, "live");
    EXPECT_FALSE(c->fileMoved());

    // Removed: nothing can be opened until it is back.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(c->fileMoved());
    EXPECT_THROW(c->reopen(), db::DbError);
    EXPECT_TRUE(c->fileMoved());

    // Put back from a copy: the connection reads the file that is there now.
    ASSERT_TRUE(QFile::copy(dir.filePath(QStringLiteral("copy.mde")), path));
    EXPECT_TRUE(c->fileMoved());
    c->reopen();
    EXPECT_FALSE(c->fileMoved());
    EXPECT_EQ(nums(*c), "from the copy");

    // A reopen inside a transaction would end it: refused.
    db::Transaction t(*c);
    EXPECT_THROW(c->reopen(), db::DbError);
}

} // namespace
