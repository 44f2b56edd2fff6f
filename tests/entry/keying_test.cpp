// The road of one bet through the real entry form: keys typed into the focused field, the checks on Enter, the
// writer of mode 1, the rows in the program folder's database, and the grid and totals that follow.
#include "entry/betgridmodel.h"
#include "lan/transfercontroller.h"
#include "tests/entry/entry_support.h"
#include "writers/plan.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using entry::Tfminput;
using entrytest::Program;
using entrytest::focused;
using entrytest::run;

namespace {

const QString kSetMessage = QStringLiteral("คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 3,4,5ตัว เท่านั้น");

// Returns "-" when none of the entry fields has the focus, so a lost focus shows up as a failed
// comparison instead of a null pointer being read.
QString focusName(const Tfminput& f)
{
    const QLineEdit* e = focused(f);
    return e ? e->objectName() : QStringLiteral("-");
}

// Keys as a clerk types them, each into the field that has the focus: F1 .. F10, Up, Down, Enter, Bksp, Paste,
// tick:<box>, or characters.
void type(Tfminput& f, const QString& sequence)
{
    // Built once and kept for later calls. The loop relies on Qt numbering its function keys in
    // sequence: "F5" becomes Key_F1 + 4. A word that is missing from this table is not refused; it
    // is typed as plain characters further down.
    static const QHash<QString, Qt::Key> named = [] {
        QHash<QString, Qt::Key> keys = {{"Up", Qt::Key_Up}, {"Down", Qt::Key_Down}, {"Enter", Qt::Key_Return},
                                        {"Bksp", Qt::Key_Backspace}};
        for (int i = 1; i <= 10; ++i)
            keys.insert(QStringLiteral("F%1").arg(i), Qt::Key(Qt::Key_F1 + i - 1));
        return keys;
    }();
    // A space ends a step, so a step cannot itself hold one. Doubled spaces leave no empty step
    // behind.
    for (const QString& step : sequence.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A tick needs no focused field. The box is found by its object name, the text after the
        // five characters of "tick:", and is set from code, so the focus stays where it was.
        if (step.startsWith(QLatin1String("tick:"))) {
            auto* b = f.findChild<QCheckBox*>(step.mid(5));
            // A failed ASSERT returns from this helper only; the test that called it carries on
            // with the remaining keys untyped, and its later checks fail as well.
            ASSERT_TRUE(b) << step.toStdString();
            b->setChecked(true);
            continue;
        }
        // The focus is looked up again for each step because the step before may have moved it: in
        // "F1 123 Enter 50" the Enter sends the 50 to n1. Within one step all characters go to the
        // same field, even if the focus moves halfway, so text meant for two fields has to be two
        // steps.
        QLineEdit* target = focused(f);
        ASSERT_TRUE(target) << "no entry field has the focus at " << step.toStdString();
        if (named.contains(step))
            QTest::keyClick(target, named.value(step));
        else if (step == QLatin1String("Paste"))
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        else
            QTest::keyClicks(target, step);
    }
}

QString all(Program& p, const QString& sql) { return p.read(sql); }

// ---- mode 1 end to end ----------------------------------------------------------------------------------------

TEST(EntryRoad, SetOfOneTwoThreeReachesTheBookTheGridAndTheTotals)
{
    Program p;
    Tfminput& f = p.openActive();
    type(f, "F1 123 Enter");
    EXPECT_EQ(focusName(f), "n1");
    type(f, "50 Enter");

    // The inner select fixes the order by id before the rows are joined into one text. The casts
    // strip the decimals, since the amounts are stored as reals and would otherwise read 50.0.
    EXPECT_EQ(all(p, "select group_concat(num || ':' || cast(h as int) || ':' || cast(t as int) || ':' || cast(l as int) || ':' || "
                     "codeins || ':' || cus, ' ') "
                     "from (select * from tball order by id)"),
              "123:50:0:0:h3:แบบรวม 132:50:0:0:h3:แบบรวม 213:50:0:0:h3:แบบรวม 231:50:0:0:h3:แบบรวม "
              "312:50:0:0:h3:แบบรวม 321:50:0:0:h3:แบบรวม");
    EXPECT_EQ(all(p, "select group_concat(num, ' ') from (select num from tballcus order by id)"),
              "123 132 213 231 312 321");
    // The log gets one row per entry holding its count of bets, not one row per bet. Two logged
    // entries would read "6,6" here.
    EXPECT_EQ(all(p, "select group_concat(s) from tblog"), "6");
    EXPECT_EQ(f.Label4->text(), "ป้อน123สำเร็จ");
    // Six orders of 123 at 50 each make 300.
    EXPECT_EQ(f.totals().h3->text(), "300");
    EXPECT_EQ(f.totals().lsum->text(), "300");
    EXPECT_EQ(f.Label16->text(), "6");
    // The rows hold t = 0, and a total of nothing is shown as empty text rather than "0".
    EXPECT_EQ(f.totals().t3->text(), "");
    // The next number replaces this one.
    EXPECT_EQ(focusName(f), "num");
    EXPECT_EQ(f.num->selectedText(), "123");
    EXPECT_EQ(f.n1->text(), "50");

    // The grid: the six rows, the latest entry yellow, its numbers lime and large.
    ASSERT_EQ(f.grids().gridModel1->rowCount(), 6);
    // Model rows count from 0, so row 5 is the sixth and latest bet.
    EXPECT_EQ(f.grids().gridModel1->index(5, entry::BetGridModel::Num).data().toString(), "321");
    EXPECT_EQ(f.grids().gridModel1->index(5, entry::BetGridModel::H).data().toString(), "50");
    EXPECT_EQ(f.grids().gridModel1->index(0, entry::BetGridModel::H).data(Qt::BackgroundRole).value<QColor>(),
              QColor(Qt::yellow));
    EXPECT_EQ(f.grids().gridModel1->index(0, entry::BetGridModel::H).data(Qt::ForegroundRole).value<QColor>(),
              QColor(Qt::blue));
    EXPECT_EQ(f.grids().gridModel1->index(0, entry::BetGridModel::Num).data(Qt::BackgroundRole).value<QColor>(),
              QColor(0, 255, 0));
    EXPECT_EQ(f.grids().gridModel1->index(0, entry::BetGridModel::Num).data(Qt::FontRole).value<QFont>().pointSize(), 15);

    // A second entry paints the first one grey.
    type(f, "456 Enter 10 Enter");
    EXPECT_EQ(f.Label16->text(), "12");
    EXPECT_EQ(f.totals().lsum->text(), "360");
    // Counts the rows of the latest entry, not the twelve in the grid. This is what separates the
    // yellow rows from the grey ones.
    EXPECT_EQ(f.grids().marks().LastEntryRowCount, 6);
    ASSERT_EQ(f.grids().gridModel1->rowCount(), 12);
    EXPECT_EQ(f.grids().gridModel1->index(0, entry::BetGridModel::H).data(Qt::BackgroundRole).value<QColor>(),
              QColor(160, 160, 160));
    EXPECT_EQ(f.grids().gridModel1->index(11, entry::BetGridModel::H).data(Qt::BackgroundRole).value<QColor>(),
              QColor(Qt::yellow));
    // Key sounds are on by default.
    EXPECT_TRUE(p.services->sounds.played.contains("sound\\enter.wav"));
    EXPECT_TRUE(p.services->sounds.played.contains("sound\\5.wav"));
}

// One number typed in mode 1, with the setting it is typed under and what must be found afterwards
// in the two bet tables, the log and the form.
struct NumberCase {
    const char* typed;
    const char* split;  // TodGroupSplit
    // Expected in tball, in tballcus and in Label16 alike, since each accepted bet is stored in
    // both tables.
    int rows;
    // The counts from tblog joined with commas, so an entry that was refused gives an empty text
    // and not "0".
    const char* log;    // tblog rows
    const char* stored; // the numbers stored, in id order
    // Chooses the text expected in Label4: the success message with the number, or the one for
    // nothing written.
    bool written;
};

// GoogleTest finds this by its name and argument type and uses it to describe a failing case,
// which would otherwise be printed as raw bytes.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.typed << " split " << c.split; }

class SetGroupNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(SetGroupNumbers, TheFormWritesWhatTheWriterPlans)
{
    const NumberCase& c = GetParam();
    // The setting goes in before openActive, so the form already finds it when it opens.
    Program p([&](db::Connection& con) { run(con, "update backc set back5 = ?", {QString::fromLatin1(c.split)}); });
    Tfminput& f = p.openActive();
    type(f, QStringLiteral("F1 %1 Enter").arg(QString::fromLatin1(c.typed)));
    // After a length warning the clerk clicks into the amount.
    f.n1->setFocus();
    type(f, "20 Enter");
    EXPECT_EQ(all(p, "select count(*) from tball"), QString::number(c.rows));
    EXPECT_EQ(all(p, "select count(*) from tballcus"), QString::number(c.rows));
    // group_concat over no rows gives null; coalesce turns that into the empty text the refused
    // cases expect.
    EXPECT_EQ(all(p, "select coalesce(group_concat(s), '') from tblog"), QString::fromLatin1(c.log));
    EXPECT_EQ(all(p, "select coalesce(group_concat(num, ' '), '') from (select num from tball order by id)"),
              QString::fromUtf8(c.stored));
    // Takes the number from the field and not from the case, because the field shows 1x2 as 1X2
    // and the message repeats what is shown.
    EXPECT_EQ(f.Label4->text(), c.written ? QStringLiteral("ป้อน") + f.num->text() + QStringLiteral("สำเร็จ")
                                          : writers::messages::kNothingWritten);
    EXPECT_EQ(f.Label16->text(), QString::number(c.rows));
}

// With three digits the split makes no difference in these cases: 122 has three distinct orders
// and gives three rows, while 777 and xxx have a single order and are refused. With four or five
// digits one row is written, and the split decides its form: 9527 is stored sorted as 2579 under
// "0" and as typed under "1". 12 is too short for the mode.
INSTANTIATE_TEST_SUITE_P(
    BothSplits, SetGroupNumbers,
    ::testing::Values(NumberCase{"122", "0", 3, "3", "122 212 221", true},
                      NumberCase{"121", "1", 3, "3", "121 112 211", true},
                      NumberCase{"112", "0", 3, "3", "112 121 211", true},
                      NumberCase{"777", "1", 0, "", "", false},
                      NumberCase{"1x2", "0", 6, "6", "1X2 12X X12 X21 21X 2X1", true},
                      NumberCase{"xx5", "1", 3, "3", "XX5 X5X 5XX", true},
                      NumberCase{"xxx", "0", 0, "", "", false},
                      NumberCase{"9527", "0", 1, "1", "2579", true},
                      NumberCase{"9527", "1", 1, "1", "9527", true},
                      NumberCase{"98765", "0", 1, "1", "56789", true},
                      NumberCase{"98765", "1", 1, "1", "98765", true},
                      NumberCase{"12", "1", 0, "", "", false}));

TEST(EntryRoad, BadAmountsWriteNothing)
{
    Program p;
    Tfminput& f = p.openActive();
    // Each of these consists of characters the amount field accepts, so the key filter lets them
    // through and the refusal has to come from the check on Enter.
    for (const char* amount : {"-", "5-", "--5", "5-5"}) {
        // Cleared each round, so that the warning checked below belongs to this amount and not to
        // the one before.
        p.services->dialogs.clear();
        // Empties the amount so that nothing left from the round before can mix with the new text.
        f.n1->clear();
        type(f, QStringLiteral("F1 123 Enter %1 Enter").arg(QLatin1String(amount)));
        EXPECT_EQ(p.services->dialogs.lastText(), writers::messages::kBadAmount) << amount;
        EXPECT_EQ(f.Label4->text(), writers::messages::kNothingWritten) << amount;
    }
    EXPECT_EQ(all(p, "select count(*) from tball"), "0");
    EXPECT_EQ(all(p, "select count(*) from tballcus"), "0");
    EXPECT_EQ(all(p, "select count(*) from tblog"), "0");
    // An empty amount is 0, a minus one is a negative bet.
    f.n1->clear();
    type(f, "F1 455 Enter Enter");
    EXPECT_EQ(f.n1->text(), "0");
    f.n1->clear();
    type(f, "F1 456 Enter -5 Enter");
    // 455 has three distinct orders, which are written with 0, and 456 has six, written with -5.
    // An amount of 0 therefore still makes rows; it is not treated as a missing entry.
    EXPECT_EQ(all(p, "select group_concat(cast(h as int)) from (select h from tball order by id)"), "0,0,0,-5,-5,-5,-5,-5,-5");
}

// ---- key filters and focus --------------------------------------------------------------------------------------

struct KeyFilterCase {
    const char* keys;  // from a fresh form in mode 0
    const char* field; // the field looked at
    const char* text;
    const char* focus; // the field with the focus afterwards
};

// Names the failing case by its key sequence in the GoogleTest report.
void PrintTo(const KeyFilterCase& c, std::ostream* os) { *os << '"' << c.keys << '"'; }

// Each case opens a fresh form, types a sequence and looks at two things: the text that got
// through to one field, and the field that has the focus at the end.
class KeyFilters : public ::testing::TestWithParam<KeyFilterCase> {};

TEST_P(KeyFilters, OnlyTheAllowedCharactersReachTheField)
{
    const KeyFilterCase& c = GetParam();
    Program program([](db::Connection& con) { run(con, "update backc set back10 = '0'"); });
    Tfminput& f = program.openActive();
    type(f, QString::fromUtf8(c.keys));
    auto* field = f.findChild<QLineEdit*>(QString::fromLatin1(c.field));
    // Guards against a misspelt field name in a case, which would otherwise end in a null pointer
    // on the next line.
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(focusName(f), QString::fromLatin1(c.focus));
}

// The filter judges single characters and not the shape of the text: 1-*2x leaves 1-2, although a
// minus between digits is refused later, on Enter. The jump with cip ticked depends on the length:
// in mode 1 two digits stay in num and the third moves the focus to n1.
INSTANTIATE_TEST_SUITE_P(
    Fields, KeyFilters,
    ::testing::Values(
        // num: digits, Backspace, a lower-case x shown as X.
        KeyFilterCase{"F1 1x2", "num", "1X2", "num"}, KeyFilterCase{"F1 1X2", "num", "12", "num"},
        KeyFilterCase{"F1 a1-*+/.", "num", "1", "num"}, KeyFilterCase{"F1 123 Bksp", "num", "12", "num"},
        // n1: digits and the minus; in All in One the amount expression.
        KeyFilterCase{"F1 123 Enter 5-0*+/ax", "n1", "5-0", "n1"},
        KeyFilterCase{"F9 12 Enter 5*2+1/3-a", "n1", "5*2+1/3-", "n1"},
        // n2 and nu3.
        KeyFilterCase{"F2 123 Enter 1 Enter 1-*2x", "n2", "1-2", "n2"},
        // Focus moves: Enter in num to the first shown amount, Enter in n1 to n2, Autoinput jumps.
        KeyFilterCase{"F2 123 Enter", "n1", "", "n1"}, KeyFilterCase{"F2 123 Enter 5 Enter", "n2", "", "n2"},
        KeyFilterCase{"tick:cip F2 123", "num", "123", "n1"}, KeyFilterCase{"tick:cip F1 12", "num", "12", "num"},
        KeyFilterCase{"tick:cip F1 123", "num", "123", "n1"},
        // Mode 27: Enter in n2 moves on to nu3 without writing, where only digits and the minus count.
        KeyFilterCase{"Up Up Up Up 123 Enter 1 Enter 2 Enter 3x-", "nu3", "3-", "nu3"},
        // F-keys act in num only.
        KeyFilterCase{"F1 123 Enter F2", "n1", "", "n1"}));

TEST(EntryKeys, PasteAndOtherCharactersNeverBypassTheFilter)
{
    Program p;
    Tfminput& f = p.openActive();
    // The clipboard holds nothing but letters, so any change in num would mean that Ctrl+V had
    // gone round the filter.
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    type(f, "F1 12 Paste");
    EXPECT_EQ(f.num->text(), "12");
    // A Thai digit is no digit of the book.
    QKeyEvent thai(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("๑"));
    // Sent as a ready-made event because QTest::keyClicks passes characters on as Latin-1, where a
    // Thai one is lost. The character matters too: QChar::isDigit accepts Thai digits, so a filter
    // built on it would let this one in.
    QApplication::sendEvent(f.num, &thai);
    EXPECT_EQ(f.num->text(), "12");
}

TEST(EntryKeys, AmountsTypedIntoNumInModeEightNeedAnAmount)
{
    Program p;
    Tfminput& f = p.openActive();
    f.modes().numKeyDown(Qt::Key_W); // leave the Normal page, then to the Stock page and its F1
    // The index is asked for by page, so the test does not depend on the order of the tabs.
    f.modes().p2->setCurrentIndex(f.modes().tabOf(entry::MenuPage::Stock));
    // Function keys act in num only, so the focus has to be there before F1 can choose a mode from
    // the page just opened.
    f.num->setFocus();
    type(f, "F1 Enter");
    // Confirms that F1 on this page led to mode 8; without it the warning below could come from
    // another mode's check.
    EXPECT_EQ(entry::code(f.session().mode()), 8);
    EXPECT_EQ(p.services->dialogs.lastText(), "คุณยังไม่ได้ป้อนข้อมูล");
    EXPECT_EQ(f.Label4->text(), "คุณป้อนข้อมูลไม่ถูกต้อง");
    EXPECT_EQ(focusName(f), "num");
}

TEST(EntryKeys, AutorunMovesTheNumberOnAfterTheRefresh)
{
    Program p;
    Tfminput& f = p.openActive();
    // The mode is set from code, so no function key or menu page is involved and the test starts
    // directly at the amount.
    f.session().setMode(entry::EntryMode::TopTwoOnly);
    f.options().autorun->setChecked(true);
    f.n1->setFocus();
    f.num->setText(QStringLiteral("99"));
    type(f, "5 Enter");
    // The number is counted on by one and does not wrap at two digits: 99 becomes 100.
    EXPECT_EQ(f.num->text(), "100");
    f.num->setText(QStringLiteral("5"));
    f.n1->setFocus();
    // Enter alone is enough, since the 5 from the entry before is still the amount in n1.
    type(f, "Enter");
    // 5 + 1 = 6, filled up with a zero to two digits.
    EXPECT_EQ(f.num->text(), "06");
}

// ---- the amount cap ---------------------------------------------------------------------------------------------

struct CapCase {
    const char* amount;
    bool written;
};

class AmountCap : public ::testing::TestWithParam<CapCase> {};

TEST_P(AmountCap, OverTheCapOrUnreadableIsRefusedWithTheFieldsKept)
{
    const CapCase& c = GetParam();
    // LIMIT is a reserved word in SQL, so the table name has to be quoted.
    Program p([](db::Connection& con) { run(con, "update " + db::quoted("limit") + " set l1 = '1000'"); });
    Tfminput& f = p.openActive();
    type(f, "F1 123 Enter");
    // Set from code: no live warning.
    f.n1->setText(QString::fromLatin1(c.amount));
    EXPECT_EQ(p.services->dialogs.count("message"), 0);
    f.n1->setFocus();
    type(f, "Enter");
    // Either all six orders are stored or none; a refused amount leaves no part of the set behind.
    EXPECT_EQ(all(p, "select count(*) from tball"), c.written ? "6" : "0");
    if (!c.written) {
        EXPECT_EQ(p.services->dialogs.lastText(), "คุณป้อนข้อมูลเกิน1000");
        // The refused amount and its number stay in their fields so that the clerk can correct
        // them, while the focus goes back to num.
        EXPECT_EQ(f.n1->text(), QString::fromLatin1(c.amount));
        EXPECT_EQ(f.num->text(), "123");
        EXPECT_EQ(focusName(f), "num");
    }
}

// The cap itself is still allowed: 1000 passes and 1001 is refused. The eleven nines do not fit a
// 32-bit integer; such an amount has to count as too high, not wrap round to a small number or be
// read as 0.
INSTANTIATE_TEST_SUITE_P(Amounts, AmountCap,
                         ::testing::Values(CapCase{"1000", true}, CapCase{"1001", false},
                                           CapCase{"99999999999", false}));

TEST(EntryCap, TypingOverTheCapWarnsAtOnce)
{
    Program p([](db::Connection& con) { run(con, "update " + db::quoted("limit") + " set l1 = '1000'"); });
    Tfminput& f = p.openActive();
    // 100 is below the cap of 1000. The next step adds one more digit in the same field, which
    // makes 1001, the first value above it.
    type(f, "F1 123 Enter 100");
    EXPECT_EQ(p.services->dialogs.count("message"), 0);
    type(f, "1");
    EXPECT_EQ(p.services->dialogs.lastText(), "คุณป้อนข้อมูลเกิน1000");
    EXPECT_EQ(focusName(f), "num");
    // A one-digit number is never capped.
    p.services->dialogs.clear();
    f.n1->clear();
    f.num->setText(QStringLiteral("5"));
    f.session().setMode(entry::EntryMode::BottomRunPair);
    f.n1->setFocus();
    // 5000 is five times the cap and the typing goes through the same live check as above; the
    // single digit in num is what keeps the warning away.
    type(f, "5000");
    EXPECT_EQ(p.services->dialogs.count("message"), 0);
}

TEST(EntryCap, LineInputKeyedIntoTheAmountIsCappedOnEnter)
{
    Program p([](db::Connection& con) { run(con, "update " + db::quoted("limit") + " set l1 = '1000'"); });
    Tfminput& f = p.openActive();
    type(f, "F1");
    // Set after F1 has been typed, because F1 chooses a mode itself and would replace this one.
    f.session().setMode(entry::EntryMode::LineInput);
    // 5000 is above the cap of 1000, yet it may stand in the field until Enter is pressed.
    type(f, "55 Enter 5000");
    EXPECT_EQ(p.services->dialogs.count("message"), 0) << "no live warning in mode 244";
    type(f, "Enter");
    EXPECT_EQ(p.services->dialogs.lastText(), "คุณป้อนข้อมูลเกิน1000");
    EXPECT_EQ(focusName(f), "num");
    EXPECT_EQ(all(p, "select count(*) from tball"), "0");
}

// ---- digit counts -----------------------------------------------------------------------------------------------

struct DigitCase {
    const char* keys;
    const char* message; // nullptr: none
};

// Types a number in a given mode and checks what Enter in num says about its length. The cases
// cover modes reached by a function key alone and one reached by moving down the menu with Up.
class DigitCounts : public ::testing::TestWithParam<DigitCase> {};

TEST_P(DigitCounts, EnterInNumNamesTheModesLengths)
{
    const DigitCase& c = GetParam();
    Program p;
    Tfminput& f = p.openActive();
    // Drops whatever was shown while the form opened, since the branch below counts messages and
    // expects none.
    p.services->dialogs.clear();
    type(f, QString::fromUtf8(c.keys));
    if (c.message) {
        EXPECT_EQ(p.services->dialogs.lastText(), QString::fromUtf8(c.message));
        EXPECT_EQ(f.Label4->text(), "คุณป้อนข้อมูลไม่ถูกต้อง");
        EXPECT_EQ(focusName(f), "num");
    } else {
        // Prints the text of the unexpected message, so a failure tells which check refused the
        // number.
        EXPECT_EQ(p.services->dialogs.count("message"), 0) << p.services->dialogs.lastText().toStdString();
    }
}

// Mode 1 takes three to five places, and an X counts as a place: 1x2 passes, while 12 and 123456
// fall just outside on either side. The message depends on the mode, so each refused case names
// the lengths of its own mode. Seven digits pass under F9.
INSTANTIATE_TEST_SUITE_P(
    Modes, DigitCounts,
    ::testing::Values(DigitCase{"F1 12 Enter", "คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 3,4,5ตัว เท่านั้น"},
                      DigitCase{"F1 123456 Enter", "คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 3,4,5ตัว เท่านั้น"},
                      DigitCase{"F1 12345 Enter", nullptr}, DigitCase{"F1 1x2 Enter", nullptr},
                      DigitCase{"F2 12 Enter", "คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 3 ตัวเท่านั้น"},
                      DigitCase{"F2 Up Up Up 1 Enter", "คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 2,3 ตัวเท่านั้น"},
                      DigitCase{"F4 1234 Enter", "คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 1, 2,3 ตัวเท่านั้น"},
                      DigitCase{"F5 123 Enter", "คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 1,2 ตัวเท่านั้น"},
                      DigitCase{"F9 1234567 Enter", nullptr}));

// ---- closed numbers ---------------------------------------------------------------------------------------------

struct ClosedCase {
    const char* keys;      // the entry, typed in full
    // Kind and number as stored in numlimit2, several separated by spaces. A number is closed for
    // its kind only.
    const char* closed;    // "kind:num ..."
    // With "0" the closed numbers are not consulted, so even a number that is on the list is
    // accepted.
    const char* check;     // back23
    const char* warning;   // nullptr: accepted
    // Rows expected in tball after all the keys; 0 where a warning ends the entry.
    int rows;
};

void PrintTo(const ClosedCase& c, std::ostream* os) { *os << c.keys << " / " << c.closed; }

// Closes some numbers, types a full entry and checks whether it is refused with one warning or
// stored completely.
class ClosedNumbers : public ::testing::TestWithParam<ClosedCase> {};

TEST_P(ClosedNumbers, AClosedNumberEndsTheEntry)
{
    const ClosedCase& c = GetParam();
    Program p([&](db::Connection& con) {
        entrytest::closeNumbers(con, c.check, c.closed);
    });
    Tfminput& f = p.openActive();
    p.services->dialogs.clear();
    type(f, QString::fromUtf8(c.keys));
    if (c.warning) {
        // One warning: the refusal ends the key press, so neither the digit count nor a writer follows.
        EXPECT_EQ(p.services->dialogs.texts(), QStringList{QString::fromUtf8(c.warning)});
        // A closed number is taken out of the field, unlike an amount over the cap, where the
        // number stays to be corrected.
        EXPECT_EQ(f.num->text(), "");
    } else {
        EXPECT_EQ(p.services->dialogs.count("message"), 0) << p.services->dialogs.lastText().toStdString();
    }
    EXPECT_EQ(all(p, "select count(*) from tball"), QString::number(c.rows));
}

// The whole set counts, not just the number as typed: 123 is refused when 321 is closed, and when
// two of its orders are closed only one is named. 124 is no order of 123, and l3 is another kind,
// so neither stops the bet. A closed 952 does not stop 9527, which is compared as a four-digit
// number.
INSTANTIATE_TEST_SUITE_P(
    Sections, ClosedNumbers,
    ::testing::Values(ClosedCase{"F1 123 Enter", "h3:123 h3:321", "1", "321 บนเป็นเลขปิดรับ", 0},
                      ClosedCase{"F1 123 Enter", "h3:123", "1", "123 บนเป็นเลข ปิดรับ", 0},
                      ClosedCase{"F1 123 Enter 50 Enter", "h3:124 l3:123", "1", nullptr, 6},
                      ClosedCase{"F1 123 Enter 50 Enter", "h3:123", "0", nullptr, 6},
                      ClosedCase{"F1 9527 Enter 50 Enter", "h3:952", "1", nullptr, 1},
                      // The tod lookup asks for the form the row is stored under.
                      ClosedCase{"F2 321 Enter", "t3:123", "1", "321 โต๊ด เป็นเลขปิดรับ", 0}));

TEST(EntryClosedNumbers, ANumberClosedBeforeTheAmountIsRefusedOnEnterInTheAmount)
{
    Program p([](db::Connection& con) { run(con, "update backc set back23 = '1'"); });
    Tfminput& f = p.openActive();
    // At this point nothing is closed, so Enter in num lets 123 through and the entry waits in the
    // amount field.
    type(f, "F1 123 Enter 50");
    {
        // A second connection plays another user who closes 213, one of the orders of 123, while
        // the entry is half typed. The check made at num is out of date by now, so Enter in the
        // amount has to look again before it writes. The block ends the connection before the next
        // key.
        auto con = p.folder.connect();
        run(*con, "insert into numlimit2 (num, h, codeins) values ('213', 0, 'h3')");
    }
    type(f, "Enter");
    EXPECT_EQ(p.services->dialogs.lastText(), "213 บนเป็นเลขปิดรับ");
    EXPECT_EQ(all(p, "select count(*) from tball"), "0");
    EXPECT_EQ(all(p, "select count(*) from tblog"), "0");
    EXPECT_EQ(focusName(f), "num");
}

// ---- refresh, rows shown, limit colours ---------------------------------------------------------------------------

QColor totalColour(const QLabel* l) { return l->palette().color(QPalette::Window); }

TEST(EntryRefresh, ATotalAtItsLimitStaysYellowAndOneOverTurnsRed)
{
    // Each of the six numbers carries 50, while the total of the kind is 300. Yellow at a limit of
    // 50 therefore shows that the limit is not held against the 300, and that reaching it exactly
    // is still allowed; 49 is the first limit that is exceeded.
    for (const auto& [limit, colour] : {std::pair{"50", QColor(Qt::yellow)}, std::pair{"49", QColor(Qt::red)}}) {
        Program p([&](db::Connection& con) { run(con, "update change2 set h3 = ?", {QString::fromLatin1(limit)}); });
        Tfminput& f = p.openActive();
        type(f, "F1 123 Enter 50 Enter");
        // Called directly so that the colours are worked out now, without waiting for the
        // countdown that follows typing.
        f.totals().MarkOverLimitTotals();
        EXPECT_EQ(totalColour(f.totals().h3), colour) << limit;
        // A control: no limit of t3 is changed and nothing is bet on it, so it must stay yellow
        // when h3 turns red.
        EXPECT_EQ(totalColour(f.totals().t3), QColor(Qt::yellow)) << limit;
    }
}

TEST(EntryRefresh, TypingRecoloursTheTotalsOnceTheClerkPauses)
{
    Program p([](db::Connection& con) { run(con, "update change2 set h3 = '49'"); });
    Tfminput& f = p.openActive();
    type(f, "F1 123 Enter 50 Enter");
    EXPECT_EQ(totalColour(f.totals().h3), QColor(Qt::yellow)); // painted at show, not yet after the entry
    // The keys started the countdown. If the timer were not running, the calls below would prove
    // nothing about a real pause.
    ASSERT_TRUE(f.totals().Timer8->isActive());
    // The timer's handler is called by hand, so the test does not have to wait in real time. Five
    // ticks only count down; the sixth does the colouring and stops the timer.
    for (int tick = 0; tick < 5; ++tick)
        f.totals().Timer8Timer();
    EXPECT_EQ(totalColour(f.totals().h3), QColor(Qt::yellow)) << "still counting down";
    f.totals().Timer8Timer();
    EXPECT_EQ(totalColour(f.totals().h3), QColor(Qt::red));
    EXPECT_FALSE(f.totals().Timer8->isActive());
}

TEST(EntryForm, AnOlderSettingsRowWithoutTheHighlightColumnStillOpens)
{
    Program p([](db::Connection& con) {
        // Rebuilds the settings table with the columns back to back25 and nothing after them. The
        // detour through b2 keeps the values of the stored row.
        run(con, "create table b2 as select * from backc");
        run(con, "drop table backc");
        run(con, "create table backc as select back, back2, back3, back4, back5, back6, back7, back8, back9, back10, "
                 "back11, back12, back13, back14, back15, back16, back17, back18, back19, back20, back21, back22, "
                 "back23, back24, back25 from b2");
    });
    // Sets the option to true in memory first. The false found after opening therefore comes from
    // reading the shorter row, and is not a starting value that nobody touched.
    p.main->context().takeStored([](db::SessionSettings& s) { s.highlightOverLimit = true; });
    Tfminput& f = p.openActive();
    EXPECT_FALSE(p.main->context().settings().highlightOverLimit);
    type(f, "F1 123 Enter 50 Enter");
    EXPECT_EQ(f.totals().h3->text(), "300");
}

TEST(EntryRefresh, TheGridKeepsTheLatestRowsShown)
{
    Program p([](db::Connection& con) {
        run(con, "update backc set back3 = '10'");
        // Thirty bets with the ids 1 to 30 and the numbers 00 to 29, each with 1 on h2, so that
        // ids and totals below can be worked out by hand.
        for (int i = 0; i < 30; ++i)
            run(con, "insert into tball (num, h, cus, codeins) values (?, 1, 'a', 'h2')",
                {QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))});
    });
    Tfminput& f = p.openActive();
    ASSERT_EQ(f.grids().gridModel1->rowCount(), 10);
    // The last ten of thirty rows: 30 - 10 + 1 = 21.
    EXPECT_EQ(f.grids().gridModel1->at(0).id, 21);
    EXPECT_EQ(f.Label16->text(), "30");
    // Totals and count cover the whole book, thirty rows at 1 each, and not just the ten rows in
    // the grid.
    EXPECT_EQ(f.totals().h2->text(), "30");
    type(f, "F1 123 Enter 50 Enter");
    // The new rows are added to the ten already shown rather than pushing them out: ids 21 to 30
    // from before, then 31 to 36 from the entry.
    ASSERT_EQ(f.grids().gridModel1->rowCount(), 16);
    EXPECT_EQ(f.grids().gridModel1->at(0).id, 21);
    EXPECT_EQ(f.grids().gridModel1->at(15).id, 36);
    EXPECT_EQ(f.totals().lsum->text(), "330");
    type(f, "456 Enter Enter");
    // The second entry adds ids 37 to 42 and the window moves on: ten rows from before it, 27 to
    // 36, and then its own six.
    EXPECT_EQ(f.grids().gridModel1->at(0).id, 27);

    // Fewer rows: the grid starts below the current row.
    f.customers().ComboBox2->setCurrentIndex(0); // "10"
    // Qt emits activated only when a user chooses an item, so after setCurrentIndex from code the
    // signal has to be sent by hand to reach the form.
    emit f.customers().ComboBox2->activated(0);
    EXPECT_EQ(p.services->dialogs.lastText(), "เลือกข้อมูลล่าสุดจำนวน10รายการ");
    EXPECT_EQ(all(p, "select back3 from backc"), "10");
    // Now exactly ten rows up to the latest: 42 - 10 + 1 = 33.
    EXPECT_EQ(f.grids().gridModel1->at(0).id, 33);
}

