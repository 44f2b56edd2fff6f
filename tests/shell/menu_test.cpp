// The main menu and the popup menu, driven through their actions on a real main window over a fresh program folder.
#include "platform/paths.h"
#include "reports/reportwindow.h"
#include "shell/tchangepass.h"
#include "shell/tprinterset.h"
#include "shell_support.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <map>
#include <optional>
#include <set>

using shelltest::ShellTest;

namespace {

const QString kSite = QStringLiteral("https://www.quibrel.example");

// Adds to the shell fixture a temporary share root for server names, and bookkeeping for the
// windows that menu items open.
class Menu : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        reports::registerReports();
        // This folder plays the part of a reachable server, so cases that type server1 find
        // something to open.
        ASSERT_TRUE(QDir().mkpath(shares.path() + QStringLiteral("/server1")));
        // Server names are looked up below this temporary folder from here on, so no test touches
        // a real network share.
        platform::Paths::setShareRoot(shares.path());
    }

    void TearDown() override
    {
        // Windows go before the base fixture is torn down. A window that was already deleted has
        // left a null pointer here, and deleting null does nothing.
        for (QWidget* w : opened)
            delete w;
        // The share root is set through the class, not on an object, so it would otherwise carry
        // over into the next test.
        platform::Paths::setShareRoot(QString());
        ShellTest::TearDown();
    }

    // Windows shown besides the main window and its menus.
    std::set<QWidget*> windowsShown() const
    {
        // Only visible top-level widgets count. The set is ordered by address, so when a command
        // opens several windows the order of their names is not fixed.
        std::set<QWidget*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != main.get() && !qobject_cast<QMenu*>(w))
                out.insert(w);
        return out;
    }

    // Triggers the item and returns the class names of the windows it opened (kept to be released at the end).
    QStringList trigger(const char* name)
    {
        // A missing item is recorded as a failure and gives an empty list. ASSERT_NE cannot be
        // used here, because it returns without a value.
        QAction* a = item(name);
        EXPECT_NE(a, nullptr) << name;
        if (!a)
            return {};
        // Taken before the trigger, so that a window already open is not reported again. A command
        // that merely reuses its window therefore yields an empty list.
        const std::set<QWidget*> before = windowsShown();
        a->trigger();
        QStringList classes;
        for (QWidget* w : windowsShown()) {
            if (before.count(w))
                continue;
            classes << QString::fromLatin1(w->metaObject()->className());
            // A window with a parent is deleted by that parent; one without has no owner and is
            // remembered for TearDown. Deleting both kinds there could pull a child from under its
            // parent too early.
            if (!w->parent())
                opened.append(w);
        }
        return classes;
    }

    // The settings a guarded command may change, as text.
    QString settingsSnapshot()
    {
        // Flattens the tables into one string without table or column names. That is enough to
        // compare before and after, but not to tell which value changed.
        QStringList out;
        for (const char* table : {"cstr", "backc", "limit", "acode"}) {
            db::Dataset d(folder.connect());
            // The names are quoted because limit is also an SQL keyword and would not parse as a
            // bare table name.
            d.open(QStringLiteral("select * from %1").arg(db::quoted(QLatin1String(table))));
            for (d.first(); !d.eof(); d.next())
                for (int i = 0; i < d.fieldCount(); ++i)
                    out << d.text(i);
        }
        return out.join(QLatin1Char('|'));
    }

    QStringList backupCopies() const
    {
        // A folder that does not exist gives an empty list as well, so "no copies" holds before
        // the first backup has created it.
        return QDir(folder.file(QStringLiteral("dbbackup"))).entryList(QDir::Files);
    }

    // The compact copy is written by the exit steps, so the file's existence shows whether they
    // ran.
    bool compactCopyMade() const { return QFileInfo::exists(folder.file(QStringLiteral("dbcompact/compact.mde"))); }

    QTemporaryDir shares;
    // Guarded pointers, because a window may be deleted during the test, before TearDown gets to
    // it.
    QList<QPointer<QWidget>> opened;
};

// ---- every item with its caption, in its menu -------------------------------------------------------------------

using Items = QList<std::pair<QString, QString>>; // name, caption

// Separators are left out, so the expected lists hold named items only; how the popup places its
// separators is checked by a count of its own.
Items itemsOf(const QMenu* menu)
{
    Items out;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator())
            out.append({a->objectName(), a->text()});
    return out;
}

