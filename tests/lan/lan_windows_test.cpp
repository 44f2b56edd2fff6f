// The LAN set-up windows: the role and server of this PC, the server's share, and the echo test, on a real main
// window over a fresh program folder with the platform's doubles.
#include "lan/tpingform.h"
#include "lan/tsetip.h"
#include "lan/tsharef.h"
#include "tests/shell/shell_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using shelltest::ShellTest;

namespace {

// Drives the three LAN set-up windows through their buttons and checks what they store, show and
// ask of the platform. Tests that need the main window call start() first, then make the window
// with new and act on it. Results are read from the cstr row, from the widgets and from the
// doubles in ts, which record dialogs, killed processes, shares and echoes instead of touching the
// machine. A window that a test leaves open is deleted by TearDown.
class LanWindows : public ShellTest {
protected:
    void TearDown() override
    {
        // The casts give the list one element type. All three instances are fetched before the
        // first delete, and deleting null does nothing, so a test need not have made every window.
        for (QWidget* w : {static_cast<QWidget*>(lan::Tsetip::instance()), static_cast<QWidget*>(lan::Tsharef::instance()),
                           static_cast<QWidget*>(lan::TPingForm::instance())})
            delete w;
        // The base class comes last, so the windows are gone before it clears up what they may
        // still use.
        ShellTest::TearDown();
    }
};

// ---- Tsetip -------------------------------------------------------------------------------------------------------

TEST_F(LanWindows, SavingServerKeepsTheProgramFolderAndEndsTheProgram)
{
    // Written before start(), so the program comes up in the LAN role with \\old as its server,
    // and saving has to replace both columns.
    exec("update cstr set cstr2 = ?, tran = '1'", {QStringLiteral("\\\\old")});
    start();
    auto* w = new lan::Tsetip(main->context().localConnectionString());
    w->show();
    EXPECT_EQ(w->Edit1->text(), "SERVER");
    EXPECT_EQ(w->Label1->text(), "Server Name  /   IP");
    ts->dialogs.clear();
    w->r1->setChecked(true);
    QTest::mouseClick(w->Button1, Qt::LeftButton);

    // Joining the two columns lets one check cover both: the program's own folder as the path and
    // 0 as the role.
    EXPECT_EQ(value("select cstr2 || '|' || tran from cstr"), folder.path() + "|0");
    EXPECT_EQ(ts->dialogs.texts(), QStringList{"Set_To_Server_Ok"});
    EXPECT_EQ(shell::app().QuietExit, 1);
    // The program ends by killing its own executable. The double only notes the name, so the test
    // goes on running.
    EXPECT_EQ(ts->processes.killed, QStringList{shell::app().ExeFileName});
    EXPECT_FALSE(ts->dialogs.texts().contains(QStringLiteral("คุณจะออกจากโปรแกรมหรือไม่ ?")));
}

TEST_F(LanWindows, SavingLanNamesTheServerFolder)
{
    start();
    auto* w = new lan::Tsetip(main->context().localConnectionString());
    w->show();
    w->r2->setChecked(true);
    // The outer spaces are dropped and two backslashes are put in front, so the stored path is
    // \\PC1, with 1 for the LAN role.
    w->Edit1->setText(QStringLiteral(" PC1 "));
    ts->dialogs.clear();
    w->Button1Click();
    EXPECT_EQ(value("select cstr2 || '|' || tran from cstr"), "\\\\PC1|1");
    EXPECT_EQ(ts->dialogs.texts(), QStringList{"Set_To_Lan_Ok"});
    EXPECT_EQ(ts->processes.killed, QStringList{shell::app().ExeFileName});
}

class BadServerName : public LanWindows, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadServerName, IsRefusedAndNothingIsStored)
{
    start();
    const QString before = value("select cstr2 || '|' || tran from cstr");
    auto* w = new lan::Tsetip(main->context().localConnectionString());
    w->show();
    w->r2->setChecked(true);
    w->Edit1->setText(QString::fromUtf8(GetParam()));
    ts->dialogs.clear();
    w->Button1Click();
    EXPECT_EQ(ts->dialogs.count("beep"), 1);
    // The message repeats the entry as typed, so for the case of three spaces they must come back
    // untrimmed.
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("ชื่อเครื่องหรือ Ip ไม่ถูกต้อง: ") + QString::fromUtf8(GetParam()));
    EXPECT_EQ(value("select cstr2 || '|' || tran from cstr"), before);
    EXPECT_EQ(ts->processes.killed, QStringList());
    EXPECT_TRUE(w->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Names, BadServerName,
                         ::testing::Values("", "   ", "PC 1", "..", "srv\\db", "srv/db", "-srv", "10.0.0.300", "10.0.0",
                                           "เครื่อง1"));