TEST(EntryRefresh, AnEmptyBookShowsEmptyTotals)
{
    Program p;
    Tfminput& f = p.openActive();
    // Sums over an empty table have no value, so the refresh has to turn them into empty text,
    // while the row count still reads "0".
    f.RefreshEntryTotals();
    EXPECT_EQ(f.grids().gridModel1->rowCount(), 0);
    EXPECT_EQ(f.totals().lsum->text(), "");
    EXPECT_EQ(f.totals().h3->text(), "");
    EXPECT_EQ(f.Label16->text(), "0");
}

TEST(EntryRefresh, GrandTotalIsGroupedByThousands)
{
    Program p([](db::Connection& con) {
        run(con, "insert into tball (num, h, cus, codeins) values ('123', 1234567, 'a', 'h3')");
        run(con, "insert into tball (num, l, cus, codeins) values ('1', 1000, 'a', 'l1')");
    });
    Tfminput& f = p.openActive();
    f.RefreshEntryTotals();
    // 1234567 + 1000 = 1235567. Only the grand total gets separators; the total of a single kind,
    // checked next, stays plain.
    EXPECT_EQ(f.totals().lsum->text(), "1,235,567");
    EXPECT_EQ(f.totals().l11->text(), "1000");
}

TEST(EntryRefresh, ArrivedRowsOnTheServerAreCopiedOnceAndTheFlagCleared)
{
    Program p;
    Tfminput& f = p.openActive();
    {
        auto con = p.folder.connect();
        // Rows a client delivered, of a kind mode 1 does not touch.
        run(*con, "insert into tball (num, l, cus, codeins) values ('7', 40, 'c', 'l1')");
        // back4 is the flag that rows have arrived, and back the number the next copy is filed
        // under. Both are set before the entry, whose refresh then has to notice them.
        run(*con, "update backc set back4 = '1', back = '7'");
    }
    type(f, "F1 123 Enter 50 Enter");
    EXPECT_EQ(p.services->sounds.played.count("sound\\sound.wav"), 1);
    // The copy is named after the counter as it stood before, 7, filled up to three digits.
    EXPECT_TRUE(QFileInfo::exists(p.folder.file("dbbackup/L007.mde")));
    // The counter has moved on to 8 and the flag is down, in the same refresh that made the copy.
    EXPECT_EQ(all(p, "select back || '/' || back4 from backc"), "8/0");
    EXPECT_EQ(f.totals().l11->text(), "40");
    // Six bets at 50 plus the delivered 40. The arrived row is counted in the same refresh.
    EXPECT_EQ(f.totals().lsum->text(), "340");

    // With the flag down, a further refresh must do nothing: no second sound, no file L008, and
    // the counter stays at 8.
    f.RefreshAfterEntry();
    EXPECT_EQ(p.services->sounds.played.count("sound\\sound.wav"), 1);
    EXPECT_FALSE(QFileInfo::exists(p.folder.file("dbbackup/L008.mde")));
    EXPECT_EQ(all(p, "select back || '/' || back4 from backc"), "8/0");
}

