// The mode registry as data: what the keys reach, which totals an entry touches, which half modes exist.
#include "entry/entrywriters.h"
#include "entry/modes.h"

#include <gtest/gtest.h>

using namespace entry;
using db::BetKind;

namespace {

// Checks the mode registry through plain calls, without a form. Keys, arrow items and startup
// values are turned into mode codes, and a code leads through modeInfo to its row of digits,
// messages and writing field. touchedKinds gives the totals of an entry as a KindSet, a bit mask
// of kinds, which the helper here builds for comparison. The last test joins both sides: it runs
// the registered writers and holds the kinds in their plans against that mask.
KindSet set(std::initializer_list<BetKind> kinds)
{
    KindSet s = 0;
    for (BetKind k : kinds)
        s |= kindBit(k);
    return s;
}

TEST(ModeRegistry, EveryModeTheKeysReachIsInTheTableWithItsButton)
{
    for (MenuPage page : {MenuPage::Normal, MenuPage::Stock, MenuPage::Head, MenuPage::Sets}) {
        for (int key = 1; key <= 10; ++key) {
            const auto choice = fKeyChoice(page, key);
            if (!choice)
                continue;
            const ModeInfo* m = modeInfo(choice->code);
            ASSERT_NE(m, nullptr) << int(choice->code);
            // Mode 0 has Field::None here, as the digits test below shows; a mode behind a key
            // must name a real field, or no Enter would write its entry.
            EXPECT_NE(m->writesOn, Field::None) << m->member;
        }
    }
    for (int item = 22; item <= 29; ++item)
        EXPECT_NE(modeInfo(arrowItem(item)->code), nullptr) << item;
    EXPECT_EQ(fKeyChoice(MenuPage::Sets, 1), std::nullopt);
    EXPECT_EQ(fKeyChoice(MenuPage::Head, 8), std::nullopt);
    EXPECT_EQ(fKeyChoice(MenuPage::Stock, 4)->code, 4);
    EXPECT_STREQ(fKeyChoice(MenuPage::Stock, 4)->button, "f111");
}

TEST(ModeRegistry, StartupMenuFollowsTheFKeysOfTheNormalPage)
{
    // Index 0 is only a filler, so that the value indexes the array directly. The codes stop
    // following the value at 8: 8 gives 21, 9 gives 24 and 10 gives 23.
    const int expected[11] = {-1, 1, 2, 3, 4, 5, 6, 7, 21, 24, 23};
    for (int v = 1; v <= 10; ++v)
        EXPECT_EQ(startupMode(v), std::optional<quint8>(expected[v])) << v;
    EXPECT_EQ(startupMode(0), std::nullopt);
    EXPECT_EQ(startupMode(11), std::nullopt);
}

TEST(ModeRegistry, HalfModesReachOnlyTheNamedDerivedModes)
{
    struct Case {
        int code, delta, result; // result -1: none
    };
    // A sum that is itself a mode is not enough: 9 + 30 is 39 and 32 + 30 is 62, both in use on
    // the Stock page, yet neither start code has a half mode. The delta matters too, as 4 takes 30
    // but not 40.
    const Case cases[] = {{2, 30, 32},  {4, 30, 34},  {5, 30, 35},  {6, 30, 36},  {19, 30, 49}, {2, 40, 42},
                          {6, 40, 46},  {19, 40, 59}, {21, 30, -1}, {32, 30, -1}, {9, 30, -1},  {4, 40, -1},
                          {93, 30, -1}, {7, 30, -1}};
    for (const auto& c : cases) {
        const auto r = halfMode(c.code, c.delta);
        if (c.result < 0) {
            EXPECT_EQ(r, std::nullopt) << c.code << "+" << c.delta;
        } else {
            ASSERT_TRUE(r) << c.code << "+" << c.delta;
            EXPECT_EQ(*r, c.result);
            EXPECT_NE(modeInfo(*r)->halfLabel1, nullptr);
        }
    }
    EXPECT_EQ(modeInfo(51), nullptr);
    EXPECT_EQ(modeInfo(100), nullptr);
}

TEST(ModeRegistry, DigitCountsAndTheEnterThatWrites)
{
    struct Case {
        int code;
        QList<int> digits;
        Field writes;
    };
    const Case cases[] = {
        {1, {3, 4, 5}, Field::N1}, {2, {3}, Field::N2},     {4, {1, 2, 3}, Field::N2}, {8, {}, Field::Num},
        {10, {}, Field::N1},       {22, {2, 3}, Field::N1}, {24, {}, Field::N1},       {27, {3}, Field::Nu3},
        {42, {3}, Field::N2},      {70, {1, 2, 3}, Field::Nu3}, {18, {7}, Field::N1},  {204, {4}, Field::N1},
        {97, {}, Field::N1},       {0, {}, Field::None},
    };
    for (const auto& c : cases) {
        const ModeInfo* m = modeInfo(c.code);
        ASSERT_NE(m, nullptr) << c.code;
        EXPECT_EQ(m->digits, c.digits) << c.code;
        EXPECT_EQ(m->writesOn, c.writes) << c.code;
        // Digits and message come as a pair: a mode with no list of lengths has a null message, so
        // test it before dereferencing.
        EXPECT_EQ(m->digits.isEmpty(), m->digitMessage == nullptr) << c.code;
    }
    EXPECT_TRUE(modeInfo(4)->oneDigitWritesOnN1);
    EXPECT_EQ(*modeInfo(4)->digitMessage, "คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 1, 2,3 ตัวเท่านั้น");
}

TEST(ModeRegistry, TotalsAnEntryCanTouch)
{
    struct Case {
        int code, length;
        AllInOneKind last;
        KindSet kinds;
    };
    // An unaccepted length or an unknown code gives the empty set, not an error: mode 1 takes 3 to
    // 5 digits, so length 1 touches nothing, and 51 has no row at all. For 24 the last all-in-one
    // kind decides: three digits give H3 and L3 under TopBottom3 but nothing under Group4.
    const Case cases[] = {
        {1, 3, AllInOneKind::None, set({BetKind::H3, BetKind::H5, BetKind::T2})},
        {1, 1, AllInOneKind::None, 0},
        {2, 3, AllInOneKind::None, set({BetKind::H3, BetKind::T3, BetKind::H4, BetKind::H5})},
        {5, 1, AllInOneKind::None, set({BetKind::L2, BetKind::L1})},
        {7, 2, AllInOneKind::None, set({BetKind::H2, BetKind::L2, BetKind::T2})},
        {7, 3, AllInOneKind::None, 0},
        {70, 3, AllInOneKind::None, set({BetKind::H3, BetKind::L3, BetKind::T3})},
        {24, 3, AllInOneKind::TopBottom3, set({BetKind::H3, BetKind::L3})},
        {24, 3, AllInOneKind::Group4, 0},
        {244, 2, AllInOneKind::Top3, set({BetKind::H2, BetKind::L2, BetKind::T2})},
        {204, 4, AllInOneKind::None, set({BetKind::H4})},
        {0, 3, AllInOneKind::None, 0},
        {51, 2, AllInOneKind::None, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(touchedKinds(c.code, c.length, c.last), c.kinds) << c.code << "/" << c.length;
}

// Every registered writer, over numbers of every length it may see, writes only kinds whose totals its mode
// reads again afterwards: a kind missing there would leave a stale total on screen.
TEST(ModeRegistry, TheKindsAWriterWritesAreAmongThoseItsModeRefreshes)
{
    registerCoreWriters();
    const QStringList numbers = {"1",   "12",   "11",    "123",    "122",     "777",      "1X2",     "XX5",
                                 "1234", "1123", "12345", "123456", "1234567", "12345678", "0", "00"};
    const QStringList amounts = {"10", "0", "10+5", "10-5", "10*5", "10/5", "-10", "+10", "*10", "/10"};
    int checked = 0;
    for (const ModeInfo& m : allModes()) {
        const writers::Writer writer = writerFor(m.code);
        if (!writer)
            continue;
        for (const QString& num : numbers)
            for (const QString& amount : amounts)
                for (AllInOneKind last : {AllInOneKind::None, AllInOneKind::Top3, AllInOneKind::Bottom3}) {
                    writers::EntryInput in;
                    in.fields = {num, amount, amount, amount};
                    in.customer = {QStringLiteral("c"), 1};
                    in.book.maxAmountPerEntry = 1000;
                    in.lastAllInOne = last;
                    const writers::Plan plan = writer(in);
                    // A plan may change the all-in-one kind; the check then goes by the new one,
                    // and by the old one when the plan leaves it unset.
                    const AllInOneKind after = plan.effects.lastAllInOne.value_or(last);
                    const KindSet refreshed = touchedKinds(m.code, num.size(), after);
                    // Only missing kinds fail: with H3 and T3 written and H3 and L3 refreshed, the
                    // T3 bit would be left over, while the extra L3 does no harm.
                    EXPECT_EQ(plan.kindsTouched() & ~refreshed, 0)
                        << m.member << " " << num.toStdString() << " / " << amount.toStdString();
                    ++checked;
                }
    }
    // Modes without a writer are skipped, so without this check an empty writer registry would
    // pass.
    EXPECT_GT(checked, 0);
}

} // namespace
