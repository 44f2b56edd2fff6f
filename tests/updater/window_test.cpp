// The updater's window end to end: a program folder made by the installation maker, a release served from the
// loopback address, the three actions, and what each leaves behind when it fails.
#include "db/dataset.h"
#include "db/password.h"
#include "platform/fakes/fakes.h"
#include "platform/paths.h"
#include "shell/accesscodes.h"
#include "tests/support/fixture.h"
#include "tests/updater/updater_support.h"
#include "updater/tupdate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace updatertest;
using testsupport::readText;

namespace {

// Both programs are 19 bytes long, so a size check cannot tell them apart; only their contents
// can.
const QByteArray OldProgram("#!/bin/sh\necho old\n");
const QByteArray NewProgram("#!/bin/sh\necho new\n");

// Public: the cases of a table set the server up through the fixture.
class UpdaterWindowTest : public ::testing::Test {
public:
    // Prepares two books: the installed one, with a site address, password, setting and one bet
    // that can be recognised later, and the maker's, which becomes the release. The server member
    // already listens by now, so its port is known when the address is stored.
    void SetUp() override
    {
        // No drive has a folder "program": the updater works in its own folder.
        platform::Paths::setDriveRoot(drives.path());
        ts = std::make_unique<platform::TestServices>(folder.path());
        ts->clock.setNow(QDateTime(QDate(2024, 1, 16), QTime(10, 0)));
        exec(folder.dbPath(), "update acode set siteurl = ?", {server.base()});
        exec(folder.dbPath(), "update pass set pass = ?", {db::makePasswordHash("secret")});
        exec(folder.dbPath(), "update cstr set cstr2 = 'mine'");
        exec(folder.dbPath(), "insert into tball (num, h, cus, codeins) values ('012', 10, 'a', 'h3')");
        ASSERT_TRUE(writeFile(folder.file("quibrel"), OldProgram));
        // The maker's new database: a fresh book with a mark of the release.
        exec(maker.dbPath(), "insert into ref (ref1) values ('release 5')");
        // A plain database download makes the maker's book the live one, byte for byte. It must
        // therefore name this server too, or a second download in the same test would have no
        // server to go to.
        exec(maker.dbPath(), "update acode set siteurl = ?", {server.base()});
        // Read after the last edit of the maker's book, since tests compare installed files with
        // these exact bytes.
        delivered = bytesOf(maker.dbPath());
    }

    // The window goes before the services it was opened with, and deletions still queued by
    // deleteLater run while those services exist. A test may have deleted the window already; the
    // pointer is then null and the delete does nothing. The drive root is static, so it is reset
    // for the next test.
    void TearDown() override
    {
        delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ts.reset();
        platform::Paths::setDriveRoot(QString());
    }

    // The program must stay last in the list: the case of a release without it drops the last
    // entry.
    ManifestText release(qint64 sequence = 5) const
    {
        ManifestText m;
        m.sequence = sequence;
        m.files = {{"quibrel.mde", delivered}, {"quibrel", NewProgram}};
        return m;
    }

    // Opens a window that trusts only the fixture's key and gives up on a silent server after 300
    // ms, so stall cases end quickly. The pointer doesn't own the window: a test that opens a
    // second one deletes the first beforehand, or TearDown would miss it.
    updater::Tupdate* open()
    {
        window = new updater::Tupdate;
        window->trustedKeys = {key.publicKey()};
        window->stallTimeoutMs = 300;
        window->show();
        return window.data();
    }

    // The update as the user runs it: the button, then the carry-over when Timer2 fires.
    void update()
    {
        // Timer2 is active only when the first stage succeeded. Calling its handler directly saves
        // the wait, and after a refusal or failure the second stage is skipped, as it would be for
        // the user.
        open()->Button1Click();
        if (window->Timer2->isActive())
            window->Timer2Timer();
    }

    static void exec(const QString& path, const QString& sql, const QVariantList& params = {})
    {
        auto c = db::Connection::open(db::jetConnectionString(path));
        db::execute(*c, sql, params);
    }

    static QString value(const QString& path, const QString& sql)
    {
        auto c = db::Connection::open(db::jetConnectionString(path));
        return readText(*c, sql);
    }

