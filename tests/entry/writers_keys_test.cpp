// The straight, half, nineteen-door and All-in-One modes keyed on the real form: the mode chosen by its key, arrow
// item, half-mode box or double-click, the number and amounts typed into the field that has the focus, and the
// rows read back from the program folder's database.
#include "tests/entry/entry_support.h"
#include "writers/messages.h"
#include "writers/singlekind.h"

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

namespace msg = writers::messages;

// The expected rows take their numbers, and the order of them, from the writers' own list for the
// digit. The cases below therefore check the kinds, the amounts and the count: the log's 19 for
// one kind and 38 for two.
QStringList doors(int d) { return writers::NineteenDoorList(d); }

// One keyed entry and everything it must leave behind. The keys are a script for play(): words
// parted by spaces, either a key, text to type, or an action on a named widget such as untick:cb2
// or tab:. Texts that may hold Thai are read as UTF-8, the log and total as Latin-1.
struct KeyCase {
    const char* name;
    const char* keys;
    int mode;           // the mode the keys chose
    // Each row is "kind number amount", joined by a comma and a space; empty when the entry writes
    // nothing.
    QString rows;       // tball in id order
    // The s column of all log rows, joined by commas. One entry logs one row holding the number of
    // bets it wrote, so "2" means two bets under a single log row, and a second log row would show
    // up as "2,1".
    const char* log;    // tblog rows
    // The part before the sign is the label's object name. Nothing after it, as in "h2=", expects
    // an empty label.
    const char* total;  // a totals label and what it shows after the entry, "h2=500"
    const char* status; // Label4
    const char* label1 = nullptr; // the mode caption after the entry; nullptr: not looked at
    // Compared as a whole list, so the empty default demands that no box was shown.
    QStringList boxes = {};       // the boxes shown on the way
};

// The suites give no name generator, so their tests are only numbered; this printed name is what
// tells which case failed.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class WriterKeys : public ::testing::TestWithParam<KeyCase> {};

// Plays the script on a new program folder, then compares the chosen mode, the boxes, both bet
// tables, the log, one total, the status and the focus with the case.
TEST_P(WriterKeys, TheKeyedEntryReachesTheBookItsMirrorAndTheTotals)
{
    const KeyCase& c = GetParam();
    Program p([](db::Connection& con) { run(con, "update backc set back5 = '0'"); });
    Tfminput& f = p.openActive();
    play(f, QString::fromUtf8(c.keys));
    EXPECT_EQ(entry::code(f.session().mode()), c.mode);
    EXPECT_EQ(p.services->dialogs.texts(), c.boxes);
    // The mirror is compared with what tball really holds, not with the case, so a wrong entry and
    // a mirror that differs from the book fail on separate lines.
    const QString rows = rowsOf(p, "tball");
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(rowsOf(p, "tballcus"), rows);
    // Counts the rows that break the rule, so a case that writes no rows passes here too.
    EXPECT_EQ(p.read("select count(*) from tball where cus <> 'แบบรวม' or ti2 <> 'yy'"), "0");
    EXPECT_EQ(p.read("select coalesce(group_concat(s), '') from tblog"), QString::fromLatin1(c.log));
    // split() keeps empty parts, so "h2=" still gives two elements and total[1] exists.
    const QStringList total = QString::fromLatin1(c.total).split(QLatin1Char('='));
    auto* label = f.findChild<QLabel*>(total[0]);
    // Stops the test on a misspelt label name before the pointer is used.
    ASSERT_TRUE(label) << c.total;
    EXPECT_EQ(label->text(), total[1]);
    EXPECT_EQ(f.Label4->text(), QString::fromUtf8(c.status));
    if (c.label1) {
        EXPECT_EQ(f.Label1->text(), QString::fromUtf8(c.label1));
    }
    // The focus must be back in the number field, ready for the next number to be typed.
    EXPECT_EQ(focused(f), f.num);
}