// Compares names, captions and order exactly. Adding, moving or renaming an item in one of the
// listed menus means changing these tables too.
TEST_F(Menu, EveryItemIsThereWithItsCaptionInItsOrder)
{
    shell::Tmain& m = start();
    Items top;
    for (const QAction* a : m.menuBar()->actions())
        top.append({a->objectName(), a->text()});
    // The numbers are part of the caption text and do not follow the position: N34 is the tenth
    // entry but reads (11).
    const Items expectedTop = {
        {"N1", "(1)ป้อนข้อมูล"},        {"ServerSetup1", "(2)ตั้งค่า"},
        {"N6", "(3)แสดงยอด"},           {"Excel1", "(4)แสดงยอดExcel"},
        {"ficu1", "(5)ค้นหา"},          {"access1", "(6)เพิ่มและส่งออกMsAccess"},
        {"N7", "(7)การตัดยอด"},         {"N16", "(8)ลบข้อมูล"},
        {"N2", "(9)การบำรุงรักษา"},     {"N34", "(11)ช่วยเหลือ"},
        {"update1", "(12)updateโปรแกรม"},
    };
    EXPECT_EQ(top, expectedTop);

    // Keyed by the menu's object name. A submenu appears twice, as an item of its parent and as a
    // key with its own items: N331, N19 and inv1 are listed under N7 and again below. N6 and
    // Excel1 are compared in the top row only.
    const std::map<QString, Items> menus = {
        {"N1",
         {{"N221", "ป้อนข้อมูล"},
          {"ee21", "นำเข้าข้อมูลจากตารางExcel"},
          {"addacces1", "เพิ่มข้อมูลจากMsAccess"},
          {"line1", "เพิ่มข้อมูลจากโปรแกรม Line"},
          {"Linegen1", "สร้างรหัสสำหรับโปรแกรมLine"}}},
        {"ServerSetup1",
         {{"ServerSetup11", "1.ServerSetup-step1  (XP)"},
          {"s1", "2.ServerSetup-step2  (XP)"},
          {"N75", "3.การแสดงเมนูป้อนข้อมูล"},
          {"N9", "4.ตั้งอัตราการจ่ายแบบรวม"},
          {"ccc1", "5.ตั้งอัตราการจ่ายแบบแยกชื่อ"},
          {"N10", "6.ตรวจรางวัล"},
          {"ipaddressserver1", "7.ระบบการป้อน"},
          {"N13", "8.ข้อมูลลูกค้า"},
          {"N29", "9.เปลี่ยนรหัสผ่าน"},
          {"ip1", "10.Ip-Address"},
          {"LAN1", "11.เปิดการRefressข้อมูล"},
          {"N18", "12.การอั้นแบบรวม"},
          {"lm21", "13.การอั้นเลขเฉพาะตัวเลข"},
          {"mess1", "14.แจ้งเตือนเลขปิดรับ"},
          {"autocut1", "15.การตัดยอดเกินอั้น แบบอัตโนมัติ"},
          {"autosent1", "16.การส่งข้อมูลไปServerอัตโนมัติ"},
          {"limit1", "17.Limitการป้อนตัวเลข"},
          {"loadcon1", "18.Loadข้อมูลการตั้งค่า"}}},
        {"ficu1", {{"find111", "ค้นหาชื่อลูกค้าจากตัวเลข"}, {"f121", "ค้นหาตัวเลขซ้ำซ้อน"}}},
        {"access1", {{"ac21", "รับยอดและส่งออกยอดเกิน"}}},
        {"N7",
         {{"N8", "ตัดยอด+วิเคราะห์+คำนวณยอดเพิ่มทุน"},
          {"N331", "ตัดยอดแบบหักออก"},
          {"N19", "ตัดยอดเกินตามค่าอั้น"},
          {"inv1", "การกระจายตัวเลข"}}},
        {"N331", {{"N72", "ตัดยอดแบบหักออก"}, {"N73", "คืนค่าการตัดยอดแบบหักออก"}}},
        {"N19", {{"N54", "ตัดยอด"}, {"half1", "ปรับยอดส่งให้เหลือ 50%"}, {"N55", "คืนค่าการตัดยอดแบบเกินอั้น"}}},
        {"inv1",
         {{"iv31", "กระจายเลข3ตัวโต๊ด=>>3ตัวบน"},
          {"inv6tot", "กระจายเลข3ตัวบน=>>3ตัวโต๊ด"},
          {"N58", "กระจายเลขวิ่งบน=>>3ตัวบน"},
          {"h2inn1", "กระจาย2ตัวบน=>>3ตัวบน"},
          {"h4tot31", "กระจาย4ตัว=>>3ตัวโต๊ด"},
          {"N5hc1", "กระจาย5ตัว=>>3ตัวโต๊ด"},
          {"l1t2ll1", "กระจายเลขวิ่งล่าง=>>2ตัวล่าง"}}},
        {"N16",
         {{"N17", "ลบข้อมูลทั้งหมดเพื่อเริ่มใหม่"},
          {"delover1", "ลบข้อมูลยอดเกินอั้นสะสม"},
          {"optiond1", "ลบข้อมูลตามเงื่อนไข"}}},
        {"N2",
         {{"Repairserver1", "Repair_Server"},
          {"N5", "Restart_Server"},
          {"repair1", "Backupและนำเข้าฐานข้อมูล"},
          {"replac1", "แสดงฐานข้อมูลสำรอง"},
          {"net1", "แสดงอุปกรณ์การเชื่อมต่อ"},
          {"copytomain1", "ถ่ายโอนข้อมูลสำรองไปที่ข้อมูลประมวลผล"},
          {"loadsent1", "Loadข้อมูลทั้งหมดที่ส่งไปServerเข้าตารางประมวลผล"},
          {"updatetb1", "ปรับปรุงตารางข้อมูล"}}},
        {"N34",
         {{"all1", "อ่านคู่มือเมนู All in one"},
          {"Download1", "Downloadคู่มือการใช้งาน"},
          {"lanxp1", "Downloadคู่มือการตั้งค่าระบบLan WinXp"},
          {"lanwin71", "Downloadคู่มือการตั้งค่าระบบLan Win7"},
          {"load1", "Loadตัวอย่างตารางข้อมูล"},
          {"copy1", "สำรองโปรแกรมลงUSB"},
          {"remote1", "Remoteสอนการใช้งานผ่านinternet1"},
          {"remote21", "Remoteสอนการใช้งานผ่านinternet2"},
          {"opendata1", "เปิดFolderฐานข้อมูล"},
          {"se1", "ทดสอบระบบเครือข่าย"},
          {"pingtest", "Ping_Network"},
          {"net21", "ค้นหาเครื่องServer"},
          {"Win7setupserver1", "Windows7_Setupserver"},
          {"startServer1", "Windowsxp_StartServer1"},
          {"WindowsxpStartServer21", "Windowsxp_StartServer2"},
          {"WindowsxpRestartServer1", "Windowsxp_RestartServer"},
          {"fontedit1", "แก้ไขปัญหาFont"}}},
        {"update1", {{"update2", "updateอัตโนมัติ"}, {"update3", "updateฐานข้อมูล"}, {"RepairFont1", "RepairFont"}}},
        {"PopupMenu1",
         {{"exit1", "(1) ออกจากโปรแกรม"},
          {"Setupfont2", "(2) Setup-font"},
          {"SetupPrinter1", "(3) Setup-Printer"},
          {"ResettoServer1", "(4) Reset-to-Server"},
          {"ResettoLan1", "(5) Reset-to-Lan"},
          {"ResetIp1", "(6) Reset-Ip-Address"},
          {"setipn1", "(7) ตั้งค่า-Ip-Adress"},
          {"Setcomputername1", "(8) Set-computer-name"},
          {"cmess1", "(9) ปิดคำเตือนการถ่ายโอน"},
          {"Lanedit2", "(10) Lanedit"},
          {"tot11", "(11) แยกกลุ่มตัวโต๊ด"},
          {"tot21", "(12)รวมกลุ่มตัวโต๊ด"}}},
    };
    for (const auto& [name, items] : menus) {
        // A menu and the action that opens it carry the same name, so the search is narrowed to
        // QMenu.
        const QMenu* menu = m.findChild<QMenu*>(name);
        ASSERT_NE(menu, nullptr) << name.toStdString();
        EXPECT_EQ(itemsOf(menu), items) << name.toStdString();
    }
    // The popup's items stand apart, one between two lines.
    EXPECT_EQ(m.PopupMenu1->actions().size(), 2 * 12 - 1);
    EXPECT_EQ(item("ResettoServer1")->toolTip(), QStringLiteral("ตั้งค่าเป็นตัวServer"));
    EXPECT_EQ(item("ResettoLan1")->toolTip(), QStringLiteral("ตั้งค่าเป็นตัวLan"));
    EXPECT_EQ(item("Lanedit2")->toolTip(), QStringLiteral("แก้ไขการShare Db"));
}

