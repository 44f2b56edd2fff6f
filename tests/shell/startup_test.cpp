#include "app/installer.h"
#include "platform/paths.h"
#include "shell_support.h"
#include "tests/support/failurelog.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

using shelltest::ShellTest;

namespace {

struct StartCase {
    const char* name;
    QString cstr2;        // "{own}": the program folder; "{other}": another program folder; else as written
    QString tran;
    QString computerName;
    bool serverFileExists; // host/db/quibrel.mde under the share root
    int found;             // 1: a server file was found (serverFileFound)
    const char* working;   // "local" or "server"
    QString cstr2After;    // after creation, same tokens
    QString tranAfter;
    bool resetToLanEnabled;
};

const StartCase kStartCases[] = {
    {"standalone", "{own}", "0", "PC1", false, 1, "local", "{own}", "0", true},
    {"standaloneNamingAnotherFolder", "{other}", "0", "PC1", false, 1, "local", "{own}", "0", true},
    {"freshInstallationEmptyFolder", "", "0", "PC1", false, 1, "local", "{own}", "0", true},
    {"lanClientServerOff", "\\\\host", "1", "PC1", false, 0, "local", "\\\\host", "1", true},
    {"lanClientServerFound", "\\\\host", "1", "PC1", true, 1, "server", "\\\\host", "1", true},
    // Forced into the server role for the next start; this run still works as it began.
    {"lanClientNamedSERVER", "\\\\host", "1", "SERVER", true, 1, "server", "{own}", "0", false},
    {"lanClientNamedServerMixedCase", "\\\\host", "1", "Server", false, 0, "local", "\\\\host", "1", true},
};

class StartUp : public ShellTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartUp, ChoosesTheWorkingDatabase)
{
    const StartCase& c = GetParam();
    QTemporaryDir shares;
    ASSERT_TRUE(shares.isValid());
    platform::Paths::setShareRoot(shares.path());
    if (c.serverFileExists)
        install::makeProgramFolder(shares.path() + QStringLiteral("/host"));
    testsupport::ProgramFolder other;
    auto token = [&](const QString& t) {
        if (t == u"{own}")
            return folder.path();
        if (t == u"{other}")
            return other.path();
        return t;
    };
    exec(QStringLiteral("update cstr set cstr2 = ?, tran = ?"), {token(c.cstr2), c.tran});
    ts->system.name = c.computerName;

    struct ShareRootReset {
        ~ShareRootReset() { platform::Paths::setShareRoot(QString()); }
    } reset;
    start();

    const db::SessionContext& session = main->context();
    EXPECT_EQ(shell::app().AppFolder, folder.path());
    EXPECT_EQ(session.serverFileFound(), c.found == 1);
    EXPECT_EQ(canonical(db::filePathOf(session.localConnectionString())), canonical(folder.dbPath()));
    const QString expected = QString::fromLatin1(c.working) == u"local"
                                 ? folder.dbPath()
                                 : shares.path() + QStringLiteral("/host/db/quibrel.mde");
    EXPECT_EQ(canonical(db::filePathOf(session.workingConnectionString())), canonical(expected));
    EXPECT_EQ(value(QStringLiteral("select cstr2 from cstr")), token(c.cstr2After));
    EXPECT_EQ(value(QStringLiteral("select tran from cstr")), c.tranAfter);
    EXPECT_EQ(item("ResettoLan1")->isEnabled(), c.resetToLanEnabled);
    // Created disabled and maximised; the first-run copy is made; no box on any of these starts.
    EXPECT_FALSE(main->isEnabled());
    EXPECT_TRUE(main->windowState() & Qt::WindowMaximized);
    ASSERT_TRUE(firstRunCopyEnded());
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("db/quibrelbackup.mde"))));
    EXPECT_EQ(ts->dialogs.count(), 0) << ts->dialogs.lastText().toStdString();
    EXPECT_TRUE(ts->processes.killed.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, StartUp, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

enum class Damage { MissingFile, NotADatabase, PageOfTheBook };

struct ProbeCase {
    const char* name;
    Damage damage;
};

// Overwrites the head of a page of tball in the middle of the file: the settings tables still read, so only the
// check of the file's structure finds it.
void damagePageOfTheBook(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray bytes = f.readAll();
    const int size = (quint8(bytes[16]) << 8) | quint8(bytes[17]);
    const int pageSize = size == 1 ? 65536 : size;
    QList<qint64> pages;
    for (qint64 at = bytes.indexOf("PAGEMARK"); at >= 0; at = bytes.indexOf("PAGEMARK", at + 1))
        if (pages.isEmpty() || pages.last() != at / pageSize)
            pages << at / pageSize;
    ASSERT_GT(pages.size(), 4);
    const qint64 page = pages[pages.size() / 2];
    ASSERT_GT(page * pageSize, bytes.size() / 4);
    ASSERT_TRUE(f.seek(page * pageSize));
    f.write(QByteArray(16, char(0xff)));
}

// The file's content as a short text, or "none" for a missing file.
QString digestOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("none");
    return QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex());
}

