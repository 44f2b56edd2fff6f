// The error policy on real failures: a book that refuses writes, a full disk, a server's file that cannot be reached
// each give the clerk one clear Thai message and no SQL, while the log keeps the driver's text and the statement;
// one box at a time; the log keeps to its cap.
#include "ui/failures.h"

#include "db/dataset.h"
#include "platform/fakes/fakes.h"
#include "platform/paths.h"
#include "tests/support/failurelog.h"
#include "tests/support/fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

using testsupport::ProgramFolder;

QString logText() { return testsupport::failureLogText(); }

// Fixture of the failure tests. What has been told already and the log's cap outlive a single
// test, so both are reset around it; the boxes go to the recorded dialogs of ts.
class Failures : public ::testing::Test {
protected:
    void SetUp() override { ui::resetFailures(); }
    void TearDown() override
    {
        ui::resetFailures();
        ui::FailureLog::setCap(0);
    }

    // The clerk's one message of a step that failed; no SQL in it.
    QString onlyMessage() const
    {
        // EXPECT is used because the function returns a value and ASSERT could not leave it. The
        // count of 0 is therefore caught by hand before last() is asked for a box.
        EXPECT_EQ(ts.dialogs.count(), 1) << ts.dialogs.texts().join(QLatin1Char('\n')).toStdString();
        if (ts.dialogs.count() == 0)
            return QString();
        EXPECT_EQ(ts.dialogs.last().boxKind, platform::BoxKind::Error);
        const QString text = ts.dialogs.lastText();
        // These are words of the statements and of the driver's text; "[" is there because the
        // statement is appended in square brackets. Case is ignored.
        for (const char* sql : {"insert", "update", "select", "delete", "into", "readonly", "["})
            EXPECT_FALSE(text.contains(QLatin1String(sql), Qt::CaseInsensitive)) << text.toStdString();
        return text;
    }

    // The folder is declared before ts because members are initialised in this order and ts takes
    // its path.
    ProgramFolder folder;
    platform::TestServices ts{folder.path()};
};

// SQLite refuses every write on a file whose format write version is above 2, whoever runs the program.
void makeReadOnly(const QString& path)
{
    QFile f(path);
    // An ASSERT here ends only this helper, not the test that called it.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Offset 18 of the SQLite header holds the write version. The read version in the next byte is
    // left alone, so the file can still be opened and read.
    ASSERT_TRUE(f.seek(18));
    f.write(QByteArray(1, char(3)));
}

TEST_F(Failures, ABookInAReadOnlyProgramFolderIsToldOnceWithoutSql)
{
    // The byte is changed before the file is opened, so the connection meets it from its first
    // read.
    makeReadOnly(folder.dbPath());
    auto file = db::File::make(folder.connectionString());
    const QString update = QStringLiteral("update cstr set cstr2 = ?");
    EXPECT_FALSE(ui::runStep([&] { db::execute(file->connection(), update, {QStringLiteral("x")}); }));
    const QString text = onlyMessage();
    EXPECT_TRUE(text.contains(QStringLiteral("อ่านอย่างเดียว"))) << text.toStdString();
    // The clerk is told which folder is concerned, in the notation of the platform.
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(folder.path()))) << text.toStdString();
    EXPECT_TRUE(logText().contains(QStringLiteral("readonly"))) << logText().toStdString();
    EXPECT_TRUE(logText().contains(update)) << logText().toStdString();
}

