// The six spreadings and the fold of six arrangements on real books.
#include "exchange/spreadengine.h"
#include "exchange/spreadwindows.h"
#include "exchange/tinvert6tot.h"
#include "exchange_support.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>

using exchange::Spread;
using exchangetest::Book;
using exchangetest::kCustomer;

namespace {

// Checks how bets of one kind are turned into bets of another, first as a pure calculation and
// then on a real book. The SpreadTargets cases call spreadTargets with a number, a total and
// options and compare the list it returns. The SpreadBook cases key bets, run runSpread or press a
// window's start button, and read back the book, the safety copies and the dialogs. The Fold cases
// go the other way: runFold takes six arrangements of a number back into one tod bet. The database
// cases build on the Book fixture, whose helpers key bets, read them back and compare whole
// states.
QString targetsText(const QVector<exchange::SpreadTarget>& targets)
{
    QStringList out;
    // The list's own order and any repeated number are kept, so a case fails on a wrong order as
    // well as on a wrong amount.
    for (const auto& t : targets)
        out << t.num + QLatin1Char(':') + QString::number(t.amount);
    return out.join(QLatin1Char(' '));
}

// One row is one call of spreadTargets. Options are given by field name, so whatever a row leaves
// out keeps the default of SpreadOptions.
struct TargetCase {
    Spread which;
    const char* num;
    double total;
    exchange::SpreadOptions options;
    const char* expected; // "" for nothing written; "*271x2" for a count and amount
};

TEST(SpreadTargets, FollowTheWindowsRules)
{
    // The total, raised by the margin where it applies, is divided by the count of numbers and the
    // fraction is dropped: 100 with 20 percent is 120, over 6 gives 20, while 100 / 6 = 16.67
    // gives 16. Among the tod rows the margin counts for three different digits only, so 112
    // shares 100 by 3 as 33, not 40. For 25 with 95 it is 114 / 10 = 11.4, so 11. In 1135 the form
    // 135 comes up twice and stays two entries.
    const TargetCase cases[] = {
        {Spread::TodToTop, "123", 100, {.margin = 20}, "123:20 132:20 213:20 231:20 312:20 321:20"},
        {Spread::TodToTop, "123", 100, {.margin = 0}, "123:16 132:16 213:16 231:16 312:16 321:16"},
        {Spread::TodToTop, "112", 100, {.margin = 20}, "112:33 121:33 211:33"},
        {Spread::TodToTop, "122", 100, {}, "122:33 212:33 221:33"},
        {Spread::TodToTop, "121", 90, {}, "121:30 112:30 211:30"},
        // One arrangement: the whole total once.
        {Spread::TodToTop, "111", 100, {.margin = 20}, "111:100"},
        {Spread::TodToTop, "111", 100, {.threeWayOnly = true}, "111:100"},
        {Spread::TodToTop, "123", 100, {.threeWayOnly = true}, ""},
        {Spread::TwoTopToTop, "25", 95, {.margin = 20}, "025:11 125:11 225:11 325:11 425:11 525:11 625:11 725:11 825:11 925:11"},
        {Spread::FourToTod, "1357", 10, {}, "135:2 137:2 157:2 357:2"},
        {Spread::FourToTod, "1135", 10, {}, "113:2 115:2 135:2 135:2"},
        {Spread::FourToTod, "3157", 10, {}, "135:2 137:2 357:2 157:2"},
        {Spread::FiveToTod, "12345", 25,
         {},
         "123:2 124:2 125:2 134:2 135:2 145:2 234:2 235:2 245:2 345:2"},
        {Spread::RunBottomToTwo, "5", 190, {},
         "55:10 51:10 52:10 53:10 54:10 50:10 56:10 57:10 58:10 59:10 15:10 25:10 35:10 45:10 05:10 65:10 75:10 85:10 95:10"},
        {Spread::RunBottomToTwo, "0", 38, {},
         "00:2 01:2 02:2 03:2 04:2 05:2 06:2 07:2 08:2 09:2 10:2 20:2 30:2 40:2 50:2 60:2 70:2 80:2 90:2"},
    };
    // The 220 digit sets in ascending form take the place of the book's tot table, so 3157 gives
    // 135 for its part 315. The order of the list still follows the keyed digits, which is why 357
    // comes before 157 there.
    QSet<QString> tot;
    for (int a = 0; a <= 9; ++a)
        for (int b = a; b <= 9; ++b)
            for (int c = b; c <= 9; ++c)
                tot.insert(QStringLiteral("%1%2%3").arg(a).arg(b).arg(c));
    for (const auto& k : cases)
        EXPECT_EQ(targetsText(exchange::spreadTargets(k.which, QString::fromLatin1(k.num), k.total, k.options, tot)),
                  QString::fromLatin1(k.expected))
            << k.num;
}

TEST(SpreadTargets, RunningTopGoesToTheNumbersHoldingTheDigit)
{
    // The share is the total over 271, rounded up: 500 / 271 = 1.85 gives 2, and 100 / 271 = 0.37
    // still gives 1. The discount is a percentage and counts only with deductDiscount: 1000 less
    // 50 percent is 500 and gives 2, while without the flag 1000 / 271 = 3.69 gives 4.
    const struct {
        double total;
        exchange::SpreadOptions options;
        double each;
    } cases[] = {{500, {}, 2}, {100, {}, 1}, {270, {}, 1}, {500, {.discount = 10, .deductDiscount = true}, 2},
                 {1000, {.discount = 50, .deductDiscount = true}, 2}, {1000, {.discount = 50}, 4}};
    for (const auto& k : cases) {
        const auto targets = exchange::spreadTargets(Spread::RunTopToTop, QStringLiteral("7"), k.total, k.options);
        // Of the 1000 numbers from 000 to 999, 9 x 9 x 9 = 729 have no 7, which leaves 271. ASSERT
        // ends the test on another size, because first() and last() need a list that is not empty.
        ASSERT_EQ(targets.size(), 271);
        EXPECT_EQ(targets.first().num, QStringLiteral("007"));
        EXPECT_EQ(targets.last().num, QStringLiteral("997"));
        for (const auto& t : targets)
            ASSERT_TRUE(t.num.contains(QLatin1Char('7')) && t.amount == k.each) << k.total << " " << t.num.toStdString();
    }
}

class SpreadBook : public Book {};

TEST_F(SpreadBook, EachWindowMovesItsKindAndLeavesTheEnteredRecord)
{
    // The rows of the first case are the arrangements of its three bets: 6 for 123, 3 for 112 and
    // 1 for 111.
    const struct {
        Spread which;
        const char* kind;
        const char* bets;
        const char* target;
        int rows;
    } cases[] = {{Spread::TodToTop, "t3", "123:120 112:60 111:50", "h3", 6 + 3 + 1},
                 {Spread::RunTopToTop, "h1", "7:500", "h3", 271},
                 {Spread::TwoTopToTop, "h2", "25:95", "h3", 10},
                 {Spread::FourToTod, "h4", "1357:10", "t3", 4},
                 {Spread::FiveToTod, "h5", "12345:25", "t3", 10},
                 {Spread::RunBottomToTwo, "l1", "5:190", "l2", 19}};
    for (const auto& k : cases) {
        // Several cases write to h3 or t3, so both tables are emptied first and no case counts
        // rows of the one before.
        run(QStringLiteral("delete from tball"));
        run(QStringLiteral("delete from tballcus"));
        bet(k.kind, k.bets);
        bet("l3", "999:5"); // another kind stays
        // Taken after keying and before the run, because the spread must leave the number of rows
        // in tballcus as it was.
        const int entered = count(QStringLiteral("tballcus"));
        const auto r = exchange::runSpread(*c, k.which, {.margin = 20});
        const auto& info = exchange::spreadInfo(k.which);
        EXPECT_EQ(book(k.kind), QString()) << k.kind;
        // The new rows are found by the spread's marker in cus, which tells them from rows keyed
        // for a customer.
        EXPECT_EQ(count(QStringLiteral("tball"), QStringLiteral("codeins = '%1' and cus = '%2'")
                                                      .arg(QLatin1String(k.target), info.marker)),
                  k.rows)
            << k.kind;
        EXPECT_EQ(r.rowsWritten, k.rows);
        EXPECT_EQ(book("l3"), QStringLiteral("999:5"));
        EXPECT_EQ(count(QStringLiteral("tballcus")), entered);
    }
    EXPECT_EQ(value(QStringLiteral("select count(*) from tblog")), QStringLiteral("0"));
}

TEST_F(SpreadBook, TodWithThreeWayOnlySpreadsTheNumbersWithARepeatedDigit)
{
    // 112 shares its 60 over three arrangements as 20 each and 555 passes its 30 on whole; the
    // margin changes neither. 123 has three different digits, so threeWayOnly leaves it in t3.
    bet("t3", "123:100 112:60 555:30");
    exchange::runSpread(*c, Spread::TodToTop, {.margin = 20, .threeWayOnly = true});
    EXPECT_EQ(book("t3"), QStringLiteral("123:100"));
    EXPECT_EQ(book("h3"), QStringLiteral("112:20 121:20 211:20 555:30"));
}

TEST_F(SpreadBook, TheGroupsTakeTheTodFormOfTheBook)
{
    // tot holds one form per digit set; a subset it does not list is written as it stands.
    run(QStringLiteral("delete from tot where num = '135'"));
    // 5317 splits into 531, 537, 517 and 317, each with 10 / 4 = 2. The last three are turned into
    // the listed forms 357, 157 and 137; 531 no longer finds 135 and keeps its own order.
    bet("h4", "5317:10");
    exchange::runSpread(*c, Spread::FourToTod, {});
    EXPECT_EQ(book("t3"), QStringLiteral("137:2 157:2 357:2 531:2"));
}

TEST_F(SpreadBook, ANumberOfTheWrongLengthStopsTheRunBeforeItWrites)
{
    // 25 is a good two-digit bet next to the bad 7. A run that checked each number only when it
    // came to it could already have spread 25.
    bet("h2", "25:95 7:10");
    const QString before = bookState();
    EXPECT_THROW(exchange::runSpread(*c, Spread::TwoTopToTop, {.margin = 20}), exchange::SpreadRefused);
    EXPECT_EQ(bookState(), before);
}

TEST_F(SpreadBook, RowsKeyedAfterTheListWasReadAreSpreadAndThoseKeyedDuringTheRunWait)
{
    bet("t3", "123:60");
    exchange::Tinverttot window(folder.connectionString());
    window.show();
    // The window's list holds only the first 123 row at this point, so the later bets can reach
    // the result only if the run reads the book again.
    ASSERT_EQ(window.grid->rowCount(), 1);
    bet("t3", "123:60 456:6"); // keyed while the window is open

    // A LAN peer that keys during the run finds the book locked and keys again after it.
    QSqlDatabase peer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peer"));
    peer.setDatabaseName(folder.dbPath());
    // Without a busy timeout the insert fails at once on a locked file. A waiting insert would
    // hold up the run itself, since it is made from within the run's progress callback.
    peer.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    ASSERT_TRUE(peer.open());
    bool peerBlocked = false;
    const auto keyedByPeer = [&] {
        QSqlQuery q(peer);
        return q.exec(QStringLiteral("insert into tball (num, t, cus, codeins) values ('789', 7, 'peer', 't3')"));
    };
    // One refused insert sets peerBlocked for good. If the callback never ran it would stay false,
    // and the check below would fail.
    exchange::runSpread(*c, Spread::TodToTop, {.margin = 0}, [&](int) { peerBlocked = peerBlocked || !keyedByPeer(); });
    EXPECT_TRUE(peerBlocked);
    ASSERT_TRUE(keyedByPeer());
    peer.close();
    // Qt wants no handle left on a connection that is being removed, so the local one is reset
    // before removeDatabase.
    peer = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("peer"));

