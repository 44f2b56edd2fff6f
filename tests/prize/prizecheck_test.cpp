// The prize check on a real book: a draw, the kept amounts and the rates and discounts give, per kind, the winners,
// the payout, the takings and the result, in every lottery variant, for a repeated-digit draw and a draw without
// winners; and what the check stores.
#include "db/dataset.h"
#include "prize/prizecheckengine.h"
#include "prize/prizestore.h"
#include "tests/support/fixture.h"

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using db::BetKind;
using prize::Draw;
using prize::KindOutcome;

namespace {

struct Kept {
    BetKind kind;
    const char* num;
    double amount;
};

// One book for every draw below. Its totals: h3 10000, t3 100, l3 15, h2 10, l2 10, t2 15, h1 30, l1 2, h4 35, h5 10.
const Kept kBook[] = {
    {BetKind::H3, "123", 100},   {BetKind::H3, "321", 50},   {BetKind::H3, "999", 9850},
    {BetKind::T3, "132", 20},    {BetKind::T3, "213", 30},   {BetKind::T3, "456", 50},
    {BetKind::L3, "222", 10},    {BetKind::L3, "555", 5},    {BetKind::H2, "23", 7},
    {BetKind::H2, "32", 3},      {BetKind::L2, "45", 2},     {BetKind::L2, "54", 8},
    {BetKind::T2, "12", 1},      {BetKind::T2, "31", 2},     {BetKind::T2, "98", 4},
    {BetKind::T2, "55", 3},      {BetKind::T2, "923", 5},    {BetKind::H1, "1", 10},
    {BetKind::H1, "9", 20},      {BetKind::L1, "4", 1},      {BetKind::L1, "6", 1},
    {BetKind::H4, "3213", 10},   {BetKind::H4, "1245", 20},  {BetKind::H4, "789", 5},
    {BetKind::H5, "12399", 4},   {BetKind::H5, "987", 6},
};

// Per kind: winning rows and W; payout, takings and result follow from the rates and discounts below.
struct Expected {
    BetKind kind;
    int rows;
    std::int64_t won;
};

struct Case {
    const char* name;
    const char* first;
    const char* bottomTwo;
    std::array<const char*, 4> bottomThree;
    int variant;
    std::vector<Expected> winners; // kinds not listed have none
};

// Default rates of a new book: h3 500, t3 100, l3 100, h2 70, t2 12, l2 70, h1 3, l1 4, h4 25, h5 25.
const prize::PerKind<int> kRates = {500, 100, 100, 70, 12, 70, 3, 4, 25, 25};
// h3 10 percent (the worked example), every other kind none.
const prize::PerKind<int> kDiscounts = {10, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const prize::PerKind<std::int64_t> kTakings = {9000, 100, 15, 10, 15, 10, 30, 2, 35, 10};

std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

class PrizeCheck : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        auto c = folder.connect();
        for (const Kept& k : kBook)
            db::execute(*c,
                        QStringLiteral("INSERT INTO %1 (num, %2) VALUES (?, ?)")
                            .arg(db::keptTable(k.kind), db::amountColumn(k.kind)),
                        {QString::fromLatin1(k.num), k.amount});
    }

    testsupport::ProgramFolder folder;
};