    // Sorted by name so that two listings compare equal whatever order the file system gives;
    // subfolders are left out.
    QStringList filesIn(const QString& relative) const
    {
        return QDir(folder.file(relative)).entryList(QDir::Files, QDir::Name);
    }

    // The installation as it stands: what a failed action must leave unchanged.
    struct State {
        // The book and the program are compared by content, the three folders by file names alone,
        // so a leftover or a missing file shows. The update folder is not part of the state.
        QByteArray live;
        QByteArray program;
        QStringList db;
        QStringList dbbackup;
        QStringList top;
        bool operator==(const State&) const = default;
    };
    State state() const
    {
        return {bytesOf(folder.dbPath()), bytesOf(folder.file("quibrel")), filesIn("db"), filesIn("dbbackup"),
                filesIn(".")};
    }

    QTemporaryDir drives;
    testsupport::ProgramFolder folder;
    testsupport::ProgramFolder maker;
    QByteArray delivered;
    std::unique_ptr<platform::TestServices> ts;
    TestKey key;
    TestHttpServer server;
    // Becomes null when the window is deleted, so tests can delete it early and TearDown can still
    // delete what it holds.
    QPointer<updater::Tupdate> window;
};

} // namespace

TEST_F(UpdaterWindowTest, TheWindowEndsTheMainProgramAndShowsItsFolder)
{
    open();
    // Comparing the whole list also shows that opening the window ends this one process and no
    // other.
    EXPECT_EQ(ts->processes.killed, QStringList{"quibrel.exe"});
    EXPECT_EQ(window->windowTitle(), "quibrelupdate&RepairV6");
    EXPECT_EQ(window->pathstr->text(), "Path=" + folder.path());
    EXPECT_EQ(window->LBSpeed->text(), "DownloadSpeed");
    for (QPushButton* b : {window->Button1, window->Button2, window->Button3})
        EXPECT_TRUE(b->isEnabled());
}

TEST_F(UpdaterWindowTest, TheLastDriveWithAProgramFolderIsTheBase)
{
    // Two candidate folders are needed: with one alone, taking the first and taking the last would
    // give the same base.
    for (const char* d : {"D/program/quibrel", "E/program/quibrel"})
        QDir().mkpath(drives.filePath(d));
    open();
    EXPECT_EQ(window->files().base(), QDir(drives.filePath("E/program/quibrel")).absolutePath() + "/");
    EXPECT_EQ(window->files().live(), window->files().base() + "db/quibrel.mde");
}

TEST_F(UpdaterWindowTest, AnUpdateInstallsTheReleaseAndCarriesTheSettingsOver)
{
    publish(server, key, release());
    // The old book's bytes are kept now because the update moves that file to dbbackup, where they
    // are compared again.
    const QByteArray before = bytesOf(folder.dbPath());
    update();

    const QString live = folder.dbPath();
    // The mark of the release shows that the book is the new one, while cstr2 and the password can
    // only come from the old one. The bet is not carried over, so tball is empty.
    EXPECT_EQ(value(live, "select ref1 from ref"), "release 5");
    EXPECT_EQ(value(live, "select cstr2 from cstr"), "mine");
    EXPECT_TRUE(db::passwordMatches(value(live, "select pass from pass"), "secret"));
    EXPECT_EQ(value(live, "select siteurl from acode"), server.base());
    EXPECT_EQ(value(live, "select count(*) from tball"), "0");
    EXPECT_EQ(bytesOf(folder.file("quibrel")), NewProgram);
    EXPECT_TRUE(QFileInfo(folder.file("quibrel")).isExecutable());
    // The previous book is kept under the date, the first-run copy is the release as delivered.
    EXPECT_EQ(bytesOf(folder.file("dbbackup/U20240116-100000.mde")), before);
    // The live book has settings carried into it, but this copy must not: it equals the delivered
    // bytes.
    EXPECT_EQ(bytesOf(folder.file("db/quibrelbackup.mde")), delivered);
    EXPECT_FALSE(QFileInfo::exists(folder.file("db/quibrelup.mde")));
    EXPECT_FALSE(QFileInfo::exists(folder.file("quibrelup")));
    // The old program stays beside the new one after the update; the next opening of the window
    // removes it.
    EXPECT_EQ(bytesOf(folder.file("quibrelb")), OldProgram);
    // The stored manifest records which release is installed; the next test relies on a second
    // attempt at the same sequence being refused.
    EXPECT_EQ(bytesOf(folder.file("update/manifest.json")), release().json());
    // The question about the bets came first, the success message last; the updater ends 3 s later.
    const QStringList texts = ts->dialogs.texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts.first().contains(QStringLiteral("รายการแทง 1 รายการ"))) << texts.first().toStdString();
    EXPECT_EQ(texts.last(), "การupdateโปรแกรมเสร็จสมบูรณ์");
    EXPECT_TRUE(window->Timer1->isActive());
    EXPECT_EQ(window->g1->value(), 100);
    // Fired by hand instead of waiting; the updater then ends its own process, which is the last
    // name in the list.
    window->Timer1Timer();
    EXPECT_EQ(ts->processes.killed.last(), "quibrelupdate.exe");
}

