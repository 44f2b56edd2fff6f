// The data maintenance commands on a real main window over a fresh program folder: what each leaves in the file.
#include "db/dataset.h"
#include "platform/paths.h"
#include "shell/maintenance.h"
#include "shell/safetycopy.h"
#include "shell_support.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>

using shelltest::ShellTest;

namespace {

// Typed for the commands that ask for a code before they act; the tests of a refused code type
// another one.
const QString kCode = QStringLiteral("6085");

// The main window with a stand-in entry form whose commands are recorded.
class Maintenance : public ShellTest {
protected:
    // The callbacks are registered with the factory before any form exists. They only note each
    // call, so a test can tell that a command told the form about its change, and how often.
    void SetUp() override
    {
        ShellTest::SetUp();
        shell::Tmain::EntryFormCommands commands;
        commands.refreshTotals = [this](QWidget*) { ++refreshes; };
        commands.setAutoSendMode = [this](QWidget*, const QString& mode) { sendModes << mode; };
        commands.showTodGroupSplit = [this](QWidget*, bool split) { todBoxes << split; };
        shell::Tmain::setEntryFormFactory([](shell::Tmain*) { return new QWidget; }, commands);
    }

    // Brings the window to the state after a login, with an entry form open. Boxes from the start
    // are cleared, so texts() later lists the command's own boxes and nothing else.
    shell::Tmain& startWithForm()
    {
        shell::Tmain& m = start();
        m.setEnabled(true);
        m.RecreateEntryForm();
        ts->dialogs.clear();
        return m;
    }

    // The rows of a table as "num:h:t:l:cus:codeins" in their order.
    QString rows(const QString& table, const QString& order = QStringLiteral("rowid"))
    {
        // Read on a connection of the test's own, so the result is what the command left in the
        // file. Table and order go in by arg() because names cannot be bound as parameters.
        db::Dataset d(folder.connect());
        d.open(QStringLiteral("select num, h, t, l, cus, codeins from %1 order by %2").arg(table, order));
        QStringList out;
        for (d.first(); !d.eof(); d.next()) {
            QStringList cells;
            for (int i = 0; i < 6; ++i)
                cells << d.text(i);
            // A null cell becomes an empty one, so a row with only a number reads "77:::::" with
            // its five colons in place.
            out << cells.join(QLatin1Char(':'));
        }
        return out.join(QLatin1Char(' '));
    }

    QString column(const QString& sql) { return columnText(sql, QStringLiteral("/")); }

    void bet(const QString& table, const QString& num, double h, double t, double l, const QString& cus,
             const QString& kind)
    {
        exec(QStringLiteral("insert into %1 (num, h, t, l, cus, codeins) values (?, ?, ?, ?, ?, ?)").arg(table),
             {num, h, t, l, cus, kind});
    }

    QStringList backups() const { return QDir(folder.file(QStringLiteral("dbbackup"))).entryList(QDir::Files); }