TEST_P(PrizeCheck, WinnersPayoutsTakingsAndResult)
{
    const Case& c = GetParam();
    db::File file(folder.connectionString());
    prize::PrizeCheckInput in;
    in.draw = Draw::typed(QString::fromLatin1(c.first), QString::fromLatin1(c.bottomTwo),
                          {QString::fromLatin1(c.bottomThree[0]), QString::fromLatin1(c.bottomThree[1]),
                           QString::fromLatin1(c.bottomThree[2]), QString::fromLatin1(c.bottomThree[3])});
    in.lotteryVariant = c.variant;
    in.rates = kRates;
    in.discounts = kDiscounts;
    QList<int> progress;
    const prize::PrizeCheck check = prize::runPrizeCheck(file, in, [&](int p) { progress << p; });

    std::int64_t total = 0;
    for (const auto& k : db::kinds()) {
        const KindOutcome& o = check.kinds[int(k.kind)];
        Expected e{k.kind, 0, 0};
        for (const Expected& w : c.winners)
            if (w.kind == k.kind)
                e = w;
        const std::int64_t payout = e.won * kRates[int(k.kind)];
        EXPECT_EQ(o.kind, k.kind);
        EXPECT_EQ(o.winningRows, e.rows) << k.code;
        EXPECT_EQ(o.won, e.won) << k.code;
        EXPECT_EQ(o.payout, payout) << k.code;
        EXPECT_EQ(o.takings, kTakings[int(k.kind)]) << k.code;
        EXPECT_EQ(o.result, kTakings[int(k.kind)] - payout) << k.code;
        total += o.result;
    }
    EXPECT_EQ(check.total, total);
    EXPECT_EQ(progress.first(), 0);
    EXPECT_EQ(progress.last(), 100);
}

INSTANTIATE_TEST_SUITE_P(
    Draws, PrizeCheck,
    ::testing::Values(
        // The worked example in h3: 100 kept on the winner at 500 and 10,000 kept at 10 percent: takings 9,000,
        // payout 50,000, result -41,000.
        Case{"Variant0", "987123", "45", {"111", "222", "333", "444"}, 0,
             {{BetKind::H3, 1, 100}, {BetKind::T3, 2, 50}, {BetKind::L3, 1, 10}, {BetKind::H2, 1, 7},
              {BetKind::L2, 1, 2}, {BetKind::T2, 2, 3}, {BetKind::H1, 1, 10}, {BetKind::L1, 1, 1},
              {BetKind::H4, 1, 10}, {BetKind::H5, 1, 4}}},
        // The heads: the pair tod on 98, the four-digit kind on the arrangements of 987, the five-digit on 987.
        Case{"Variant1", "987123", "45", {"111", "222", "333", "444"}, 1,
             {{BetKind::H3, 1, 100}, {BetKind::T3, 2, 50}, {BetKind::L3, 1, 10}, {BetKind::H2, 1, 7},
              {BetKind::L2, 1, 2}, {BetKind::T2, 1, 4}, {BetKind::H1, 1, 10}, {BetKind::L1, 1, 1},
              {BetKind::H4, 1, 5}, {BetKind::H5, 1, 6}}},
        // Two positions of 123 for the pair tod (12 and 923), the heads for the group kinds.
        Case{"Variant2", "987123", "45", {"111", "222", "333", "444"}, 2,
             {{BetKind::H3, 1, 100}, {BetKind::T3, 2, 50}, {BetKind::L3, 1, 10}, {BetKind::H2, 1, 7},
              {BetKind::L2, 1, 2}, {BetKind::T2, 2, 6}, {BetKind::H1, 1, 10}, {BetKind::L1, 1, 1},
              {BetKind::H4, 1, 5}, {BetKind::H5, 1, 6}}},
        // 3213 holds 1, 2 and 3 once each: the repeated-digit rule is not used for 321.
        Case{"ThreeFirstTyped", "321", "54", {"555", "", "", ""}, 0,
             {{BetKind::H3, 1, 50}, {BetKind::T3, 2, 50}, {BetKind::L3, 1, 5}, {BetKind::L2, 1, 8},
              {BetKind::T2, 2, 3}, {BetKind::H1, 1, 10}, {BetKind::L1, 1, 1}, {BetKind::H4, 1, 10},
              {BetKind::H5, 1, 4}}},
        Case{"NoWinner", "666666", "77", {"888", "888", "888", "888"}, 0, {}}));

