// The online copy of a live book: a failed copy (a full disk, a folder it cannot write) and an abandoned one leave the
// target as it was and no part file; a copy made while a peer keeps writing still ends, and is a sound book.
#include "db/dataset.h"
#include "db/filecheck.h"
#include "db/onlinecopy.h"
#include "tests/support/fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

namespace {

using testsupport::ProgramFolder;

// A book of some thousand pages, so that a copy takes several turns of the loop.
void fillBook(const ProgramFolder& folder, int rows)
{
    auto c = folder.connect();
    db::execute(*c, QStringLiteral("insert into tball (num, h, cus, codeins) with recursive n(i) as (select 1 union all "
                                   "select i + 1 from n where i < ?) select substr('00' || (i % 1000), -3), i, "
                                   "'customer' || i, 'h3' from n"),
                {rows});
}

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("none");
}

struct Outcome {
    bool finished = false;
    bool ok = false;
    QString error;
};

Outcome copyToEnd(const ProgramFolder& folder, const QString& target)
{
    Outcome o;
    db::OnlineCopy copy(db::Connection::open(folder.connectionString()), target);
    QSignalSpy done(&copy, &db::OnlineCopy::finished);
    o.finished = done.wait(60000);
    if (o.finished) {
        o.ok = done.first().at(0).toBool();
        o.error = done.first().at(1).toString();
    }
    return o;
}

// The process may write no file beyond a few pages while it lives: the disk is full for the copy.
class FullDisk {
public:
    FullDisk()
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit small = m_old;
        small.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_old{};
    void (*m_signal)(int) = nullptr;
};

TEST(OnlineCopy, AFailedCopyLeavesTheTargetAsItWasAndNoPartFile)
{
    ProgramFolder folder;
    fillBook(folder, 20000);
    const QString target = folder.file(QStringLiteral("dbbackup/N001.mde"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the copy before");
    }
    Outcome full;
    {
        const FullDisk disk;
        full = copyToEnd(folder, target);
    }
    ASSERT_TRUE(full.finished);
    EXPECT_FALSE(full.ok);
    EXPECT_FALSE(full.error.isEmpty());
    EXPECT_EQ(contentOf(target), QByteArray("the copy before"));
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".part")));

    // A folder that cannot take the part file.
    const QString notAFolder = folder.file(QStringLiteral("db/quibrel.mde")) + QStringLiteral("/compact.mde");
    const Outcome refused = copyToEnd(folder, notAFolder);
    ASSERT_TRUE(refused.finished);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(QFileInfo::exists(notAFolder + QStringLiteral(".part")));
    // The live book is untouched by either.
    EXPECT_EQ(db::fullFileCheck(folder.dbPath()), QString());
}

TEST(OnlineCopy, AnAbandonedCopyLeavesNoPartFile)
{
    ProgramFolder folder;
    fillBook(folder, 200000);
    const QString target = folder.file(QStringLiteral("dbautotime/AutoTime005.mde"));
    auto copy = std::make_unique<db::OnlineCopy>(db::Connection::open(folder.connectionString()), target);
    QSignalSpy progress(copy.get(), &db::OnlineCopy::progress);
    ASSERT_TRUE(progress.wait(30000));
    ASSERT_LT(progress.last().first().toInt(), 100);
    copy.reset(); // as the program does when it ends mid-copy
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".part")));
}

TEST(OnlineCopy, APeerWritingThroughoutStillGetsASoundCopy)
{
    ProgramFolder folder;
    fillBook(folder, 200000);
    // Another connection on the file, as a LAN peer's: each write starts a stepwise copy again.
    sqlite3* peer = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(folder.dbPath()).constData(), &peer, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    sqlite3_busy_timeout(peer, 10000);
    int written = 0;
    QTimer writer;
    QObject::connect(&writer, &QTimer::timeout, [&] {
        if (sqlite3_exec(peer, "insert into tball (num, h, cus, codeins) values ('123', 5, 'peer', 'h3')", nullptr,
                         nullptr, nullptr) == SQLITE_OK)
            ++written;
    });
    writer.start(1);
    const QString target = folder.file(QStringLiteral("dbbackup/S000.mde"));
    const Outcome o = copyToEnd(folder, target);
    writer.stop();
    sqlite3_close(peer);
    ASSERT_TRUE(o.finished);
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    EXPECT_GT(written, db::OnlineCopy::MaxRestarts);
    EXPECT_EQ(db::fullFileCheck(target), QString());
    auto copy = db::Connection::openReadOnlyFile(target);
    const int rows = testsupport::readText(*copy, QStringLiteral("select count(*) from tball")).toInt();
    EXPECT_GE(rows, 200000);
    EXPECT_LE(rows, 200000 + written);
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".part")));
}

} // namespace