// ---- grid picking -----------------------------------------------------------------------------------------------

TEST(EntryGrid, AClickStampsTheOpenBatchAndPicksTheRow)
{
    Program p;
    Tfminput& f = p.openActive();
    type(f, "F1 123 Enter 50 Enter");
    // Fresh bets carry 'yy' in ti2, which marks the batch as still open.
    EXPECT_EQ(all(p, "select count(*) from tball where ti2 = 'yy'"), "6");
    f.grids().DBGrid1CellClick(2);
    // One click stamps all six rows of the batch, not just the one clicked, by setting ti2 to the
    // row's own time; the backup table gets the same stamp.
    EXPECT_EQ(all(p, "select count(*) from tball where ti2 = tim"), "6");
    EXPECT_EQ(all(p, "select count(*) from tballcus where ti2 = tim"), "6");
    EXPECT_EQ(f.grids().marks().PickedRowNumber, "213");
    EXPECT_EQ(f.grids().marks().PickedRowKind, "h3");
    // The click passes a row counted from 0, while the marks count records from 1: row 2 is record
    // 3, number 213.
    EXPECT_EQ(f.grids().marks().PickedRowRecNo, 3);
    EXPECT_EQ(f.grids().marks().RangeFirstRecNo, 3);
    // Picking a row switches the poll off and sets a pause of 180, so that the transfer does not
    // disturb the grid while the clerk works in it.
    EXPECT_EQ(f.transfer().pollPause(), 180);
    EXPECT_FALSE(f.transfer().pollEnabled());
    // The model has been read again after the stamp; otherwise the grid would still hold 'yy' for
    // the row.
    EXPECT_EQ(f.grids().gridModel1->at(2).ti2, f.grids().gridModel1->at(2).tim);
    EXPECT_EQ(f.grids().DBGrid1->currentIndex().row(), 2);
    f.grids().DBGrid1CellClick(4);
    // The first click set one end of the range, and this one, on row 4, sets the other end as
    // record 5.
    EXPECT_EQ(f.grids().marks().RangeSecondRecNo, 5);
}