// ---- the commands that work -------------------------------------------------------------------------------------

enum class Code { None, Confirmation, SettingsPassword };
// The three ways of ending differ in their traces: Immediate kills the program without a compact
// copy, Quiet sets QuietExit to 1 and makes the copy, AfterExitSteps makes the copy while
// QuietExit stays 0.
enum class End { None, Immediate, Quiet, AfterExitSteps };

// A case names only the effects it expects. Fields left at their defaults are still checked, as
// "nothing opened", "nothing started" and so on; lastText is the exception, as an empty one skips
// the check.
struct CommandCase {
    const char* item;
    // Which code the first input box asks for; its answer is queued ahead of those in typed.
    Code code = Code::None;
    QStringList typed = {}; // the answers to the input boxes after the code
    QString window = {};     // class of the window opened; "entry": the entry form
    QString opened = {};     // what the shell opened ("{folder}" the program folder, "{site}" the web site)
    QString started = {};    // the program started
    // Compared only when started is set.
    QStringList arguments = {};
    QStringList systemCalls = {};
    QString lastText = {};   // the last box
    End end = End::None;
};

QString expand(QString s, const QString& folder)
{
    // No separator is added after the folder, so "{folder}backup.exe" relies on the path ending
    // with one.
    s.replace(QStringLiteral("{folder}"), folder);
    s.replace(QStringLiteral("{site}"), kSite);
    return s;
}

class Command : public Menu, public ::testing::WithParamInterface<CommandCase> {};