    // A file where the safety-copy folder should be: every numbered copy fails.
    void blockSafetyCopies()
    {
        // The folder must go first, since a file and a folder cannot share one path. The empty
        // file then stops the folder from being made again.
        ASSERT_TRUE(QDir(folder.file(QStringLiteral("dbbackup"))).removeRecursively());
        QFile blocker(folder.file(QStringLiteral("dbbackup")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }

    // What the summary the triggers keep says, and what the book itself says.
    std::pair<QString, QString> summaryAndBook()
    {
        // Both sides are put in the same form and order so that they compare as text. The book's
        // side picks the amount by the first letter of the kind: h3 adds up h, t3 adds t, and l2
        // falls to the else branch and adds l.
        return {column(QStringLiteral("select codeins || '/' || num || '=' || a from tballsum order by codeins, num")),
                column(QStringLiteral("select codeins || '/' || num || '=' || sum(case substr(codeins, 1, 1) "
                                      "when 'h' then h when 't' then t else l end) from tball "
                                      "group by codeins, num order by codeins, num"))};
    }

    // Filled by the callbacks from SetUp. They start empty in each test because the framework
    // makes a new fixture object for every one.
    int refreshes = 0;
    QStringList sendModes;
    QList<bool> todBoxes;
};

// ---- delete-all -------------------------------------------------------------------------------------------------

TEST_F(Maintenance, DeleteAllEmptiesThePeriodAndKeepsTheSettingsAndRealCustomers)
{
    // The same bet goes into both bet tables, so emptying only one of them would be noticed.
    for (const char* table : {"tball", "tballcus"})
        bet(QLatin1String(table), QStringLiteral("123"), 100, 0, 0, QStringLiteral("A"), QStringLiteral("h3"));
    exec(QStringLiteral("insert into tblog (s) values ('1')"));
    exec(QStringLiteral("insert into h3cut (num, h, codeins) values ('123', 50, 'h3')"));
    exec(QStringLiteral("insert into l1sent (num, l, rep) values ('1', 5, 3)"));
    exec(QStringLiteral("insert into sentall (num, h, rep, cod) values ('123', 50, 1, '4')"));
    exec(QStringLiteral("insert into sentall2 (num, h, rep) values ('123', 50, 1)"));
    exec(QStringLiteral("insert into cutlog (num, h, codeins, nn) values ('12', 10, 'h2', '1')"));
    exec(QStringLiteral("insert into tballsent (num, h) values ('55', 10)"));
    exec(QStringLiteral("insert into ref (ref1) values ('ABCD1234')"));
    // Two real sheets of customer A among near misses: a name that only begins like the sheet
    // word, one with a letter where digits belong, and the sheet word with no customer in front.
    for (const char* name : {"A", "Aแผ่นที่1", "Aแผ่นที่12", "แผ่นดินทอง", "Bแผ่นที่x", "แผ่นที่3"})
        exec(QStringLiteral("insert into cus (name, id) values (?, ?)"), {QString::fromUtf8(name), QString::fromUtf8(name)});
    // Each column gets a value other than its reset value, so an untouched one shows up. back13 is
    // the exception: it must keep its 1.
    exec(QStringLiteral("update backc set back = '57', back2 = '300', back4 = '1', back8 = '4', back14 = 'x', "
                        "back13 = '1'"));
    exec(QStringLiteral("update cutlogc set h3 = '3', l1 = '2', h5 = '1'"));
    // Opening for writing creates the file. A file in each folder shows that the command removes
    // folders that are not empty.
    QFile(folder.file(QStringLiteral("dbbackup/N001.mde"))).open(QIODevice::WriteOnly);
    QFile(folder.file(QStringLiteral("dbautotime/AutoTime005.mde"))).open(QIODevice::WriteOnly);
    shell::Tmain& m = startWithForm();
    // Set once the window is running, so the 0 expected later must come from the command.
    shell::app().TickCounter = 77;
    // Follows the form that is open now. It must read null afterwards, when a new form has taken
    // its place.
    const QPointer<QWidget> oldForm = m.entryForm();
    ts->dialogs.type(kCode);

    shell::deleteAllData(m);
    flushDeletes();

    // The full list fixes the order: code, question, result. The question needs no queued answer
    // because the helper picks the first button, Yes.
    EXPECT_EQ(ts->dialogs.texts(), (QStringList{QStringLiteral("ป้อนรหัส6085"), QStringLiteral("คุณจะลบข้อมูลทั้งหมดหรือไม่ ?"),
                                                QStringLiteral("ลบข้อมูลเรียบร้อย")}));
    // The tables kept by the triggers, tballsum and tballkind, are listed too: they must end empty
    // along with the bets.
    for (const char* table : {"tball", "tballcus", "h3cut", "l1sent", "sentall", "sentall2", "cutlog", "tballsent",
                              "ref", "tballsum", "tballkind"})
        EXPECT_EQ(value(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))), QStringLiteral("0"))
            << table;
    // This table is not left empty: exactly one row remains, holding 0. A second row would appear
    // after a slash.
    EXPECT_EQ(column(QStringLiteral("select s from tblog")), QStringLiteral("0"));
    // Only the sheets (a name, "แผ่นที่" and digits) go.
    EXPECT_EQ(column(QStringLiteral("select name from cus order by id2")),
              QStringLiteral("A/แผ่นดินทอง/Bแผ่นที่x/แผ่นที่3"));
    // back returns to 1, back2, back4 and back8 to 0, back14 to empty text, and back13 stays. In
    // SQL a null operand makes the whole joined text null, so this also shows that none of the
    // columns was set to null.
    EXPECT_EQ(column(QStringLiteral("select back || ',' || back2 || ',' || back4 || ',' || back8 || ',' || back14 || ',' "
                                    "|| back13 from backc")),
              QStringLiteral("1,0,0,0,,1"));
    // All ten counters return to 0, the seven that were not raised above as well as h3, l1 and h5.
    EXPECT_EQ(column(QStringLiteral("select h3 || t3 || l3 || h2 || t2 || l2 || h1 || l1 || h4 || h5 from cutlogc")),
              QStringLiteral("0000000000"));
    EXPECT_EQ(shell::app().TickCounter, 0);
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("dbbackup"))));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("dbautotime"))));
    // The way back holds the bets as they were.
    auto last = db::Connection::openReadOnly(db::jetConnectionString(folder.file(QStringLiteral("lastdb/lastdata.mde"))));
    // The copy was made before the deletion, so it still holds the one bet that is gone from the
    // working database.
    EXPECT_EQ(testsupport::readText(*last, QStringLiteral("select count(*) from tball")), QStringLiteral("1"));
    EXPECT_TRUE(oldForm.isNull());
    EXPECT_NE(m.entryForm(), nullptr);

    // A new period: ids from 1, the summary kept by the triggers again, copies numbered from 001.
    bet(QStringLiteral("tball"), QStringLiteral("45"), 20, 0, 0, QStringLiteral("A"), QStringLiteral("h2"));
    // The table was emptied and its id sequence restarted; without the restart the first new bet
    // would get a higher id than 1.
    EXPECT_EQ(value(QStringLiteral("select id from tball")), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("select a from tballsum where codeins = 'h2' and num = '45'")), QStringLiteral("20"));
    // The folder was removed above, so the copy has to make it again. Numbering starts at 001 even
    // though an N001 existed before the deletion.
    ASSERT_TRUE(shell::PreOperationCopy(QStringLiteral("N")));
    EXPECT_EQ(backups(), QStringList{QStringLiteral("N001.mde")});
}