TEST(EntryGrid, LeavingTheGridReadsEveryTotalAgain)
{
    Program p;
    Tfminput& f = p.openActive();
    type(f, "F1 123 Enter 50 Enter");
    // Written past the form through a connection of its own, which closes at the end of the
    // statement. The form cannot know of the row yet, as the empty total below shows.
    run(*p.folder.connect(), "insert into tball (num, l, cus, codeins) values ('7', 40, 'a', 'l1')");
    EXPECT_EQ(f.totals().l11->text(), "");
    // The grid has to gain the focus first, because it is the loss of it on the next line that
    // makes the form read the totals again.
    f.grids().DBGrid1->setFocus();
    f.num->setFocus();
    EXPECT_EQ(f.totals().l11->text(), "40");
    EXPECT_EQ(f.totals().lsum->text(), "340");
    EXPECT_EQ(f.Label16->text(), "7");
}

TEST(EntryGrid, GridClickPauseResumesThePollOnItsLastTicks)
{
    Program p;
    Tfminput& f = p.openActive();
    f.grids().marks().GridClickPause = 10;
    f.transfer().setPollEnabled(false);
    // Eight ticks bring the pause from 10 down to 2, with the poll still off. The ninth brings it
    // to 1 and switches the poll on, so the poll comes back before the pause has reached 0.
    for (int tick = 0; tick < 8; ++tick)
        f.Timer9Timer();
    EXPECT_FALSE(f.transfer().pollEnabled());
    f.Timer9Timer();
    EXPECT_TRUE(f.transfer().pollEnabled());
    EXPECT_EQ(f.grids().marks().GridClickPause, 1);
}