class FailedProbe : public ShellTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(FailedProbe, ShowsTheFolderStartsSupportAndEndsBeforeAnythingTouchesTheFile)
{
    switch (GetParam().damage) {
    case Damage::MissingFile:
        ASSERT_TRUE(QFile::remove(folder.dbPath()));
        break;
    case Damage::NotADatabase: {
        QFile f(folder.dbPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("this is no database file, only text ").repeated(200));
        break;
    }
    case Damage::PageOfTheBook:
        // A stand-alone PC whose data folder the start-up would rewrite, and a book of some pages.
        exec(QStringLiteral("update cstr set cstr2 = 'elsewhere', tran = '0'"));
        exec(QStringLiteral("insert into tball (num, h, cus, codeins) with recursive n(i) as (select 1 union all "
                            "select i + 1 from n where i < 3000) select substr('00' || (i % 1000), -3), i, ? || i, "
                            "'h3' from n"),
             {QStringLiteral("PAGEMARK")});
        damagePageOfTheBook(folder.dbPath());
        ASSERT_EQ(value(QStringLiteral("select tran from cstr")), QStringLiteral("0"));
        break;
    }
    const QString before = digestOf(folder.dbPath());

    start(false);
    // A damaged page inside the book is found by the check of every page, which runs once the login shows.
    const bool inside = GetParam().damage == Damage::PageOfTheBook;
    if (inside) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return main->probeFailed(); }, 30000));
    }
    EXPECT_TRUE(main->probeFailed());
    EXPECT_EQ(ts->dialogs.texts(),
              QStringList{QStringLiteral("ฐานข้อมูลมีปัญหาต้องกด Repair1  เพื่อซ่อมแซมโดยMsAccess2010")});
    EXPECT_EQ(ts->dialogs.last().boxKind, platform::BoxKind::Information);
    EXPECT_EQ(ts->shell.opened, QStringList{folder.path() + QStringLiteral("/db")});
    EXPECT_EQ(ts->shell.startedPrograms(), QStringList{folder.path() + QStringLiteral("support.exe")});
    EXPECT_EQ(ts->processes.killed, QStringList{shell::app().ExeFileName});
    EXPECT_FALSE(shell::app().ExeFileName.isEmpty());
    // Nothing was written into the file the quick check refused, and no first-run copy was made of a damaged one.
    if (!inside) {
        EXPECT_EQ(digestOf(folder.dbPath()), before);
    }
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("db/quibrelbackup.mde"))));
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedProbe,
                         ::testing::Values(ProbeCase{"missingFile", Damage::MissingFile},
                                           ProbeCase{"notADatabase", Damage::NotADatabase},
                                           ProbeCase{"damagedPageOfTheBook", Damage::PageOfTheBook}),
                         [](const auto& info) { return std::string(info.param.name); });