// F2 and F3 store a tod number with its digits sorted (321 becomes t3 123, 21 becomes t2 12), but
// the top and tod item of mode 26 keeps 21 as typed. An amount of 0 writes no row. The set 112 has
// three arrangements: the typed one gets 100 + 50 = 150, the other two 50 each, 250 in all. In
// mode 28 the third amount is the tod's, yet its row comes before the bottom's: 10, 20, 30 end as
// h3 10, t3 30, l3 20.
INSTANTIATE_TEST_SUITE_P(
    Straight, WriterKeys,
    ::testing::Values(
        KeyCase{"top and tod", "F2 321 Enter 100 Enter 50 Enter", 2, "h3 321 100, t3 123 50", "2", "t3=50",
                "ป้อน321สำเร็จ"},
        KeyCase{"top without tod", "F2 123 Enter 100 Enter 0 Enter", 2, "h3 123 100", "1", "h3=100", "ป้อน123สำเร็จ"},
        KeyCase{"pair tod sorted", "F3 21 Enter 40 Enter", 3, "t2 12 40", "1", "t2=40", "ป้อน12สำเร็จ"},
        KeyCase{"running top on the first amount", "F4 5 Enter 10 Enter", 4, "h1 5 10", "1", "h1=10", "ป้อน5สำเร็จ"},
        KeyCase{"set with the straight amount added", "tick:f4c F4 112 Enter 100 Enter 50 Enter", 4,
                "h3 112 150, h3 121 50, h3 211 50", "3", "h3=250", "ป้อน112สำเร็จ", nullptr,
                {"เงินของตัวตรง จะบวกกับเงินของตัวกลับ", "เงินของตัวตรง จะบวกกับเงินของตัวกลับ"}}, // the tick, then F4
        KeyCase{"bottom pair and reversal", "F5 12 Enter 10 Enter 20 Enter", 5, "l2 12 10, l2 21 20", "2", "ll2=30",
                "ป้อน12สำเร็จ"},
        KeyCase{"top and bottom of three", "F6 123 Enter 10 Enter 20 Enter", 6, "h3 123 10, l3 123 20", "2",
                "lt3=20", "ป้อน123สำเร็จ", "3ตัวบน+ล่าง"},
        KeyCase{"top and bottom reversed", "F8 12 Enter 10 Enter 20 Enter", 21,
                "h2 12 10, h2 21 20, l2 12 10, l2 21 20", "4", "ll2=30", "ป้อน12สำเร็จ"},
        KeyCase{"bottom by length", "F10 05 Enter 30 Enter", 23, "l2 05 30", "1", "ll2=30", "ป้อน05สำเร็จ"},
        KeyCase{"tod item", "Down Down Down 321 Enter 30 Enter", 22, "t3 123 30", "1", "t3=30", "ป้อน321สำเร็จ",
                "3ตัวโต๊ด"},
        KeyCase{"top and bottom item", "Up Up 45 Enter 10 Enter 20 Enter", 25, "h2 45 10, l2 45 20", "2", "h2=10",
                "ป้อน45สำเร็จ", "2ตัวบน+ล่าง"},
        KeyCase{"top and tod item", "Up Up Up 21 Enter 10 Enter 20 Enter", 26, "h2 21 10, t2 21 20", "2", "t2=20",
                "ป้อน21สำเร็จ", "2ตัวบน+โต๊ด"},
        KeyCase{"top tod bottom item", "Up Up Up Up 123 Enter 10 Enter 20 Enter 30 Enter", 27,
                "h3 123 10, t3 123 20, l3 123 30", "3", "lt3=30", "ป้อน123สำเร็จ"},
        KeyCase{"top bottom tod item", "Up Up Up Up Up 321 Enter 10 Enter 20 Enter 30 Enter", 28,
                "h3 321 10, t3 123 30, l3 321 20", "3", "t3=30", "ป้อน321สำเร็จ"}));