    // 123 with both rows (120) spread; 456 too; the peer's row stays unspread.
    EXPECT_EQ(book("h3"), QStringLiteral("123:20 132:20 213:20 231:20 312:20 321:20 456:1 465:1 546:1 564:1 645:1 654:1"));
    // An insert that got through during the run would show here as more than 789:7, or in h3 as
    // spread rows.
    EXPECT_EQ(book("t3"), QStringLiteral("789:7"));
}

TEST_F(SpreadBook, TheWindowRunsAfterItsSafetyCopyAndReportsOnce)
{
    bet("l1", "5:190");
    exchange::Tl1tol2 window(folder.connectionString());
    window.show();
    ASSERT_TRUE(window.b1->isEnabled());
    QSignalSpy changed(&window, &exchange::SpreadWindow::bookChanged);
    // The handler returns only when the run has ended, so the checks can follow without waiting.
    window.b1Click();
    EXPECT_EQ(services->dialogs.texts(), QStringList{QStringLiteral("กระจายวิ่งล่างเรียบร้อย")});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(count(QStringLiteral("tball"), QStringLiteral("codeins = 'l2'")), 19);
    // The run has emptied l1, so there is nothing left to start.
    EXPECT_FALSE(window.b1->isEnabled());
    EXPECT_EQ(QDir(folder.file(QStringLiteral("dbbackup"))).entryList({QStringLiteral("1L*.mde")}).size(), 1);
}

