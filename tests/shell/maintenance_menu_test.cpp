// The maintenance items of the main menu and the popup menu: each one enabled and running its command.
#include "shell_support.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <set>

using shelltest::ShellTest;

namespace {

// What one menu item must do. An empty text or window skips that check, but an empty backup is
// itself an expectation: the command must leave no safety copy.
struct ItemCase {
    const char* item;
    QString firstText = {}; // the first box the command shows
    QString window = {};    // the class of the window it opens
    QString backup = {};    // the safety copy it makes first
    bool asks = false;      // its first box is a question, answered No
};

class MaintenanceItem : public ShellTest, public ::testing::WithParamInterface<ItemCase> {
protected:
    // The windows opened by the commands have no parent, so nothing else would delete them. The
    // main window belongs to the fixture, and menus are left alone.
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main.get() && !qobject_cast<QMenu*>(w) && !w->parent())
                delete w;
        ShellTest::TearDown();
    }
};

TEST_P(MaintenanceItem, IsEnabledAndRunsItsCommand)
{
    const ItemCase& c = GetParam();
    shell::Tmain::setEntryFormFactory([](shell::Tmain*) { return new QWidget; });
    shell::Tmain& m = start();
    // The main window is disabled until a login is accepted, so this and the next call put it in
    // the state that follows one, with a plain widget as entry form.
    m.setEnabled(true);
    m.RecreateEntryForm();
    // Boxes shown during the start are dropped, so the first one recorded from here on belongs to
    // the command.
    ts->dialogs.clear();
    // Taken after the entry form is made, so neither it nor the main window counts as opened by
    // the command.
    std::set<QWidget*> before;
    for (QWidget* w : QApplication::topLevelWidgets())
        before.insert(w);

    QAction* a = item(c.item);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isEnabled());
    EXPECT_FALSE(m.laterItems()->actions().contains(a));
    // The answer has to be queued before the trigger, because the box is shown and answered while
    // trigger() is still running.
    if (c.asks)
        ts->dialogs.answer(platform::Answer::No);
    a->trigger();

    if (!c.firstText.isEmpty()) {
        // Fatal, because first() on an empty list is not allowed. Later boxes may follow; only the
        // first is compared.
        ASSERT_GE(ts->dialogs.count(), 1);
        EXPECT_EQ(ts->dialogs.boxes.first().text, c.firstText);
    }
    if (!c.window.isEmpty()) {
        QStringList opened;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!before.count(w) && w->isVisible() && !qobject_cast<QMenu*>(w))
                opened << QString::fromLatin1(w->metaObject()->className());
        // Comparing the whole list requires exactly one new visible window. className() includes
        // the namespace, hence "shell::Tmenusetup".
        EXPECT_EQ(opened, QStringList{c.window});
    }
    // Compared for each item: optiond1 must leave only D001.mde and updatetb1 only U001.mde, while
    // all others, including the questions answered No, must leave the folder without files.
    EXPECT_EQ(QDir(folder.file(QStringLiteral("dbbackup"))).entryList(QDir::Files),
              c.backup.isEmpty() ? QStringList() : QStringList{c.backup});
}

INSTANTIATE_TEST_SUITE_P(
    Items, MaintenanceItem,
    ::testing::Values(ItemCase{"N75", {}, "shell::Tmenusetup"},
                      ItemCase{"LAN1", QStringLiteral("คุณจะเปิดการRefressข้อมูลโดยอัตโนมัติหรือไม่ ?"), {}, {}, true},
                      ItemCase{"loadcon1", {}, "shell::Tloadcon"},
                      ItemCase{"half1", QStringLiteral("ปรับยอดส่งออก50%เรียบร้อย")},
                      ItemCase{"N17", QStringLiteral("ป้อนรหัส6085")},
                      ItemCase{"delover1", QStringLiteral("คุณจะลบข้อมูลยอดเกินอั้นสะสมทั้งหมดหรือไม่ ?"), {}, {}, true},
                      ItemCase{"optiond1", {}, "shell::Tdeloption", "D001.mde"},
                      ItemCase{"N5", {}, "lan::Tsharef"},
                      ItemCase{"copytomain1", QStringLiteral("คุณจะถ่ายโอนข้อมูลสำรองไปข้อมูลประมวลผลหรือไม่ ?"), {}, {}, true},
                      ItemCase{"loadsent1", QStringLiteral("คุณจะLoadข้อมูลที่ส่งไปServerทั้งหมดหรือไม่ ?"), {}, {}, true},
                      ItemCase{"updatetb1", {}, "shell::Tupdateform", "U001.mde"},
                      ItemCase{"load1", QStringLiteral("คุณจะloadตัวอย่างตารางข้อมูลหรือไม่ ?"), {}, {}, true},
                      ItemCase{"copy1", {}, "shell::TUSBDetec"},
                      ItemCase{"se1", QStringLiteral("ป้อนชื่อเครื่องแม่ข่าย")},
                      ItemCase{"fontedit1", QStringLiteral("Restartnow")},
                      ItemCase{"tot11", QStringLiteral("ป้อนรหัส6085")},
                      ItemCase{"tot21", QStringLiteral("ป้อนรหัส6085")}),
    [](const auto& info) { return std::string(info.param.item); });

TEST_F(ShellTest, RestartServerAddsItsTwoSampleRows)
{
    start();
    // The table may already hold rows, so the count is compared with the one taken before. The
    // numbers 77 and 87 must then occur exactly twice in total.
    const QString before = value(QStringLiteral("select count(*) from tballsave2"));
    item("N5")->trigger();
    EXPECT_EQ(value(QStringLiteral("select count(*) from tballsave2")).toInt(), before.toInt() + 2);
    EXPECT_EQ(value(QStringLiteral("select count(*) from tballsave2 where num in ('77', '87')")), QStringLiteral("2"));
    // This test uses ShellTest directly and so lacks the cleanup of MaintenanceItem; the window
    // opened by N5 is deleted here.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != main.get() && !qobject_cast<QMenu*>(w) && !w->parent())
            delete w;
}

TEST_F(ShellTest, FontRepairRestartsAfterTheExitSteps)
{
    start();
    item("RepairFont1")->trigger();
    EXPECT_EQ(ts->shell.opened, QStringList{QStringLiteral("all.reg")});
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("Restartnow"));
    // The restart is only recorded. The compacted copy and the killed program name show that the
    // usual exit steps were carried out too.
    EXPECT_EQ(ts->system.calls, QStringList{QStringLiteral("reboot")});
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("dbcompact/compact.mde"))));
    EXPECT_EQ(ts->processes.killed, QStringList{shell::app().ExeFileName});
}

// A cap of 0 would refuse every amount: the limit takes positive whole numbers only, and the program goes on.
TEST_F(ShellTest, EntryLimitZeroIsRefused)
{
    start();
    // Queued before the trigger, since the input box reads it while the command runs.
    ts->dialogs.type(QStringLiteral("0"));
    item("limit1")->trigger();
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("Limitต้องเป็นตัวเลขจำนวนเต็มตั้งแต่ 1 ขึ้นไป: 0"));
    // The table name is quoted because LIMIT is a keyword in SQL. The stored cap must be what it
    // was before the refused entry.
    EXPECT_EQ(value(QStringLiteral("select l1 from \"limit\"")), QStringLiteral("100000"));
    EXPECT_TRUE(ts->processes.killed.isEmpty());
}

} // namespace