TEST_F(UpdaterWindowTest, AReleaseAlreadyInstalledIsNotInstalledAgain)
{
    publish(server, key, release());
    update();
    delete window.data();
    // The mark differs from anything the release or the first update wrote, so a second
    // installation would change the live book's bytes.
    exec(folder.dbPath(), "update cstr set cstr2 = 'changed since'");
    ts->dialogs.clear();
    open(); // removes the previous program the update left
    // Taken after opening, not before: opening deletes quibrelb, and an earlier listing of the top
    // folder would differ for that reason alone.
    const State before = state();
    window->Button1Click();
    EXPECT_EQ(state(), before);
    EXPECT_FALSE(window->Timer2->isActive());
    EXPECT_TRUE(ts->dialogs.lastText().contains(QStringLiteral("ไม่ใหม่กว่า"))) << ts->dialogs.lastText().toStdString();
    EXPECT_FALSE(window->Button1->isEnabled());
    EXPECT_TRUE(window->Button3->isEnabled());
}

TEST_F(UpdaterWindowTest, NoAnswerToTheBetQuestionChangesNothing)
{
    publish(server, key, release());
    const State before = state();
    // The refusal must take effect before any network use, so the check below also wants an empty
    // list of requested paths.
    ts->dialogs.answer(platform::Answer::No);
    update();
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(server.requested.isEmpty());
    EXPECT_FALSE(window->busy());
}