// Queues the answers, triggers the item once, then compares each recording fake with the case, so
// an unexpected side effect fails as well as a missing one.
TEST_P(Command, AsksOpensStartsAndEndsAsListed)
{
    const CommandCase& c = GetParam();
    // A bare widget is enough as the entry form, since the case for N221 only asks whether one
    // exists afterwards.
    shell::Tmain::setEntryFormFactory([](shell::Tmain*) { return new QWidget; });
    shell::Tmain& m = start();
    // Drops whatever start-up has shown, so that the first recorded box below is the command's
    // own.
    ts->dialogs.clear();
    // The fake hands out answers in the order they were queued, so the code must go in before the
    // case's other answers.
    if (c.code == Code::Confirmation)
        ts->dialogs.type(QStringLiteral("6085"));
    if (c.code == Code::SettingsPassword)
        ts->dialogs.type(QStringLiteral("wexon58"));
    for (const QString& t : c.typed)
        ts->dialogs.type(t);

    const QStringList windows = trigger(c.item);

    if (c.code != Code::None) {
        ASSERT_GE(ts->dialogs.count(), 1);
        EXPECT_EQ(ts->dialogs.boxes.first().caption, c.code == Code::Confirmation
                                                         ? QStringLiteral("ป้อนรหัส6085")
                                                         : QStringLiteral("ป้อนรหัสผ่านเพื่อตั้งค่า"));
    }
    // An answer left over means the command asked fewer questions than the case lists.
    EXPECT_TRUE(ts->dialogs.inputs.isEmpty()) << "every answer was asked for";
    // The entry form lives inside the main window's MDI area and is no top-level window, so
    // trigger() cannot report it and it is checked through entryForm().
    if (c.window == QLatin1String("entry"))
        EXPECT_NE(m.entryForm(), nullptr);
    else
        EXPECT_EQ(windows, c.window.isEmpty() ? QStringList() : QStringList{c.window});
    EXPECT_EQ(ts->shell.opened, c.opened.isEmpty() ? QStringList() : QStringList{expand(c.opened, folder.path())});
    if (c.started.isEmpty()) {
        EXPECT_TRUE(ts->shell.started.isEmpty());
    } else {
        // Asserted rather than expected, because the next lines read element 0.
        ASSERT_EQ(ts->shell.started.size(), 1);
        EXPECT_EQ(ts->shell.started[0].program, expand(c.started, folder.path()));
        EXPECT_EQ(ts->shell.started[0].arguments, c.arguments);
    }
    // Trailing spaces belong to the recorded text: a given address is followed by two, and a
    // cleared one leaves three after "setIPAddress".
    EXPECT_EQ(ts->system.calls, c.systemCalls);
    if (!c.lastText.isEmpty())
        EXPECT_EQ(ts->dialogs.lastText(), c.lastText);
    EXPECT_EQ(ts->dialogs.count("beep"), 0);
    // No command that works yet makes a numbered safety copy.
    EXPECT_EQ(backupCopies(), QStringList());

    // All three kinds of end must kill the program's own executable exactly once; what else they
    // do is told apart below.
    const bool ends = c.end != End::None;
    EXPECT_EQ(ts->processes.killed, ends ? QStringList{shell::app().ExeFileName} : QStringList());
    // A quiet end runs the exit steps without the question; an immediate one skips them.
    EXPECT_EQ(compactCopyMade(), c.end == End::Quiet || c.end == End::AfterExitSteps);
    EXPECT_EQ(shell::app().QuietExit, c.end == End::Quiet ? 1 : 0);
    EXPECT_FALSE(ts->dialogs.texts().contains(QStringLiteral("คุณจะออกจากโปรแกรมหรือไม่ ?")));
}

// One argument that contains a space. It has to stay a single list element to match what the
// command passes.
const QString kNcpa = QStringLiteral("shell32.dll,Control_RunDLL ncpa.cpl");

