// The deduction cut and its restore on a real book.
#include "layoff/deductcutengine.h"
#include "layoff_support.h"

#include "db/kinds.h"
#include "layoff/cutengine.h"

using layofftest::Book;

namespace {

// One deduction cut and the tables it must leave. The value is what stays on the book per number,
// in baht or as a percentage of the number's total, and the rest is recorded. With swap the two
// parts change places: at 100 baht, 123:250 leaves 150 on the book and records 100, and 456:80
// leaves the book entirely.
struct DeductCase {
    const char* name;
    const char* kind;
    int value;
    bool percent;
    bool swap;
    const char* bets;
    // Limits as "code:num:limit", which replace the value for their number: at 30%, 123:1000 with
    // a limit of 500 keeps 500 and not 300, while 456:100 without one keeps 30.
    const char* own;
    const char* book;   // the kind's bet rows afterwards, M the round's marker
    const char* cutlog; // what round 1 recorded
    const char* kept;   // the kept table: what stays on the book
    const char* sent;   // the sent table: what was recorded
};

// Each case runs on a fresh Book, so its cut is round 1 and cutlog holds nothing but that round.
class DeductCases : public Book, public ::testing::WithParamInterface<DeductCase> {};

TEST_P(DeductCases, BookAndRecordAddUpToTheTotals)
{
    const DeductCase& k = GetParam();
    // The result is dereferenced unchecked, so a case may only name a kind code that kindFromCode
    // knows.
    const db::BetKind kind = *db::kindFromCode(QString::fromLatin1(k.kind));
    bet(k.kind, k.bets);
    ownLimits(k.own);
    // What an earlier cut of the kind left: every press starts from cleared tables.
    run(QStringLiteral("insert into %1 (num, %2) values ('999', 7)").arg(db::keptTable(kind), db::amountColumn(kind)));
    run(QStringLiteral("insert into %1 (num, %2) values ('999', 7)").arg(db::sentTable(kind), db::amountColumn(kind)));

    const int round = layoff::DeductCutKind(*c, kind, {.value = k.value, .percent = k.percent, .swap = k.swap});
    EXPECT_EQ(round, 1);
    const QString a = db::amountColumn(kind);
    // The customer name the cut gives its rows is the kind's label followed by the round number;
    // book() prints it as M.
    const QString marker = layoff::deductMarkerLabel(kind, 0) + QStringLiteral("1");
    EXPECT_EQ(book(k.kind, marker), QString::fromUtf8(k.book));
    EXPECT_EQ(rows("cutlog", "h", QStringLiteral("where codeins = '%1' and nn = '1'").arg(k.kind)),
              QString::fromUtf8(k.cutlog));
    // These lists also show that the 999 rows put in above are gone from both tables.
    EXPECT_EQ(rows(db::keptTable(kind), a), QString::fromUtf8(k.kept));
    EXPECT_EQ(rows(db::sentTable(kind), a), QString::fromUtf8(k.sent));
    // The round is counted even when nothing was recorded, as in the case that keeps 100 percent.
    EXPECT_EQ(value(QStringLiteral("select %1 from cutlogc").arg(k.kind)), "1");
    // No money may be lost or made by rounding. For the halves case the bets are 0.5 + 0.5 + 0 + 3
    // = 4; afterwards 1 stays on the book and 1 + 2 is recorded, again 4.
    double total = 0;
    for (const QString& item : QString::fromLatin1(k.bets).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        total += item.section(QLatin1Char(':'), 1).toDouble();
    EXPECT_EQ(value(QStringLiteral("select (select coalesce(sum(%1), 0) from tball where codeins = ?) + (select "
                                   "coalesce(sum(h), 0) from cutlog)")
                        .arg(a),
                    {QString::fromLatin1(k.kind)})
                  .toDouble(),
              total);
    EXPECT_EQ(summaryDisagreement(), "");
}

// The kept share is rounded down to whole baht and the remainder is recorded: half of 3 keeps 1
// and records 2, half of 1 keeps 0 and records 1. A number that keeps 0 still gets a marker row,
// as with 5:0, but a part of 0 is not listed in cutlog or the sent table. The value 50 appears
// both ways on totals of 40, 50 and 60, since as baht only the 60 exceeds it, while as a
// percentage every number is split.
INSTANTIATE_TEST_SUITE_P(
    Table, DeductCases,
    ::testing::Values(
        DeductCase{"baht", "h3", 100, false, false, "123:250 456:80", "", "123:100:M 456:80:M", "123:150",
                   "123:100 456:80", "123:150"},
        DeductCase{"bahtSwap", "h3", 100, false, true, "123:250 456:80", "", "123:150:M", "123:100 456:80", "123:150",
                   "123:100 456:80"},
        DeductCase{"percent30", "h3", 30, true, false, "123:250 456:80", "", "123:75:M 456:24:M", "123:175 456:56",
                   "123:75 456:24", "123:175 456:56"},
        // Totals below, at and above the value: every number keeps the same share.
        DeductCase{"percentAroundValue", "l2", 50, true, false, "11:40 22:50 33:60", "", "11:20:M 22:25:M 33:30:M",
                   "11:20 22:25 33:30", "11:20 22:25 33:30", "11:20 22:25 33:30"},
        DeductCase{"bahtAroundValue", "l2", 50, false, false, "11:40 22:50 33:60", "", "11:40:M 22:50:M 33:50:M",
                   "33:10", "11:40 22:50 33:50", "33:10"},
        DeductCase{"percentHundredLaysOffNothing", "t3", 100, true, false, "123:250", "", "123:250:M", "", "123:250",
                   ""},
        DeductCase{"percentWithOwnLimit", "h3", 30, true, false, "123:1000 456:100", "h3:123:500",
                   "123:500:M 456:30:M", "123:500 456:70", "123:500 456:30", "123:500 456:70"},
        DeductCase{"bahtZero", "h1", 0, false, false, "5:200", "", "5:0:M", "5:200", "5:0", "5:200"},
        // Totals the summary cannot give exactly (halves, 0) are summed from the bets for the share.
        DeductCase{"percentOfHalvesAndZero", "h3", 50, true, false, "123:0.5 123:0.5 456:0 789:3", "",
                   "123:0:M 456:0:M 789:1:M", "123:1 789:2", "123:0 456:0 789:1", "123:1 789:2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Book, DeductionRoundsCountPerKind)
{
    bet("t3", "123:300");
    bet("h4", "1234:300");
    layoff::DeductCutKind(*c, db::BetKind::T3, {.value = 100});
    EXPECT_EQ(book("t3", "3โต๊ดหักออก-1"), "123:100:M");
    // The second round works on what the first left: of the 100 on the book 50 stays and 50 is
    // recorded, under marker 2.
    layoff::DeductCutKind(*c, db::BetKind::T3, {.value = 50});
    EXPECT_EQ(book("t3", "3โต๊ดหักออก-2"), "123:50:M");
    layoff::DeductCutKind(*c, db::BetKind::H4, {.value = 50});
    // t3 is at round 2 while h4 starts at its own round 1, and h5, never cut, stays at 0.
    EXPECT_EQ(value("select t3 || ' ' || h4 || ' ' || h5 from cutlogc"), "2 1 0");
    EXPECT_EQ(layoff::readDeductRounds(*c)[int(db::BetKind::T3)], 2);
    EXPECT_EQ(rows("cutlog", "h", "where codeins = 't3'"), "123:200 123:50");
    // For H5 the second argument changes the wording of the label, so the marker text depends on
    // it and not on the kind alone.
    EXPECT_EQ(layoff::deductMarkerLabel(db::BetKind::H5, 1), QStringLiteral("3ตัวหัวหักออก-"));
    EXPECT_EQ(layoff::deductMarkerLabel(db::BetKind::H5, 2), QStringLiteral("5ตัวหักออก-"));
}

// A cut that must be refused; counter is the text placed in the kind's round counter beforehand.
struct RefusedCase {
    const char* name;
    int value;
    bool percent;
    const char* counter;
};

class DeductRefused : public Book, public ::testing::WithParamInterface<RefusedCase> {};

// The refusal has to come before the first write: the counter, the customer's bet and the empty
// cutlog are all checked to be as they were.
TEST_P(DeductRefused, NothingWrittenNoRoundCounted)
{
    const RefusedCase& k = GetParam();
    bet("h3", "123:300");
    run("update cutlogc set h3 = ?", {QString::fromUtf8(k.counter)});
    EXPECT_THROW(layoff::DeductCutKind(*c, db::BetKind::H3, {.value = k.value, .percent = k.percent}),
                 layoff::CutRefused);
    EXPECT_EQ(value("select h3 from cutlogc"), QString::fromUtf8(k.counter));
    // No row has "-" as its customer, so the bet prints with c, still under the customer's own
    // name.
    EXPECT_EQ(book("h3", "-"), "123:300:c");
    EXPECT_EQ(value("select count(*) from cutlog"), "0");
}

// Each case breaks one rule only: the last has a valid value of 100, so the unreadable counter
// alone causes the refusal.
INSTANTIATE_TEST_SUITE_P(Table, DeductRefused,
                         ::testing::Values(RefusedCase{"negative", -1, false, "0"},
                                           RefusedCase{"percentAbove100", 101, true, "0"},
                                           RefusedCase{"counterNotANumber", 100, false, "x"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The kind's bets leave a book that holds other kinds too: theirs stay as they were, the summary's triggers are back as
// they were, and entries afterwards keep the summary again. A cut that fails once the bets went changes nothing.
TEST_F(Book, OtherKindsStayAndTheSummaryGoesOn)
{
    // 123 is bet twice, 290.5 in total, and the cut merges both bets into one marker row of 100.
    bet("h3", "123:250 456:80 123:40.5");
    bet("l2", "12:300 34:20");
    bet("t3", "123:70");
    // Names and full SQL text, so a trigger that came back altered would show as well as a missing
    // one.
    const QString triggers =
        QStringLiteral("select group_concat(name || ':' || sql, ' ') from (select name, sql from sqlite_master where "
                       "type = 'trigger' and tbl_name = 'tball' order by name)");
    const QString before = value(triggers);
    // The ids are included, so rows deleted and written again with the same amounts would also be
    // noticed.
    const QString others = QStringLiteral("select group_concat(id || ':' || num || ':' || h || t || l, ' ') from tball "
                                          "where codeins <> 'h3' order by id");
    const QString otherRows = value(others);

    layoff::DeductCutKind(*c, db::BetKind::H3, {.value = 100});
    EXPECT_EQ(book("h3", layoff::deductMarkerLabel(db::BetKind::H3, 0) + QStringLiteral("1")), "123:100:M 456:80:M");
    // Taken from what round 1 left, not from the first bets: 30% of 100 is 30 and of 80 is 24.
    layoff::DeductCutKind(*c, db::BetKind::H3, {.value = 30, .percent = true});
    EXPECT_EQ(book("h3", layoff::deductMarkerLabel(db::BetKind::H3, 0) + QStringLiteral("2")), "123:30:M 456:24:M");
    EXPECT_EQ(value(others), otherRows);
    EXPECT_EQ(value(triggers), before);
    EXPECT_EQ(summaryDisagreement(), "");

    // A marker too long for the book fails the insert after the delete: the whole cut is undone.
    const QString h3Rows = book("h3", QString());
    layoff::CutOptions o = layoff::periodEndOptions(9, false);
    o.marker = QString(51, QLatin1Char('x'));
    // At a keep of 10 both numbers, now 30 and 24, are over the value, so the cut has rows to
    // replace when the insert fails.
    EXPECT_THROW(layoff::cutKind(*c, db::BetKind::H3, 10, o), db::DbError);
    EXPECT_EQ(book("h3", QString()), h3Rows);
    EXPECT_EQ(value(triggers), before);
    EXPECT_EQ(value("select count(*) from tballsumpause"), "0");

    // Inserts and a delete after the failed cut, for a cut kind and others, must still reach the
    // summary through its triggers.
    bet("h3", "123:5");
    bet("l2", "12:7");
    run("delete from tball where codeins = 't3'");
    EXPECT_EQ(summaryDisagreement(), "");
}

TEST_F(Book, RestoreOfOneRoundThenOfAll)
{
    bet("l2", "12:300 34:200");
    // Round 1 records 150 of 12 and 50 of 34, leaving 150 on each; round 2 records 50 more of
    // each.
    layoff::DeductCutKind(*c, db::BetKind::L2, {.value = 150});
    layoff::DeductCutKind(*c, db::BetKind::L2, {.value = 100});
    EXPECT_EQ(rows("cutlog", "h", "where codeins = 'l2'"), "12:150 12:50 34:50 34:50");

    EXPECT_EQ(layoff::RestoreDeductCut(*c, db::BetKind::L2, 1, QStringLiteral("คืนค่า2ตัวล่าง-1")), 2);
    // Rows of a number come in id order, so round 2's 100 precedes the restored row. Only round
    // 1's amounts are back, as new rows beside the existing ones.
    EXPECT_EQ(book("l2", "คืนค่า2ตัวล่าง-1"), "12:100:2ล่างหักออก-2 12:150:M 34:100:2ล่างหักออก-2 34:50:M");
    EXPECT_EQ(rows("cutlog", "h"), "12:50 34:50");
    EXPECT_EQ(value("select group_concat(s) from tblog"), "2");

    // All rounds: summed per number as qlog gives them.
    EXPECT_EQ(layoff::RestoreDeductCut(*c, db::BetKind::L2, std::nullopt, QStringLiteral("คืนค่า-3")), 2);
    EXPECT_EQ(rows("tball", "l", "where cus = 'คืนค่า-3'"), "12:50 34:50");
    EXPECT_EQ(value("select count(*) from cutlog"), "0");
    EXPECT_EQ(value("select group_concat(s) from tblog"), "2,2");

    // Nothing left: nothing written, no tblog row.
    EXPECT_EQ(layoff::RestoreDeductCut(*c, db::BetKind::L2, 2, QStringLiteral("x")), 0);
    EXPECT_EQ(value("select count(*) from tblog"), "2");
    // Restoring does not lower the round counter, so a later cut does not take the number of a
    // restored round.
    EXPECT_EQ(value("select l2 from cutlogc"), "2");
    EXPECT_EQ(summaryDisagreement(), "");
}

} // namespace