QString logText() { return testsupport::failureLogText(); }

// SQLite refuses every write on a file whose format write version is above 2, whoever runs the program.
void makeReadOnly(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(18));
    f.write(QByteArray(1, char(3)));
}

struct ReadOnlyCase {
    const char* name;
    QString setting;       // a setting the start-up writes back, in place before the file became read-only
    QString refusedWrite;  // the statement of the refused write the creation or the show reports
};

class ReadOnlyFile : public ShellTest, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ReadOnlyFile, EachRefusedWriteIsShownOnceAndTheStartUpGoesOn)
{
    const ReadOnlyCase& c = GetParam();
    exec(QStringLiteral("update cstr set cstr2 = ?"), {folder.path()});
    exec(QStringLiteral("update backc set back2 = '17', back13 = '1', back15 = '1', back22 = '120'"));
    exec(c.setting);
    makeReadOnly(folder.dbPath());

    start();

    // The setting's write and the show's emptying of the transfer locks are refused for one cause: it is told once,
    // in words, and the log keeps both statements.
    const QStringList texts = ts->dialogs.texts();
    ASSERT_EQ(texts.size(), 1) << texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("อ่านอย่างเดียว"))) << texts[0].toStdString();
    EXPECT_FALSE(texts[0].contains(QStringLiteral("update"))) << texts[0].toStdString();
    const QString log = logText();
    EXPECT_TRUE(log.contains(c.refusedWrite)) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("delete from ref"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("readonly"))) << log.toStdString();
    // Every step after the refusals ran.
    const shell::AppState& a = shell::app();
    EXPECT_FALSE(main->probeFailed());
    EXPECT_TRUE(main->shown());
    EXPECT_EQ(canonical(db::filePathOf(main->context().workingConnectionString())), canonical(folder.dbPath()));
    EXPECT_EQ(main->panel(5), QStringLiteral("17"));
    ASSERT_TRUE(firstRunCopyEnded());
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("db/quibrelbackup.mde"))));
    EXPECT_EQ(main->context().settings().transferRowLimit, c.setting.contains(QStringLiteral("back22")) ? 50 : 120);
    EXPECT_EQ(main->context().settings().lotteryVariant, 1);
    EXPECT_TRUE(item("N314")->isVisible());
    EXPECT_EQ(a.ShowUpdateFlag, 1);
    EXPECT_TRUE(ts->processes.killed.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadOnlyFile,
    ::testing::Values(ReadOnlyCase{"dataFolderOfAnotherPlace", "update cstr set cstr2 = 'elsewhere'",
                                   "update cstr set cstr2"},
                      ReadOnlyCase{"zeroTransferRowLimit", "update backc set back22 = '0'",
                                   "update backc set back22"}),
    [](const auto& info) { return std::string(info.param.name); });

// At exit the refused tick save falls back to "1", which is refused too; with the clean-up's refusal that is one
// cause, told once; the compact copy is still made and the program still ends.
TEST_F(ShellTest, ReadOnlyFileAtExitShowsEachRefusalOnceAndEnds)
{
    exec(QStringLiteral("update cstr set cstr2 = ?"), {folder.path()});
    makeReadOnly(folder.dbPath());
    shell::Tmain& m = start();
    ts->dialogs.clear();
    // The start-up's turn of the loop is over.
    QCoreApplication::processEvents();
    shell::app().QuietExit = 1;
    m.close();
    const QStringList texts = ts->dialogs.texts();
    ASSERT_EQ(texts.size(), 1) << texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("อ่านอย่างเดียว"))) << texts[0].toStdString();
    const QString log = logText();
    EXPECT_TRUE(log.contains(QStringLiteral("update backc set back2"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("delete from cusexe"))) << log.toStdString();
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("dbcompact/compact.mde"))));
    EXPECT_EQ(ts->processes.killed, QStringList{shell::app().ExeFileName});
}

} // namespace