// Unticking one box leaves half of a two-part mode, with its own mode number and a single amount:
// F2 becomes 32 (top) or 42 (tod), the doors' 19 becomes 49 or 59. Mode 49 is also reached by its
// own button on another tab. The full doors of 5 write 19 h2 rows of 10, then 19 l2 rows of 20, so
// the log says 38 and ll2 shows 19 * 20 = 380.
INSTANTIATE_TEST_SUITE_P(
    HalfAndDoors, WriterKeys,
    ::testing::Values(
        KeyCase{"top three half", "F2 untick:cb2 123 Enter 10 Enter", 32, "h3 123 10", "1", "h3=10", "ป้อน123สำเร็จ"},
        KeyCase{"tod three half", "F2 untick:cb1 321 Enter 40 Enter", 42, "t3 123 40", "1", "t3=40", "ป้อน123สำเร็จ"},
        KeyCase{"top two half", "F4 untick:cb2 12 Enter 10 Enter", 34, "h2 12 10", "1", "h2=10", "ป้อน12สำเร็จ"},
        KeyCase{"bottom two half", "F5 untick:cb2 12 Enter 10 Enter", 35, "l2 12 10", "1", "ll2=10", "ป้อน12สำเร็จ"},
        KeyCase{"running top by double-click", "F6 dbl:n2 5 Enter 10 Enter", 36, "h1 5 10", "1", "h1=10",
                "ป้อน5สำเร็จ"},
        KeyCase{"running bottom half", "F6 untick:cb1 5 Enter 10 Enter", 46, "l1 5 10", "1", "l11=10", "ป้อน5สำเร็จ"},
        KeyCase{"nineteen doors", "W click:f19 5 Enter 10 Enter 20 Enter", 19,
                sameRows("h2", doors(5), 10) + ", " + sameRows("l2", doors(5), 20), "38", "ll2=380", "ป้อน5สำเร็จ"},
        KeyCase{"doors top half", "W click:f19 untick:cb2 0 Enter 10 Enter", 49, sameRows("h2", doors(0), 10), "19",
                "h2=190", "ป้อน0สำเร็จ"},
        KeyCase{"doors top button", "tab:หุ้น F5 1 Enter 10 Enter", 49, sameRows("h2", doors(1), 10), "19", "h2=190",
                "ป้อน1สำเร็จ"},
        KeyCase{"doors bottom half", "W click:f19 untick:cb1 9 Enter 30 Enter", 59, sameRows("l2", doors(9), 30), "19",
                "ll2=570", "ป้อน9สำเร็จ"}));

// The number's length and the sign in the amount choose the case together. For three digits, 50+20
// is top and tod, while 50*20 puts 50 on the typed number and 20 on its five other arrangements,
// 50 + 5 * 20 = 150. A sign in front leaves out the first amount: /20 on 122 writes only its three
// bottom arrangements. The group of four is stored sorted, 9527 as 2579. Two digits with * match
// no case, so rows, log and total stay empty without a box.
INSTANTIATE_TEST_SUITE_P(
    AllInOne, WriterKeys,
    ::testing::Values(
        KeyCase{"top and tod", "F9 321 Enter 50+20 Enter", 24, "h3 321 50, t3 123 20", "2", "t3=20",
                "ป้อน321สำเร็จ", "3ตัวบน+โต๊ด"},
        KeyCase{"top set", "F9 123 Enter 50*20 Enter", 24,
                "h3 123 50, h3 132 20, h3 213 20, h3 231 20, h3 312 20, h3 321 20", "6", "h3=150", "ป้อน123สำเร็จ",
                "3ตัวชุด"},
        KeyCase{"bottom set by PgUp", "PgUp 122 Enter /20 Enter", 24, sameRows("l3", {"122", "212", "221"}, 20), "3",
                "lt3=60", "ป้อน122สำเร็จ", "3ตัวล่างชุด"},
        KeyCase{"doors of a digit", "F9 5 Enter *10 Enter", 24, sameRows("l2", doors(5), 10), "19", "ll2=190",
                "ป้อน5สำเร็จ"},
        KeyCase{"pair top and bottom", "F9 12 Enter 50/20 Enter", 24, "h2 12 50, l2 12 20", "2", "ll2=20",
                "ป้อน12สำเร็จ", "2ตัวบน+ล่าง"},
        KeyCase{"group", "F9 9527 Enter 50 Enter", 24, "h4 2579 50", "1", "h4=50", "ป้อน2579สำเร็จ", "กลุ่ม4ตัว"},
        KeyCase{"a form without a case", "F9 12 Enter 50*20 Enter", 24, "", "", "h2=", "ไม่มีการบันทึกข้อมูล",
                "All In One(F9)"}));