// The index is part of the test name because setipn1 is listed twice, and names within a suite
// must be unique.
INSTANTIATE_TEST_SUITE_P(
    Items, Command,
    ::testing::Values(
        CommandCase{.item = "N221", .window = "entry"},
        CommandCase{.item = "ServerSetup11", .started = "rundll32.exe",
                    .arguments = {"hnetwiz.dll,HomeNetWizardRunDll"}},
        CommandCase{.item = "s1", .window = "lan::Tsharef"},
        CommandCase{.item = "ipaddressserver1", .code = Code::SettingsPassword, .window = "lan::Tsetip"},
        CommandCase{.item = "autosent1", .window = "lan::Tautosent"},
        CommandCase{.item = "pingtest", .window = "lan::TPingForm"},
        CommandCase{.item = "N9", .window = "shell::Tchange"},
        CommandCase{.item = "ccc1", .window = "shell::Tcuschange"},
        CommandCase{.item = "N13", .window = "shell::Tcuss"},
        CommandCase{.item = "N29", .window = "shell::Tchangepass"},
        CommandCase{.item = "ip1", .code = Code::SettingsPassword, .typed = {"10.0.0.5"},
                    .systemCalls = {"setIPAddress 10.0.0.5  "}, .lastText = "ตั้งค่าIp-Address=10.0.0.5เรียบร้อย"},
        CommandCase{.item = "limit1", .typed = {"300"},
                    .lastText = "ตั้งค่าLimit=300เรียบร้อยกรุณาปิดโปรแกรมเพื่อเริ่มใช้งานค่าตัวแปรใหม่", .end = End::Quiet},
        CommandCase{.item = "Repairserver1", .started = "db\\repair_server.exe", .end = End::Immediate},
        CommandCase{.item = "repair1", .started = "{folder}backup.exe", .end = End::Quiet},
        CommandCase{.item = "replac1", .started = "replace.exe", .end = End::Immediate},
        CommandCase{.item = "net1", .started = "rundll32.exe", .arguments = {kNcpa}},
        CommandCase{.item = "all1", .opened = "all.htm"},
        CommandCase{.item = "Download1", .opened = "{site}/QuibrelV3manual.zip"},
        CommandCase{.item = "lanxp1", .opened = "{site}/lansetup.zip"},
        CommandCase{.item = "lanwin71", .opened = "{site}/lanwin7.zip"},
        CommandCase{.item = "remote1", .started = "AA_v3.exe"},
        CommandCase{.item = "remote21", .opened = "{site}/update/TeamViewerQS.exe"},
        CommandCase{.item = "opendata1", .opened = "{folder}", .end = End::Immediate},
        CommandCase{.item = "net21", .typed = {"server1"}, .opened = "\\\\server1"},
        CommandCase{.item = "Win7setupserver1", .opened = "{folder}", .end = End::Immediate},
        CommandCase{.item = "startServer1", .started = "setdb1.exe"},
        CommandCase{.item = "WindowsxpStartServer21", .started = "setdb2.exe"},
        CommandCase{.item = "WindowsxpRestartServer1", .started = "resetdb.exe"},
        CommandCase{.item = "update2", .started = "quibrelupdate.exe", .end = End::Quiet},
        CommandCase{.item = "update3", .opened = "{site}/update/"},
        CommandCase{.item = "exit1", .end = End::Immediate},
        CommandCase{.item = "Setupfont2", .opened = "quibrel.theme"},
        CommandCase{.item = "SetupPrinter1", .window = "shell::Tprinterset"},
        CommandCase{.item = "ResettoServer1", .code = Code::Confirmation, .lastText = "ResetTo_Server_Ok",
                    .end = End::Quiet},
        CommandCase{.item = "ResettoLan1", .code = Code::Confirmation, .typed = {"server1"},
                    .lastText = "ResetTo_Lan_Ok", .end = End::Quiet},
        CommandCase{.item = "ResetIp1", .systemCalls = {"setIPAddress   "}, .lastText = "ResetIpเรียบร้อย"},
        CommandCase{.item = "setipn1", .typed = {"192.168.0.7"}, .systemCalls = {"setIPAddress 192.168.0.7  "},
                    .lastText = "ตั้งค่าIp-Address=192.168.0.7เรียบร้อย"},
        // The prefix left as it stands: automatic addressing.
        CommandCase{.item = "setipn1", .typed = {"192.168.0."}, .systemCalls = {"setIPAddress   "},
                    .lastText = "ตั้งค่าIp-Address=192.168.0.เรียบร้อย"},
        // Asks before the restart (the fake's first button, Yes), which follows the exit steps.
        CommandCase{.item = "Setcomputername1", .code = Code::Confirmation, .typed = {"PC2"},
                    .systemCalls = {"setComputerName PC2", "reboot"}, .end = End::AfterExitSteps},
        CommandCase{.item = "cmess1", .lastText = "ปิดคำเตือนเรียบร้อย"},
        CommandCase{.item = "Lanedit2", .opened = "{folder}db"}),
    [](const auto& info) { return std::string(info.param.item) + "_" + std::to_string(info.index); });

TEST_F(Menu, RoleSwitchesWriteTheLocalRoleRow)
{
    // Starts from the values of a Lan computer, so that the switch to server visibly changes both
    // columns.
    exec(QStringLiteral("update cstr set cstr2 = ?, tran = '1'"), {QStringLiteral("\\\\old")});
    start();
    ts->dialogs.type(QStringLiteral("6085"));
    trigger("ResettoServer1");
    EXPECT_EQ(value(QStringLiteral("select cstr2 from cstr")), folder.path());
    EXPECT_EQ(value(QStringLiteral("select tran from cstr")), QStringLiteral("0"));

    // Both columns get values other than the ones the switch to Lan must write, 0 and 200, so that
    // the checks cannot pass by chance.
    exec(QStringLiteral("update backc set back6 = '1', back22 = '50'"));
    // The first switch ended quietly and left this at 1. Since the kill is only recorded, the same
    // window goes on to run the second command.
    shell::app().QuietExit = 0;
    ts->dialogs.type(QStringLiteral("6085"));
    ts->dialogs.type(QStringLiteral(" 10.0.0.9 "));
    trigger("ResettoLan1");
    EXPECT_EQ(value(QStringLiteral("select cstr2 from cstr")), QStringLiteral("\\\\10.0.0.9"));
    EXPECT_EQ(value(QStringLiteral("select tran from cstr")), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("select back6 from backc")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("select back22 from backc")), QStringLiteral("200"));
}

