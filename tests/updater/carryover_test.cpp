// The carry-over of an installation's settings into a new book, and the repair's copy of the bets.
#include "db/dataset.h"
#include "tests/support/fixture.h"
#include "tests/updater/updater_support.h"
#include "updater/carryoverengine.h"

#include <gtest/gtest.h>

using testsupport::readText;

namespace {

// Fixture with two separate program folders: installation holds the old book with changed
// settings, maker the new book. The helpers open a connection for each call and close it on
// return, so none of theirs is open while the carry-over works or the file's bytes are compared.
class CarryOverTest : public ::testing::Test {
protected:
    // The installation's book with settings of its own, and a new book as the maker delivers it.
    void SetUp() override
    {
        // The values are picked so that a loss shows: '007' and '012' would lose their zeros as
        // numbers, x3h1 = 99 sits in a column that must not go over, and customer b leaves most
        // columns null. The bets are there to show that the settings alone are carried.
        run(oldBook(), {"update cstr set cstr2 = '\\\\server', tran = '1'", "update pass set pass = 'p2$digest'",
                        "update acode set concode = '4321', siteurl = 'http://site.example'",
                        "delete from cus",
                        "insert into cus (name, c3hp, x3h1, c3tp, c5hp, id, h3, h5) "
                        "values ('007', 10, 99, 20, 5, '007', 900, 25)",
                        "insert into cus (name, id, h3) values ('b', 'b', 800)",
                        "update change set h3 = '550', lb = '75'", "update change2 set h5 = '123'",
                        "update change3 set t2 = '8'", "update backc set back = '7', back19 = '1', back26 = '1'",
                        "insert into numlimit (num, h, codeins) values ('012', 50, 'h3')",
                        "insert into numlimit (num, h, codeins) values ('99', 10, 'h2')",
                        "insert into numlimit2 (num, h, codeins) values ('5', 1, 'h1')",
                        "update autocut set ex = '1'", "update \"limit\" set l1 = '5000'", "update disp set disp2 = '0'",
                        "update auto set disp1 = '1'", "update emenu set f8t = 'mine'",
                        "insert into tball (num, h, cus, tim, codeins) values ('012', 10, 'a', '2023-12-01 08:00:00', 'h3')",
                        "insert into tball (num, l, cus, tim, codeins, ti2) values ('5', 3, 'b', '2023-12-01 08:00:01', 'l1', 'x1')",
                        "insert into tballcus (num, h, cus, tim, codeins) values ('012', 10, 'a', '2023-12-01 08:00:00', 'h3')",
                        "insert into ref (ref1) values ('old')"});
        // Values of the new book's own: 'new' in ref must survive, while the 77 in back22 is
        // replaced if the old book has that column and stays if it has not.
        run(newBook(), {"insert into ref (ref1) values ('new')", "update backc set back22 = '77'"});
    }

    QString oldBook() const { return installation.dbPath(); }
    QString newBook() const { return maker.dbPath(); }

    static void run(const QString& path, const QList<const char*>& statements)
    {
        // The connection closes when the function returns, so the statements are complete in the
        // file before the next step opens it.
        auto c = db::Connection::open(db::jetConnectionString(path));
        for (const char* sql : statements)
            db::execute(*c, QString::fromUtf8(sql));
    }

    static QString value(const QString& path, const QString& sql)
    {
        auto c = db::Connection::open(db::jetConnectionString(path));
        return readText(*c, sql);
    }

    // Every row of a query, columns joined by "|", rows by ";".
    static QString rows(const QString& path, const QString& sql)
    {
        auto c = db::Connection::open(db::jetConnectionString(path));
        db::Dataset q(c);
        q.open(sql);
        QStringList out;
        for (q.first(); !q.eof(); q.next()) {
            QStringList row;
            // Nulls are spelled out, since as text they could not be told from empty strings.
            for (int i = 0; i < q.fieldCount(); ++i)
                row << (q.field(i).isNull() ? QStringLiteral("<null>") : q.text(i));
            out << row.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char(';'));
    }