TEST_F(Maintenance, DeleteAllAnsweredNoOnlyRefreshesTheLastDataCopy)
{
    bet(QStringLiteral("tball"), QStringLiteral("123"), 100, 0, 0, QStringLiteral("A"), QStringLiteral("h3"));
    shell::Tmain& m = startWithForm();
    const QPointer<QWidget> form = m.entryForm();
    ts->dialogs.type(kCode);
    // Refuses the question after the right code. The code and the answer are queued apart, one for
    // the input box and one for the question.
    ts->dialogs.answer(platform::Answer::No);

    shell::deleteAllData(m);

    // The copy is made before the question is asked, so it exists even though the answer was No.
    // The bets and the open form stay.
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("lastdb/lastdata.mde"))));
    EXPECT_EQ(value(QStringLiteral("select count(*) from tball")), QStringLiteral("1"));
    EXPECT_EQ(form.data(), m.entryForm());
}

TEST_F(Maintenance, DeleteAllWithAWrongCodeOrAFailedLastCopyChangesNothing)
{
    bet(QStringLiteral("tball"), QStringLiteral("123"), 100, 0, 0, QStringLiteral("A"), QStringLiteral("h3"));
    shell::Tmain& m = startWithForm();
    ts->dialogs.type(QStringLiteral("1111"));
    shell::deleteAllData(m);
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("รหัสไม่ถูกต้อง"));
    // The code is checked before anything else happens: a wrong one stops the command before it
    // even makes the copy.
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("lastdb/lastdata.mde"))));

    // A file where the copy folder should be: no copy, no question, nothing deleted.
    ASSERT_TRUE(QDir(folder.file(QStringLiteral("lastdb"))).removeRecursively());
    QFile(folder.file(QStringLiteral("lastdb"))).open(QIODevice::WriteOnly);
    ts->dialogs.clear();
    ts->dialogs.type(kCode);
    shell::deleteAllData(m);
    // The question must not appear at all: with no copy to return to, the user is not offered the
    // deletion.
    EXPECT_FALSE(ts->dialogs.texts().contains(QStringLiteral("คุณจะลบข้อมูลทั้งหมดหรือไม่ ?")));
    EXPECT_EQ(value(QStringLiteral("select count(*) from tball")), QStringLiteral("1"));
}

