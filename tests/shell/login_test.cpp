/*
 * Drives the login and password-change windows over a started main window and a test database,
 * then checks what they leave in the tables, on the screen and among the running programs. Stored
 * state that a window reads on opening is written first, then openLogin() shows the window and the
 * test types or clicks. Dialogs, launches and process kills are recorded by the helpers under ts,
 * so nothing outside the test is started or ended. A window that releases itself is followed
 * through a QPointer, which reads null once pending deletions are flushed.
 */
#include "db/password.h"
#include "shell/systemhelpers.h"
#include "shell/tchangepass.h"
#include "shell/tlogin2.h"
#include "shell_support.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using shelltest::ShellTest;

namespace {

class Login : public ShellTest {
protected:
    // The main window shown, then the login window over it (released by itself, as in the program).
    shell::Tlogin2* openLogin()
    {
        // A test may call start() itself first, to read the instance count or to resize the
        // database file before the login window looks at it. A window already started is kept.
        if (!main)
            start();
        login = new shell::Tlogin2(main.get());
        login->show();
        return login.data();
    }

    void TearDown() override
    {
        // Deleting a null pointer does nothing, so a login window that has already released itself
        // needs no special case. One that is still open goes before the base class takes down the
        // fixture.
        delete login.data();
        ShellTest::TearDown();
    }

    QPointer<shell::Tlogin2> login;
};

// One login attempt. An upgrade is expected only where the login is accepted, because a wrong
// password must leave the stored form as it was.
struct PasswordCase {
    const char* name;
    QString stored; // "{default}": the new installation's form, as made
    QString typed;
    bool accepted;
    bool upgraded; // the stored form is the salted one afterwards, for the typed password
};

// The Thai row computes its digest with db::PasswordDigest, so it checks that text outside the
// Latin alphabet goes through the same old form. The last two rows of the plain legacy pair differ
// by one letter of the typed text.
const PasswordCase kPasswordCases[] = {
    {"defaultPassword", "{default}", "6085", true, false},
    {"wrongPassword", "{default}", "6086", false, false},
    {"legacyDigestAccepted", "38766", "abc", true, true},
    {"legacyDigestWrong", "38766", "abd", false, false},
    {"legacyDigestThai", QString::number(db::PasswordDigest(QStringLiteral("รหัส1"))), "รหัส1", true, true},
};

class LoginPassword : public Login, public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(LoginPassword, EnterChecksThePassword)
{
    const PasswordCase& c = GetParam();
    // For "{default}" the form made by the installation is read and written back unchanged. Other
    // rows replace it with an old digest before the window opens.
    const QString stored = c.stored == u"{default}" ? value(QStringLiteral("select pass from pass")) : c.stored;
    exec(QStringLiteral("update pass set pass = ?"), {stored});
    // Counts how often the entry form is made: exactly once after an accepted password, and not at
    // all after a refused one.
    int made = 0;
    shell::Tmain::setEntryFormFactory([&made](shell::Tmain*) {
        ++made;
        return new QWidget;
    });
    shell::Tlogin2* w = openLogin();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("QuibrelV3.127-Login"));
    EXPECT_EQ(w->Edit1->text(), QStringLiteral("6085")); // the installation's default text
    // The box opens with text already in it, so it is emptied to make the typed text the whole
    // password.
    w->Edit1->clear();
    typeText(w->Edit1, c.typed);
    QTest::keyClick(w->Edit1, Qt::Key_Return);

