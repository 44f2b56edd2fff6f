#include "app/installer.h"
#include "platform/paths.h"
#include "shell_support.h"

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
    int found;             // ServerDatabaseFound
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

    const shell::AppState& a = shell::app();
    EXPECT_EQ(a.AppFolder, folder.path());
    EXPECT_EQ(a.ServerDatabaseFound, c.found);
    EXPECT_EQ(canonical(db::filePathOf(a.LocalConnectionString)), canonical(folder.dbPath()));
    const QString expected = QString::fromLatin1(c.working) == u"local"
                                 ? folder.dbPath()
                                 : shares.path() + QStringLiteral("/host/db/quibrel.mde");
    EXPECT_EQ(canonical(db::filePathOf(a.WorkConnectionString)), canonical(expected));
    EXPECT_EQ(value(QStringLiteral("select cstr2 from cstr")), token(c.cstr2After));
    EXPECT_EQ(value(QStringLiteral("select tran from cstr")), c.tranAfter);
    EXPECT_EQ(item("ResettoLan1")->isEnabled(), c.resetToLanEnabled);
    // Created disabled and maximised; the first-run copy is made; no box on any of these starts.
    EXPECT_FALSE(main->isEnabled());
    EXPECT_TRUE(main->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("db/quibrelbackup.mde"))));
    EXPECT_EQ(ts->dialogs.count(), 0) << ts->dialogs.lastText().toStdString();
    EXPECT_TRUE(ts->processes.killed.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, StartUp, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ProbeCase {
    const char* name;
    bool removeFile; // else the file is overwritten with text
};

class FailedProbe : public ShellTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(FailedProbe, ShowsTheFolderStartsSupportAndEnds)
{
    if (GetParam().removeFile) {
        ASSERT_TRUE(QFile::remove(folder.dbPath()));
    } else {
        QFile f(folder.dbPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("this is no database file, only text ").repeated(200));
    }
    start(false);
    EXPECT_TRUE(main->probeFailed());
    EXPECT_EQ(ts->dialogs.texts(),
              QStringList{QStringLiteral("ฐานข้อมูลมีปัญหาต้องกด Repair1  เพื่อซ่อมแซมโดยMsAccess2010")});
    EXPECT_EQ(ts->dialogs.last().boxKind, platform::BoxKind::Information);
    EXPECT_EQ(ts->shell.opened, QStringList{folder.path() + QStringLiteral("/db")});
    EXPECT_EQ(ts->shell.startedPrograms(), QStringList{folder.path() + QStringLiteral("support.exe")});
    EXPECT_EQ(ts->processes.killed, QStringList{shell::app().ExeFileName});
    EXPECT_FALSE(shell::app().ExeFileName.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedProbe,
                         ::testing::Values(ProbeCase{"missingFile", true}, ProbeCase{"damagedFile", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