// Each refused entry names its reason and writes no row and no log row.
TEST(WriterKeysRefused, BadNumbersAndAmountsOverTheCapWriteNothing)
{
    struct Case {
        const char* keys;
        QString warning;
    };
    // Must name the same cap as the l1 value written to the limit table below; 1001 is the first
    // whole amount above it.
    const QString over = msg::amountOverCap(1000);
    // Each script is played to its end, and still exactly one box is expected. In the cap cases
    // the amounts within the cap must not be written either: 10 and 20 leave no rows once 1001 is
    // refused.
    const Case cases[] = {
        {"F4 777 Enter 100 Enter 50 Enter", msg::kTripleHasNoSet},
        {"F2 1x2 Enter 10 Enter 20 Enter", msg::kDigits3},
        {"W click:f19 x Enter 10 Enter 20 Enter", msg::kDigits1},
        {"F9 1x2 Enter 50 Enter", msg::kAllInOneDigitsOnly},
        // The third amount, the doors of one digit and the operands of an expression are capped too.
        {"Up Up Up Up 123 Enter 10 Enter 20 Enter 1001 Enter", over},
        {"Up Up Up Up Up 123 Enter 10 Enter 20 Enter 1001 Enter", over},
        {"W click:f19 5 Enter 10 Enter 1001 Enter", over},
        {"F9 12 Enter 50+1001 Enter", over},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps the zero counts independent of the cases before it. The
        // table name is quoted because limit is an SQL keyword.
        Program p([](db::Connection& con) { run(con, "update " + db::quoted("limit") + " set l1 = '1000'"); });
        Tfminput& f = p.openActive();
        // Drops whatever was recorded while the form opened, so that only the entry's own warning
        // is compared.
        p.services->dialogs.clear();
        play(f, QString::fromUtf8(c.keys));
        EXPECT_EQ(p.services->dialogs.texts(), QStringList{c.warning}) << c.keys;
        EXPECT_EQ(p.read("select count(*) from tball"), "0") << c.keys;
        EXPECT_EQ(p.read("select count(*) from tballcus"), "0") << c.keys;
        EXPECT_EQ(p.read("select count(*) from tblog"), "0") << c.keys;
        EXPECT_EQ(f.Label4->text(), msg::kNothingWritten) << c.keys;
        EXPECT_EQ(focused(f), f.num) << c.keys;
    }
    // A running digit is not capped.
    Program p([](db::Connection& con) { run(con, "update " + db::quoted("limit") + " set l1 = '1000'"); });
    Tfminput& f = p.openActive();
    // With a single digit F3 writes a running bottom bet, where two digits give a t2 row. The
    // amount is five times the cap.
    play(f, "F3 5 Enter 5000 Enter");
    EXPECT_EQ(rowsOf(p, "tball"), "l1 5 5000");
}

struct ClosedCase {
    const char* keys;
    const char* closed; // "kind:num ..."
    // "1" makes closed numbers refuse an entry; with "0" they are listed but have no effect.
    const char* check;  // back23
    const char* warning; // nullptr: written
    const char* rows;
};

// Two cases share both keys and closed number and differ only in the check, so all three are
// printed.
void PrintTo(const ClosedCase& c, std::ostream* os) { *os << c.keys << " / " << c.closed << " check " << c.check; }