    // The main window stays disabled until a password is accepted. The running Timer1 marks the
    // same moment, since its handler later releases the login window.
    EXPECT_EQ(main->isEnabled(), c.accepted);
    EXPECT_EQ(made, c.accepted ? 1 : 0);
    EXPECT_EQ(w->Timer1->isActive(), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(ts->dialogs.count(), 0);
        EXPECT_TRUE(w->isMinimized());
    } else {
        EXPECT_EQ(ts->dialogs.texts(), QStringList{QStringLiteral("Passwordไม่ถูกต้อง")});
        EXPECT_EQ(ts->dialogs.last().buttons, platform::Buttons::Retry);
        EXPECT_EQ(ts->dialogs.last().boxKind, platform::BoxKind::Warning);
    }
    const QString after = value(QStringLiteral("select pass from pass"));
    // A digest that matched is replaced by the newer form, which must fit in 50 characters, match
    // the typed password and reject the same text with one more letter.
    if (c.upgraded) {
        EXPECT_FALSE(db::isLegacyDigest(after));
        EXPECT_LE(after.size(), 50);
        EXPECT_TRUE(db::passwordMatches(after, c.typed));
        EXPECT_FALSE(db::passwordMatches(after, c.typed + QStringLiteral("x")));
    } else {
        // Without an upgrade the stored text is compared exactly, which also covers the default
        // password: logging in with it does not write a new form.
        EXPECT_EQ(after, stored);
    }
    if (c.accepted) {
        // Released two seconds later, without the quiet exit.
        w->Timer1Timer();
        // The timer's handler was called directly, so the test does not wait for it. The window's
        // deletion is still pending and must be flushed before the pointer reads null.
        flushDeletes();
        EXPECT_TRUE(login.isNull());
        EXPECT_TRUE(ts->processes.killed.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LoginPassword, ::testing::ValuesIn(kPasswordCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Login, SecondRunningCopyEndsBoth)
{
    // Set before start(), because the count is expected in app() before any login window exists.
    // The window then acts on it as it opens: refusal, one warning and the end of this program.
    ts->processes.setCount(QStringLiteral("quibrel"), 2);
    start();
    EXPECT_EQ(shell::app().RunningInstanceCount, 2);
    shell::Tlogin2* w = openLogin();
    EXPECT_TRUE(w->refused());
    EXPECT_EQ(ts->dialogs.texts(), QStringList{QStringLiteral("โปรแกรมเปิดมากกว่า1จอ ต้องปิดก่อน")});
    EXPECT_EQ(ts->dialogs.last().boxKind, platform::BoxKind::Warning);
    EXPECT_EQ(ts->processes.killed, QStringList{shell::app().ExeFileName});
}

struct SizeCase {
    qint64 bytes;
    bool warns;
};

class LoginDatabaseSize : public Login, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(LoginDatabaseSize, WarnsAbove30MillionBytes)
{
    // The main window starts first so that the database file exists. It is then lengthened before
    // the login window opens and measures it.
    start();
    // SQLite keeps its own page count in the header: bytes past it are ignored.
    ASSERT_TRUE(QFile::resize(folder.dbPath(), GetParam().bytes));
    openLogin();
    // Both sizes round to the same text: 30000001 / 1000000 is 30.000001, shown as 30.00. The
    // megabyte is the decimal one; divided by 1048576 the size would read 28.61.
    EXPECT_EQ(main->panel(3), QStringLiteral("DBsize=30.00MB"));
    const QStringList warning = {QStringLiteral(
        "เนื่องจากฐานข้อมูลมีขนาดข้อมูล=30.00MB ควรกด Repair ก่อนใช้งานจาก office 2003-2010 โดยการกด repair1 หรือ "
        "repair2 ในหน้า Login โดยต้องตัดการเชื่อมต่อระบบLan ก่อนการ repair")};
    // The limit itself does not warn: 30000000 bytes give no box, one byte more gives exactly one.
    // Either way the login goes on.
    EXPECT_EQ(ts->dialogs.texts(), GetParam().warns ? warning : QStringList());
    EXPECT_FALSE(login->refused());
}

INSTANTIATE_TEST_SUITE_P(Cases, LoginDatabaseSize,
                         ::testing::Values(SizeCase{30000000, false}, SizeCase{30000001, true}),
                         [](const auto& info) { return "bytes" + std::to_string(info.param.bytes); });

TEST_F(Login, ClosingTheLoginWindowExitsQuietly)
{
    // A bet to look for in the compacted copy, and a cusexe row that the exit must remove.
    exec(QStringLiteral("insert into tball (num, h, cus, codeins) values ('123', 100, 'a', 'h3')"));
    exec(QStringLiteral("insert into cusexe (cusid, name) values ('1', 'x')"));
    shell::Tlogin2* w = openLogin();
    // Changed just before closing, so the 41 read from back2 must have been written by the closing
    // itself.
    shell::app().TickCounter = 41;
    w->close();
    flushDeletes();
    EXPECT_TRUE(login.isNull());
    EXPECT_EQ(shell::app().QuietExit, 1);
    EXPECT_EQ(ts->dialogs.count(), 0); // no exit question
    EXPECT_EQ(value(QStringLiteral("select back2 from backc")), QStringLiteral("41"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from cusexe")), QStringLiteral("0"));
    const QString compact = folder.file(QStringLiteral("dbcompact/compact.mde"));
    ASSERT_TRUE(QFileInfo::exists(compact));
    // Opening the copy on a connection of its own shows that it is a usable database holding the
    // bet, and not merely a file of that name.
    auto c = db::Connection::open(db::jetConnectionString(compact));
    EXPECT_EQ(testsupport::readText(*c, QStringLiteral("select num from tball")), QStringLiteral("123"));
    EXPECT_EQ(ts->processes.killed, QStringList{shell::app().ExeFileName});
}

TEST_F(Login, EscapeDoesNotHideTheLoginWindow)
{
    shell::Tlogin2* w = openLogin();
    // In an ordinary QDialog Escape rejects and hides the window. Here it must do neither that nor
    // the exit that closing brings.
    QTest::keyClick(w->Edit1, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(ts->processes.killed.isEmpty());
}

struct LauncherCase {
    const char* name;
    // A pointer to member lets a table row name its button before any window exists. The test
    // applies it to the window it opens.
    QPushButton* shell::Tlogin2::*button;
    QStringList opened;  // "{folder}" stands for the program folder
    QStringList started;
    bool ends;
};

class LoginLaunchers : public Login, public ::testing::WithParamInterface<LauncherCase> {};

TEST_P(LoginLaunchers, StartTheirProgramAndEndWhereTheySay)
{
    const LauncherCase& c = GetParam();
    shell::Tlogin2* w = openLogin();
    // With each launch failing, the number of boxes equals the number of attempts: WindowsSetup
    // opens one folder and starts two programs, so it must show three.
    ts->shell.result = false; // none of the helper programs is installed here
    QTest::mouseClick(w->*(c.button), Qt::LeftButton);
    // The temporary folder is known only at run time, so the table carries a marker that is
    // replaced here in a copy of the list.
    auto expand = [this](QStringList l) {
        for (QString& s : l)
            s.replace(QStringLiteral("{folder}"), folder.path());
        return l;
    };
    EXPECT_EQ(ts->shell.opened, expand(c.opened));
    EXPECT_EQ(ts->shell.startedPrograms(), expand(c.started));
    // Each failed launch says so; the launchers that end the program still end it.
    EXPECT_EQ(ts->dialogs.count(), int(c.opened.size() + c.started.size()));
    // Update is the only row that leaves the program running; the other five end it even though
    // their launch failed or, for Close, there was none.
    EXPECT_EQ(ts->processes.killed, c.ends ? QStringList{shell::app().ExeFileName} : QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoginLaunchers,
    ::testing::Values(
        LauncherCase{"Repair1", &shell::Tlogin2::BitBtn1, {"db\\quibrel.mde"}, {}, true},
        LauncherCase{"Repair2", &shell::Tlogin2::BitBtn5, {}, {"db\\cpt.exe"}, true},
        LauncherCase{"Close", &shell::Tlogin2::BitBtn3, {}, {}, true},
        LauncherCase{"Restorer", &shell::Tlogin2::BitBtn2, {}, {"replace.exe"}, true},
        LauncherCase{"WindowsSetup", &shell::Tlogin2::BitBtn4, {"D:/program/quibrel/db"}, {"db/cpt.exe", "setwin8.exe"},
                     true},
        LauncherCase{"Update", &shell::Tlogin2::BitBtn6, {}, {"{folder}quibrelupdate.exe"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Login, ShowUpdateBoxFollowsBack15)
{
    exec(QStringLiteral("update backc set back15 = '1'"));
    shell::Tlogin2* w = openLogin();
    EXPECT_TRUE(w->cb1->isChecked());
    EXPECT_EQ(shell::app().ShowUpdateFlag, 1);
    // The click takes effect at once, in the table and in the flag, with no need to close the
    // window.
    QTest::mouseClick(w->cb1, Qt::LeftButton);
    EXPECT_EQ(value(QStringLiteral("select back15 from backc")), QStringLiteral("0"));
    EXPECT_EQ(shell::app().ShowUpdateFlag, 0);
}

struct ChangeCase {
    const char* name;
    QString oldTyped;
    bool changed;
};

class ChangePassword : public ShellTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangePassword, OnlyWithTheRightOldPassword)
{
    const ChangeCase& c = GetParam();
    start();
    const QString before = value(QStringLiteral("select pass from pass"));
    // Made without a parent and held by a QPointer: after a successful change it releases itself,
    // otherwise the test has to delete it.
    QPointer<shell::Tchangepass> w = new shell::Tchangepass(main->context().localConnectionString());
    w->show();
    typeText(w->Edit1, c.oldTyped);
    typeText(w->Edit2, QStringLiteral("ใหม่99"));
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    flushDeletes();
    const QString after = value(QStringLiteral("select pass from pass"));
    // A change must make the new password match and the old one stop matching. Checking only the
    // first would miss a form that accepts both.
    if (c.changed) {
        EXPECT_TRUE(db::passwordMatches(after, QStringLiteral("ใหม่99")));
        EXPECT_FALSE(db::passwordMatches(after, QStringLiteral("6085")));
        EXPECT_EQ(ts->dialogs.texts(), QStringList{QStringLiteral("เปลี่ยนรหัสผ่านสำเร็จ")});
        EXPECT_TRUE(w.isNull()); // closed and released
    } else {
        // A wrong old password leaves the stored text identical and the window open, so the user
        // can try again.
        EXPECT_EQ(after, before);
        EXPECT_EQ(ts->dialogs.texts(), QStringList{QStringLiteral("รหัสผ่านเดิมไม่ถูกต้อง")});
        EXPECT_EQ(ts->dialogs.last().caption, QStringLiteral("โปรตรวจสอบอีกครั้ง"));
        EXPECT_EQ(ts->dialogs.last().buttons, platform::Buttons::Ok);
        ASSERT_FALSE(w.isNull());
        delete w.data();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangePassword,
                         ::testing::Values(ChangeCase{"rightOldPassword", "6085", true},
                                           ChangeCase{"wrongOldPassword", "6084", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