    testsupport::ProgramFolder installation;
    testsupport::ProgramFolder maker;
};

} // namespace

TEST_F(CarryOverTest, TheSettingsTablesGoOverAndNothingElse)
{
    // Collects each percentage reported, in order, so that the whole course of the gauge can be
    // compared.
    QList<int> gauge;
    updater::CarryOverSettings(oldBook(), newBook(), [&](int percent, bool) { gauge << percent; });

    const QString n = newBook();
    EXPECT_EQ(rows(n, "select cstr2, tran from cstr"), "\\\\server|1");
    EXPECT_EQ(value(n, "select pass from pass"), "p2$digest");
    EXPECT_EQ(rows(n, "select concode, siteurl from acode"), "4321|http://site.example");
    // Discounts and rates by position; the spare columns are not carried.
    EXPECT_EQ(rows(n, "select name, c3hp, x3h1, c3tp, c5hp, id, h3, h5 from cus order by id2"),
              "007|10|<null>|20|5|007|900|25;b|<null>|<null>|<null>|<null>|b|800|<null>");
    EXPECT_EQ(value(n, "select h3 || '/' || lb from change"), "550/75");
    EXPECT_EQ(value(n, "select h5 from change2"), "123");
    EXPECT_EQ(value(n, "select t2 from change3"), "8");
    // back22 is 50, the value the old book was delivered with, and no longer the 77 written into
    // the new one: columns nobody changed are carried as well.
    EXPECT_EQ(rows(n, "select back, back19, back22, back26 from backc"), "7|1|50|1");
    // Sorted by id, the rows keep the order of the old book, and '012' keeps its zero.
    EXPECT_EQ(rows(n, "select num, h, codeins from numlimit order by id"), "012|50|h3;99|10|h2");
    EXPECT_EQ(rows(n, "select num, codeins from numlimit2"), "5|h1");
    // Each of the five tables has one row, so the join without a condition gives a single row that
    // shows them all.
    EXPECT_EQ(rows(n, "select ex, l1, disp2, a.disp1, f8t from autocut, \"limit\", disp, auto a, emenu"),
              "1|5000|0|1|mine");
    // Bets and other tables stay as delivered.
    EXPECT_EQ(value(n, "select count(*) from tball"), "0");
    EXPECT_EQ(rows(n, "select ref1 from ref"), "new");
    // Still one row: the settings replace the delivered row instead of adding a second.
    EXPECT_EQ(value(n, "select count(*) from backc"), "1");
    // The settings end at 90, not 100; the caller has the rest of the gauge for itself.
    EXPECT_EQ(gauge, (QList<int>{20, 40, 60, 80, 90}));
}

TEST_F(CarryOverTest, AnOlderBookGivesWhatItHas)
{
    // A book of an older release: 19 backc columns, no numlimit2 and no acode yet, and one table without its row.
    run(oldBook(), {"alter table backc drop column back20", "alter table backc drop column back21",
                    "alter table backc drop column back22", "alter table backc drop column back23",
                    "alter table backc drop column back24", "alter table backc drop column back25",
                    "alter table backc drop column back26", "drop table numlimit2", "drop table acode",
                    "delete from change3"});
    // The new book gets values exactly where the old one has nothing to give, so a table wrongly
    // emptied would show.
    run(newBook(), {"update change3 set t2 = '3'", "insert into numlimit2 (num, h, codeins) values ('1', 2, 'l1')"});
    // An empty callback is allowed; progress is then simply not reported.
    updater::CarryOverSettings(oldBook(), newBook(), {});

    const QString n = newBook();
    // back and back19 come from the old book. back22 keeps the 77 from SetUp and back26 its
    // delivered 0, because the old table lacks both columns.
    EXPECT_EQ(rows(n, "select back, back19, back22, back26 from backc"), "7|1|77|0");
    EXPECT_EQ(rows(n, "select num, codeins from numlimit2"), "1|l1");
    // With no acode table in the old book, the delivered code stays.
    EXPECT_EQ(value(n, "select concode from acode"), "6085");
    // A table that is there but has no row counts as nothing to carry, so the 3 is not wiped out.
    EXPECT_EQ(value(n, "select t2 from change3"), "3");
}