// Each case spoils one thing about an otherwise good release and expects the same outcome: nothing
// changed, a failure message with its reason, and a window no longer busy. The cases share one
// installation, so each relies on the one before having left it intact.
TEST_F(UpdaterWindowTest, AFailedDownloadOrCheckLeavesTheInstallationAsItWas)
{
    struct Case {
        const char* name;
        std::function<void(UpdaterWindowTest&)> serve;
        const char* reason;
    };
    // Publishes the good release first and then replaces one response, so the signature and
    // manifest stay valid and only the named file is at fault.
    const auto withFile = [](const char* path, TestHttpServer::Response r) {
        return [path, r](UpdaterWindowTest& t) {
            publish(t.server, t.key, t.release());
            t.server.put(QString::fromLatin1(path), r);
        };
    };
    // Five of 19 bytes arrive and the connection stays open, so only the 300 ms stall timeout can
    // end this download.
    TestHttpServer::Response stalled;
    stalled.body = NewProgram;
    stalled.stallAfter = 5;
    // Here the server closes the connection after 4096 bytes, although the header announced the
    // whole book. The case gives an empty reason, which every text contains, so only the start of
    // the message is checked.
    TestHttpServer::Response broken;
    broken.body = delivered;
    broken.dropAfter = 4096;
    TestHttpServer::Response missing;
    missing.status = 404;
    // The body has 20 bytes and its own header says so, while the manifest lists 19; the excess
    // shows only against the manifest.
    TestHttpServer::Response longer;
    longer.body = NewProgram + "x";
    // One flipped bit keeps the length the same, so the size check passes and only the hash can
    // reveal the damage.
    TestHttpServer::Response damaged;
    damaged.body = delivered;
    damaged.body[5000] = char(damaged.body[5000] ^ 0x40);
    const QList<Case> cases = {
        {"stalled program download", withFile("/update/quibrel", stalled), "หยุดค้าง"},
        {"broken database download", withFile("/update/quibrel.mde", broken), ""},
        {"no program on the server", withFile("/update/quibrel", missing), "Not Found"},
        {"program one byte longer", withFile("/update/quibrel", longer), "ส่งข้อมูลเกิน"},
        {"database hash mismatch", withFile("/update/quibrel.mde", damaged), "SHA-256"},
        {"signature by a stranger",
         [](UpdaterWindowTest& t) {
             // The release is correctly signed, but by a key the window doesn't trust.
             const TestKey stranger;
             publish(t.server, stranger, t.release());
         },
         "ไม่เชื่อถือ"},
        {"expired release",
         [](UpdaterWindowTest& t) {
             // The fake clock stands at 16 January 2024, 15 days after this expiry. The manifest
             // is signed after the change, so the signature holds and the date alone is wrong.
             ManifestText m = t.release();
             m.expires = "2024-01-01T00:00:00Z";
             publish(t.server, t.key, m);
         },
         "หมดอายุแล้ว"},
        {"no manifest", [](UpdaterWindowTest&) {}, "Not Found"},
        {"a release without the program",
         [](UpdaterWindowTest& t) {
             // Drops the program and leaves the database; the shortened list is signed, so it
             // fails for being incomplete and not for its signature.
             ManifestText m = t.release();
             m.files.removeLast();
             publish(t.server, t.key, m);
         },
         "รายการupdateไม่มี 'quibrel'"},
    };
    for (const Case& c : cases) {
        server.clear();
        c.serve(*this);
        // Taken anew for each case, before the window opens, so the comparison covers the opening
        // as well as the action.
        const State before = state();
        ts->dialogs.clear();
        update();
        EXPECT_EQ(state(), before) << c.name;
        EXPECT_TRUE(ts->dialogs.lastText().startsWith("การupdateไม่สำเร็จ")) << c.name;
        EXPECT_TRUE(ts->dialogs.lastText().contains(QString::fromUtf8(c.reason)))
            << c.name << ": " << ts->dialogs.lastText().toStdString();
        EXPECT_FALSE(window->busy()) << c.name;
        // The next case opens its own window, so this one must be gone first.
        delete window.data();
    }
}

TEST_F(UpdaterWindowTest, ADeliveredDatabaseThatIsNoCompleteBookIsRefused)
{
    exec(maker.dbPath(), "drop table numlimit");
    // SetUp read these bytes before the table was dropped. Reading them again makes the manifest's
    // hash match the incomplete book, so the refusal must come from looking inside the database.
    delivered = bytesOf(maker.dbPath());
    publish(server, key, release());
    const State before = state();
    update();
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(ts->dialogs.lastText().contains("numlimit")) << ts->dialogs.lastText().toStdString();
}

TEST_F(UpdaterWindowTest, AFailedCarryOverLeavesTheInstallationAsItWas)
{
    publish(server, key, release());
    // The release is sound this time; the fault is a table missing from the installed book. It is
    // dropped before the state is taken, so the damaged book is what must survive unchanged.
    exec(folder.dbPath(), "drop table change3");
    const State before = state();
    update();
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(ts->dialogs.lastText().contains("change3")) << ts->dialogs.lastText().toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder.file("db/quibrelbackupup.mde")));
}

