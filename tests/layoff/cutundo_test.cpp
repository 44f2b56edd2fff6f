// The undo of end-of-period cut rounds on a real book.
#include "layoff/cutroundengine.h"
#include "layoff_support.h"

#include "layoff/cutengine.h"

using layofftest::Book;

namespace {

class Undo : public Book {
protected:
    // Two rounds by the real cut (h3 over 500, then l2 over 1000), an automatic cut's row, and a row merged from an
    // older file without a kind.
    void SetUp() override
    {
        Book::SetUp();
        bet("h3", "123:700");
        layoff::CutAllKindsOverLimit(*c, false);
        bet("l2", "45:1300");
        layoff::CutAllKindsOverLimit(*c, false);
        run("insert into sentall (num, h, rep, cod, name) values ('777', 40, 1, ?, 'h3')", {layoff::automaticRound(1)});
        run("insert into sentall (num, t, rep) values ('89', 30, 2)");
    }

    QString restored(const QString& cus)
    {
        return value("select coalesce(group_concat(r, ' '), '') from (select codeins || ':' || num || ':' || "
                     "cast(h + t + l as integer) as r from tball where cus = ? order by codeins, num)",
                     {cus});
    }
};

TEST_F(Undo, OneRoundComesBackUnderItsKind)
{
    EXPECT_EQ(layoff::readCutRoundCount(*c), 2);
    EXPECT_EQ(layoff::UndoCutRound(*c, 2), 1);
    EXPECT_EQ(restored("คืนค่า-2"), "l2:45:300");
    EXPECT_EQ(value("select count(*) from sentall where cod = '2'"), "0");
    EXPECT_EQ(rows("sentall", "h", "where cod = '1'"), "123:200");
    // Undone already: nothing to restore, nothing written.
    EXPECT_EQ(layoff::UndoCutRound(*c, 2), 0);
    EXPECT_EQ(restored("คืนค่า-2"), "l2:45:300");
    EXPECT_EQ(summaryDisagreement(), "");
}

TEST_F(Undo, AllRoundsSkipTheFillersAndKeepEveryKind)
{
    const QString fillers = value("select count(*) from sentall where cod = '0'");
    EXPECT_EQ(fillers, "2900");
    EXPECT_EQ(layoff::UndoCutRound(*c, std::nullopt), 4);
    EXPECT_EQ(restored("คืนค่าทั้งหมด"), "h3:123:200 h3:777:40 l2:45:300 t2:89:30");
    EXPECT_EQ(value("select count(*) from tball where codeins is null or codeins = ''"), "0");
    EXPECT_EQ(value("select count(*) from sentall"), "0");
    EXPECT_EQ(layoff::UndoCutRound(*c, std::nullopt), 0);
}

TEST_F(Undo, ARowWhoseKindCannotBeToldStays)
{
    run("insert into sentall (num, h, cod) values ('5', 10, '9')");
    layoff::UndoCutRound(*c, std::nullopt);
    EXPECT_EQ(rows("sentall", "h"), "5:10");
}

TEST_F(Undo, RoundRowsForTheReport)
{
    EXPECT_EQ(layoff::cutRoundRows(2).statement, QStringLiteral("SELECT * FROM qsentall WHERE cod = ?"));
    EXPECT_EQ(layoff::cutRoundRows(std::nullopt).statement, QStringLiteral("SELECT * FROM qsentallp"));
    // Before any round the latest-round summary shows nothing, not the filler rows.
    EXPECT_EQ(value(layoff::cutRoundRows(0).statement), "<none>");
}

} // namespace