// The process may write no file beyond a size a little over the book's while it lives: the disk is full.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes)
    {
        // Going over the file size limit raises SIGXFSZ, which by default ends the process.
        // Ignored, it lets the write fail with an error that the database can report.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit small = m_old;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without special rights.
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk()
    {
        // The limit goes back first, so that no write can meet the default signal action while the
        // small limit still holds.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_old{};
    void (*m_signal)(int) = nullptr;
};

TEST_F(Failures, AFullDiskIsToldOnceAndTheChangeIsNotKept)
{
    auto file = db::File::make(folder.connectionString());
    const QString before = testsupport::readText(file->connection(), QStringLiteral("select count(*) from tball"));
    // One statement makes 50000 rows, i running from 1 to 50000. Even at 20 bytes a row that is
    // about 1 MB, far beyond the room left, so it fails in the middle of its work.
    const QString insert = QStringLiteral("insert into tball (num, h, cus, codeins) with recursive n(i) as (select 1 "
                                          "union all select i + 1 from n where i < 50000) select '123', i, "
                                          "'customer' || i, 'h3' from n");
    // Starts as true, so that the false checked below can only come from the call.
    bool changed = true;
    {
        // The limit is the book's size plus 16384 bytes and holds for whatever file the process
        // writes. The block ends it before the log and the table are read again.
        const FullDisk disk(rlim_t(QFileInfo(folder.dbPath()).size()) + 16 * 1024);
        changed = ui::changeInOneTransaction(file, [&](db::Connection& c) { db::execute(c, insert); });
    }
    EXPECT_FALSE(changed);
    const QString text = onlyMessage();
    EXPECT_TRUE(text.contains(QStringLiteral("ดิสก์เต็ม"))) << text.toStdString();
    EXPECT_TRUE(logText().contains(QStringLiteral("with recursive n(i)"))) << logText().toStdString();
    // The same connection is asked again: the rows written before the failure must be rolled back
    // and the connection still usable.
    EXPECT_EQ(testsupport::readText(file->connection(), QStringLiteral("select count(*) from tball")), before);
}

TEST_F(Failures, AServersFileThatCannotBeReachedIsToldOnce)
{
    QTemporaryDir shares;
    // Server paths are looked up below this empty folder, so \\srv\db\quibrel.mde becomes
    // srv/db/quibrel.mde there and is not found.
    platform::Paths::setShareRoot(shares.path());
    // The server's share is not there: its folder was never mounted.
    auto file = db::File::make(db::jetConnectionString(QStringLiteral("\\\\srv\\db\\quibrel.mde")));
    EXPECT_FALSE(ui::runStep([&] { db::execute(file->connection(), QStringLiteral("delete from ref")); }));
    // The share root is global, so it is put back before the checks and does not reach the next
    // test.
    platform::Paths::setShareRoot(QString());
    const QString text = onlyMessage();
    EXPECT_TRUE(text.contains(QStringLiteral("เครื่อง Server"))) << text.toStdString();
    EXPECT_TRUE(logText().contains(QStringLiteral("srv/db/quibrel.mde"))) << logText().toStdString();
}

TEST_F(Failures, EachKindHasItsOwnMessageNamingWhatFailed)
{
    // One driver text, the kind it must be classified as, and words the clerk's message must hold.
    struct Case {
        QString technical;
        ui::FailureKind kind;
        QString words;
    };
    // Two different SQLite wordings lead to the one kind Damaged. A text that fits no known cause
    // becomes Other, whose message points to the log file.
    const QList<Case> cases = {
        {QStringLiteral("attempt to write a readonly database Unable to fetch row [update cstr set cstr2 = ?]"),
         ui::FailureKind::ReadOnlyFolder, QStringLiteral("อ่านอย่างเดียว")},
        {QStringLiteral("database or disk is full Unable to fetch row"), ui::FailureKind::DiskFull,
         QStringLiteral("ดิสก์เต็ม")},
        {QStringLiteral("database disk image is malformed Unable to execute statement"), ui::FailureKind::Damaged,
         QStringLiteral("เสียหาย")},
        {QStringLiteral("file is not a database Unable to execute statement"), ui::FailureKind::Damaged,
         QStringLiteral("เสียหาย")},
        {QStringLiteral("no such table: l2cut Unable to execute statement [delete from l2cut]"), ui::FailureKind::Other,
         QStringLiteral("quibrel.log")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::classify(c.technical), c.kind) << c.technical.toStdString();
        const QString text = ui::clerkMessage(c.kind, QStringLiteral("บันทึกการตั้งค่า"));
        // The name of the failed step opens the message, followed directly by the words for "not
        // successful" and a line break.
        EXPECT_TRUE(text.startsWith(QStringLiteral("บันทึกการตั้งค่าไม่สำเร็จ\n"))) << text.toStdString();
        EXPECT_TRUE(text.contains(c.words)) << text.toStdString();
    }
}

TEST_F(Failures, AFailureWhileABoxIsOpenGoesToTheLogOnly)
{
    // Counts the boxes so that only the first raises a failure from inside. Without the counter, a
    // wrongly shown second box would raise a third, and so on without end.
    int inner = 0;
    ts.dialogs.onBox = [&](const platform::Box&) {
        if (inner++ == 0)
            ui::showFailure(db::DbError(QStringLiteral("no such table: later [select * from later]")));
    };
    ui::showFailure(db::DbError(QStringLiteral("database or disk is full [insert into tball (num) values (?)]")));
    // The handler refers to the local counter, so it is removed before that goes out of scope.
    ts.dialogs.onBox = nullptr;
    EXPECT_EQ(ts.dialogs.count(), 1);
    EXPECT_TRUE(logText().contains(QStringLiteral("select * from later"))) << logText().toStdString();
}

TEST_F(Failures, ARepeatOfOneCauseInOneTurnIsToldOnce)
{
    // Shown three times in all: the first is told, the second is held back as a repeat, the third
    // is told after the loop has turned.
    const db::DbError refused(QStringLiteral("attempt to write a readonly database [delete from ref]"));
    ui::showFailure(refused);
    ui::showFailure(refused);
    EXPECT_EQ(ts.dialogs.count(), 1);
    // Another cause is told.
    ui::showFailure(db::DbError(QStringLiteral("database or disk is full")));
    EXPECT_EQ(ts.dialogs.count(), 2);
    // The next turn of the loop tells the first cause again.
    QCoreApplication::processEvents();
    ui::showFailure(refused);
    EXPECT_EQ(ts.dialogs.count(), 3);
    // Holding back a box does not hold back the log: two boxes for this cause, but three entries.
    EXPECT_EQ(logText().count(QStringLiteral("delete from ref")), 3);
}

TEST_F(Failures, ARefusalIsShownAsItStands)
{
    // A refusal is already worded for the clerk, so nothing is put before or after its text.
    ui::showFailure(db::Refusal(QStringLiteral("มีเลขนี้แล้วในรายการ")));
    EXPECT_EQ(ts.dialogs.texts(), QStringList{QStringLiteral("มีเลขนี้แล้วในรายการ")});
}

TEST_F(Failures, AFailureIgnoredOnPurposeIsLoggedWithItsReason)
{
    // The false return tells the caller that the step failed; the log line is the given reason, a
    // space and the error's text.
    EXPECT_FALSE(ui::ignoreFailure(QStringLiteral("the tick counter was not saved:"),
                                   [] { throw db::DbError(QStringLiteral("database is locked")); }));
    EXPECT_EQ(ts.dialogs.count(), 0);
    EXPECT_TRUE(logText().contains(QStringLiteral("the tick counter was not saved: database is locked")));
}

TEST_F(Failures, TheLogMovesAsideAtItsCap)
{
    // Each entry has at least 46 characters, so 100 of them need more than 4600 bytes. Two files
    // of 2000 cannot hold that, which brings both older files into being.
    ui::FailureLog::setCap(2000);
    for (int i = 0; i < 100; ++i)
        ui::logFailure(QStringLiteral("line %1").arg(i), QString(40, QLatin1Char('x')));
    const QString log = ui::FailureLog::path();
    for (const QString& f : {log, log + QStringLiteral(".1"), log + QStringLiteral(".2")}) {
        EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
        EXPECT_LE(QFileInfo(f).size(), 2000) << f.toStdString();
    }
    // Two older files are the most that are kept; the log does not grow without bound.
    EXPECT_FALSE(QFileInfo::exists(log + QStringLiteral(".3")));
    // The newest line is in the current file, the ones before it in the older files.
    EXPECT_TRUE(logText().contains(QStringLiteral("line 99 ")));
    QFile older(log + QStringLiteral(".1"));
    // Without this check a file that did not open would give no bytes, and the check for the
    // missing line would pass for the wrong reason.
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_FALSE(older.readAll().contains("line 99 "));
}

} // namespace