TEST_F(LanWindows, NeitherRoleTickedSavesNothing)
{
    start();
    const QString before = value("select cstr2 || '|' || tran from cstr");
    auto* w = new lan::Tsetip(main->context().localConnectionString());
    w->show();
    ts->dialogs.clear();
    // The test relies on show() ticking neither role for the fresh settings. The click then does
    // nothing, not even a message, and the window stays open for a choice.
    w->Button1Click();
    EXPECT_EQ(ts->dialogs.count(), 0);
    EXPECT_EQ(value("select cstr2 || '|' || tran from cstr"), before);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(LanWindows, AComputerNamedServerCanOnlyBeTheServer)
{
    for (const char* name : {"SERVER", "server", "Server"}) {
        // The computer's name must be in place before the window is made, since the roles on offer
        // depend on it.
        ts->system.name = QString::fromLatin1(name);
        start();
        auto* w = new lan::Tsetip(main->context().localConnectionString());
        w->show();
        // The name counts in all capitals or all small letters. The mixed form Server does not, so
        // r1 stays unticked there and r2 can be chosen.
        const bool server = QLatin1String(name) != QLatin1String("Server");
        EXPECT_EQ(w->r1->isChecked(), server) << name;
        EXPECT_EQ(w->r2->isEnabled(), !server) << name;
        // Each round starts a new main window, so the set-up window goes first, then main, and
        // flushDeletes carries out pending deletes before the next start().
        delete w;
        main.reset();
        flushDeletes();
    }
}

// ---- Tsharef ------------------------------------------------------------------------------------------------------

TEST_F(LanWindows, TheShareStartsOnceAndStops)
{
    start();
    auto* w = new lan::Tsharef;
    w->show();
    const QString db = folder.path() + QStringLiteral("db");
    ts->dialogs.clear();
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    EXPECT_EQ(ts->dialogs.texts(), (QStringList{QStringLiteral("ฐานข้อมูลปัจจุบันคือ") + db, "เปิดการทำงานเรียบร้อย"}));
    EXPECT_EQ(ts->dialogs.last().caption, "เปิดการทำงานเรียบร้อย");
    EXPECT_EQ(ts->system.calls, QStringList{QStringLiteral("addShare db ") + db + QStringLiteral(" 9")});
    EXPECT_EQ(ts->system.shares, QStringList{"db"});

    // A second start finds it running.
    ts->dialogs.clear();
    w->Button1Click();
    EXPECT_EQ(ts->dialogs.lastText(), "Server กำลังทำงานอยู่");
    EXPECT_EQ(ts->dialogs.last().caption, "Server กำลังทำงานอยู่ ให้ปิดการทำงานก่อนเปิดการทำงาน");

    // Stopping removes the share of this release and those of older ones that exist.
    ts->system.shares << QStringLiteral("QUIBREL");
    ts->system.calls.clear();
    ts->dialogs.clear();
    QTest::mouseClick(w->Button2, Qt::LeftButton);
    EXPECT_EQ(ts->system.calls, (QStringList{"deleteShare db", "deleteShare quibrel"}));
    EXPECT_TRUE(ts->system.shares.isEmpty());
    EXPECT_EQ(ts->dialogs.texts(), QStringList{"ปิดการทำงานของ Serverเรียบร้อย "});
    EXPECT_EQ(ts->dialogs.last().caption, "ปิดการทำงานของ Serverเรียบร้อย");
}

TEST_F(LanWindows, AShareThatCannotBeMadeOrRemovedSaysWhy)
{
    start();
    auto* w = new lan::Tsharef;
    // Sharing calls on the double now fail with the text set here, and both messages must carry it
    // on a second line after their own. It is not reset, so the stop further down fails as well.
    ts->system.result = false;
    ts->system.error = QStringLiteral("Cannot share: Samba is not installed");
    ts->dialogs.clear();
    w->Button1Click();
    EXPECT_EQ(ts->dialogs.lastText(), "เปิดการทำงานไม่สำเร็จ\nCannot share: Samba is not installed");
    EXPECT_EQ(ts->dialogs.last().boxKind, platform::BoxKind::Error);
    // A start that failed must not be mistaken for a share that is already running.
    EXPECT_FALSE(ts->dialogs.texts().contains(QStringLiteral("Server กำลังทำงานอยู่")));

    ts->dialogs.clear();
    w->Button2Click();
    EXPECT_EQ(ts->dialogs.lastText(), "ปิดการทำงานของ Serverไม่สำเร็จ\nCannot share: Samba is not installed");
    EXPECT_FALSE(ts->dialogs.texts().contains(QStringLiteral("ปิดการทำงานของ Serverเรียบร้อย ")));
}

// ---- TPingForm ----------------------------------------------------------------------------------------------------

TEST_F(LanWindows, EchoRepliesAreListedUntilOneIsMissing)
{
    auto* w = new lan::TPingForm;
    w->show();
    EXPECT_EQ(w->Edit1->text(), "SERVER");
    w->Edit1->setText(QStringLiteral("192.168.1.5"));
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->Timer1->interval(), 500);
    // The handler is called by hand, so two echoes go out without waiting for the 500 ms interval.
    // Each call sends one echo and adds one line to the list.
    w->Timer1Timer();
    w->Timer1Timer();
    EXPECT_EQ(ts->system.pinged, (QStringList{"192.168.1.5", "192.168.1.5"}));
    EXPECT_EQ(w->Memo1->toPlainText(), "Bytes received: 40\nBytes received: 40");
    EXPECT_EQ(w->Shape1->colour(), QColor(Qt::green));

    // Zero bytes count as a missing reply, and a single one is enough to turn the shape red and
    // stop the timer.
    ts->system.pingResult = 0;
    w->Timer1Timer();
    EXPECT_EQ(w->Shape1->colour(), QColor(Qt::red));
    EXPECT_FALSE(w->Timer1->isActive());

    QTest::mouseClick(w->Button2, Qt::LeftButton);
    EXPECT_EQ(w->Shape1->colour(), QColor(Qt::white));
    EXPECT_EQ(w->Memo1->toPlainText(), "");
}