// X = 112: the four-digit 1121 wins three times, 1123 once; the five-digit 11122 three times.
TEST(PrizeCheckRepeated, PositionPairsCountEveryPassingPair)
{
    testsupport::ProgramFolder folder;
    auto c = folder.connect();
    for (const Kept& k : {Kept{BetKind::H4, "1121", 10}, Kept{BetKind::H4, "1123", 5}, Kept{BetKind::H4, "1356", 7},
                          Kept{BetKind::H5, "11122", 2}, Kept{BetKind::T3, "112", 10}, Kept{BetKind::T3, "211", 5},
                          Kept{BetKind::H1, "1", 4}})
        db::execute(*c,
                    QStringLiteral("INSERT INTO %1 (num, %2) VALUES (?, ?)")
                        .arg(db::keptTable(k.kind), db::amountColumn(k.kind)),
                    {QString::fromLatin1(k.num), k.amount});
    db::File file(folder.connectionString());
    prize::PrizeCheckInput in{Draw::typed(QStringLiteral("000112"), QStringLiteral("00"), {}), 0, kRates, {}};
    const prize::PrizeCheck check = prize::runPrizeCheck(file, in);
    const KindOutcome& h4 = check.kinds[int(BetKind::H4)];
    EXPECT_EQ(h4.winningRows, 2);
    EXPECT_EQ(h4.won, 35); // 10 x 3 + 5
    EXPECT_EQ(h4.payout, 875);
    EXPECT_EQ(h4.takings, 22);
    EXPECT_EQ(check.kinds[int(BetKind::H5)].won, 6);
    EXPECT_EQ(check.kinds[int(BetKind::T3)].won, 15); // each arrangement once
    EXPECT_EQ(check.kinds[int(BetKind::H1)].won, 4);  // 1 is listed twice, wins once
    EXPECT_EQ(prize::outcomeLabel(h4, 0), QStringLiteral("กลุ่ม4ตัวมีเลขถูกรางวัลจำนวน==35"));

    // The next draw in the same run uses the containment rule again.
    in.draw = Draw::typed(QStringLiteral("000456"), QStringLiteral("00"), {});
    EXPECT_EQ(prize::runPrizeCheck(file, in).kinds[int(BetKind::H4)].winningRows, 0);
    in.draw = Draw::typed(QStringLiteral("000123"), QStringLiteral("00"), {});
    EXPECT_EQ(prize::runPrizeCheck(file, in).kinds[int(BetKind::H4)].won, 5); // 1123 contains 1, 2 and 3
}

TEST(PrizeCheckAmounts, TakingsAndWinnersRoundAsTheyShould)
{
    EXPECT_EQ(prize::takingsOf(10000, 10), 9000);
    EXPECT_EQ(prize::takingsOf(1005, 15), 854); // 1,005 - 150.75, the fraction dropped
    EXPECT_EQ(prize::takingsOf(0, 15), 0);
    EXPECT_EQ(prize::takingsOf(100.5, 10), 90); // 90.45
    // Far beyond 32 bits: the payouts and takings of a large book stay exact.
    EXPECT_EQ(prize::takingsOf(5e12, 0), std::int64_t(5000000000000));

    for (const auto& [kept, won] : {std::pair{12.5, 12}, std::pair{13.5, 14}}) {
        testsupport::ProgramFolder folder;
        auto c = folder.connect();
        db::execute(*c, QStringLiteral("INSERT INTO h3cut (num, h) VALUES ('123', ?)"), {kept});
        db::File file(folder.connectionString());
        const prize::PrizeCheck check = prize::runPrizeCheck(
            file, {Draw::typed(QStringLiteral("123"), QStringLiteral("00"), {}), 0, kRates, {}});
        EXPECT_EQ(check.kinds[int(BetKind::H3)].won, won) << kept;
        EXPECT_EQ(check.kinds[int(BetKind::H3)].payout, won * 500) << kept;
    }
}

