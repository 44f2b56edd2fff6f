// Row sources over a real book: paged by id or forward-only, a mark to come back to, and no lock held between
// reads, so a writer on another connection of the file never waits for a reader.
#include "db/dataset.h"
#include "db/rowsource.h"
#include "tests/support/fixture.h"

#include <gtest/gtest.h>

namespace {

class RowSources : public ::testing::Test {
protected:
    void SetUp() override
    {
        writer = folder.connect();
        add(25);
    }

    void add(int n)
    {
        db::Transaction t(*writer);
        for (int i = 0; i < n; ++i)
            db::execute(*writer, QStringLiteral("insert into tball (num, h, cus, codeins) values (?, ?, 'a', 'h3')"),
                        {QStringLiteral("%1").arg(next % 1000, 3, 10, QLatin1Char('0')), double(++next)});
        t.commit();
    }

    // The h of every row still to come.
    static QList<int> rest(db::RowSource& s)
    {
        const int h = int(s.names().indexOf(QStringLiteral("h")));
        QList<int> out;
        QVector<QVariant> row;
        while (s.next(row))
            out << row.value(h).toInt();
        return out;
    }

    static QList<int> range(int from, int to)
    {
        QList<int> out;
        for (int i = from; i <= to; ++i)
            out << i;
        return out;
    }

    testsupport::ProgramFolder folder;
    std::shared_ptr<db::Connection> writer;
    int next = 0;
};

TEST_F(RowSources, EachReadsEveryRowInOrderAndComesBackToAMark)
{
    const struct {
        const char* name;
        db::RowQuery query;
    } cases[] = {
        {"paged by id, 7 at a time", {.sql = "select * from tball", .key = "id", .chunk = 7}},
        {"forward-only", {.sql = "select * from tball order by id"}},
    };
    for (const auto& c : cases) {
        auto reader = db::Connection::openReadOnly(folder.connectionString());
        auto s = c.query.open(reader);
        QVector<QVariant> row;
        for (int i = 0; i < 10; ++i)
            ASSERT_TRUE(s->next(row)) << c.name;
        const db::RowMark at10 = s->mark();
        EXPECT_EQ(at10.rows, 10) << c.name;
        EXPECT_EQ(rest(*s), range(11, 25)) << c.name;
        s->seek(at10);
        EXPECT_EQ(rest(*s), range(11, 25)) << c.name;
        s->seek({});
        EXPECT_EQ(rest(*s), range(1, 25)) << c.name;
    }
}

TEST_F(RowSources, APagedReadTakesTheRowsThereWereAtItsFirstRead)
{
    auto s = db::RowQuery{.sql = "select * from tball", .key = "id", .chunk = 4}.open(folder.connect());
    EXPECT_EQ(s->expectedRows(), 25);
    QVector<QVariant> row;
    ASSERT_TRUE(s->next(row));
    add(5);
    EXPECT_EQ(rest(*s), range(2, 25));
}

TEST_F(RowSources, AWriterOnAnotherConnectionCommitsBetweenTwoReads)
{
    // A second process's connection would wait 5 s and fail where a reader kept its statement open.
    auto reader = db::Connection::openReadOnly(folder.connectionString());
    db::execute(*writer, QStringLiteral("PRAGMA busy_timeout = 0"));
    {
        auto paged = db::RowQuery{.sql = "select * from tball", .key = "id", .chunk = 4}.open(reader);
        QVector<QVariant> row;
        ASSERT_TRUE(paged->next(row));
        EXPECT_NO_THROW(add(1));
        EXPECT_EQ(rest(*paged).size(), 24);
    }
    {
        auto forward = db::RowQuery{.sql = "select * from tball"}.open(reader);
        QVector<QVariant> row;
        ASSERT_TRUE(forward->next(row));
        forward->release();
        EXPECT_NO_THROW(add(1));
        // It goes on from where it stood, the rows written meanwhile included.
        EXPECT_EQ(rest(*forward), range(2, 27));
    }
}

TEST_F(RowSources, AQueryThatCannotRunFailsAtItsOpening)
{
    for (const db::RowQuery& q : {db::RowQuery{.sql = "select * from nosuch"},
                                  db::RowQuery{.sql = "select * from nosuch", .key = "id"},
                                  db::RowQuery{.sql = "select num from tball", .key = "id"}})
        EXPECT_THROW(q.open(folder.connect()), db::DbError) << q.sql.toStdString();
}

} // namespace