// ---- the navigators --------------------------------------------------------------------------------------------

QPushButton* navButton(entry::DBNavigator* nav, entry::DBNavigator::Button b)
{
    QPushButton* button = nav->button(b);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(button);
    return button;
}

// A real mouse click on the button, so a greyed button does nothing, just as it would for the
// clerk.
void press(entry::DBNavigator* nav, entry::DBNavigator::Button b) { QTest::mouseClick(navButton(nav, b), Qt::LeftButton); }

// The book as text, to see that nothing changed.
QString book(Program& p, const char* table)
{
    // The table name is put into the text because SQL cannot bind one as a parameter. Rows need a
    // value in each of the listed columns: joining with null gives null, and group_concat leaves
    // such a row out.
    return all(p, QStringLiteral("select group_concat(id || ':' || num || ':' || h || ':' || t || ':' || l || ':' || cus, ' ') "
                                 "from (select * from %1 order by id)")
                      .arg(QLatin1String(table)));
}

TEST(EntryNavigators, TheBetGridsNavigatorMovesTheRowAndWritesNothing)
{
    using N = entry::DBNavigator;
    Program p;
    Tfminput& f = p.openActive();
    type(f, "F1 123 Enter 50 Enter");
    const QString before = book(p, "tball");
    // After an entry the latest bet is current. Being on the last row is also why Next is greyed
    // below.
    ASSERT_EQ(f.grids().DBGrid1->currentIndex().row(), 5);
    EXPECT_FALSE(navButton(f.grids().DBNavigator1, N::Next)->isEnabled());
    EXPECT_FALSE(navButton(f.grids().DBNavigator1, N::Post)->isEnabled());
    // The bet grid's navigator has no Delete button at all, which is stronger than a greyed one.
    EXPECT_EQ(f.grids().DBNavigator1->button(N::Delete), nullptr);

    // The moves build on each other, starting from row 5: each expected row counts from where the
    // move before left off, so their order matters.
    const std::pair<N::Button, int> moves[] = {{N::First, 0}, {N::Next, 1}, {N::Next, 2}, {N::Last, 5}, {N::Prior, 4}};
    for (const auto& [b, row] : moves) {
        press(f.grids().DBNavigator1, b);
        EXPECT_EQ(f.grids().DBGrid1->currentIndex().row(), row) << int(b);
    }
    EXPECT_TRUE(navButton(f.grids().DBNavigator1, N::First)->isEnabled());

    // Edit, post and cancel: the bet grid takes no typing, so nothing changes.
    press(f.grids().DBNavigator1, N::Edit);
    EXPECT_TRUE(navButton(f.grids().DBNavigator1, N::Post)->isEnabled());
    EXPECT_FALSE(f.grids().gridModel1->flags(f.grids().gridModel1->index(4, entry::BetGridModel::H)) & Qt::ItemIsEditable);
    // F2 and typing would open a cell in a grid that allowed it. Edit, tried with both ways out,
    // Post and Cancel, must leave the stored rows as they were.
    QTest::keyClick(f.grids().DBGrid1, Qt::Key_F2);
    QTest::keyClicks(f.grids().DBGrid1, "9");
    press(f.grids().DBNavigator1, N::Post);
    press(f.grids().DBNavigator1, N::Edit);
    press(f.grids().DBNavigator1, N::Cancel);
    EXPECT_FALSE(navButton(f.grids().DBNavigator1, N::Post)->isEnabled());
    EXPECT_EQ(book(p, "tball"), before);
    EXPECT_EQ(f.grids().gridModel1->rowCount(), 6);
    EXPECT_EQ(f.grids().DBGrid1->currentIndex().row(), 4);
}