TEST_F(Menu, LimitIsWrittenOnTheLocalFile)
{
    start();
    ts->dialogs.type(QStringLiteral("2500"));
    trigger("limit1");
    EXPECT_EQ(ts->dialogs.boxes.first().caption, QStringLiteral("ป้อนLimitการป้อนที่ต้องการ"));
    // The prompt repeats the current limit, and the box is also prefilled with it, so accepting
    // the box unchanged would enter the same number again.
    EXPECT_EQ(ts->dialogs.boxes.first().text, QStringLiteral("ป้อนLimitการป้อนที่ต้องการค่าปัจจุบัน=100000"));
    EXPECT_EQ(ts->dialogs.boxes.first().defaultText, QStringLiteral("100000"));
    // The table name needs its quotes here too, being an SQL keyword.
    EXPECT_EQ(value(QStringLiteral("select l1 from \"limit\"")), QStringLiteral("2500"));
}

TEST_F(Menu, ResetToLanIsRefusedOnlyOnAComputerNamedServerOrSERVER)
{
    for (const QString& name : {QStringLiteral("server"), QStringLiteral("SERVER")}) {
        // The name is set before start(), because the item's state is examined as soon as the
        // window is up.
        ts->system.name = name;
        start();
        EXPECT_FALSE(item("ResettoLan1")->isEnabled()) << name.toStdString();
        // A second start in one test needs the old window gone first, then its deferred deletions,
        // and last the global program state it was using.
        main.reset();
        flushDeletes();
        shell::resetProgramState();
    }
    // Only the two exact spellings are refused. With mixed case the item is enabled, and running
    // it to the end shows that the command works and is not merely clickable.
    ts->system.name = QStringLiteral("Server");
    start();
    ASSERT_TRUE(item("ResettoLan1")->isEnabled());
    ts->dialogs.type(QStringLiteral("6085"));
    ts->dialogs.type(QStringLiteral("server1"));
    trigger("ResettoLan1");
    EXPECT_EQ(value(QStringLiteral("select tran from cstr")), QStringLiteral("1"));
}

TEST_F(Menu, RenamedComputerWithoutRestartKeepsTheProgramRunning)
{
    start();
    ts->dialogs.type(QStringLiteral("6085"));
    ts->dialogs.type(QStringLiteral("PC2"));
    // Without a queued answer the fake would take the first button, Yes, and the computer would be
    // restarted.
    ts->dialogs.answer(platform::Answer::No); // the restart question
    trigger("Setcomputername1");
    // The rename has been made and is not undone by refusing the restart; only the reboot call is
    // missing.
    EXPECT_EQ(ts->system.calls, QStringList{QStringLiteral("setComputerName PC2")});
    EXPECT_EQ(ts->processes.killed, QStringList());
    EXPECT_FALSE(compactCopyMade());
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("ชื่อเครื่องใหม่จะใช้ได้เมื่อเริ่มระบบใหม่"));
}

TEST_F(Menu, RefusedRestartIsShownAndTheProgramGoesOn)
{
    start();
    ts->dialogs.type(QStringLiteral("6085"));
    ts->dialogs.type(QStringLiteral("PC2"));
    // The name is taken, the restart is not.
    struct RefusingReboot : platform::FakeSystem {
        // Still records the call, so the test can see that the restart was attempted, and then
        // reports failure. The rename keeps the behaviour of the base fake.
        bool reboot() override
        {
            calls.append(QStringLiteral("reboot"));
            return false;
        }
    } system;
    // Swapped in after start(), so start-up still used the fixture's own fake. From here on the
    // calls are recorded in the local object, not in ts->system.
    platform::setSystem(&system);
    trigger("Setcomputername1");
    // Must be put back before the local object goes out of scope, or the platform layer would keep
    // a pointer to a destroyed one.
    platform::setSystem(&ts->system);
    EXPECT_EQ(system.calls, (QStringList{QStringLiteral("setComputerName PC2"), QStringLiteral("reboot")}));
    EXPECT_EQ(ts->processes.killed, QStringList());
    EXPECT_EQ(ts->dialogs.last().boxKind, platform::BoxKind::Error);
    // Only the beginning of the message is compared, so the text after it may vary.
    EXPECT_TRUE(ts->dialogs.lastText().startsWith(QStringLiteral("เริ่มระบบใหม่ไม่สำเร็จ")));
}

