// The preview cut on a real book: its split into the scratch tables, the rounding and halving of the sent part, and
// the latest real cut's tables left alone.
#include "layoff/previewcutengine.h"
#include "layoff_support.h"

#include "db/kinds.h"

using layofftest::Book;

namespace {

// Bets and expected tables are written as number:amount pairs, own limits as kind:number:limit,
// with spaces between entries. An empty expected string means a table without rows, which differs
// from "-", no table at all.
struct PreviewCase {
    const char* name;
    const char* kind;
    int keep;
    const char* bets;
    const char* own;
    bool half;
    int rounding; // -1: none; else layoff::Rounding
    const char* kept;
    const char* sent;
    const char* sentWithoutLimited; // "-" for the kinds without one
};

class PreviewCases : public Book, public ::testing::WithParamInterface<PreviewCase> {
protected:
    // The sum over no rows is null in SQL, so coalesce turns it into 0; totalEqualsKeep relies on
    // this, as its sent table stays empty.
    double sumOf(const QString& table, const QString& a)
    {
        return value(QStringLiteral("select coalesce(sum(%1), 0) from %2").arg(a, table)).toDouble();
    }
};

// Checks the tables row by row, then that kept plus sent gives back the bets, however rounding or
// halving moved amounts between them. In keep100, 250 splits into 100 and 150 and 80 stays whole:
// 180 + 150 = 330.
TEST_P(PreviewCases, ScratchTablesAddUpToTheTotals)
{
    const PreviewCase& k = GetParam();
    const db::BetKind kind = *db::kindFromCode(QString::fromLatin1(k.kind));
    bet(k.kind, k.bets);
    ownLimits(k.own);
    std::optional<layoff::Rounding> rounding;
    // 0 is a real rounding, so only a negative value leaves the optional empty.
    if (k.rounding >= 0)
        rounding = layoff::Rounding(k.rounding);
    layoff::clearPreview(*c, kind);
    layoff::PreviewCutKind(*c, kind, k.keep, k.half, rounding);

    const layoff::CutTables t = layoff::previewTables(kind);
    const QString a = db::amountColumn(kind);
    EXPECT_EQ(rows(t.kept, a), QString::fromUtf8(k.kept));
    EXPECT_EQ(rows(t.sent, a), QString::fromUtf8(k.sent));
    if (t.sentWithoutLimited.isEmpty())
        EXPECT_STREQ(k.sentWithoutLimited, "-");
    else
        EXPECT_EQ(rows(t.sentWithoutLimited, a), QString::fromUtf8(k.sentWithoutLimited));
    double total = 0;
    for (const QString& item : QString::fromLatin1(k.bets).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        total += item.section(QLatin1Char(':'), 1).toDouble();
    // Exact comparison of doubles works here because the amounts are whole or end in .5, which
    // binary fractions hold without error.
    EXPECT_EQ(sumOf(t.kept, a) + sumOf(t.sent, a), total);
    // The preview never writes the book or the real tables.
    EXPECT_EQ(value("select count(*) from tball where cus <> ?", {layofftest::kCustomer}), "0");
    EXPECT_EQ(rows(db::keptTable(kind), a), "");
}

// Rounding 0 lifts a sent 101 to 105 and 107 to 110; 1 lowers 101 to 100 but lifts 107 to 110; 2
// lifts 120 to 150 and 151 to 200; 3 lowers 120 to 100. Under 3 a sent 7 falls to 0, so 444 gets
// no sent row and keeps all 107, above the limit of 100. In halvesRounded, half of 301 is 150.5,
// which rounding 2 makes 200, leaving 101.
INSTANTIATE_TEST_SUITE_P(
    Table, PreviewCases,
    ::testing::Values(
        PreviewCase{"keep100", "h3", 100, "123:250 456:80", "", false, -1, "123:100 456:80", "123:150", "123:150"},
        PreviewCase{"totalEqualsKeep", "l3", 100, "123:100", "", false, -1, "123:100", "", ""},
        PreviewCase{"keepZero", "h2", 0, "12:30 34:70", "", false, -1, "12:0 34:0", "12:30 34:70", "12:30 34:70"},
        PreviewCase{"ownLimitAboveKeeps", "h3", 100, "123:250 456:180", "h3:123:300", false, -1, "123:250 456:100",
                    "456:80", "456:80"},
        PreviewCase{"ownLimitBelowSends", "h3", 500, "123:300", "h3:123:100", false, -1, "123:100", "123:200", ""},
        // In half mode the limited numbers leave the split table too.
        PreviewCase{"halfMode", "t3", 100, "123:301 456:300", "t3:123:1000", true, -1, "123:150.5 456:100",
                    "123:150.5 456:200", "456:200"},
        PreviewCase{"h4WithoutSplitTable", "h4", 100, "1234:300", "", false, -1, "1234:100", "1234:200", "-"},
        // Rounding: the difference comes off or goes onto the kept part.
        PreviewCase{"fiveTen", "h3", 100, "1:201 2:207 3:205", "", false, 0, "1:96 2:97 3:100", "1:105 2:110 3:105",
                    "1:105 2:110 3:105"},
        PreviewCase{"zeroTen", "h3", 100, "1:201 2:207 3:205", "", false, 1, "1:101 2:97 3:100", "1:100 2:110 3:105",
                    "1:100 2:110 3:105"},
        PreviewCase{"fiftyHundred", "l2", 100, "11:220 22:251 33:250", "", false, 2, "11:70 22:51 33:100",
                    "11:150 22:200 33:150", "11:150 22:200 33:150"},
        PreviewCase{"zeroHundred", "l3", 100, "111:220 222:251 333:250 444:107", "", false, 3,
                    "111:120 222:51 333:100 444:107", "111:100 222:200 333:150", "111:100 222:200 333:150"},
        // A rise never takes more than the number keeps.
        PreviewCase{"riseCappedByKept", "h2", 0, "12:101", "", false, 0, "12:0", "12:101", "12:101"},
        // Halves are rounded like whole amounts.
        PreviewCase{"halvesRounded", "h3", 100, "123:301", "h3:123:1000", true, 2, "123:101", "123:200", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Book, PreviewHalvingMovesTheHalfOntoTheKeptPart)
{
    bet("h3", "123:200 456:50");
    layoff::PreviewCutKind(*c, db::BetKind::H3, 100, false);
    // Each call halves what the one before left: sent goes 100, 50, 25 and kept 100, 150, 175. 456
    // has nothing sent, so its 50 stays.
    layoff::HalvePreview(*c, db::BetKind::H3);
    layoff::HalvePreview(*c, db::BetKind::H3);
    const layoff::CutTables t = layoff::previewTables(db::BetKind::H3);
    EXPECT_EQ(rows(t.sent, "h"), "123:25");
    EXPECT_EQ(rows(t.sentWithoutLimited, "h"), "123:25");
    EXPECT_EQ(rows(t.kept, "h"), "123:175 456:50");
}

TEST_F(Book, BrowsingEveryPreviewPageLeavesTheLatestCutAlone)
{
    bet("h3", "123:700");
    bet("l1", "5:9000");
    layoff::CutAllKindsOverLimit(*c, false);
    // Joins the real cut's tables and the book into one text. The bars mark where a kind's table
    // ends, so a row that moved between kept and sent would show.
    auto snapshot = [this] {
        QString all;
        for (const db::KindInfo& k : db::kinds())
            all += rows(db::keptTable(k.kind), db::amountColumn(k.kind)) + QLatin1Char('|') +
                   rows(db::sentTable(k.kind), db::amountColumn(k.kind)) + QLatin1Char('|');
        return all + rows("sentall", "h", "where cod <> '0'") + rows("tball", "h");
    };
    const QString before = snapshot();
    for (const db::KindInfo& k : db::kinds()) {
        layoff::clearPreview(*c, k.kind);
        layoff::PreviewCutKind(*c, k.kind, 0, true, std::nullopt);
        layoff::HalvePreview(*c, k.kind);
    }
    EXPECT_EQ(snapshot(), before);
    // The real cut kept 500 of the 700. The preview with limit 0 sends those 500 whole, and
    // halving brings 250 back.
    EXPECT_EQ(rows("h3cut", "h"), "123:500");
    EXPECT_EQ(rows("previewh3cut", "h"), "123:250");
    layoff::dropPreviewTables(*c);
    // SQLite lists a connection's temporary tables in sqlite_temp_master, not in the main schema
    // table, so leftovers are looked for here.
    EXPECT_EQ(value("select count(*) from sqlite_temp_master where name like 'preview%'"), "0");
}

TEST_F(Book, APreviewBelowZeroIsRefusedBeforeAnyChange)
{
    bet("h3", "123:700");
    layoff::PreviewCutKind(*c, db::BetKind::H3, 100, false);
    // The refusal has to come before the scratch tables are touched: the earlier preview, 100 kept
    // of 700, must still be there afterwards.
    EXPECT_THROW(layoff::PreviewCutKind(*c, db::BetKind::H3, -1, false), layoff::CutRefused);
    EXPECT_EQ(rows("previewh3cut", "h"), "123:100");
}

} // namespace