class AllInOneClosed : public ::testing::TestWithParam<ClosedCase> {};

// All in One looks up the numbers of its case itself: the form's own check on Enter lets them through.
TEST_P(AllInOneClosed, AClosedNumberRefusesTheCaseAndEmptiesTheNumber)
{
    const ClosedCase& c = GetParam();
    Program p([&](db::Connection& con) {
        entrytest::closeNumbers(con, c.check, c.closed);
    });
    Tfminput& f = p.openActive();
    p.services->dialogs.clear();
    play(f, QString::fromUtf8(c.keys));
    EXPECT_EQ(rowsOf(p, "tball"), QString::fromUtf8(c.rows));
    EXPECT_EQ(rowsOf(p, "tballcus"), QString::fromUtf8(c.rows));
    // A refusal gives one box and one beep and clears the number, and nothing is logged. An
    // accepted entry must show no box at all.
    if (c.warning) {
        EXPECT_EQ(p.services->dialogs.texts(), QStringList{QString::fromUtf8(c.warning)});
        EXPECT_EQ(p.services->dialogs.count("beep"), 1);
        EXPECT_EQ(f.num->text(), "");
        EXPECT_EQ(p.read("select count(*) from tblog"), "0");
        EXPECT_EQ(f.Label4->text(), msg::kNothingWritten);
    } else {
        EXPECT_EQ(p.services->dialogs.texts(), QStringList{});
    }
    EXPECT_EQ(focused(f), f.num);
}

// A case is refused whole: with 50/20 on 123 only the bottom is closed, yet the top row is not
// written either. For 12 with 50+20 a closed 21 is enough, and the warning still names the typed
// 12. The texts are compared exactly, including the space that ends this one.
INSTANTIATE_TEST_SUITE_P(
    Cases, AllInOneClosed,
    ::testing::Values(ClosedCase{"F9 123 Enter -20 Enter", "l3:123", "1", "123 ล่างเป็นเลขปิดรับ", ""},
                      ClosedCase{"F9 123 Enter 50/20 Enter", "l3:123", "1", "123 ล่างเป็นเลขปิดรับ", ""},
                      ClosedCase{"F9 12 Enter 50+20 Enter", "h2:21", "1", "12 บนเป็นเลขปิดรับ ", ""},
                      ClosedCase{"F9 12 Enter -20 Enter", "l2:12", "1", "12 ล่าง เป็นเลขปิดรับ", ""},
                      ClosedCase{"F9 123 Enter 50/20 Enter", "l3:123", "0", nullptr, "h3 123 50, l3 123 20"},
                      // The tod row of 321 is stored as 123; the top-and-tod case looks up the top number only.
                      ClosedCase{"F9 321 Enter 50+20 Enter", "t3:123", "1", nullptr, "h3 321 50, t3 123 20"}));

// The closed numbers are read when the amount's Enter writes, not when the form opened.
TEST(AllInOneClosedLater, ANumberClosedWhileTheAmountIsTypedIsRefused)
{
    Program p([](db::Connection& con) { run(con, "update backc set back23 = '1'"); });
    Tfminput& f = p.openActive();
    // Stops before the last Enter: the number has already been accepted and the amount is typed
    // but not yet written.
    play(f, "F9 12 Enter 50");
    // Closes the number through a connection of the test's own, so the form can learn of it only
    // by reading the table again.
    run(*p.folder.connect(), "insert into numlimit2 (num, h, codeins) values ('12', 0, 'h2')");
    p.services->dialogs.clear();
    play(f, "Enter");
    // A plain amount of 50 gives this text without the closing space that the 50+20 case has.
    EXPECT_EQ(p.services->dialogs.texts(), QStringList{"12 บนเป็นเลขปิดรับ"});
    EXPECT_EQ(p.read("select count(*) from tball"), "0");
    EXPECT_EQ(f.num->text(), "");
}

} // namespace