// Follows the previous books through two downloads. The first moves the live book to quibrelc.mde;
// the second moves that copy on to dbbackup before the then-live book takes its place, so neither
// is overwritten.
TEST_F(UpdaterWindowTest, DownloadDbTwiceKeepsEveryPreviousBook)
{
    publish(server, key, release());
    const QByteArray first = bytesOf(folder.dbPath());
    open()->Button3Click();
    EXPECT_EQ(ts->dialogs.lastText(), "Downloadฐานข้อมูลสำเร็จ");
    EXPECT_EQ(bytesOf(folder.dbPath()), delivered);
    EXPECT_EQ(bytesOf(folder.file("db/quibrelc.mde")), first);
    EXPECT_FALSE(window->Button3->isEnabled());
    EXPECT_TRUE(window->Button1->isEnabled());
    delete window.data();

    // Makes the live book differ from the delivered one; otherwise the check of quibrelc.mde could
    // not tell which of them was kept.
    exec(folder.dbPath(), "update cstr set cstr2 = 'second'");
    const QByteArray second = bytesOf(folder.dbPath());
    // The clock moves on so that the backup's name shows when it was archived: at the second
    // download, not at the first.
    ts->clock.setNow(QDateTime(QDate(2024, 1, 17), QTime(9, 30)));
    open()->Button3Click();
    EXPECT_EQ(ts->dialogs.lastText(), "Downloadฐานข้อมูลสำเร็จ");
    EXPECT_EQ(bytesOf(folder.dbPath()), delivered);
    EXPECT_EQ(bytesOf(folder.file("db/quibrelc.mde")), second);
    EXPECT_EQ(bytesOf(folder.file("dbbackup/C20240117-093000.mde")), first);
}

TEST_F(UpdaterWindowTest, AStalledDatabaseDownloadLeavesTheLiveBook)
{
    publish(server, key, release());
    TestHttpServer::Response stalled;
    stalled.body = delivered;
    // The first 1000 bytes of the book arrive and then nothing; the partial file must neither
    // replace the live book nor remain in a listed folder.
    stalled.stallAfter = 1000;
    server.put("/update/quibrel.mde", stalled);
    const State before = state();
    open()->Button3Click();
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(ts->dialogs.lastText().startsWith("Downloadฐานข้อมูลไม่สำเร็จ"));
}

// Damages a book that holds bets and settings, repairs it, and checks three things: the missing
// table is back, the data survived, and both source files are kept as they were.
TEST_F(UpdaterWindowTest, TheRepairRebuildsTheBookFromTheFirstRunCopy)
{
    QFile::copy(maker.dbPath(), folder.file("db/quibrelbackup.mde"));
    const QByteArray firstRun = bytesOf(folder.file("db/quibrelbackup.mde"));
    // A second bet with an older time lets the comparison of tball notice a changed order or a
    // time replaced by the present one.
    exec(folder.dbPath(), "insert into tball (num, h, cus, tim, codeins) values ('007', 5, 'b', '2023-12-01 08:00:00', 'h3')");
    // h1000 serves only as a source of rows: each of its first 200 yields the same constant bet.
    exec(folder.dbPath(), "insert into tballcus (num, h, cus, codeins) select '123', 1, 'c', 'h3' from h1000 limit 200");
    exec(folder.dbPath(), "drop table h3cut"); // the damage
    // Read after the last edit, because the backup must equal the damaged book exactly.
    const QByteArray damaged = bytesOf(folder.dbPath());
    open();
    QList<int> gauge;
    // Connected before the click, since the values passed through on the way can't be read from
    // the bar afterwards.
    QObject::connect(window->g1, &QProgressBar::valueChanged, [&](int v) { gauge << v; });
    window->Button2Click();

    EXPECT_EQ(ts->dialogs.lastText(), "การซ่อมแซมฐานข้อมูลเสร็จสมบูรณ์");
    const QString live = folder.dbPath();
    // Each bet is joined as number@time, such as 007@2023-12-01 08:00:00, in order of id. The
    // expected text comes from the backup, which still has its bets because only h3cut was
    // dropped.
    EXPECT_EQ(value(live, "select group_concat(num || '@' || tim, ',') from (select * from tball order by id)"),
              value(folder.file("dbbackup/D20240116-100000.mde"),
                    "select group_concat(num || '@' || tim, ',') from (select * from tball order by id)"));
    // The leading zeros show that the number was copied as text.
    EXPECT_EQ(value(live, "select num from tball where cus = 'b'"), "007");
    EXPECT_EQ(value(live, "select count(*) from tballcus"), "200");
    EXPECT_EQ(value(live, "select cstr2 from cstr"), "mine");
    EXPECT_EQ(value(live, "select count(*) from sqlite_master where name = 'h3cut'"), "1");
    EXPECT_EQ(bytesOf(folder.file("dbbackup/D20240116-100000.mde")), damaged);
    EXPECT_EQ(bytesOf(folder.file("db/quibrelbackup.mde")), firstRun);
    EXPECT_FALSE(QFileInfo::exists(folder.file("db/quibrelbackup2.mde")));
    ASSERT_TRUE(gauge.contains(70) && gauge.contains(85));
    // Checks the order of the two steps and not their exact neighbours, so other values may come
    // in between.
    EXPECT_LT(gauge.indexOf(70), gauge.indexOf(85));
    EXPECT_EQ(gauge.last(), 100);
}