TEST_F(CarryOverTest, AFailedCarryOverLeavesTheNewBookAsItWas)
{
    // change2 is not among the tables an older book may lack, so its absence is an error and not a
    // gap to pass over.
    run(oldBook(), {"drop table change2"});
    // Comparing the bytes is stricter than comparing values: the file itself must be as it was.
    const QByteArray before = updatertest::bytesOf(newBook());
    try {
        updater::CarryOverSettings(oldBook(), newBook(), {});
        // Reached only if nothing was thrown. A try block is used instead of EXPECT_THROW because
        // the error's text is examined, which must name the table.
        ADD_FAILURE() << "the carry-over should fail";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.text().contains("change2")) << e.text().toStdString();
    }
    EXPECT_EQ(updatertest::bytesOf(newBook()), before);
    EXPECT_EQ(value(newBook(), "select cstr2 from cstr"), "");
}

TEST_F(CarryOverTest, TheRepairCopiesTheBetsWithTheirTimeInEntryOrder)
{
    // Rows whose ids are not in the order the table holds them: the entry order is the id.
    run(oldBook(), {"update tball set id = 50 where num = '012'"});
    // 200 rows in one statement, h1000 serving only as a source of rows. With the one from SetUp
    // that makes the 201 counted below.
    run(oldBook(), {"insert into tballcus (num, h, cus, codeins) select '123', 1, 'c', 'h3' from h1000 limit 200"});
    QList<int> gauge;
    updater::CarryOverForRepair(oldBook(), newBook(), [&](int percent, bool) { gauge << percent; });

    const QString n = newBook();
    // '012' was entered first but now has id 50, so '5' comes first. Its time is the original one
    // and not the time of the repair.
    EXPECT_EQ(rows(n, "select num, h, t, l, cus, tim, codeins, ti2 from tball order by id"),
              "5|0|0|3|b|2023-12-01 08:00:01|l1|x1;012|10|0|0|a|2023-12-01 08:00:00|h3|yy");
    // As a number '012' would have become 12, so the type is checked as well as the value.
    EXPECT_EQ(value(n, "select typeof(num) from tball where codeins = 'h3'"), "text");
    EXPECT_EQ(value(n, "select count(*) from tballcus"), "201");
    // The bet summary of the repaired book is in step with its bets.
    EXPECT_EQ(value(n, "select a from tballkind where codeins = 'h3'"), "10");
    // The repair carries the settings along with the bets.
    EXPECT_EQ(value(n, "select cstr2 from cstr"), "\\\\server");
    // The repair has its own scale, which may repeat a value but never goes back, and it ends at
    // 100.
    EXPECT_EQ(gauge, (QList<int>{30, 50, 60, 70, 85, 85, 100}));
}

TEST_F(CarryOverTest, TheRepairOfAnEmptyBookCopiesNoBet)
{
    run(oldBook(), {"delete from tball", "delete from tballcus"});
    // A bet already in the new book must be gone afterwards: the repair replaces the bets and does
    // not add to them, even when the old book has none.
    run(newBook(), {"insert into tball (num, h, codeins) values ('1', 1, 'h1')"});
    updater::CarryOverForRepair(oldBook(), newBook(), {});
    EXPECT_EQ(value(newBook(), "select count(*) from tball"), "0");
    EXPECT_EQ(value(newBook(), "select count(*) from tballcus"), "0");
}

TEST_F(CarryOverTest, ARepairThatCannotReadTheBetsChangesNothing)
{
    // tball could still be read, yet one missing bet table must stop the whole repair.
    run(oldBook(), {"drop table tballcus"});
    const QByteArray before = updatertest::bytesOf(newBook());
    EXPECT_THROW(updater::CarryOverForRepair(oldBook(), newBook(), {}), db::DbError);
    // Settings, too, must not have been written when the bets fail.
    EXPECT_EQ(updatertest::bytesOf(newBook()), before);
}