TEST_F(SpreadBook, AnEmptyKindLeavesStartDisabled)
{
    exchange::Tinvert5h window(folder.connectionString());
    window.show();
    EXPECT_FALSE(window.b1->isEnabled());
}

TEST_F(SpreadBook, TheMarginIsAWholeNumberAndCancelKeepsIt)
{
    run(QStringLiteral("update backc set back12 = '20'"));
    exchange::Tinverttot window(folder.connectionString());
    // The cases share one window and one stored value, so their order counts: the cancel and the
    // refused entries must leave the 20 set above, then 15 replaces it and 0 replaces 15. Zero is
    // a valid margin, and a cancel is no error and gives no beep.
    const struct {
        std::optional<QString> typed;
        const char* stored;
        bool refused;
    } cases[] = {{std::nullopt, "20", false}, {QStringLiteral("abc"), "20", true}, {QStringLiteral("-5"), "20", true},
                 {QStringLiteral("2.5"), "20", true},    {QStringLiteral("15"), "15", false},
                 {QStringLiteral("0"), "0", false}};
    for (const auto& k : cases) {
        services->dialogs.clear();
        if (k.typed)
            services->dialogs.type(*k.typed);
        else
            services->dialogs.cancelInput();
        window.BitBtn1Click();
        EXPECT_EQ(value(QStringLiteral("select back12 from backc")), QString::fromLatin1(k.stored));
        EXPECT_EQ(services->dialogs.count(QStringLiteral("beep")), k.refused ? 1 : 0);
    }
}