TEST_F(UpdaterWindowTest, ARepairWithoutTheFirstRunCopyMovesNothing)
{
    // SetUp makes no first-run copy, so the repair has nothing to rebuild from and must stop
    // before it moves the live book.
    const State before = state();
    open()->Button2Click();
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(ts->dialogs.lastText().contains("quibrelbackup.mde"));
    EXPECT_FALSE(window->Button2->isEnabled());
}

TEST_F(UpdaterWindowTest, ARepairThatCannotReadTheBookKeepsIt)
{
    QFile::copy(maker.dbPath(), folder.file("db/quibrelbackup.mde"));
    // The first-run copy is present this time, but a table whose rows the repair must read is
    // gone. Finishing anyway would lose those bets, so the book has to stay where it is.
    exec(folder.dbPath(), "drop table tballcus");
    const State before = state();
    open()->Button2Click();
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(ts->dialogs.lastText().startsWith("การซ่อมแซมฐานข้อมูลไม่สำเร็จ"));
    // The next start does not delete the book that a later repair needs.
    delete window.data();
    open();
    EXPECT_EQ(state(), before);
}

TEST_F(UpdaterWindowTest, TheStartPutsBackOrKeepsWhatAnEarlierRunLeft)
{
    // A run that stopped after the live book and program moved aside.
    const QByteArray book = bytesOf(folder.dbPath());
    // With no live book or program in place, the moved-aside files are the only good ones, so
    // opening must rename them back. The partial downloads written next are worthless and must go.
    QFile::rename(folder.dbPath(), folder.file("db/quibrelb.mde"));
    QFile::rename(folder.file("quibrel"), folder.file("quibrelb"));
    ASSERT_TRUE(writeFile(folder.file("db/quibrelup.mde"), "partial"));
    ASSERT_TRUE(writeFile(folder.file("quibrelup"), "partial"));
    open();
    EXPECT_EQ(bytesOf(folder.dbPath()), book);
    EXPECT_EQ(bytesOf(folder.file("quibrel")), OldProgram);
    EXPECT_FALSE(QFileInfo::exists(folder.file("db/quibrelup.mde")));
    EXPECT_FALSE(QFileInfo::exists(folder.file("quibrelup")));
    delete window.data();

    // A run that stopped after the new book was in place: the previous one is kept, not deleted.
    QFile::copy(folder.dbPath(), folder.file("db/quibrelb.mde"));
    open();
    EXPECT_FALSE(QFileInfo::exists(folder.file("db/quibrelb.mde")));
    EXPECT_EQ(bytesOf(folder.file("dbbackup/B20240116-100000.mde")), book);
}

TEST_F(UpdaterWindowTest, TheWindowCannotBeClosedWhileAnActionRuns)
{
    publish(server, key, release());
    open()->Button1Click();
    // The download is over, but the carry-over still waits for Timer2. Closing at this point would
    // leave the update half done, so the window must count as busy until the handler has run.
    ASSERT_TRUE(window->Timer2->isActive());
    EXPECT_FALSE(window->close());
    window->Timer2Timer();
    EXPECT_TRUE(window->close());
}

