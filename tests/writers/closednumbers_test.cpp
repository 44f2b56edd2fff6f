/*
 * CheckClosedNumbers is run against a real numlimit2 table, and its verdict is compared for the
 * refused flag, the exact message and focusNum. Each parameter supplies the rows to close, a mode
 * and a number; the mode decides which kinds are looked up and whether other arrangements of the
 * number count too. A separate test covers the switch that turns the check off.
 */
#include "db/dataset.h"
#include "tests/support/fixture.h"
#include "writers/closednumbers.h"
#include "writers/numbers.h"
#include "writers/planengine.h"

#include <gtest/gtest.h>

using testsupport::ProgramFolder;
using namespace writers;

namespace {

struct Closed {
    const char* kind;
    const char* num;
};

struct ClosedCase {
    int mode;
    const char* num;
    const char* split;            // TodGroupSplit, for TodKey
    std::vector<Closed> closed;   // rows of numlimit2
    const char* message;          // nullptr: accepted
    // Defaults to true, so just the rows that expect otherwise spell it out: mode 4 with 45
    // refused through 54 expects false.
    bool focusNum = true;
};

// The h value is the same for each row, so cases differ in kind and number alone.
void close(db::Connection& c, const std::vector<Closed>& rows)
{
    for (const Closed& r : rows)
        db::execute(c, QStringLiteral("INSERT INTO numlimit2 (num, h, codeins) VALUES (?, 100, ?)"),
                    {QString::fromUtf8(r.num), QString::fromUtf8(r.kind)});
}

class ClosedNumberCase : public ::testing::TestWithParam<ClosedCase> {};

TEST_P(ClosedNumberCase, RefusesOnlyWhatTheModeWritesClosed)
{
    const ClosedCase& c = GetParam();
    ProgramFolder pf;
    auto local = pf.connect();
    close(*local, c.closed);
    const QString num = QString::fromUtf8(c.num);

    // The tod key travels beside the keyed number because the two have different uses: 321 with
    // split "0" is looked up under t3 as 123, while the message still names 321.
    const auto v = CheckClosedNumbers(*local, true, c.mode, num, todKeyOf(num, QString::fromUtf8(c.split)));
    EXPECT_EQ(v.refused, c.message != nullptr);
    EXPECT_EQ(v.message, c.message ? QString::fromUtf8(c.message) : QString());
    // An accepted entry makes no claim about focus, so focusNum is compared for refusals only.
    if (c.message) {
        EXPECT_EQ(v.focusNum, c.focusNum);
    }
}

// Messages are compared to the last space, so the spacing inside these texts is part of the
// expectation. Modes differ in reach: in mode 1, 123 is refused when h3 has 321 closed, because
// its arrangements are looked up, but mode 6 accepts it with that same row.
INSTANTIATE_TEST_SUITE_P(
    Sections, ClosedNumberCase,
    ::testing::Values(
        // The last hit of a section names the warning; the keyed order has its own text.
        ClosedCase{1, "123", "0", {{"h3", "123"}, {"h3", "321"}}, "321 บนเป็นเลขปิดรับ"},
        ClosedCase{1, "123", "0", {{"h3", "123"}}, "123 บนเป็นเลข ปิดรับ"},
        ClosedCase{1, "112", "0", {{"h3", "112"}}, "112 บนเป็นเลขปิดรับ"},
        ClosedCase{24, "123", "0", {{"h3", "213"}}, "213 บนเป็นเลขปิดรับ"},
        ClosedCase{1, "123", "0", {{"l3", "123"}, {"t3", "123"}, {"h3", "12"}}, nullptr},
        ClosedCase{1, "1234", "0", {{"h4", "1234"}, {"h3", "123"}}, nullptr},
        ClosedCase{91, "123", "0", {{"t2", "123"}}, "123 หัวเป็นเลข ปิดรับ"},
        ClosedCase{96, "123", "0", {{"t2", "231"}}, "231 หัวเป็นเลขปิดรับ"},
        ClosedCase{4, "45", "0", {{"h2", "54"}}, "54 บนเป็นเลขปิดรับ", false},
        ClosedCase{4, "123", "0", {{"h3", "132"}}, "132 บนเป็นเลขปิดรับ"},
        ClosedCase{5, "45", "0", {{"l2", "54"}}, "54 ล่างเป็นเลขปิดรับ"},
        ClosedCase{5, "45", "0", {{"h2", "45"}}, nullptr},
        ClosedCase{6, "45", "0", {{"h2", "45"}, {"l2", "45"}}, "45 ล่างเป็นเลขปิดรับ"},
        ClosedCase{6, "45", "0", {{"h2", "45"}}, "45 บนเป็นเลขปิดรับ"},
        ClosedCase{6, "123", "0", {{"l3", "123"}}, "123 ล่างเป็นเลขปิดรับ"},
        ClosedCase{6, "123", "0", {{"h3", "321"}}, nullptr},
        // Mode 2: the h3 section refuses first, so the t3 section never speaks.
        ClosedCase{2, "123", "0", {{"h3", "123"}, {"t3", "123"}}, "123 บน  เป็นเลขปิดรับ"},
        ClosedCase{2, "123", "0", {{"t3", "123"}}, "123 โต๊ด เป็นเลขปิดรับ"},
        // The t3 lookup asks for the stored form: sorted while TodGroupSplit is "0".
        ClosedCase{2, "321", "0", {{"t3", "123"}}, "321 โต๊ด เป็นเลขปิดรับ"},
        ClosedCase{2, "321", "1", {{"t3", "123"}}, nullptr},
        ClosedCase{70, "321", "1", {{"t3", "321"}}, "321 โต๊ด เป็นเลขปิดรับ"},
        ClosedCase{92, "123", "0", {{"t2", "123"}}, "123 หัว  เป็นเลขปิดรับ"},
        ClosedCase{93, "123", "0", {{"t2", "321"}}, nullptr},
        ClosedCase{7, "45", "0", {{"h2", "45"}}, "45 บน เป็นเลขปิดรับ"},
        ClosedCase{21, "45", "0", {{"h2", "45"}}, "45 บน เป็นเลขปิดรับ"},
        ClosedCase{70, "07", "0", {{"h2", "7"}}, nullptr},  // numbers compare as text
        ClosedCase{3, "123", "0", {{"l3", "123"}}, "123 ล่าง  เป็นเลขปิดรับ"},
        ClosedCase{3, "5", "0", {{"l1", "5"}, {"h1", "5"}}, nullptr},
        ClosedCase{8, "123", "0", {{"h3", "123"}}, nullptr}));

TEST(ClosedNumbers, CheckOffMakesNoLookup)
{
    ProgramFolder pf;
    auto local = pf.connect();
    close(*local, {{"h3", "123"}});
    // 123 is closed for h3, a kind mode 1 does look up, so a lookup made in spite of the false
    // flag would refuse here.
    EXPECT_FALSE(CheckClosedNumbers(*local, false, 1, QStringLiteral("123"), QString()).refused);
    // With the table gone any lookup must throw, so a normal return proves that no query was sent,
    // not merely that its result was ignored.
    local->run(QStringLiteral("DROP TABLE numlimit2"));
    EXPECT_FALSE(CheckClosedNumbers(*local, false, 1, QStringLiteral("123"), QString()).refused);
    // With the check on, the failing lookup ends the key press.
    EXPECT_THROW(CheckClosedNumbers(*local, true, 1, QStringLiteral("123"), QString()), db::DbError);
}

} // namespace