TEST_F(SpreadBook, AStoredMarginThatIsNoWholeNumberStopsStartBeforeAnyWrite)
{
    // This window takes its margin from back11, where Tinverttot uses back12.
    run(QStringLiteral("update backc set back11 = 'x'"));
    bet("h2", "25:95");
    exchange::Tinvert2h window(folder.connectionString());
    window.show();
    const QString before = bookState();
    window.b1Click();
    EXPECT_EQ(bookState(), before);
    EXPECT_EQ(services->dialogs.count(QStringLiteral("beep")), 1);
    // The stop comes before the safety copy too, so no file of this window is in the backup
    // folder.
    EXPECT_TRUE(QDir(folder.file(QStringLiteral("dbbackup"))).entryList({QStringLiteral("2H*")}).isEmpty());
}

// ---- the fold -----------------------------------------------------------------------------------------------------

class Fold : public Book {};

TEST_F(Fold, TheLeastTotalOfAFullSetBecomesFiveTimesItInTod)
{
    // The least of the six is 213 with 50, so 50 is taken from each and 5 x 50 = 250 goes to 123
    // in tod. 123 keeps 100 - 50 = 50, and 213 falls to 0 and gets no row.
    bet("h3", "123:100 132:80 213:50 231:60 312:70 321:90");
    const auto r = exchange::runFold(*c);
    EXPECT_EQ(r.sets, 1);
    EXPECT_EQ(book("t3", exchange::FoldTodMarker), QStringLiteral("123:250"));
    EXPECT_EQ(book("h3"), QStringLiteral("123:50 132:30 231:10 312:20 321:40"));
    // The two readings agree only if all that is left in h3 carries the rest marker, so the
    // customers' own rows must be gone.
    EXPECT_EQ(book("h3", exchange::FoldRestMarker), book("h3"));
}