TEST(DownloadSpeed, BytesPerSecondInKilobytes)
{
    // A kilobyte is 1000 bytes here: 1000000 bytes in 4 s are 250000 per second, shown as 250.00,
    // and 1234 in 1 s are cut to 1.23. Zero seconds gives an empty text instead of a division by
    // zero.
    EXPECT_EQ(updater::downloadSpeedText(1000000, 4.0), "Speed: 250.00 Kb/s");
    EXPECT_EQ(updater::downloadSpeedText(1234, 1.0), "Speed: 1.23 Kb/s");
    EXPECT_EQ(updater::downloadSpeedText(1000, 0.0), "");
}

// The password asked before the window opens.
TEST_F(UpdaterWindowTest, TheProgramPasswordOrTheConfirmationCodeLetsIn)
{
    const QString live = folder.dbPath();
    const QString firstRun = folder.file("db/quibrelbackup.mde");
    // The second path in the list is the fallback for a live book that can't be read; the first
    // two attempts don't need it.
    QFile::copy(maker.dbPath(), firstRun);
    ts->dialogs.type("secret");
    EXPECT_TRUE(shell::askProgramPassword(live, {live, firstRun}));
    EXPECT_TRUE(ts->dialogs.last().password);
    ts->dialogs.type("wrong");
    EXPECT_FALSE(shell::askProgramPassword(live, {live, firstRun}));
    EXPECT_EQ(ts->dialogs.lastText(), "Passwordไม่ถูกต้อง");
    // A book that is no database any more: the code of the first-run copy.
    ASSERT_TRUE(writeFile(live, QByteArray(4096, 'x')));
    ts->dialogs.type("6085");
    EXPECT_TRUE(shell::askProgramPassword(live, {live, firstRun}));
    EXPECT_EQ(ts->dialogs.boxes.at(ts->dialogs.count() - 1).text, "ป้อนรหัส6085");
    // With the live book unreadable and the copy gone there is nothing to check an entry against,
    // so entry is refused with an error box.
    QFile::remove(firstRun);
    EXPECT_FALSE(shell::askProgramPassword(live, {live, firstRun}));
    EXPECT_EQ(ts->dialogs.last().boxKind, platform::BoxKind::Error);
}

// A release made by the publishing script and signed by signify-openbsd installs.
TEST_F(UpdaterWindowTest, AReleasePublishedByTheScriptInstalls)
{
    QTemporaryDir work;
    // Returns the outcome so that ASSERT_TRUE can stop the test at the first failed tool, while
    // the check inside reports that tool's error output.
    const auto run = [](const QString& program, const QStringList& args) {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(60000);
        EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << p.readAllStandardError().toStdString();
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    // -n makes a key without a passphrase, so neither this call nor the later signing waits for
    // input.
    ASSERT_TRUE(run("signify-openbsd", {"-G", "-n", "-p", work.filePath("k.pub"), "-s", work.filePath("k.sec")}));
    ASSERT_TRUE(writeFile(work.filePath("program"), NewProgram));
    ASSERT_TRUE(run("bash", {QStringLiteral(QUIBREL_SOURCE_DIR "/scripts/publish-release.sh"), "-k",
                             work.filePath("k.sec"), "-n", "9", "-d", "36500", "-o", work.filePath("site"),
                             maker.dbPath(), work.filePath("program")}));
    // The script's output goes under the same paths that publish uses, so the updater can't tell
    // the two kinds of release apart.
    for (const char* name : {"manifest.json", "manifest.json.sig", "quibrel.mde", "quibrel"})
        server.put(QStringLiteral("/update/") + name, bytesOf(work.filePath("site/update/") + name));

    open();
    // Replaces the fixture's key, which open() has just set, before anything is downloaded. That
    // is why the steps of update() are written out here: it leaves no place between opening and
    // clicking.
    window->trustedKeys = {*updater::parsePublicKey(bytesOf(work.filePath("k.pub")))};
    window->Button1Click();
    ASSERT_TRUE(window->Timer2->isActive()) << ts->dialogs.lastText().toStdString();
    window->Timer2Timer();
    EXPECT_EQ(ts->dialogs.lastText(), "การupdateโปรแกรมเสร็จสมบูรณ์");
    EXPECT_EQ(value(folder.dbPath(), "select ref1 from ref"), "release 5");
    EXPECT_EQ(bytesOf(folder.file("quibrel")), NewProgram);
}