TEST(PrizeCheckStore, TheCheckStoresItsDrawAndDiscountsAndInsertsAMissingRow)
{
    testsupport::ProgramFolder folder;
    auto c = folder.connect();
    db::execute(*c, QStringLiteral("DELETE FROM checkdata"));
    db::File file(folder.connectionString());
    EXPECT_EQ(prize::readDraw(file), std::nullopt);
    const Draw d = Draw::typed(QStringLiteral("123"), QStringLiteral("45"),
                               {QStringLiteral("111"), QStringLiteral("222"), QStringLiteral(""), QStringLiteral("")});
    prize::runPrizeCheck(file, {d, 0, kRates, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}});
    EXPECT_EQ(prize::readDraw(file), d);
    EXPECT_EQ(testsupport::readText(*c, QStringLiteral("SELECT count(*) FROM checkdata")), QStringLiteral("1"));
    EXPECT_EQ(testsupport::readText(*c, QStringLiteral("SELECT h3 FROM checkdata")), QStringLiteral("000123"));
    const prize::PerKind<QString> stored = prize::readDiscounts(file);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(stored[i], QString::number(i + 1));
    // The rates as a new book has them, positions in kind order.
    EXPECT_EQ(prize::readRates(file)[int(BetKind::T2)], QStringLiteral("12"));
}

TEST(PrizeCheckStore, AverageDiscountsRoundHalfToEvenAndKeepCurrentBookReplacesTheKeptTables)
{
    testsupport::ProgramFolder folder;
    auto c = folder.connect();
    db::File file(folder.connectionString());
    EXPECT_EQ(prize::averageDiscounts(file), prize::PerKind<std::int64_t>{}); // no customers
    db::execute(*c, QStringLiteral("INSERT INTO cus (name, id, c3hp, c2tp) VALUES ('a', 'a', 10, 3)"));
    db::execute(*c, QStringLiteral("INSERT INTO cus (name, id, c3hp, c2tp) VALUES ('b', 'b', 15, 2)"));
    const auto avg = prize::averageDiscounts(file);
    EXPECT_EQ(avg[int(BetKind::H3)], 12); // 12.5
    EXPECT_EQ(avg[int(BetKind::T2)], 2);  // 2.5

    db::execute(*c, QStringLiteral("INSERT INTO h3cut (num, h) VALUES ('999', 1)"));
    db::execute(*c, QStringLiteral("INSERT INTO tball (num, h, cus, codeins) VALUES ('123', 10, 'a', 'h3')"));
    db::execute(*c, QStringLiteral("INSERT INTO tball (num, h, cus, codeins) VALUES ('123', 5, 'b', 'h3')"));
    db::execute(*c, QStringLiteral("INSERT INTO tball (num, t, cus, codeins) VALUES ('07', 4, 'b', 't2')"));
    prize::keepCurrentBook(*c);
    EXPECT_EQ(testsupport::readText(*c, QStringLiteral("SELECT group_concat(num || '=' || CAST(h AS INTEGER)) FROM h3cut")),
              QStringLiteral("123=15"));
    EXPECT_EQ(testsupport::readText(*c, QStringLiteral("SELECT group_concat(num || '=' || CAST(t AS INTEGER)) FROM t2cut")),
              QStringLiteral("07=4"));
    EXPECT_EQ(testsupport::readText(*c, QStringLiteral("SELECT count(*) FROM h5cut")), QStringLiteral("0"));

    // An empty book leaves every kept table empty; a check then has no winners and takes nothing.
    db::execute(*c, QStringLiteral("DELETE FROM tball"));
    prize::keepCurrentBook(*c);
    const prize::PrizeCheck check =
        prize::runPrizeCheck(file, {Draw::typed(QStringLiteral("123"), QStringLiteral("07"), {}), 0, kRates, {}});
    for (const KindOutcome& o : check.kinds) {
        EXPECT_EQ(o.winningRows, 0);
        EXPECT_EQ(o.takings, 0);
    }
    EXPECT_EQ(check.total, 0);
}

} // namespace