// ---- the book reloaded ------------------------------------------------------------------------------------------

TEST_F(Maintenance, CopyBackMakesTheBookFromTheEnteredBets)
{
    // The leading zeros of 007 must survive, so the number has to be carried as text. The three
    // bets use different kinds, which gives the summary several groups to compare.
    bet(QStringLiteral("tballcus"), QStringLiteral("007"), 10, 0, 0, QStringLiteral("A"), QStringLiteral("h3"));
    bet(QStringLiteral("tballcus"), QStringLiteral("45"), 0, 0, 20, QStringLiteral("B"), QStringLiteral("l2"));
    bet(QStringLiteral("tballcus"), QStringLiteral("8"), 5, 0, 0, QStringLiteral("A"), QStringLiteral("h1"));
    // A row found only in the book. It must vanish, because the book is replaced by the entered
    // bets and not merged with them.
    bet(QStringLiteral("tball"), QStringLiteral("999"), 0, 0, 0, QStringLiteral("ตัดยอด-1"), QStringLiteral("h3"));
    shell::Tmain& m = startWithForm();

    shell::copyEnteredBetsBack(m);

    EXPECT_EQ(rows(QStringLiteral("tball"), QStringLiteral("id")), rows(QStringLiteral("tballcus"), QStringLiteral("id")));
    // The ids run from 1 again instead of continuing after the replaced row, and each copied row
    // carries yy in ti2.
    EXPECT_EQ(column(QStringLiteral("select id || ti2 from tball order by id")), QStringLiteral("1yy/2yy/3yy"));
    EXPECT_EQ(backups(), QStringList{QStringLiteral("B001.mde")});
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("ถ่ายโอนข้อมูลสำรองไปข้อมูลประมวลผลเรียบร้อย"));
    EXPECT_EQ(refreshes, 1);
    // Replacing the rows must leave the summary in step with the book, whichever way the command
    // writes them.
    const auto [summary, book] = summaryAndBook();
    EXPECT_EQ(summary, book);

    // With no entered bets the book ends empty.
    exec(QStringLiteral("delete from tballcus"));
    // An empty source is a valid one: the book is still replaced, and the summary empties with it.
    shell::copyEnteredBetsBack(m);
    EXPECT_EQ(value(QStringLiteral("select count(*) from tball")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from tballsum")), QStringLiteral("0"));
}

TEST_F(Maintenance, LoadFromSentReplacesBothBetTables)
{
    // The second row has its amount in t, so a load that carried only h would show.
    exec(QStringLiteral("insert into tballsent (num, h, t, l, cus, codeins) values ('12', 10, 0, 0, 'A', 'h2'), "
                        "('345', 0, 30, 0, 'B', 't3')"));
    // One old row in each bet table; neither may be left after the load.
    bet(QStringLiteral("tball"), QStringLiteral("1"), 1, 0, 0, QStringLiteral("X"), QStringLiteral("h1"));
    bet(QStringLiteral("tballcus"), QStringLiteral("2"), 2, 0, 0, QStringLiteral("X"), QStringLiteral("h1"));
    shell::Tmain& m = startWithForm();

    shell::loadSentBets(m);

    const QString sent = QStringLiteral("12:10:0:0:A:h2 345:0:30:0:B:t3");
    EXPECT_EQ(rows(QStringLiteral("tball")), sent);
    EXPECT_EQ(rows(QStringLiteral("tballcus")), sent);
    // The source is only read: the sent rows are still there, so the load can be repeated.
    EXPECT_EQ(rows(QStringLiteral("tballsent")), sent);
    EXPECT_EQ(backups(), QStringList{QStringLiteral("S001.mde")});
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("Loadข้อมูลที่ส่งไปServerทั้งหมดเรียบร้อย"));
    EXPECT_EQ(refreshes, 1);
}

