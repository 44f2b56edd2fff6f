// The kind cut on a real book: the split into kept and sent parts by the keep limit and the own limits, the book
// rows it leaves, what it records, and the keep limits it accepts.
#include "layoff/cutengine.h"
#include "layoff_support.h"

#include "db/kinds.h"

#include <optional>

using layofftest::Book;

namespace {

enum class Engine { PeriodEnd, Automatic };

struct SplitCase {
    const char* name;
    Engine engine;
    const char* kind;
    int limit;
    const char* bets;      // "num:amount ..."
    const char* own;       // own limits "code:num:limit ..."
    bool half;             // HalfLimitedNumbers
    const char* kept;      // the kind's kept table afterwards
    const char* sent;      // its sent table
    const char* book;      // its bet rows: "num:amount:who", M the cut's marker, c the customer
};

class SplitCases : public Book, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitCases, KeptSentAndBook)
{
    const SplitCase& k = GetParam();
    const db::BetKind kind = *db::kindFromCode(QString::fromLatin1(k.kind));
    bet(k.kind, k.bets);
    ownLimits(k.own);
    // What an earlier cut left: every case also shows that the cut replaces it.
    run(QStringLiteral("insert into %1 (num, %2, codeins) values ('999', 7, ?)").arg(db::keptTable(kind),
                                                                                     db::amountColumn(kind)),
        {db::codeOf(kind)});
    run(QStringLiteral("insert into %1 (num, %2, rep) values ('999', 7, 1)").arg(db::sentTable(kind),
                                                                                db::amountColumn(kind)));

    const layoff::CutOptions options = k.engine == Engine::PeriodEnd ? layoff::periodEndOptions(1, k.half)
                                                                     : layoff::automaticOptions(kind, "A-1");
    layoff::cutKind(*c, kind, k.limit, options);