TEST_F(Menu, TransferWarningsOffStopsTheOpenEntryFormsTimers)
{
    // Collects the forms handed to the hook. Comparing the whole list later checks both which form
    // it was and that the hook ran just once.
    QList<QWidget*> stopped;
    shell::Tmain::setEntryFormFactory([](shell::Tmain*) { return new QWidget; },
                                      {.stopTransferTimers = [&stopped](QWidget* form) { stopped.append(form); }});
    shell::Tmain& m = start();
    // Before the login (from the login window's popup) there is no entry form: only the message.
    trigger("cmess1");
    EXPECT_TRUE(stopped.isEmpty());
    EXPECT_EQ(ts->dialogs.texts(), QStringList{QStringLiteral("ปิดคำเตือนเรียบร้อย")});

    // Creates the form directly, without the login that the Ctrl+Z shortcut waits for.
    m.RecreateEntryForm();
    trigger("cmess1");
    EXPECT_EQ(stopped, QList<QWidget*>{m.entryForm()});
}

TEST_F(Menu, OneWindowPerClass)
{
    start();
    EXPECT_EQ(trigger("N29"), QStringList{QStringLiteral("shell::Tchangepass")});
    // The window from the first trigger is still open, so an empty list means that no second one
    // of its class appeared.
    EXPECT_EQ(trigger("N29"), QStringList());
    EXPECT_EQ(trigger("SetupPrinter1"), QStringList{QStringLiteral("shell::Tprinterset")});
    EXPECT_EQ(trigger("SetupPrinter1"), QStringList());
}

// ---- Cancel and bad answers change nothing ------------------------------------------------------------------------

struct GuardCase {
    const char* name;
    const char* item;
    // An empty string is an answer given with OK and differs from nullopt, which closes the box
    // with Cancel: an empty server name is refused with a beep, a cancelled one passes silently.
    QList<std::optional<QString>> script; // the input boxes in order; nullopt: Cancel
    // False for a wrong code or password as well: the command then stops without a beep.
    bool refused;                         // a bad answer: beep and warning
};

class Guarded : public Menu, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(Guarded, CancelOrABadAnswerChangesNothing)
{
    const GuardCase& c = GetParam();
    // Gives the role row values that both role switches would overwrite, so that even a partly
    // executed command shows in the snapshot.
    exec(QStringLiteral("update cstr set cstr2 = ?, tran = '1'"), {QStringLiteral("\\\\old")});
    start();
    // Taken after start(), because start-up itself may write settings, for example when it repairs
    // the row limit.
    const QString before = settingsSnapshot();
    ts->dialogs.clear();
    for (const std::optional<QString>& s : c.script) {
        if (s)
            ts->dialogs.type(*s);
        else
            ts->dialogs.cancelInput();
    }

    trigger(c.item);

    // The command must use up the whole script and ask nothing further: it neither goes on after a
    // Cancel nor asks again after a bad answer.
    EXPECT_EQ(ts->dialogs.count("input"), c.script.size());
    EXPECT_EQ(ts->dialogs.count("beep"), c.refused ? 1 : 0);
    EXPECT_EQ(settingsSnapshot(), before);
    // From here on the checks cover the effects outside the tables: system calls, kills, opened
    // and started programs, and the exit steps.
    EXPECT_EQ(ts->system.calls, QStringList());
    EXPECT_EQ(ts->processes.killed, QStringList());
    EXPECT_EQ(ts->shell.opened, QStringList());
    EXPECT_TRUE(ts->shell.started.isEmpty());
    EXPECT_EQ(shell::app().QuietExit, 0);
    EXPECT_FALSE(compactCopyMade());
    EXPECT_TRUE(main->isVisible());
}

// Spelled out as an optional so that it can stand beside plain strings in the braced scripts
// below.
const std::optional<QString> kCancel = std::nullopt;
const QString kCode = QStringLiteral("6085");
const QString kPassword = QStringLiteral("wexon58");

