// The main menu's cut commands on a real main window: "ตัดยอด" and the automatic-cut settings.
#include "layoff/tautocut.h"
#include "layoff/tcutend.h"
#include "shell_support.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QRadioButton>

using shelltest::ShellTest;

namespace {

class CutMenu : public ShellTest {
protected:
    void TearDown() override
    {
        // Both windows are reached through a static instance(), so one left open by a test would
        // be met by the next. They go before the base class takes down its own state; deleting a
        // null pointer does nothing.
        delete layoff::Tcutend::instance();
        delete layoff::Tautocut::instance();
        ShellTest::TearDown();
    }

    // An entry form stand-in whose totals refreshes are counted.
    void openEntryForm()
    {
        // Needs a running main window, so start() has to come first. The plain widget has no
        // totals, and the command only counts how often it is asked to refresh them.
        shell::Tmain::EntryFormCommands commands;
        commands.refreshTotals = [this](QWidget*) { ++refreshes; };
        shell::Tmain::setEntryFormFactory([](shell::Tmain*) { return new QWidget; }, commands);
        main->RecreateEntryForm();
    }

    int refreshes = 0;
};

TEST_F(CutMenu, CutCopiesTheFileThenRunsInItsWindow)
{
    shell::Tmain& m = start();
    m.setEnabled(true);
    openEntryForm();
    exec("update backc set back19 = '1'");
    exec("insert into tball (num, h, cus, codeins) values ('123', 700, 'x', 'h3')");
    item("N54")->trigger();

    EXPECT_TRUE(QFileInfo(folder.file("dbbackup/N001.mde")).isFile());
    EXPECT_EQ(value("select back from backc"), "2");
    layoff::Tcutend* w = layoff::Tcutend::instance();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(m.isMinimized());
    EXPECT_EQ(w->pg1->value(), 1);
    EXPECT_TRUE(ts->clock.pauses.contains(2000));
    EXPECT_TRUE(m.context().cutRunning());
    EXPECT_TRUE(m.context().settings().halfLimitedNumbers);
    // The menu item's state is renewed by this timer, called by hand here and again after the
    // window has closed.
    m.Timer1Timer();
    EXPECT_FALSE(item("N54")->isEnabled());

    // Opening the window does not cut yet; its timer does. Afterwards tball holds one row for 123,
    // with 500 instead of 700 and the cut's name in cus.
    w->Timer1Timer();
    EXPECT_EQ(value("select group_concat(num || ':' || h || ':' || cus) from tball"), "123:500.0:ตัดยอด-1");
    EXPECT_EQ(refreshes, 1);

    w->close();
    flushDeletes();
    EXPECT_FALSE(m.context().cutRunning());
    EXPECT_FALSE(m.isMinimized());
    m.Timer1Timer();
    EXPECT_TRUE(item("N54")->isEnabled());
}

TEST_F(CutMenu, CutChosenAgainWhileItsWindowIsOpenClosesIt)
{
    shell::Tmain& m = start();
    m.runCommand(QStringLiteral("N54"));
    ASSERT_NE(layoff::Tcutend::instance(), nullptr);
    m.runCommand(QStringLiteral("N54"));
    // The instance and the running flag must be cleared at once, before flushDeletes() runs.
    EXPECT_EQ(layoff::Tcutend::instance(), nullptr);
    EXPECT_FALSE(m.context().cutRunning());
    // Only the first choice made a copy.
    EXPECT_EQ(QDir(folder.file("dbbackup")).entryList({"N*.mde"}), QStringList{"N001.mde"});
    flushDeletes();
}

TEST_F(CutMenu, NoCopyNoCut)
{
    shell::Tmain& m = start();
    ASSERT_TRUE(QDir(folder.file("dbbackup")).removeRecursively());
    // A plain file in the folder's place keeps dbbackup from being made again, so the copy has to
    // fail.
    QFile blocker(folder.file("dbbackup"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    m.runCommand(QStringLiteral("N54"));
    // Without a copy nothing of the cut may begin: no window, no running flag, and the main window
    // stays up.
    EXPECT_EQ(layoff::Tcutend::instance(), nullptr);
    EXPECT_FALSE(m.context().cutRunning());
    EXPECT_EQ(ts->dialogs.last().boxKind, platform::BoxKind::Error);
    EXPECT_FALSE(m.isMinimized());
}

TEST_F(CutMenu, AutoCutSettingsAskForThePassword)
{
    start();
    // Queued before the trigger, because the question is asked and answered while the command
    // runs.
    ts->dialogs.type("wrong");
    item("autocut1")->trigger();
    EXPECT_EQ(ts->dialogs.lastText(), "passwordไม่ถูกต้อง");
    EXPECT_EQ(layoff::Tautocut::instance(), nullptr);
}

TEST_F(CutMenu, ClosingTheAutoCutSettingsEndsTheProgramQuietly)
{
    start();
    ts->dialogs.type("wexon58");
    item("autocut1")->trigger();
    EXPECT_EQ(ts->dialogs.last().caption, "ป้อนรหัสผ่านเพื่อตั้งค่า");
    EXPECT_EQ(ts->dialogs.last().defaultText, "****");
    layoff::Tautocut* w = layoff::Tautocut::instance();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    w->r1->click();
    // The choice is stored on the click, with no separate save before closing.
    EXPECT_EQ(value("select ex from autocut"), "1");
    // Drops the password prompt, so the count at the end covers the closing alone.
    ts->dialogs.clear();
    w->close();
    flushDeletes();
    EXPECT_EQ(shell::app().QuietExit, 1);
    // The kill of the program's own executable is only recorded by the test's process list, so the
    // test runs on.
    EXPECT_EQ(ts->processes.killed, QStringList{shell::app().ExeFileName});
    // No exit question.
    EXPECT_EQ(ts->dialogs.count("message"), 0);
}

} // namespace