    const QString a = db::amountColumn(kind);
    EXPECT_EQ(rows(db::keptTable(kind), a), QString::fromUtf8(k.kept));
    EXPECT_EQ(rows(db::sentTable(kind), a), QString::fromUtf8(k.sent));
    EXPECT_EQ(book(k.kind, options.marker), QString::fromUtf8(k.book));
    // Every sent row carries the kind's lay-off group and goes to sentall under the round.
    EXPECT_EQ(value(QStringLiteral("select count(*) from %1 where rep is not %2").arg(db::sentTable(kind))
                        .arg(db::info(kind).sentGroup)),
              "0");
    EXPECT_EQ(rows(QStringLiteral("sentall"), a,
                   QStringLiteral("where name = '%1' and cod = '%2' and rep = %3")
                       .arg(db::codeOf(kind), options.round)
                       .arg(db::info(kind).sentGroup)),
              QString::fromUtf8(k.sent));
    // Nothing goes missing: what the book keeps and what is laid off add up to what was bet.
    double bets = 0;
    for (const QString& item : QString::fromLatin1(k.bets).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        bets += item.section(QLatin1Char(':'), 1).toDouble();
    EXPECT_EQ(value(QStringLiteral("select (select coalesce(sum(%1), 0) from tball where codeins = ?) + "
                                   "(select coalesce(sum(%1), 0) from %2)")
                        .arg(a, db::sentTable(kind)),
                    {db::codeOf(kind)})
                  .toDouble(),
              bets);
    EXPECT_EQ(summaryDisagreement(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, SplitCases,
    ::testing::Values(
        // By the keep limit alone.
        SplitCase{"totalEqualsLimit", Engine::PeriodEnd, "h3", 500, "123:300 123:200 456:100", "", false,
                  "123:500 456:100", "", "123:500:M 456:100:M"},
        SplitCase{"totalOverLimit", Engine::PeriodEnd, "h3", 500, "123:300 123:400", "", false, "123:500", "123:200",
                  "123:500:M"},
        SplitCase{"limitZeroSendsEverything", Engine::PeriodEnd, "l1", 0, "5:200", "", false, "5:0", "5:200",
                  "5:0:M"},
        // Own limits replace the keep limit both ways.
        SplitCase{"ownLimitEqualsTotal", Engine::PeriodEnd, "h2", 100, "12:300", "h2:12:300", false, "12:300", "",
                  "12:300:M"},
        SplitCase{"ownLimitZero", Engine::PeriodEnd, "l2", 100, "12:300 34:50", "l2:12:0", false, "34:50", "12:300",
                  "34:50:M"},
        SplitCase{"ownLimitAboveTotalAboveLimit", Engine::PeriodEnd, "t3", 100, "123:300", "t3:123:500", false,
                  "123:300", "", "123:300:M"},
        SplitCase{"ownLimitBelowLimit", Engine::PeriodEnd, "h3", 500, "123:300", "h3:123:100", false, "123:100",
                  "123:200", "123:100:M"},
        SplitCase{"ownLimitWithoutBetsLeavesNothing", Engine::PeriodEnd, "h3", 500, "123:50", "h3:999:100", false,
                  "123:50", "", "123:50:M"},
        SplitCase{"lastLimitRowOfANumberCounts", Engine::PeriodEnd, "h3", 50, "123:300", "h3:123:100 h3:123:400",
                  false, "123:300", "", "123:300:M"},
        SplitCase{"ownLimitHalfGoesToEven", Engine::PeriodEnd, "h3", 500, "123:300", "h3:123:100.5", false,
                  "123:100", "123:200", "123:100:M"},
        // A number whose limit comes after another's that kept nothing still keeps its own limit.
        SplitCase{"ownLimitsOnAZeroKeepLimit", Engine::PeriodEnd, "h3", 0, "123:300 456:200", "h3:123:0 h3:456:100",
                  false, "456:100", "123:300 456:100", "456:100:M"},
        // The half split, with the halves kept.
        SplitCase{"halfOf301", Engine::PeriodEnd, "h3", 500, "123:301 456:700", "h3:123:100", true, "123:150.5 456:500",
                  "123:150.5 456:200", "123:150.5:M 456:500:M"},
        SplitCase{"halfBelowLimitStillHalves", Engine::PeriodEnd, "t2", 1000, "12:60", "t2:12:5000", true, "12:30",
                  "12:30", "12:30:M"},
        // Kinds without own limits, and the head numbers of h5.
        SplitCase{"h4IgnoresOwnLimits", Engine::PeriodEnd, "h4", 500, "1234:700", "h4:1234:1000", false, "1234:500",
                  "1234:200", "1234:500:M"},
        SplitCase{"h5HeadNumberTakesT2Limit", Engine::PeriodEnd, "h5", 500, "123:700", "t2:123:1000", false,
                  "123:700", "", "123:700:M"},
        SplitCase{"h5FiveDigitsMatchNoT2Limit", Engine::PeriodEnd, "h5", 500, "12345:700", "t2:45:1000", false,
                  "12345:500", "12345:200", "12345:500:M"},
        SplitCase{"t2HeadNumberMatchesNoPair", Engine::PeriodEnd, "t2", 100, "12:300", "t2:123:1000", false, "12:100",
                  "12:200", "12:100:M"},
        // Numbers are texts: 012 is not 12.
        SplitCase{"leadingZerosCount", Engine::PeriodEnd, "h3", 500, "012:600 12:600", "h3:12:1000", false,
                  "012:500 12:600", "012:100", "012:500:M 12:600:M"},
        SplitCase{"kindWithoutBetsIsCleared", Engine::PeriodEnd, "t3", 500, "", "", false, "", "", ""},
        // The automatic cut: no half split, zero rows stay below an own limit, h4 and h5 only over the limit.
        SplitCase{"automaticKeepsZeroRowsBelowOwnLimit", Engine::Automatic, "h3", 0, "123:300 456:200", "h3:123:500",
                  true, "123:300 456:0", "456:200", "123:300:M 456:0:M"},
        SplitCase{"periodEndDropsThoseZeroRows", Engine::PeriodEnd, "h3", 0, "123:300 456:200", "h3:123:500", false,
                  "123:300", "456:200", "123:300:M"},
        SplitCase{"automaticGroupReplacesOnlyNumbersOverLimit", Engine::Automatic, "h5", 500,
                  "12345:300 12345:300 54321:100 54321:100", "t2:12345:5000", false, "12345:500 54321:200", "12345:100",
                  "12345:500:M 54321:100:c 54321:100:c"},
        SplitCase{"automaticNothingOverLimitCollapsesTheKind", Engine::Automatic, "l3", 500, "123:100 123:100", "",
                  false, "123:200", "", "123:200:M"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the totals the split starts from -----------------------------------------------------------------------------

// The file's bet summary: kept by its triggers, left behind by triggers taken off, or never made (an older release).
enum class Summary { Kept, Stale, Absent };

class SplitTotals : public Book, public ::testing::WithParamInterface<Summary> {
protected:
    // The kind's rows as quoted texts in the order given, "'123'=300.0 NULL=5.0 ...".
    QString quotedRows(const QString& select) { return value(QStringLiteral("select coalesce(group_concat("
                                                                            "quote(num) || '=' || quote(h), ' '), '') "
                                                                            "from (%1)").arg(select)); }
};

TEST_P(SplitTotals, AreTheViewsTotalsWhateverTheFileHolds)
{
    // Bets without an amount, totals of 0, a missing and an empty number, and a total the summary keeps by adding
    // and taking away (0.1 + 0.2 - 0.2), beside plain ones.
    run("insert into tball (num, h, cus, codeins) values ('111', null, 'x', 'h3'), ('111', null, 'x', 'h3'), "
        "('777', null, 'x', 'h3'), (null, 5, 'x', 'h3'), ('', 7, 'x', 'h3')");
    bet("h3", "222:0 333:5 333:-5 444:0.1 444:0.2 555:2.5 555:1 666:300 777:40");
    run("delete from tball where num = '444' and h = 0.2");
    if (GetParam() == Summary::Kept) {
        EXPECT_EQ(value("select a = 0.1 from tballsum where codeins = 'h3' and num = '444'"), "0");
    } else {
        for (const char* drop : {"drop trigger tball_sum_insert", "drop trigger tball_sum_delete",
                                 "drop trigger tball_sum_update"})
            run(QString::fromLatin1(drop));
    }
    if (GetParam() == Summary::Absent)
        for (const char* drop : {"drop table tballsum", "drop table tballkind", "drop table tballsumpause"})
            run(QString::fromLatin1(drop));
    bet("h3", "666:100");

    // The split without any limit reached keeps the view's totals as they are, in its order.
    layoff::CutOptions plain;
    plain.ownLimits = false;
    {
        db::Transaction t(*c);
        layoff::SplitKeptAndSent(*c, db::BetKind::H3, 1000000, plain);
        t.commit();
    }
    const QString view = quotedRows("select num, cast(h as real) as h from h3");
    EXPECT_EQ(quotedRows("select num, h from h3cut order by rowid"), view);
    EXPECT_EQ(view, "NULL=5.0 ''=7.0 '111'=NULL '222'=0.0 '333'=0.0 '444'=0.1 '555'=3.5 '666'=400.0 '777'=40.0");

    // Own limits drop the totals of 0, not the numbers without an amount.
    ownLimits("h3:111:50 h3:222:50");
    layoff::cutKind(*c, db::BetKind::H3, 1000, layoff::periodEndOptions(1, false));
    EXPECT_EQ(quotedRows("select num, h from tball where codeins = 'h3' order by id"),
              "NULL=5.0 ''=7.0 '111'=NULL '444'=0.1 '555'=3.5 '666'=400.0 '777'=40.0");
}

INSTANTIATE_TEST_SUITE_P(Files, SplitTotals, ::testing::Values(Summary::Kept, Summary::Stale, Summary::Absent),
                         [](const auto& info) {
                             return std::string(info.param == Summary::Kept    ? "kept"
                                                : info.param == Summary::Stale ? "stale"
                                                                               : "absent");
                         });

// ---- keep limits ----------------------------------------------------------------------------------------------

struct LimitCase {
    const char* name;
    const char* text;
    std::optional<int> limit; // nullopt: refused
};

class KeepLimits : public Book, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(KeepLimits, WholeBahtFromZeroUpOrNoLimit)
{
    setLimit("l2", QString::fromUtf8(GetParam().text));
    if (GetParam().limit) {
        EXPECT_EQ(layoff::readKeepLimits(*c)[int(db::BetKind::L2)], *GetParam().limit);
        return;
    }
    try {
        layoff::readKeepLimits(*c);
        FAIL() << "accepted " << GetParam().text;
    } catch (const layoff::CutRefused& e) {
        EXPECT_EQ(e.text(), QStringLiteral("ค่าอั้น2ตัวล่างต้องเป็นตัวเลขจำนวนเต็มตั้งแต่ 0 ขึ้นไป: ") +
                                QString::fromUtf8(GetParam().text));
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, KeepLimits,
                         ::testing::Values(LimitCase{"zero", "0", 0}, LimitCase{"whole", "1000", 1000},
                                           LimitCase{"negative", "-1", std::nullopt},
                                           LimitCase{"half", "12.5", std::nullopt},
                                           LimitCase{"noLimit", "ไม่อั้น", layoff::NoKeepLimit},
                                           LimitCase{"word", "abc", layoff::NoKeepLimit},
                                           LimitCase{"empty", "", layoff::NoKeepLimit}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KindCaptions, FollowTheLotteryVariant)
{
    EXPECT_EQ(layoff::kindCaption(db::BetKind::H5, 0), "กลุ่ม5ตัว");
    EXPECT_EQ(layoff::kindCaption(db::BetKind::H5, 1), "หัว3ตัว");
    EXPECT_EQ(layoff::kindCaption(db::BetKind::H4, 1), "หัว3ตัวโต๊ด");
    EXPECT_EQ(layoff::kindCaption(db::BetKind::T2, 1), "หัว2ตัว");
    EXPECT_EQ(layoff::kindCaption(db::BetKind::T2, 2), " 2ตัวX");
    EXPECT_EQ(layoff::kindCaption(db::BetKind::H4, 2), "กลุ่ม4ตัว");
}

} // namespace