INSTANTIATE_TEST_SUITE_P(
    Cases, Guarded,
    ::testing::Values(
        GuardCase{"serverCodeCancelled", "ResettoServer1", {kCancel}, false},
        GuardCase{"serverCodeWrong", "ResettoServer1", {QStringLiteral("6086")}, false},
        GuardCase{"lanCodeCancelled", "ResettoLan1", {kCancel}, false},
        GuardCase{"lanNameCancelled", "ResettoLan1", {kCode, kCancel}, false},
        GuardCase{"lanNameEmpty", "ResettoLan1", {kCode, QString()}, true},
        GuardCase{"lanNameUp", "ResettoLan1", {kCode, QStringLiteral("..")}, true},
        GuardCase{"lanNamePath", "ResettoLan1", {kCode, QStringLiteral("srv\\db")}, true},
        GuardCase{"lanNameCommand", "ResettoLan1", {kCode, QStringLiteral("srv;reboot")}, true},
        GuardCase{"lanNameHyphen", "ResettoLan1", {kCode, QStringLiteral("-srv")}, true},
        GuardCase{"lanNameBadAddress", "ResettoLan1", {kCode, QStringLiteral("10.0.0.300")}, true},
        GuardCase{"lanNameShortAddress", "ResettoLan1", {kCode, QStringLiteral("10.0.0")}, true},
        GuardCase{"renameCodeCancelled", "Setcomputername1", {kCancel}, false},
        GuardCase{"renameNameCancelled", "Setcomputername1", {kCode, kCancel}, false},
        GuardCase{"ipPasswordCancelled", "ip1", {kCancel}, false},
        GuardCase{"serverSetupPasswordCancelled", "ipaddressserver1", {kCancel}, false},
        GuardCase{"serverSetupPasswordWrong", "ipaddressserver1", {QStringLiteral("wexon59")}, false},
        GuardCase{"ipAddressCancelled", "ip1", {kPassword, kCancel}, false},
        GuardCase{"ipAddressShort", "ip1", {kPassword, QStringLiteral("10.0.0")}, true},
        GuardCase{"ipAddressDhcp", "ip1", {kPassword, QStringLiteral("DHCP")}, true},
        GuardCase{"staticCancelled", "setipn1", {kCancel}, false},
        GuardCase{"staticBad", "setipn1", {QStringLiteral("192.168.0.256")}, true},
        GuardCase{"limitCancelled", "limit1", {kCancel}, false},
        GuardCase{"limitText", "limit1", {QStringLiteral("abc")}, true},
        GuardCase{"limitNegative", "limit1", {QStringLiteral("-5")}, true},
        GuardCase{"limitEmpty", "limit1", {QString()}, true},
        GuardCase{"findServerCancelled", "net21", {kCancel}, false},
        GuardCase{"findServerUp", "net21", {QStringLiteral("../etc")}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Menu, FindServerOpensOnlyAFolder)
{
    // A file where the server's folder would be is not handed to the desktop.
    QFile file(shares.path() + QStringLiteral("/server2"));
    // Opening for writing is what creates the file; it stays empty, as only its being a file and
    // not a folder matters.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    start();
    // server2 exists as a file and server3 does not exist at all; both must end in a warning.
    for (const char* name : {"server2", "server3"}) {
        // Cleared on each round, so that the last box cannot be the warning left from the round
        // before.
        ts->dialogs.clear();
        ts->dialogs.type(QLatin1String(name));
        trigger("net21");
        EXPECT_EQ(ts->dialogs.last().boxKind, platform::BoxKind::Warning) << name;
    }
    EXPECT_EQ(ts->shell.opened, QStringList());
}

// ---- items whose windows are not part of the program yet ----------------------------------------------------------

TEST_F(Menu, LaterItemsAreDisabledAndDoNothing)
{
    shell::Tmain& m = start();
    // ee21, line1 and Linegen1 take their commands from the entry library, which these tests do not register.
    const QStringList later = {
        "ee21", "addacces1", "line1", "Linegen1", "N10",
        "find111", "f121", "ac21", "iv31", "inv6tot", "N58", "h2inn1", "h4tot31", "N5hc1", "l1t2ll1", "N11", "N12", "summ1", "N43", "allip", "allip21", "real1",
        "N3", "ex1", "N4", "logexce1",
    };
    // Both lists are sorted before the comparison, because only membership of the group matters,
    // not the order in which items joined it.
    QStringList inGroup;
    for (const QAction* a : m.laterItems()->actions())
        inGroup << a->objectName();
    inGroup.sort();
    QStringList expected = later;
    expected.sort();
    EXPECT_EQ(inGroup, expected);

    for (const QString& name : later) {
        QAction* a = item(name.toLatin1().constData());
        ASSERT_NE(a, nullptr) << name.toStdString();
        EXPECT_FALSE(a->isEnabled()) << name.toStdString();
        // Qt emits no triggered signal for a disabled action, so this must leave no trace in the
        // fakes checked after the loop.
        a->trigger();
    }
    EXPECT_EQ(ts->dialogs.count(), 0);
    EXPECT_EQ(ts->processes.killed, QStringList());
    EXPECT_EQ(ts->shell.opened, QStringList());
    EXPECT_TRUE(ts->shell.started.isEmpty());
    EXPECT_EQ(backupCopies(), QStringList());

    // A window that switches one on leaves it off, and the tick too.
    QAction* summary = item("summ1");
    summary->setEnabled(true);
    // Calls the tick handler directly, so the test need not wait for the real timer.
    m.Timer1Timer();
    EXPECT_FALSE(summary->isEnabled());
}

} // namespace

// The counterpart of the test above: there Linegen1 has no command and sits in the disabled group,
// here a registered command takes it out of that group and enables it.
TEST_F(Menu, RegisteredCommandEnablesItsItem)
{
    int ran = 0;
    shell::Tmain* seen = nullptr;
    // Registered before start(), as the item's state is checked right after the window is created.
    // The lambda refers to the two locals above, so it must not run once the test has ended.
    shell::Tmain::setMenuCommand("Linegen1", [&](shell::Tmain* m) { ++ran, seen = m; });
    shell::Tmain& m = start();
    QAction* a = item("Linegen1");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isEnabled());
    // Being enabled is not enough: an item still in the group would be switched off again on the
    // next tick, as shown for summ1.
    EXPECT_FALSE(m.laterItems()->actions().contains(a));
    a->trigger();
    EXPECT_EQ(ran, 1);
    // The command receives the very window whose item was triggered.
    EXPECT_EQ(seen, &m);
}
