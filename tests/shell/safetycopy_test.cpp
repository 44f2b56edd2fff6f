/*
 * Drives the program's four kinds of database copy: the numbered copy before an operation, the
 * timed copies of the ticks, the compacted copy and the first-run copy. Tests mostly write their
 * data through connections of their own, start the main window, trigger a copy, then list the
 * target folder or open the copy as a database and compare it with the live file. The tick copies
 * and the first-run copy run in the event loop as child objects of the main window, so their tests
 * must wait for them through the fixture before they look at files.
 */
#include "db/schema.h"
#include "shell/safetycopy.h"
#include "shell_support.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

using shelltest::ShellTest;

namespace {

// Sorted by name, so expected lists must be written in name order and not in the order of the
// copies. A missing folder gives an empty list too, which is why the tick test checks separately
// that its folder exists.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// The file name is the letter followed by the counter padded to three digits: "N" and "7" give
// N007.mde. The counter is text because the column also accepts values that are no number.
struct CounterCase {
    const char* name;
    QString letter;
    QString counter;
    QString file;
    // One more than the counter used, except that 255 goes back to 0.
    QString counterAfter;
};

class PreOperation : public ShellTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(PreOperation, CopiesUnderLetterAndCounterThenMovesTheCounterOn)
{
    const CounterCase& c = GetParam();
    exec(QStringLiteral("update backc set back = ?"), {c.counter});
    start();
    ASSERT_TRUE(shell::PreOperationCopy(c.letter));
    // The whole folder is compared, so a second file or one under another number fails as well.
    EXPECT_EQ(filesIn(folder.file(QStringLiteral("dbbackup"))), QStringList{c.file});
    EXPECT_EQ(value(QStringLiteral("select back from backc")), c.counterAfter);
    EXPECT_EQ(ts->dialogs.count(), 0);
    // The copy is a database of its own, with the state before the counter moved on.
    auto copy = db::Connection::open(db::jetConnectionString(folder.file(QStringLiteral("dbbackup/")) + c.file));
    // In the notANumber case the copy must still hold "x" while the live file already says 1: the
    // copy is taken before the counter is written back.
    EXPECT_EQ(testsupport::readText(*copy, QStringLiteral("select back from backc")), c.counter);
}

INSTANTIATE_TEST_SUITE_P(Cases, PreOperation,
                         ::testing::Values(CounterCase{"seven", "N", "7", "N007.mde", "8"},
                                           CounterCase{"fortyTwo", "N", "42", "N042.mde", "43"},
                                           CounterCase{"last", "N", "255", "N255.mde", "0"},
                                           CounterCase{"zero", "N", "0", "N000.mde", "1"},
                                           CounterCase{"twoLetters", "1H", "3", "1H003.mde", "4"},
                                           // An unreadable counter counts as 0 and is written back.
                                           CounterCase{"notANumber", "D", "x", "D000.mde", "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three copies in a row: 255 writes N255 and sets 0, 0 writes N000 and sets 1, 1 writes N001 and
// leaves 2.
TEST_F(ShellTest, CounterWrapsAndOverwritesTheOldestCopy)
{
    exec(QStringLiteral("update backc set back = '255'"));
    start();
    ASSERT_TRUE(shell::PreOperationCopy(QStringLiteral("N")));
    ASSERT_TRUE(shell::PreOperationCopy(QStringLiteral("N")));
    ASSERT_TRUE(shell::PreOperationCopy(QStringLiteral("N")));
    EXPECT_EQ(filesIn(folder.file(QStringLiteral("dbbackup"))),
              (QStringList{QStringLiteral("N000.mde"), QStringLiteral("N001.mde"), QStringLiteral("N255.mde")}));
    EXPECT_EQ(value(QStringLiteral("select back from backc")), QStringLiteral("2"));
}

TEST_F(ShellTest, FailedCopyIsReportedAndStopsItsCaller)
{
    exec(QStringLiteral("update backc set back = '7'"));
    start();
    // A file where the copy folder should be: the copy cannot be written.
    ASSERT_TRUE(QDir(folder.file(QStringLiteral("dbbackup"))).removeRecursively());
    // The blocker goes up only after the start, so the call under test is what meets it. Opening
    // for writing is enough to create the empty file.
    QFile blocker(folder.file(QStringLiteral("dbbackup")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    EXPECT_FALSE(shell::PreOperationCopy(QStringLiteral("N")));
    // Stops the test here when no box came, since the lines below read the last one.
    ASSERT_EQ(ts->dialogs.count(), 1);
    EXPECT_TRUE(ts->dialogs.lastText().startsWith(QStringLiteral("ทำสำเนาฐานข้อมูลสำรองไม่สำเร็จ")));
    EXPECT_TRUE(ts->dialogs.lastText().contains(QStringLiteral("งานนี้จะไม่ทำต่อ")));
    EXPECT_EQ(ts->dialogs.last().boxKind, platform::BoxKind::Error);
    // A failed copy uses up no number: the next attempt would again be number 7.
    EXPECT_EQ(value(QStringLiteral("select back from backc")), QStringLiteral("7"));
}

// In these cases copies fall on tick counts that are multiples of 30, and the file number is the
// count divided by 6, with at least three digits: 30 gives 005, 5970 gives 995, 9000 gives 1500.
struct TickCase {
    const char* name;
    int before;
    // Shows the count before a reset: the tick from 9001 displays "9002" although the counter is
    // already back at 0.
    QString panel;     // status panel 5 after the tick
    int after;         // TickCounter after the tick
    QStringList files; // dbautotime afterwards
};

class Tick : public ShellTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(Tick, MakesTheAutoTimeSlotCopies)
{
    const TickCase& c = GetParam();
    shell::Tmain& m = start();
    // With the folder gone, the tick has to make it again, and the files found later can come only
    // from this tick.
    ASSERT_TRUE(QDir(folder.file(QStringLiteral("dbautotime"))).removeRecursively());
    // Set after the start, so that nothing the start-up does to the counter changes the count the
    // tick begins from.
    shell::app().TickCounter = c.before;
    m.Timer1Timer();
    // The slot's copy is made while the program goes on, as the first-run copy is.
    ASSERT_TRUE(firstRunCopyEnded());
    EXPECT_EQ(m.panel(5), c.panel);
    EXPECT_EQ(shell::app().TickCounter, c.after);
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("dbautotime"))).isDir()); // made on every tick
    EXPECT_EQ(filesIn(folder.file(QStringLiteral("dbautotime"))), c.files);
    // Only the two ends are compared, because the exact size varies; the leading "0." holds as
    // long as the test database stays below one megabyte.
    EXPECT_TRUE(m.panel(3).startsWith(QStringLiteral("DBsize=0.")));
    EXPECT_TRUE(m.panel(3).endsWith(QStringLiteral("MB")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Tick,
    ::testing::Values(TickCase{"firstSlot", 29, "30", 30, {"AutoTime005.mde"}},
                      TickCase{"betweenSlots", 31, "32", 32, {}},
                      TickCase{"justBeforeSecondSlot", 58, "59", 59, {}},
                      TickCase{"threeDigits", 5969, "5970", 5970, {"AutoTime995.mde"}},
                      TickCase{"fourDigits", 5999, "6000", 6000, {"AutoTime1000.mde"}},
                      TickCase{"lastSlot", 8999, "9000", 9000, {"AutoTime1500.mde"}},
                      TickCase{"pastTheLastSlot", 9000, "9001", 9001, {}},
                      TickCase{"reset", 9001, "9002", 0, {}},
                      TickCase{"afterReset", 0, "1", 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The item follows the flag at a tick, in both directions. The second half catches an item that
// stays disabled after the cut has ended.
TEST_F(ShellTest, TickDisablesTheCutItemWhileACutRuns)
{
    shell::Tmain& m = start();
    m.context().setCutRunning(true);
    m.Timer1Timer();
    EXPECT_FALSE(item("N54")->isEnabled());
    m.context().setCutRunning(false);
    m.Timer1Timer();
    EXPECT_TRUE(item("N54")->isEnabled());
}

// Every row of every table, in a fixed order, as text.
QStringList contentOf(db::Connection& c)
{
    QStringList out;
    for (const QString& table : db::schema::tableNames()) {
        db::Dataset d(db::Connection::open(c.connectionString()));
        // A table name cannot be a bound parameter, so it is quoted and put into the text.
        d.open(QStringLiteral("select * from %1 order by 1").arg(db::quoted(table)));
        for (d.first(); !d.eof(); d.next()) {
            // The table name leads each row, so equal rows of two different tables do not pass for
            // each other.
            QStringList row{table};
            for (int i = 0; i < d.fieldCount(); ++i)
                row << d.text(i);
            out << row.join(QLatin1Char('|'));
        }
    }
    return out;
}

TEST_F(ShellTest, CompactCopyHoldsTheLiveFilesContent)
{
    start();
    for (int i = 0; i < 200; ++i)
        exec(QStringLiteral("insert into tball (num, h, t, l, cus, codeins) values (?, ?, 0, 0, 'ลูกค้า', 'h3')"),
             {QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), i * 10});
    // Amounts run from 0 to 1990 in tens, so this removes the 50 bets numbered 000 to 049 and
    // leaves 150.
    exec(QStringLiteral("delete from tball where h < 500")); // free pages in the live file
    ASSERT_TRUE(shell::CompactCopy());
    auto live = folder.connect();
    auto copy = db::Connection::open(db::jetConnectionString(folder.file(QStringLiteral("dbcompact/compact.mde"))));
    const QStringList expected = contentOf(*live);
    // The 150 remaining bets plus rows of other tables. Without this check two empty lists would
    // compare as equal.
    EXPECT_GT(expected.size(), 150);
    EXPECT_EQ(contentOf(*copy), expected);
    EXPECT_EQ(copy->tableNames(), live->tableNames()); // the stored queries too
    // No temporary file is left beside the copy.
    EXPECT_EQ(filesIn(folder.file(QStringLiteral("dbcompact"))), QStringList{QStringLiteral("compact.mde")});
}

// Bets 000, 001, ... of amounts 1, 2, ..., as many as bound, in one statement.
const QString kAddBets = QStringLiteral(
    "with recursive n(i) as (select 0 union all select i + 1 from n where i + 1 < ?) "
    "insert into tball (num, h, t, l, cus, codeins) "
    "select printf('%03d', i % 1000), i + 1, 0, 0, 'ลูกค้า', 'h3' from n");
const QString kFirstRunCopy = QStringLiteral("db/quibrelbackup.mde");
// The copy grows under this name and gets the final one by a rename at its end, so an unfinished
// copy does not stand under the final name.
const QString kFirstRunPart = QStringLiteral("db/quibrelbackup.mde.part");

TEST_F(ShellTest, FirstRunCopyIsMadeAfterTheStartAndHoldsTheBook)
{
    exec(kAddBets, {300});
    // A half copy that a run ended mid-copy left behind.
    QFile half(folder.file(kFirstRunPart));
    ASSERT_TRUE(half.open(QIODevice::WriteOnly));
    // These bytes are no database, so the copy opens below only if the leftover was replaced and
    // not continued.
    half.write(QByteArray(5000, 'x'));
    half.close();

    start();
    // The start does not wait for the copy: the login shows first.
    EXPECT_FALSE(QFileInfo::exists(folder.file(kFirstRunCopy)));
    // A write through the program's connection after the copy began is in the copy.
    exec(QStringLiteral("insert into tball (num, h, cus, codeins) values ('999', 7, 'ลูกค้า', 'h3')"));
    ASSERT_TRUE(firstRunCopyEnded());

    auto live = folder.connect();
    auto copy = db::Connection::open(db::jetConnectionString(folder.file(kFirstRunCopy)));
    const QStringList expected = contentOf(*live);
    // The 300 bets added before the start and the one added after it.
    EXPECT_EQ(testsupport::readText(*copy, QStringLiteral("select count(*) from tball")), QStringLiteral("301"));
    EXPECT_EQ(contentOf(*copy), expected);
    EXPECT_EQ(copy->tableNames(), live->tableNames());
    EXPECT_FALSE(QFileInfo::exists(folder.file(kFirstRunPart)));
    EXPECT_EQ(ts->dialogs.count(), 0) << ts->dialogs.lastText().toStdString();
}

TEST_F(ShellTest, FirstRunCopyIsMadeOnceOnly)
{
    start();
    ASSERT_TRUE(firstRunCopyEnded());
    const QString first = folder.file(kFirstRunCopy);
    ASSERT_TRUE(QFileInfo::exists(first));
    // Written after the copy was made: a second copy would hold this row, so the count of 0 below
    // proves that the first one was kept.
    exec(QStringLiteral("insert into tball (num, h, cus, codeins) values ('999', 1, 'a', 'h3')"));
    shell::FirstRunCopy(main.get());
    // A running copy is a child of the main window, so finding none means that the call started
    // nothing.
    EXPECT_EQ(main->findChild<db::OnlineCopy*>(), nullptr);
    auto copy = db::Connection::open(db::jetConnectionString(first));
    EXPECT_EQ(testsupport::readText(*copy, QStringLiteral("select count(*) from tball")), QStringLiteral("0"));
}

TEST_F(ShellTest, AnEndMidCopyLeavesNoHalfFileAndTheNextStartCopies)
{
    start();
    // The copy must really be under way, or the missing part file after the end would prove
    // nothing.
    ASSERT_TRUE(firstRunCopyStarted());
    ASSERT_TRUE(QFileInfo::exists(folder.file(kFirstRunPart)));
    // Stands for the end of the program: destroying the window destroys the running copy, its
    // child, which has to remove its part file.
    main.reset();
    EXPECT_FALSE(QFileInfo::exists(folder.file(kFirstRunPart)));
    EXPECT_FALSE(QFileInfo::exists(folder.file(kFirstRunCopy)));

    start();
    ASSERT_TRUE(firstRunCopyEnded());
    EXPECT_TRUE(QFileInfo(folder.file(kFirstRunCopy)).isFile());
    EXPECT_EQ(ts->dialogs.count(), 0);
}

// Each fault needs its own moment: the part name is taken before the start, the disk fills while
// the copy runs, and the target is taken once the copy has begun, so that the final rename meets
// it.
enum class CopyFault { PartNameTaken, DiskFull, TargetTakenAtTheEnd };

struct CopyFaultCase {
    const char* name;
    CopyFault fault;
    // "{part}" stands for the part file's full path, which is known only once the test has its
    // folder.
    QString cause; // the last line of the box
};

class FailedFirstRunCopy : public ShellTest, public ::testing::WithParamInterface<CopyFaultCase> {};

// A folder with a file in it can be removed neither as a file nor as an empty folder, so the name
// stays taken. The function returns nothing because ASSERT_TRUE can be used only in void
// functions.
void makeFolderWithAFile(const QString& path)
{
    ASSERT_TRUE(QDir().mkpath(path));
    QFile f(path + QStringLiteral("/inside"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST_P(FailedFirstRunCopy, IsReportedOnceAndLeavesNoHalfFile)
{
    const CopyFaultCase& c = GetParam();
    if (c.fault == CopyFault::PartNameTaken)
        makeFolderWithAFile(folder.file(kFirstRunPart));
    start();
    ASSERT_TRUE(firstRunCopyStarted());
    if (c.fault == CopyFault::TargetTakenAtTheEnd)
        makeFolderWithAFile(folder.file(kFirstRunCopy));
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, the write
    // just returns an error.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (c.fault == CopyFault::DiskFull) {
        // No file of this process may grow past 16 KB (the book has some hundred): the copy's writes fail as on a
        // full disk.
        rlimit small = before;
        // Only the soft limit is lowered: a process may raise that again up to the hard one, but
        // an ordinary process could not raise a lowered hard limit.
        small.rlim_cur = 16 * 1024;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    // Kept in a variable and asserted only after the limit and the handler are restored. A failing
    // ASSERT leaves the test at once, and later tests would then run under the 16 KB limit.
    const bool ended = firstRunCopyEnded();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_TRUE(ended);

    QTest::qWait(50); // nothing more comes
    ASSERT_EQ(ts->dialogs.count(), 1);
    QString cause = c.cause;
    cause.replace(QStringLiteral("{part}"), folder.file(kFirstRunPart));
    EXPECT_EQ(ts->dialogs.lastText(),
              QStringLiteral("ทำสำเนาฐานข้อมูลสำรองไม่สำเร็จ\n") +
                  folder.file(kFirstRunCopy) + QStringLiteral("\n") + cause);
    EXPECT_EQ(ts->dialogs.last().boxKind, platform::BoxKind::Error);
    // No half copy stands under either name.
    EXPECT_FALSE(QFileInfo(folder.file(kFirstRunPart)).isFile());
    EXPECT_FALSE(QFileInfo(folder.file(kFirstRunCopy)).isFile());
    // isFile is false for a folder as well as for nothing, so this tells them apart: the folder
    // that blocked the rename must still be there, and in the other cases nothing may be.
    EXPECT_EQ(QFileInfo(folder.file(kFirstRunCopy)).isDir(), c.fault == CopyFault::TargetTakenAtTheEnd);
}

// A write stopped by the size limit is reported by SQLite as a general I/O error, not as a full
// disk, hence the text of the diskFull case.
INSTANTIATE_TEST_SUITE_P(Cases, FailedFirstRunCopy,
                         ::testing::Values(CopyFaultCase{"partNameTaken", CopyFault::PartNameTaken,
                                                         "ลบไฟล์ '{part}' ไม่ได้"},
                                           CopyFaultCase{"diskFull", CopyFault::DiskFull, "disk I/O error"},
                                           // The system's text for a rename onto a folder.
                                           CopyFaultCase{"targetTakenAtTheEnd", CopyFault::TargetTakenAtTheEnd,
                                                         strerror(EISDIR)}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
