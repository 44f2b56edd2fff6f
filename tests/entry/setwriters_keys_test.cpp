// The combined, fixed-set, head and permutation set modes keyed on the real form: the page's tab, the mode's key
// or button, the number and the amounts typed into the field that has the focus, and the rows read back from the
// program folder's database.
#include "tests/entry/entry_support.h"
#include "writers/messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using entry::Tfminput;
using entrytest::Program;
using entrytest::focused;
using entrytest::play;
using entrytest::rowsOf;
using entrytest::run;
using entrytest::sameRows;

namespace {

struct KeyCase {
    const char* name;
    const char* keys;
    int mode;             // the mode the keys chose
    QString rows;         // tball in id order; empty: only the count is checked
    int count;            // tball rows
    const char* log;      // tblog rows
    const char* total;    // a totals label and what it shows after the entry, "h2=500"
    const char* status;   // Label4, or nullptr when the entry leaves it to the form
    const char* staging = nullptr; // a staging table and its row count, "tball24=24"
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class SetWriterKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SetWriterKeys, TheKeyedEntryReachesTheBookItsMirrorAndTheTotals)
{
    const KeyCase& c = GetParam();
    // TodGroupSplit "0" stores tods sorted; the Head page is switched on.
    Program p([](db::Connection& con) {
        run(con, "update backc set back5 = '0'");
        run(con, "update emenu set t3 = 1");
    });
    Tfminput& f = p.openActive();
    // The combined order boxes name the new order in a box: only the entry's own boxes are looked at.
    play(f, QString::fromUtf8(c.keys), [&] { p.services->dialogs.boxes.clear(); });
    EXPECT_EQ(entry::code(f.session().mode()), c.mode);
    EXPECT_EQ(p.services->dialogs.texts(), QStringList{}); // no warning on the way
    const QString rows = rowsOf(p, "tball");
    if (!c.rows.isEmpty()) {
        EXPECT_EQ(rows, c.rows);
    }
    EXPECT_EQ(p.read("select count(*) from tball"), QString::number(c.count));
    EXPECT_EQ(rowsOf(p, "tballcus"), rows);
    EXPECT_EQ(p.read("select count(*) from tball where cus <> 'แบบรวม' or ti2 <> 'yy'"), "0");
    EXPECT_EQ(p.read("select coalesce(group_concat(s), '') from tblog"), QString::fromLatin1(c.log));
    const QStringList total = QString::fromLatin1(c.total).split(QLatin1Char('='));
    auto* label = f.findChild<QLabel*>(total[0]);
    ASSERT_TRUE(label) << c.total;
    EXPECT_EQ(label->text(), total[1]);
    EXPECT_EQ(f.Label16->text(), QString::number(c.count));
    if (c.status) {
        EXPECT_EQ(f.Label4->text(), QString::fromUtf8(c.status));
    }
    if (c.staging) {
        const QStringList s = QString::fromLatin1(c.staging).split(QLatin1Char('='));
        EXPECT_EQ(p.read(QStringLiteral("select count(*) from %1").arg(s[0])), s[1]);
        // The stored query gives exactly the numbers the latest entry bet.
        EXPECT_EQ(p.read(QStringLiteral("select group_concat(num, ' ') from (select num from q%1 order by num)").arg(s[0])),
                  p.read("select group_concat(num, ' ') from (select num from tball where id > (select max(id) - "
                         "(select cast(s as int) from tblog order by id desc limit 1) from tball) order by num)"));
    }
    EXPECT_EQ(focused(f), f.num);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, SetWriterKeys,
    ::testing::Values(
        // Normal page: the combined entry switches between one or two amounts and three by the number.
        KeyCase{"combined run", "tab:ปกติ F7 5 Enter 100 Enter 0 Enter", 7, "h1 5 100, l1 5 0", 2, "2", "h1=100",
                "ป้อน5สำเร็จ"},
        KeyCase{"combined three", "tab:ปกติ F7 321 Enter 10 Enter 20 Enter 30 Enter", 70,
                "h3 321 10, t3 123 20, l3 321 30", 3, "3", "lt3=30", "ป้อน321สำเร็จ"},
        KeyCase{"combined three f7c", "tab:ปกติ tick:f7c F7 123 Enter 0 Enter 20 Enter 30 Enter", 70,
                "t3 123 30, l3 123 20", 2, "2", "t3=30", "ป้อน123สำเร็จ"},
        KeyCase{"combined pair tod", "tab:ปกติ untick:f7c2 F7 21 Enter 10 Enter 20 Enter 30 Enter", 70,
                "h2 21 10, t2 21 20, l2 21 30", 3, "3", "t2=20", "ป้อน21สำเร็จ"},
        // Stock page: amounts typed in num write at once.
        KeyCase{"doubles", "tab:หุ้น F1 50 Enter", 8, sameRows("h2", "00 11 22 33 44 55 66 77 88 99", 50), 10, "10",
                "h2=500", nullptr},
        KeyCase{"sum ten", "tab:หุ้น F7 20 Enter", 61, sameRows("h2", "01 10 19 28 37 46 55 64 73 82 91", 20), 11,
                "11", "h2=220", nullptr},
        KeyCase{"siblings", "tab:หุ้น F6 10 Enter", 39, {}, 20, "20", "h2=200", nullptr},
        KeyCase{"digit run", "tab:หุ้น F2 5 Enter 20 Enter 30 Enter", 9,
                sameRows("h2", "50 51 52 53 54 55 56 57 58 59", 20) + ", " +
                    sameRows("h2", "05 15 25 35 45 55 65 75 85 95", 30),
                20, "20", "h2=500", "ป้อนสำเร็จ"},
        KeyCase{"odd and even", "tab:หุ้น F3 30 Enter 40 Enter", 10, {}, 40, "40", "h2=1400", nullptr},
        KeyCase{"win pairs", "tab:หุ้น F8 2468 Enter 10 Enter", 62,
                sameRows("h2", "24 26 28 42 46 48 62 64 68 82 84 86", 10), 12, "12", "h2=120", nullptr},
        // Head page: head bets under the group kinds.
        KeyCase{"head of two", "tab:หัว F1 57 Enter 20 Enter", 91, "t2 57 20", 1, "1", "t2=20", nullptr},
        KeyCase{"head and tod", "tab:หัว F2 321 Enter 10 Enter 5 Enter", 92, "h5 321 10, h4 123 5", 2, "2", "h4=5",
                "ป้อน321สำเร็จ"},
        KeyCase{"head tail tod", "tab:หัว F4 123 Enter 101 Enter 7 Enter", 95,
                "h3 123 51, h5 123 50, t3 123 4, h4 123 3", 4, "4", "h5=50", "ป้อน123สำเร็จ"},
        KeyCase{"head and tail sets", "tab:หัว F5 121 Enter 10 Enter 20 Enter", 96,
                "h5 121 10, h5 112 10, h5 211 10, h3 121 20, h3 112 20, h3 211 20", 6, "6", "h3=60", nullptr},
        KeyCase{"head from four", "tab:หัว F7 1357 Enter 10 Enter", 97, {}, 24, "24", "h5=240", "ป้อน1357สำเร็จ",
                "tball24=24"},
        // Sets page: the staged sets and the bottom set.
        KeyCase{"four to top", "tab:ชุด click:f13 1135 Enter 10 Enter", 13,
                sameRows("h3", "113 115 131 135 151 153 311 315 351 511 513 531", 10), 12, "12", "h3=120",
                "ป้อน1135สำเร็จ", "tball24=24"},
        KeyCase{"two to top", "tab:ชุด click:f15 12 Enter 10 Enter", 15, {}, 54, "54", "h3=540", "ป้อน12สำเร็จ",
                "tball64=60"},
        KeyCase{"seven to top", "tab:ชุด click:f18 1357902 Enter 5 Enter", 18, {}, 210, "210", "h3=1050",
                "ป้อน1357902สำเร็จ", "tball220=210"},
        KeyCase{"four after four to top", "tab:ชุด click:f13 1357 Enter 10 Enter click:f204 1133 Enter 5 Enter", 204,
                {}, 30, "24,6", "h4=30", "ป้อน1133สำเร็จ", "tball24=24"},
        KeyCase{"bottom set", "tab:ชุด click:f14 135 Enter 20 Enter", 14,
                sameRows("l3", "135 153 315 351 513 531", 20), 6, "6", "lt3=120", "ป้อน135สำเร็จ"}));

// The cap holds for the amounts the key handlers do not look at: typed in num, in nu3, or of two-digit bets keyed
// by one digit. Nothing is written, not even a log row.
TEST(SetWriterKeys, AmountsOverTheCapWriteNothing)
{
    const char* const cases[] = {
        "tab:หุ้น F1 100001 Enter",
        "tab:หุ้น F2 5 Enter 20 Enter 100001 Enter",
        "tab:ปกติ F7 123 Enter 10 Enter 20 Enter 100001 Enter",
    };
    for (const char* keys : cases) {
        Program p;
        Tfminput& f = p.openActive();
        play(f, QString::fromUtf8(keys), [&] { p.services->dialogs.boxes.clear(); });
        EXPECT_EQ(p.services->dialogs.lastText(), writers::messages::amountOverCap(100000)) << keys;
        EXPECT_EQ(p.read("select count(*) from tball"), "0") << keys;
        EXPECT_EQ(p.read("select count(*) from tblog"), "0") << keys;
        EXPECT_EQ(f.Label4->text(), writers::messages::kNothingWritten) << keys;
    }
}

} // namespace