// The backup grid on its tab, its current row on the given row and column.
void showBackup(Tfminput& f, int row, int column)
{
    // Clicks the tab itself instead of setting the page, so that whatever the form does when the
    // page is shown runs as it does for a clerk.
    QTabBar* bar = f.grids().gridPages->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    ASSERT_EQ(f.grids().gridPages->currentWidget(), f.grids().TabSheet2);
    ASSERT_GT(f.grids().gridModel2->rowCount(), row);
    // The column counts as well as the row: F2 in typeIntoCell opens the current cell.
    f.grids().DBGrid2->setCurrentIndex(f.grids().gridModel2->index(row, column));
}

// Types text over a cell of the backup grid: F2 opens the cell, its text is replaced; Enter when asked.
void typeIntoCell(Tfminput& f, const QString& text, bool enter)
{
    QTest::keyClick(f.grids().DBGrid2, Qt::Key_F2);
    // Qt places the editor of an open cell as a child of the view's viewport, so finding a line
    // edit there means that the cell opened.
    auto* editor = f.grids().DBGrid2->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor) << "the cell did not open";
    // Selecting and deleting first means that an empty text really leaves the cell empty, which
    // one of the cases needs.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    // One key event per character (Thai ones too).
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    if (enter)
        QTest::keyClick(editor, Qt::Key_Return);
}