TEST_F(LanWindows, AnEchoThatCannotBeSentCountsAsNoReply)
{
    auto* w = new lan::TPingForm;
    // An echo that could not be sent gives -1 and ends like a missing reply. The list stays empty,
    // so the negative count must not be written as bytes received.
    ts->system.pingResult = -1;
    w->Button1Click();
    w->Timer1Timer();
    EXPECT_EQ(w->Shape1->colour(), QColor(Qt::red));
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_EQ(w->Memo1->toPlainText(), "");
}

TEST_F(LanWindows, AnEchoTargetThatIsNoNameIsRefused)
{
    auto* w = new lan::TPingForm;
    // Refused are an empty target, a space inside, a leading hyphen, a semicolon, and an address
    // whose last part, 256, is above 255.
    for (const char* target : {"", "a b", "-c", "host;reboot", "10.0.0.256"}) {
        w->Edit1->setText(QString::fromLatin1(target));
        ts->dialogs.clear();
        w->Button1Click();
        EXPECT_EQ(ts->dialogs.count("beep"), 1) << target;
        EXPECT_FALSE(w->Timer1->isActive()) << target;
    }
    // The record is not cleared between targets, so this one check covers them all.
    EXPECT_TRUE(ts->system.pinged.isEmpty());
}

} // namespace