TEST_F(Fold, SetsThatAreNotFullOrHaveRepeatedDigitsStay)
{
    // Only six different arrangements make a set: five equal bets stay, and 112 and 555 have fewer
    // than six to fill. Six equal bets of 40 leave nothing in h3 and give 5 x 40 = 200 in tod.
    const struct {
        const char* bets;
        const char* h3;
        const char* t3;
    } cases[] = {
        {"123:40 132:40 213:40 231:40 312:40 321:40", "", "123:200"},
        {"123:40 132:40 213:40 231:40 312:40", "123:40 132:40 213:40 231:40 312:40", ""},
        {"112:40 121:40 211:40", "112:40 121:40 211:40", ""},
        {"555:40", "555:40", ""},
    };
    for (const auto& k : cases) {
        run(QStringLiteral("delete from tball"));
        bet("h3", k.bets);
        exchange::runFold(*c);
        EXPECT_EQ(book("h3"), QString::fromLatin1(k.h3)) << k.bets;
        EXPECT_EQ(book("t3"), QString::fromLatin1(k.t3)) << k.bets;
    }
}

TEST_F(Fold, BetsOfSeveralCustomersBecomeOneRestAndASecondRunChangesNothing)
{
    bet("h3", "123:40 132:40 213:40 231:40 312:40 321:40");
    // 321 now totals 40 + 25 = 65 over two customers while the least total is still 40, so a rest
    // of 25 stays. One number is no full set, which is why the second run folds nothing.
    bet("h3", "321:25", QStringLiteral("อื่น"));
    exchange::runFold(*c);
    EXPECT_EQ(book("h3"), QStringLiteral("321:25"));
    const QString after = bookState();
    EXPECT_EQ(exchange::runFold(*c).sets, 0);
    EXPECT_EQ(bookState(), after);
}

TEST_F(Fold, TheWindowShowsItsListAfterTheTimerAndFoldsOnStart)
{
    // 312 is keyed first, yet the tod bet must come out under the ascending form 123.
    bet("h3", "312:40 123:40 132:40 213:40 231:40 321:40");
    exchange::Tinvert6tot window(folder.connectionString());
    window.show();
    EXPECT_FALSE(window.b1->isEnabled());
    // show() leaves the list unread and the button off; the timer's handler does the loading.
    // Calling it by hand saves waiting for the interval.
    window.Timer1Timer();
    ASSERT_TRUE(window.b1->isEnabled());
    EXPECT_EQ(window.grid->rowCount(), 6);
    QSignalSpy changed(&window, &exchange::Tinvert6tot::bookChanged);
    window.b1Click();
    EXPECT_EQ(services->dialogs.lastText(), QStringLiteral("กระจาย3ตัวบน เรียบร้อย"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(book("t3"), QStringLiteral("123:200"));
    EXPECT_EQ(QDir(folder.file(QStringLiteral("dbbackup"))).entryList({QStringLiteral("T*.mde")}).size(), 1);
}

} // namespace