struct BackupEdit {
    int column;
    const char* typed;
    bool enter;          // Enter in the cell before the post (else the post takes the open cell)
    const char* row;     // the row 3 as stored afterwards: num:h:t:l:cus
    const char* message; // the start of the refusal; empty when written
};

void PrintTo(const BackupEdit& c, std::ostream* os) { *os << "column " << c.column << " '" << c.typed << "'"; }

class BackupEdits : public ::testing::TestWithParam<BackupEdit> {};

TEST_P(BackupEdits, PostWritesTheEditedRowOrNothing)
{
    using N = entry::DBNavigator;
    const BackupEdit& c = GetParam();
    Program p;
    Tfminput& f = p.openActive();
    type(f, "F1 123 Enter 50 Enter");
    const QString tball = book(p, "tball");
    // The other five backup rows, kept to show that a post changes row 3 alone.
    const QString others = all(p, "select group_concat(num || ':' || h, ' ') from tballcus where id <> 3");
    // Row 2 of the grid is the record with id 3, number 213, the one the cases describe.
    showBackup(f, 2, c.column);
    // Kept as displayed, to compare with what the grid shows after a cancel.
    const QString shown = f.grids().gridModel2->index(2, c.column).data().toString();
    EXPECT_FALSE(navButton(f.grids().DBNavigator2, N::Post)->isEnabled());

    press(f.grids().DBNavigator2, N::Edit);
    EXPECT_FALSE(navButton(f.grids().DBNavigator2, N::Delete)->isEnabled());
    // Only the edited row takes typing, and never its time or id.
    EXPECT_FALSE(f.grids().gridModel2->flags(f.grids().gridModel2->index(1, c.column)) & Qt::ItemIsEditable);
    EXPECT_FALSE(f.grids().gridModel2->flags(f.grids().gridModel2->index(2, entry::BetGridModel::Id)) & Qt::ItemIsEditable);
    typeIntoCell(f, QString::fromUtf8(c.typed), c.enter);
    p.services->dialogs.boxes.clear();
    press(f.grids().DBNavigator2, N::Post);

    EXPECT_EQ(all(p, "select num || ':' || h || ':' || t || ':' || l || ':' || cus from tballcus where id = 3"),
              QString::fromUtf8(c.row));
    EXPECT_EQ(all(p, "select group_concat(num || ':' || h, ' ') from tballcus where id <> 3"), others);
    // Edits in the backup grid change tballcus only; the book itself must stay the same, whether
    // the post was accepted or refused.
    EXPECT_EQ(book(p, "tball"), tball);
    // An empty message means that the post was accepted; the pointer itself is never null here.
    if (*c.message) {
        EXPECT_TRUE(p.services->dialogs.lastText().startsWith(QString::fromUtf8(c.message)))
            << p.services->dialogs.lastText().toStdString();
        // The edit stays for the clerk to correct or cancel; cancel shows the stored row again.
        EXPECT_TRUE(navButton(f.grids().DBNavigator2, N::Cancel)->isEnabled());
        press(f.grids().DBNavigator2, N::Cancel);
        EXPECT_FALSE(f.grids().gridModel2->editing());
        EXPECT_EQ(f.grids().gridModel2->index(2, c.column).data().toString(), shown);
    } else {
        EXPECT_EQ(p.services->dialogs.count("message"), 0) << p.services->dialogs.texts().join("|").toStdString();
        EXPECT_FALSE(f.grids().gridModel2->editing());
        // The grid shows the row as stored, still current.
        EXPECT_EQ(f.grids().DBGrid2->currentIndex().row(), 2);
        EXPECT_EQ(f.grids().gridModel2->index(2, c.column).data().toString(), QString::fromUtf8(c.typed).trimmed());
    }
    EXPECT_TRUE(f.grids().backupRead());
}

// A negative amount is allowed, and 007 keeps its zeros because numbers are text. An emptied
// amount is refused here, unlike in the entry field, where empty counts as 0. The name of 51
// characters is the first length over the limit. Some cases post with the cell still open, so the
// post has to take over the text being typed.
INSTANTIATE_TEST_SUITE_P(
    Cells, BackupEdits,
    ::testing::Values(BackupEdit{entry::BetGridModel::H, "75", false, "213:75.0:0.0:0.0:แบบรวม", ""},
                      BackupEdit{entry::BetGridModel::L, "-20", true, "213:50.0:0.0:-20.0:แบบรวม", ""},
                      BackupEdit{entry::BetGridModel::Num, "007", true, "007:50.0:0.0:0.0:แบบรวม", ""},
                      BackupEdit{entry::BetGridModel::Cus, "สมชาย", false, "213:50.0:0.0:0.0:สมชาย", ""},
                      BackupEdit{entry::BetGridModel::H, "7x", false, "213:50.0:0.0:0.0:แบบรวม", "บนต้องเป็นตัวเลข"},
                      BackupEdit{entry::BetGridModel::T, "", true, "213:50.0:0.0:0.0:แบบรวม", "โต๊ดต้องเป็นตัวเลข"},
                      BackupEdit{entry::BetGridModel::Cus,
                                 "กกกกกกกกกกกกกกกกกกกกกกกกกกกกกกกกกกกกกกกกกกกกกกกกกกก", // 51 characters
                                 true, "213:50.0:0.0:0.0:แบบรวม", "รหัสยาวเกิน 50 ตัวอักษร"}));