TEST_F(Maintenance, SampleRowsLoadedTwiceAreThereTwice)
{
    // Emptied first so that the expected text consists of exactly the row added here and the two
    // rows of the restart.
    exec(QStringLiteral("delete from tballsave2"));
    exec(QStringLiteral("insert into tballsave2 (num, h, t, l, cus, codeins) values ('12', 10, 0, 0, 'A', 'h2')"));
    shell::Tmain& m = startWithForm();
    ASSERT_TRUE(shell::addServerRestartRows(m));
    shell::loadSampleBets(m);
    shell::loadSampleBets(m);
    // The two restart rows have a number and nothing else. After two loads the three rows stand
    // twice, in the same order, in both tables.
    const QString once = QStringLiteral("12:10:0:0:A:h2 77::::: 87:::::");
    EXPECT_EQ(rows(QStringLiteral("tball"), QStringLiteral("id")), once + QLatin1Char(' ') + once);
    EXPECT_EQ(rows(QStringLiteral("tballcus"), QStringLiteral("id")), once + QLatin1Char(' ') + once);
    EXPECT_EQ(refreshes, 2);
    // Adding rows destroys nothing: no copy is made.
    EXPECT_TRUE(backups().isEmpty());
}

TEST_F(Maintenance, AnsweredNoTheBookStaysAsItIs)
{
    bet(QStringLiteral("tball"), QStringLiteral("1"), 1, 0, 0, QStringLiteral("X"), QStringLiteral("h1"));
    exec(QStringLiteral("insert into sentall (num, h, rep, cod) values ('1', 1, 3, '1')"));
    shell::Tmain& m = startWithForm();
    // Commands with the same signature run through one loop. An empty text marks the command that
    // says nothing when it is cancelled.
    const struct {
        void (*command)(shell::Tmain&);
        QString cancelled;
    } cases[] = {{shell::copyEnteredBetsBack, QStringLiteral("ยกเลิกการถ่ายโอนข้อมูล")},
                 {shell::loadSentBets, QStringLiteral("ยกเลิกการLoadข้อมูล")},
                 {shell::clearAccumulatedLayoffs, QStringLiteral("ยกเลิกการข้อมูลยอดเกินอั้นสะสม")},
                 {shell::loadSampleBets, QString()}};
    for (const auto& c : cases) {
        // Cleared in each round so that the count belongs to one command, and the No is queued
        // anew for its question.
        ts->dialogs.clear();
        ts->dialogs.answer(platform::Answer::No);
        c.command(m);
        // The question alone makes one box, the cancel message a second. Loading the samples
        // therefore stops at one.
        EXPECT_EQ(ts->dialogs.count(), c.cancelled.isEmpty() ? 1 : 2);
        if (!c.cancelled.isEmpty()) {
            EXPECT_EQ(ts->dialogs.lastText(), c.cancelled);
        }
    }
    EXPECT_EQ(rows(QStringLiteral("tball")), QStringLiteral("1:1:0:0:X:h1"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from sentall")), QStringLiteral("1"));
    // The question comes before the safety copy, so a No leaves no file behind.
    EXPECT_TRUE(backups().isEmpty());
    EXPECT_EQ(refreshes, 0);
}

TEST_F(Maintenance, AFailedSafetyCopyStopsEveryDestructiveCommand)
{
    bet(QStringLiteral("tball"), QStringLiteral("1"), 1, 0, 0, QStringLiteral("X"), QStringLiteral("h1"));
    exec(QStringLiteral("insert into sentall (num, h, rep, cod) values ('1', 1, 3, '1')"));
    shell::Tmain& m = startWithForm();
    // Done after the start, so that only the commands meet the blocked folder.
    ASSERT_NO_FATAL_FAILURE(blockSafetyCopies());
    // The loading of samples is left out because it makes no safety copy. The others must end at
    // the failed copy with their tables untouched and the form not told to refresh.
    for (void (*command)(shell::Tmain&) : {shell::copyEnteredBetsBack, shell::loadSentBets, shell::clearAccumulatedLayoffs}) {
        ts->dialogs.clear();
        command(m);
        EXPECT_TRUE(ts->dialogs.lastText().startsWith(QStringLiteral("ทำสำเนาฐานข้อมูลสำรองไม่สำเร็จ")));
    }
    EXPECT_EQ(rows(QStringLiteral("tball")), QStringLiteral("1:1:0:0:X:h1"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from sentall")), QStringLiteral("1"));
    EXPECT_EQ(refreshes, 0);
}

// ---- lay-offs -------------------------------------------------------------------------------------------------

TEST_F(Maintenance, ClearingTheAccumulatedLayoffsCopiesFirst)
{
    // Two rows in the accumulated table and one in the latest, so the counts afterwards tell which
    // table was cleared.
    exec(QStringLiteral("insert into sentall (num, h, rep, cod) values ('1', 1, 3, '1'), ('2', 4, 3, '2')"));
    exec(QStringLiteral("insert into sentall2 (num, h, rep) values ('2', 4, 3)"));
    shell::Tmain& m = startWithForm();
    shell::clearAccumulatedLayoffs(m);
    EXPECT_EQ(value(QStringLiteral("select count(*) from sentall")), QStringLiteral("0"));
    // The latest lay-offs stay: clearing the accumulated amounts must not take the last round with
    // it.
    EXPECT_EQ(value(QStringLiteral("select count(*) from sentall2")), QStringLiteral("1"));
    EXPECT_EQ(backups(), QStringList{QStringLiteral("O001.mde")});
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("ลบข้อมูลยอดเกินอั้นสะสมเรียบร้อย"));
}

TEST_F(Maintenance, HalvingTheLatestLayoffsWorksOncePerCut)
{
    exec(QStringLiteral("update backc set back8 = '3'"));
    // One amount in each of the three columns, an odd one to show that halves are not rounded, and
    // a negative one.
    exec(QStringLiteral("insert into sentall2 (num, h, l, t, rep) values ('123', 301, 0, 0, 1), ('45', 0, 80, 0, 2), "
                        "('678', 0, 0, 50, 1), ('9', -4, 0, 0, 3)"));
    shell::Tmain& m = startWithForm();
    int reports = 0;
    // The report is replaced by a counter that also checks that it gets the window's own session.
    // It must run once for each halving that took place.
    shell::setLatestRoundReport([&](db::SessionContext& session) {
        EXPECT_EQ(&session, &m.context());
        ++reports;
    });
    const QString amounts = QStringLiteral("select num || '=' || h || '/' || l || '/' || t from sentall2 order by rowid");

    shell::halveLatestLayoffs(m);
    // 301 becomes 150.5, 80 becomes 40 and 50 becomes 25, while -4 stays. The zeros read 0.0
    // because SQL joins the values as floating-point numbers.
    const QString halved = QStringLiteral("123=150.5/0.0/0.0/45=0.0/40.0/0.0/678=0.0/0.0/25.0/9=-4.0/0.0/0.0");
    EXPECT_EQ(column(amounts), halved);
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("ปรับยอดส่งออก50%เรียบร้อย"));
    EXPECT_EQ(reports, 1);

    // Again before the next cut: nothing changes, and the clerk is told.
    shell::halveLatestLayoffs(m);
    // A second halving would give 75.25 for the first row. The amounts must stay, and the report
    // must not run again.
    EXPECT_EQ(column(amounts), halved);
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("ยอดส่งล่าสุดปรับเหลือ 50% แล้ว ไม่มีการเปลี่ยนแปลง"));
    EXPECT_EQ(reports, 1);

    // The next cut writes its own round: that one is halved again.
    exec(QStringLiteral("delete from sentall2"));
    exec(QStringLiteral("update backc set back8 = '4'"));
    // 150.5 is the very amount the first halving left, so a guard that looked at amounts alone
    // would refuse it. The raised back8 and the new row together stand for the next cut.
    exec(QStringLiteral("insert into sentall2 (num, h, l, t, rep) values ('123', 150.5, 0, 0, 1)"));
    shell::halveLatestLayoffs(m);
    EXPECT_EQ(column(amounts), QStringLiteral("123=75.25/0.0/0.0"));
    EXPECT_EQ(reports, 2);
    // The registered function refers to variables of this test, so it must be taken out before
    // they go out of scope.
    shell::setLatestRoundReport({});
}

// ---- settings -------------------------------------------------------------------------------------------------

TEST_F(Maintenance, AutomaticRefreshNeedsAnOpenEntryForm)
{
    shell::Tmain& m = start();
    // Without an entry form the command ends before its question: no box is shown at all.
    shell::switchAutomaticRefresh(m);
    EXPECT_EQ(ts->dialogs.count(), 0);

    m.setEnabled(true);
    m.RecreateEntryForm();
    shell::switchAutomaticRefresh(m); // the fake's first button: Yes
    EXPECT_EQ(value(QStringLiteral("select back4 from backc")), QStringLiteral("1"));
    ts->dialogs.answer(platform::Answer::No);
    shell::switchAutomaticRefresh(m);
    EXPECT_EQ(value(QStringLiteral("select back4 from backc")), QStringLiteral("0"));
    // Two entries for three calls: the one made without a form told nobody. The form gets the same
    // value that was stored in back4.
    EXPECT_EQ(sendModes, (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
}

TEST_F(Maintenance, TodGroupSwitchAsksTheCodeAndShowsOnTheForm)
{
    // Given a known start, so that both the refused attempt and the accepted one can be told from
    // the value.
    exec(QStringLiteral("update backc set back5 = '0'"));
    shell::Tmain& m = startWithForm();
    ts->dialogs.type(QStringLiteral("1111"));
    shell::switchTodGroup(m, true);
    EXPECT_EQ(value(QStringLiteral("select back5 from backc")), QStringLiteral("0"));

    ts->dialogs.type(kCode);
    shell::switchTodGroup(m, true);
    EXPECT_EQ(value(QStringLiteral("select back5 from backc")), QStringLiteral("1"));
    // The running session must follow as well as the table, since code that reads the settings
    // would otherwise go on with the old value.
    EXPECT_EQ(m.context().settings().todGroupSplit, QStringLiteral("1"));
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("แยกกลุ่มตัวโต๊ด"));
    ts->dialogs.type(kCode);
    shell::switchTodGroup(m, false);
    EXPECT_EQ(value(QStringLiteral("select back5 from backc")), QStringLiteral("0"));
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("รวมกลุ่มตัวโต๊ด"));
    // The attempt with the wrong code is missing here: the form hears only of changes that were
    // stored.
    EXPECT_EQ(todBoxes, (QList<bool>{true, false}));
}

// ---- the network test -------------------------------------------------------------------------------------------

TEST_F(Maintenance, NetworkTestMakesAndRemovesAFolderOnTheShare)
{
    QTemporaryDir shares;
    // Network shares are looked up under a temporary folder from here on, so no network is needed.
    // Only the machine srv has a db folder there.
    platform::Paths::setShareRoot(shares.path());
    ASSERT_TRUE(QDir().mkpath(shares.path() + QStringLiteral("/srv/db")));
    start();

    shell::testNetwork(QStringLiteral("srv"));
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("ระบบสามารถเชื่อมต่อกับฐานข้อมูลได้"));
    // The window that is opened still gets the Windows network path, although the test folder
    // itself is made under the replaced root.
    EXPECT_EQ(ts->shell.opened, QStringList{QStringLiteral("\\\\srv\\db")});
    // The pause goes through the recorded clock, so the two seconds are checked without being
    // waited for.
    EXPECT_EQ(ts->clock.pauses, QList<int>{2000});
    // The folder made to prove write access is gone again, so repeated tests leave nothing on the
    // share.
    EXPECT_TRUE(QDir(shares.path() + QStringLiteral("/srv/db")).isEmpty());

    // This machine has no folder under the root, which gives the failing case: an error box
    // instead of an ordinary message.
    shell::testNetwork(QStringLiteral("other"));
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("ระบบไม่สามารถเชื่อมต่อกับฐานข้อมูล"));
    EXPECT_EQ(ts->dialogs.last().boxKind, platform::BoxKind::Error);
    // The root is a static setting that outlives this test, while the temporary folder is deleted
    // when the test returns. It is therefore reset.
    platform::Paths::setShareRoot(QString());
}

TEST(NetworkTestFolder, EightCharactersOfTheAlphabet)
{
    const QString alphabet = QStringLiteral("0123456789ABCDEFGHJKLMNPQRSTUVWXYZ");
    QSet<QString> names;
    for (int i = 0; i < 50; ++i) {
        const QString name = shell::networkTestFolderName();
        ASSERT_EQ(name.size(), 8);
        for (QChar c : name)
            EXPECT_TRUE(alphabet.contains(c)) << name.toStdString();
        names.insert(name);
    }
    // With 34 characters in 8 places there are about 1.8 million million names, so repeats among
    // 50 are very unlikely. The limit still allows four, so chance cannot fail the test, while a
    // constant name does.
    EXPECT_GT(names.size(), 45);
}

} // namespace