TEST(EntryNavigators, DeleteAsksAndOnlyYesRemovesTheOneRow)
{
    using N = entry::DBNavigator;
    Program p;
    Tfminput& f = p.openActive();
    type(f, "F1 123 Enter 50 Enter");
    const QString tball = book(p, "tball");
    // Row 3 is the fourth record, number 231; both values must appear in the question below.
    showBackup(f, 3, entry::BetGridModel::Num);

    // The answer is given in advance, since the click on Delete asks its question before press
    // returns.
    p.services->dialogs.answer(platform::Answer::No);
    press(f.grids().DBNavigator2, N::Delete);
    EXPECT_EQ(p.services->dialogs.lastText(), "ต้องการลบข้อมูลสำรองเลข 231 ลำดับที่ 4 หรือไม่ ?");
    EXPECT_EQ(p.services->dialogs.last().buttons, platform::Buttons::YesNo);
    EXPECT_EQ(all(p, "select count(*) from tballcus"), "6");

    p.services->dialogs.answer(platform::Answer::Yes);
    press(f.grids().DBNavigator2, N::Delete);
    EXPECT_EQ(all(p, "select group_concat(id, ' ') from (select id from tballcus order by id)"), "1 2 3 5 6");
    EXPECT_EQ(book(p, "tball"), tball);
    ASSERT_EQ(f.grids().gridModel2->rowCount(), 5);
    // The row after the deleted one is current.
    EXPECT_EQ(f.grids().gridModel2->at(f.grids().DBGrid2->currentIndex().row()).id, 5);

    // No row can be added through the grid: not by keys at its end, not while editing.
    press(f.grids().DBNavigator2, N::Last);
    // On the last row and in editing, Down or Insert is what would open a new row in a grid that
    // allowed one.
    press(f.grids().DBNavigator2, N::Edit);
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Insert, Qt::Key_Return})
        QTest::keyClick(f.grids().DBGrid2, k);
    press(f.grids().DBNavigator2, N::Post);
    EXPECT_EQ(all(p, "select count(*) from tballcus"), "5");
    EXPECT_EQ(f.grids().gridModel2->rowCount(), 5);
    EXPECT_EQ(f.grids().gridModel1->rowCount(), 6);
}

TEST(EntryNavigators, EveryButtonMakesTheBackupRowsActiveAgain)
{
    Program p;
    Tfminput& f = p.openActive();
    type(f, "F1 123 Enter 50 Enter");
    showBackup(f, 0, entry::BetGridModel::Num);
    // A read that failed leaves the backup rows unread.
    run(*p.folder.connect(), "alter table tballcus rename to tballcus_away");
    f.grids().TabSheet2Show();
    ASSERT_FALSE(f.grids().backupRead());
    run(*p.folder.connect(), "alter table tballcus_away rename to tballcus");
    // The empty grid's buttons are greyed: the handler runs as a key would run it.
    f.grids().DBNavigator2Click(entry::DBNavigator::Next);
    EXPECT_TRUE(f.grids().backupRead());
    EXPECT_EQ(f.grids().gridModel2->rowCount(), 6);
    // The failed read emptied the grid: it comes back at its last row.
    EXPECT_EQ(f.grids().DBGrid2->currentIndex().row(), 5);
}

// ---- customer and sheet ----------------------------------------------------------------------------------------

void pick(QComboBox* box, int index)
{
    box->setCurrentIndex(index);
    // The signal is sent even when the index stays the same, so choosing the same sheet twice
    // reaches the form both times.
    emit box->activated(index);
}

TEST(EntrySheets, ASheetCustomerIsMadeOnceWithTheCustomersRates)
{
    Program p([](db::Connection& con) {
        run(con, "insert into cus (name, id, c3hp, h3, l1) values ('สมชาย', 'สมชาย', 10, 500, 3)");
    });
    Tfminput& f = p.openActive();
    // Index 4 is sheet 5. No customer has been picked yet, so there is no one to make the sheet
    // for, and the form asks for a name instead.
    pick(f.customers().ComboBox1, 4);
    EXPECT_EQ(p.services->dialogs.lastText(), "ถ้าต้องการแยกแผ่นข้อมูลกรุณาเลือกชื่อ");

    pick(f.customers().dbc1, 0);
    EXPECT_EQ(f.session().customer().name, "สมชาย");
    EXPECT_EQ(f.session().customer().picked, true);
    EXPECT_EQ(f.customers().Label19->text(), "สมชาย");
    pick(f.customers().ComboBox1, 4);
    EXPECT_EQ(p.services->dialogs.lastText(), "สร้างแผ่นงานของสมชายแผ่นที่5เรียบร้อยสามารถเิริ่มป้อนข้อมูลได้");
    // The sheet becomes a customer of its own, its name also serving as its id, with the rates
    // copied over: 10, 500 and 3.
    EXPECT_EQ(all(p, "select id || '/' || c3hp || '/' || h3 || '/' || l1 from cus where name = 'สมชายแผ่นที่5'"),
              "สมชายแผ่นที่5/10.0/500.0/3.0");
    EXPECT_EQ(f.Label4->text(), "สร้างแผ่นงานของสมชายแผ่นที่5");
    // Picking the sheet again finds the customer already there and must not add a second one.
    pick(f.customers().ComboBox1, 4);
    EXPECT_EQ(all(p, "select count(*) from cus where name = 'สมชายแผ่นที่5'"), "1");

    // Keys need an entry field with the focus, so it is put back in num after the boxes.
    f.num->setFocus();
    type(f, "F1 123 Enter 50 Enter");
    // A single distinct name shows that all six bets are stored under the sheet and none under the
    // customer it came from.
    EXPECT_EQ(all(p, "select group_concat(distinct cus) from tball"), "สมชายแผ่นที่5");
}

TEST(EntrySheets, RefusedSheetsStoreNothing)
{
    const QString longName = QString(45, QChar(u'ก'));
    Program p([&](db::Connection& con) {
        run(con, "insert into cus (name, id) values (?, ?)", {longName, longName});
    });
    Tfminput& f = p.openActive();
    // A name of 45 characters and "แผ่นที่5" would not fit the 50 characters of cus.
    pick(f.customers().dbc1, 0);
    pick(f.customers().ComboBox1, 4);
    EXPECT_EQ(p.services->dialogs.lastText(), writers::messages::kCustomerNameTooLong);
    EXPECT_EQ(all(p, "select count(*) from cus"), "1");
    // The refusal leaves the customer picked before in force, so later entries are not stored
    // under a sheet that was never made.
    EXPECT_EQ(f.session().customer().name, longName);

    // A sheet of a sheet.
    f.customers().dbc1->addItem(QStringLiteral("สมชายแผ่นที่12"));
    pick(f.customers().dbc1, 1);
    pick(f.customers().ComboBox1, 0);
    EXPECT_EQ(p.services->dialogs.lastText(), "เลือกข้อมูลซ้ำซ้อนลองใหม่");
    EXPECT_EQ(all(p, "select count(*) from cus"), "1");
}

} // namespace
