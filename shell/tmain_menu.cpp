// The main window's command menu and popup menu, and the commands of their items.
#include "db/settings.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "shell/accesscodes.h"
#include "shell/appstate.h"
#include "shell/kindmenus.h"
#include "shell/maintenance.h"
#include "shell/systemhelpers.h"
#include "shell/tchange.h"
#include "shell/tchangepass.h"
#include "shell/tcuschange.h"
#include "shell/tcuss.h"
#include "shell/tmain.h"
#include "shell/tprinterset.h"
#include "ui/failures.h"

#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QHostAddress>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <functional>

namespace shell {

namespace {

// Builds the main window's menu bar and popup menu and holds the handlers for many of their items.
// An item is tied either to a Tmain member or to a command looked up by name in a registry; one
// with neither goes into a permanently disabled action group, so that group has to exist before
// the menus are built. The handlers that change settings ask first, check the answer, write to the
// local file in one transaction and report the result. They then close the program quietly,
// because the new values take effect at the next start. Other handlers start outside programs or
// open folders and site pages, and some of them end the program afterwards.
platform::Dialogs& boxes() { return platform::dialogs(); }

// Four dotted numbers of 0 .. 255 (the address parser alone also takes shorthands such as "10.0.0").
bool isIPv4(const QString& text)
{
    static const QRegularExpression dotted(QStringLiteral("^\\d{1,3}(\\.\\d{1,3}){3}$"));
    QHostAddress a;
    // The order matters: protocol() says something about the text only after setAddress() has
    // accepted it. Blanks around the address make the pattern fail, so callers trim first.
    return dotted.match(text).hasMatch() && a.setAddress(text) && a.protocol() == QAbstractSocket::IPv4Protocol;
}

// A server name as typed: an IPv4 address, or a host name of letter-digit-hyphen labels. Anything else could name
// a folder outside the shares once "\\" is put before it.
bool isHostNameOrIPv4(const QString& name) { return platform::Paths::validHostName(name); }

// Asks for a server's name (default "SERVER"); nullopt on Cancel, and on a name that is refused (after saying so).
std::optional<QString> askServerName(const QString& caption)
{
    const std::optional<QString> typed = boxes().inputOrCancel(caption, caption, QStringLiteral("SERVER"));
    if (!typed)
        return std::nullopt;
    // The trimmed name is what gets checked and returned, while the refusal below shows the text
    // as it was typed.
    const QString name = typed->trimmed();
    if (!isHostNameOrIPv4(name)) {
        boxes().refuse(QStringLiteral("ชื่อเครื่องหรือ Ip ไม่ถูกต้อง: ") + *typed);
        return std::nullopt;
    }
    // Callers put "\\" directly before this name or pass it on as it is, so it must hold no blanks
    // and no slashes by now.
    return name;
}

// The result of an address change, as the user sees it: done, or failed with the system's reason.
void reportAddressChange(int result, const QString& done, const QString& failed)
{
    // Zero means success. The reason for a failure comes from lastError() and not from the result,
    // so call this straight after the address change; another system call in between could replace
    // the reason.
    if (result == 0)
        boxes().message(done, platform::BoxKind::Information);
    else
        boxes().message(failed + QLatin1Char('\n') + platform::system().lastError(), platform::BoxKind::Error);
}

// A static address on every adapter; the address is checked before the network is touched.
void setStaticAddress(const QString& address)
{
    // This check also keeps an empty text away from SetIPAddress(), where it would ask for
    // automatic addressing instead of a static address.
    if (!isIPv4(address)) {
        boxes().refuse(QStringLiteral("Ip-Addressไม่ถูกต้อง: ") + address);
        return;
    }
    // SetIPAddress() runs while the arguments are evaluated, so its result is known before either
    // message is chosen, and lastError() is read after it.
    reportAddressChange(SetIPAddress(address), QStringLiteral("ตั้งค่าIp-Address=") + address + QStringLiteral("เรียบร้อย"),
                        QStringLiteral("ตั้งค่าIp-Address=") + address + QStringLiteral("ไม่สำเร็จ"));
}

// Nothing is put between the two parts, so the path must bring its own leading slash, as in
// "/lansetup.zip".
void openSite(const QString& path) { shellOpen(app().SiteAddress + path); }

// Settings written on the local file in one transaction; a refusal is shown and nothing is kept (false).
bool writeLocalSettings(const db::FileRef& file, const std::function<void(db::Settings&)>& write)
{
    // Getting the connection and starting the transaction are inside the try as well, so a file
    // that can't be opened is reported the same way as a failed write. Exceptions other than
    // DbError pass through to the caller.
    try {
        db::Connection& c = file->connection();
        // The transaction starts before the callback gets its Settings, on the same connection, so
        // all the callback's writes belong to it. If the third of four writes throws, commit() is
        // skipped and the first two are dropped as well.
        db::Transaction t(c);
        db::Settings local(c);
        write(local);
        t.commit();
        // Callers must test this result: on false the failure has already been shown, and they
        // leave without a success message and without closing the program.
        return true;
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return false;
    }
}

} // namespace

// ---- building the menus ---------------------------------------------------------------------------------------

QAction* Tmain::addItem(QMenu* menu, const char* name, const QString& caption, void (Tmain::*command)())
{
    // An item listed without a handler is looked up in the registry under its own object name:
    // "ee21" becomes the command "ee21". To give such an item a command, register one under that
    // name or pass a member here.
    if (!command)
        return addRegisteredItem(menu, name, caption, QLatin1String(name));
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    // The window is the receiver, so Qt drops the connection when the window is destroyed.
    connect(action, &QAction::triggered, this, command);
    return action;
}

// The name and the command are separate because they can differ: plain items use one text for
// both, while the kinds' items get their command from kindCommand().
QAction* Tmain::addRegisteredItem(QMenu* menu, const char* name, const QString& caption, const QString& command)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    // The lookup happens once, while the menu is built. A command must therefore be registered
    // before createMenus() runs; one registered later leaves its item in the disabled group.
    if (auto registered = menuCommand(command))
        connect(action, &QAction::triggered, this, [this, registered] { registered(this); });
    else
        m_later->addAction(action);
    // The action is returned in both cases, so a caller can hide it, give it a tooltip or keep it
    // without knowing whether a command was found.
    return action;
}

QMenu* Tmain::addSubmenu(QMenu* menu, const char* name, const QString& caption)
{
    QMenu* sub = menu->addMenu(caption);
    sub->setObjectName(QLatin1String(name));
    // A submenu is two objects, the menu and the action that shows it in its parent. Both carry
    // the name, so a search by name finds either one, depending on the type asked for.
    sub->menuAction()->setObjectName(QLatin1String(name));
    return sub;
}

// The kinds' items take the plain captions here; applyLotteryVariant() gives them their variant's.
void Tmain::addKindSubmenu(QMenu* menu, KindMenu id)
{
    // The submenu's name, caption and item order come from the design table for this id; a change
    // to its contents belongs there and not here.
    const KindMenuDesign& design = kindMenu(id);
    QMenu* sub = addSubmenu(menu, design.name, QString::fromUtf8(design.caption));
    for (const KindMenuItem& item : design.items) {
        // An entry without a kind is a plain item: it keeps its own caption and is looked up under
        // its own name.
        if (!item.kind) {
            addItem(sub, item.name, QString::fromUtf8(item.caption));
            continue;
        }
        // A negative onlyInVariant means the item is not bound to one variant, and its caption
        // starts as that of variant 0. With -1 the caption is variant 0's and the item is visible;
        // with 2 it is variant 2's and the item starts hidden.
        const int variant = item.onlyInVariant < 0 ? 0 : item.onlyInVariant;
        QAction* action = addRegisteredItem(sub, item.name, kindMenuCaption(*item.kind, variant),
                                            kindCommand(id, *item.kind));
        // An item bound to variant 0 starts hidden too, since the test is for being bound at all
        // and not for which variant it is.
        if (item.onlyInVariant >= 0)
            action->setVisible(false);
    }
}

// Run this after the commands have been registered. The group comes first because
// addRegisteredItem() puts items into it while both menus are being built.
void Tmain::createMenus()
{
    // Disabled for good: a member can be switched on by the windows that show or hide it, and still stays off.
    m_later = new QActionGroup(this);
    m_later->setObjectName(QStringLiteral("laterItems"));
    // Without this policy the group would treat its checkable actions as alternatives and let just
    // one of them be checked; here the group serves to switch its members off together.
    m_later->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    // Disabling the group while it is still empty is enough: an action added later takes on the
    // group's disabled state.
    m_later->setEnabled(false);
    buildMainMenu();
    buildPopupMenu();
}

// The order of the calls is the order on screen. The numbers in the captions are plain text, so
// inserting or moving an item means renumbering its neighbours by hand.
void Tmain::buildMainMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // Does for the menu bar what addSubmenu() does for a menu, naming both the menu and its
    // action.
    auto top = [bar](const char* name, const QString& caption) {
        QMenu* menu = bar->addMenu(caption);
        menu->setObjectName(QLatin1String(name));
        menu->menuAction()->setObjectName(QLatin1String(name));
        return menu;
    };

    QMenu* N1 = top("N1", QStringLiteral("(1)ป้อนข้อมูล"));
    addItem(N1, "N221", QStringLiteral("ป้อนข้อมูล"), &Tmain::N221Click);
    addItem(N1, "ee21", QStringLiteral("นำเข้าข้อมูลจากตารางExcel"));
    addItem(N1, "addacces1", QStringLiteral("เพิ่มข้อมูลจากMsAccess"));
    addItem(N1, "line1", QStringLiteral("เพิ่มข้อมูลจากโปรแกรม Line"));
    addItem(N1, "Linegen1", QStringLiteral("สร้างรหัสสำหรับโปรแกรมLine"));

    QMenu* ServerSetup1 = top("ServerSetup1", QStringLiteral("(2)ตั้งค่า"));
    addItem(ServerSetup1, "ServerSetup11", QStringLiteral("1.ServerSetup-step1  (XP)"), &Tmain::ServerSetup11Click);
    addItem(ServerSetup1, "s1", QStringLiteral("2.ServerSetup-step2  (XP)"));
    addItem(ServerSetup1, "N75", QStringLiteral("3.การแสดงเมนูป้อนข้อมูล"), &Tmain::N75Click);
    addItem(ServerSetup1, "N9", QStringLiteral("4.ตั้งอัตราการจ่ายแบบรวม"), &Tmain::N9Click);
    addItem(ServerSetup1, "ccc1", QStringLiteral("5.ตั้งอัตราการจ่ายแบบแยกชื่อ"), &Tmain::ccc1Click);
    addItem(ServerSetup1, "N10", QStringLiteral("6.ตรวจรางวัล"));
    addItem(ServerSetup1, "ipaddressserver1", QStringLiteral("7.ระบบการป้อน"));
    addItem(ServerSetup1, "N13", QStringLiteral("8.ข้อมูลลูกค้า"), &Tmain::N13Click);
    addItem(ServerSetup1, "N29", QStringLiteral("9.เปลี่ยนรหัสผ่าน"), &Tmain::N29Click);
    addItem(ServerSetup1, "ip1", QStringLiteral("10.Ip-Address"), &Tmain::ip1Click);
    addItem(ServerSetup1, "LAN1", QStringLiteral("11.เปิดการRefressข้อมูล"), &Tmain::LAN1Click);
    ServerSetup1->addSeparator(); // the second column
    // 12. to 15. and the cut below open lay-off windows; the reports library registers their commands.
    addItem(ServerSetup1, "N18", QStringLiteral("12.การอั้นแบบรวม"));
    addItem(ServerSetup1, "lm21", QStringLiteral("13.การอั้นเลขเฉพาะตัวเลข"));
    addItem(ServerSetup1, "mess1", QStringLiteral("14.แจ้งเตือนเลขปิดรับ"));
    addItem(ServerSetup1, "autocut1", QStringLiteral("15.การตัดยอดเกินอั้น แบบอัตโนมัติ"));
    // Some items are also kept in members, so that they can still be reached once the menu is
    // built. With no handler given here, this one works only if a command was registered under its
    // name.
    autosent1 = addItem(ServerSetup1, "autosent1", QStringLiteral("16.การส่งข้อมูลไปServerอัตโนมัติ"));
    addItem(ServerSetup1, "limit1", QStringLiteral("17.Limitการป้อนตัวเลข"), &Tmain::limit1Click);
    addItem(ServerSetup1, "loadcon1", QStringLiteral("18.Loadข้อมูลการตั้งค่า"), &Tmain::loadcon1Click);

    // The report menus; the reports library registers the commands of their items.
    QMenu* N6 = top("N6", QStringLiteral("(3)แสดงยอด"));
    // The kinds' submenus hold places in the numbering: two stand here before item 3, and two more
    // stand between items 5 and 8. Their own captions come from the design table and have to agree
    // with that.
    addKindSubmenu(N6, KindMenu::TotalsByNumber);
    addKindSubmenu(N6, KindMenu::TotalsByAmount);
    addItem(N6, "N11", QStringLiteral("3.ยอดรวมแยกตามชื่อ"));
    addItem(N6, "N12", QStringLiteral("4.ยอดหักเปอร์เซ็นต์"));
    addItem(N6, "summ1", QStringLiteral("5.ยอดบัญชีรวมแบบแยกรายชื่อ"));
    addKindSubmenu(N6, KindMenu::Kept);
    addKindSubmenu(N6, KindMenu::Sent);
    log1 = addItem(N6, "log1", QStringLiteral("8.ยอดส่งจากการตัดแบบหักออก"));
    N51 = addItem(N6, "N51", QStringLiteral("9.ยอดส่งออก จากการตัดจากค่าอั้น"));
    N28 = addItem(N6, "N28", QStringLiteral("10.ยอดส่ง จากการตัดยอดเกิน แบบอัตโนมัติ"));
    addItem(N6, "N4561", QStringLiteral("11.ลำดับการป้อน(รวม)"));
    addItem(N6, "N43", QStringLiteral("12.ลำดับการป้อน(แยกตามชื่อ)"));
    allsent1 = addItem(N6, "allsent1", QStringLiteral("13.ข้อมูลทั้งหมดที่ส่งไปServer"));
    addItem(N6, "allip", QStringLiteral("14.ข้อมูลทั้งหมดที่ป้อน"));
    addItem(N6, "allip21", QStringLiteral("15.ยอดคงเหลือปัจจุบัน"));
    addItem(N6, "real1", QStringLiteral("16.แสดงเลขปัจจุบันที่มียอดซื้อสูงสุด"));
    // These two submenus follow item 16, so they take the last two places of this menu.
    addKindSubmenu(N6, KindMenu::OwnLimits);
    addKindSubmenu(N6, KindMenu::OwnLimitsSent);
    QMenu* Excel1 = top("Excel1", QStringLiteral("(4)แสดงยอดExcel"));
    addItem(Excel1, "N3", QStringLiteral("แสดงยอดปัจจุบัน"));
    addItem(Excel1, "ex1", QStringLiteral("แสดงยอดเก็บล่าสุด"));
    addItem(Excel1, "N4", QStringLiteral("แสดงยอดส่งออกล่าสุด"));
    addItem(Excel1, "logexce1", QStringLiteral("แสดงยอดลำดับการป้อน"));

    QMenu* ficu1 = top("ficu1", QStringLiteral("(5)ค้นหา"));
    addItem(ficu1, "find111", QStringLiteral("ค้นหาชื่อลูกค้าจากตัวเลข"));
    addItem(ficu1, "f121", QStringLiteral("ค้นหาตัวเลขซ้ำซ้อน"));

    QMenu* access1 = top("access1", QStringLiteral("(6)เพิ่มและส่งออกMsAccess"));
    addItem(access1, "ac21", QStringLiteral("รับยอดและส่งออกยอดเกิน"));

    QMenu* N7 = top("N7", QStringLiteral("(7)การตัดยอด"));
    addItem(N7, "N8", QStringLiteral("ตัดยอด+วิเคราะห์+คำนวณยอดเพิ่มทุน"));
    QMenu* N331 = addSubmenu(N7, "N331", QStringLiteral("ตัดยอดแบบหักออก"));
    addItem(N331, "N72", QStringLiteral("ตัดยอดแบบหักออก"));
    addItem(N331, "N73", QStringLiteral("คืนค่าการตัดยอดแบบหักออก"));
    QMenu* N19 = addSubmenu(N7, "N19", QStringLiteral("ตัดยอดเกินตามค่าอั้น"));
    N54 = addItem(N19, "N54", QStringLiteral("ตัดยอด"));
    addItem(N19, "half1", QStringLiteral("ปรับยอดส่งให้เหลือ 50%"), &Tmain::half1Click);
    addItem(N19, "N55", QStringLiteral("คืนค่าการตัดยอดแบบเกินอั้น"));
    QMenu* inv1 = addSubmenu(N7, "inv1", QStringLiteral("การกระจายตัวเลข"));
    addItem(inv1, "iv31", QStringLiteral("กระจายเลข3ตัวโต๊ด=>>3ตัวบน"));
    addItem(inv1, "inv6tot", QStringLiteral("กระจายเลข3ตัวบน=>>3ตัวโต๊ด"));
    addItem(inv1, "N58", QStringLiteral("กระจายเลขวิ่งบน=>>3ตัวบน"));
    addItem(inv1, "h2inn1", QStringLiteral("กระจาย2ตัวบน=>>3ตัวบน"));
    addItem(inv1, "h4tot31", QStringLiteral("กระจาย4ตัว=>>3ตัวโต๊ด"));
    addItem(inv1, "N5hc1", QStringLiteral("กระจาย5ตัว=>>3ตัวโต๊ด"));
    addItem(inv1, "l1t2ll1", QStringLiteral("กระจายเลขวิ่งล่าง=>>2ตัวล่าง"));

    QMenu* N16 = top("N16", QStringLiteral("(8)ลบข้อมูล"));
    addItem(N16, "N17", QStringLiteral("ลบข้อมูลทั้งหมดเพื่อเริ่มใหม่"), &Tmain::N17Click);
    addItem(N16, "delover1", QStringLiteral("ลบข้อมูลยอดเกินอั้นสะสม"), &Tmain::delover1Click);
    addItem(N16, "optiond1", QStringLiteral("ลบข้อมูลตามเงื่อนไข"), &Tmain::optiond1Click);

    QMenu* N2 = top("N2", QStringLiteral("(9)การบำรุงรักษา"));
    addItem(N2, "Repairserver1", QStringLiteral("Repair_Server"), &Tmain::Repairserver1Click);
    addItem(N2, "N5", QStringLiteral("Restart_Server"));
    addItem(N2, "repair1", QStringLiteral("Backupและนำเข้าฐานข้อมูล"), &Tmain::repair1Click);
    addItem(N2, "replac1", QStringLiteral("แสดงฐานข้อมูลสำรอง"), &Tmain::replac1Click);
    addItem(N2, "net1", QStringLiteral("แสดงอุปกรณ์การเชื่อมต่อ"), &Tmain::net1Click);
    addItem(N2, "copytomain1", QStringLiteral("ถ่ายโอนข้อมูลสำรองไปที่ข้อมูลประมวลผล"), &Tmain::copytomain1Click);
    loadsent1 = addItem(N2, "loadsent1", QStringLiteral("Loadข้อมูลทั้งหมดที่ส่งไปServerเข้าตารางประมวลผล"), &Tmain::loadsent1Click);
    addItem(N2, "updatetb1", QStringLiteral("ปรับปรุงตารางข้อมูล"), &Tmain::updatetb1Click);

    QMenu* N34 = top("N34", QStringLiteral("(11)ช่วยเหลือ"));
    addItem(N34, "all1", QStringLiteral("อ่านคู่มือเมนู All in one"), &Tmain::all1Click);
    addItem(N34, "Download1", QStringLiteral("Downloadคู่มือการใช้งาน"), &Tmain::Download1Click);
    addItem(N34, "lanxp1", QStringLiteral("Downloadคู่มือการตั้งค่าระบบLan WinXp"), &Tmain::lanxp1Click);
    addItem(N34, "lanwin71", QStringLiteral("Downloadคู่มือการตั้งค่าระบบLan Win7"), &Tmain::lanwin71Click);
    addItem(N34, "load1", QStringLiteral("Loadตัวอย่างตารางข้อมูล"), &Tmain::load1Click);
    addItem(N34, "copy1", QStringLiteral("สำรองโปรแกรมลงUSB"), &Tmain::copy1Click);
    addItem(N34, "remote1", QStringLiteral("Remoteสอนการใช้งานผ่านinternet1"), &Tmain::remote1Click);
    addItem(N34, "remote21", QStringLiteral("Remoteสอนการใช้งานผ่านinternet2"), &Tmain::remote21Click);
    N34->addSeparator(); // the second column
    addItem(N34, "opendata1", QStringLiteral("เปิดFolderฐานข้อมูล"), &Tmain::opendata1Click);
    addItem(N34, "se1", QStringLiteral("ทดสอบระบบเครือข่าย"), &Tmain::se1Click);
    addItem(N34, "pingtest", QStringLiteral("Ping_Network"));
    addItem(N34, "net21", QStringLiteral("ค้นหาเครื่องServer"), &Tmain::net21Click);
    addItem(N34, "Win7setupserver1", QStringLiteral("Windows7_Setupserver"), &Tmain::Win7setupserver1Click);
    addItem(N34, "startServer1", QStringLiteral("Windowsxp_StartServer1"), &Tmain::startServer1Click);
    addItem(N34, "WindowsxpStartServer21", QStringLiteral("Windowsxp_StartServer2"), &Tmain::WindowsxpStartServer21Click);
    addItem(N34, "WindowsxpRestartServer1", QStringLiteral("Windowsxp_RestartServer"),
            &Tmain::WindowsxpRestartServer1Click);
    addItem(N34, "fontedit1", QStringLiteral("แก้ไขปัญหาFont"), &Tmain::fontedit1Click);

    QMenu* update1 = top("update1", QStringLiteral("(12)updateโปรแกรม"));
    addItem(update1, "update2", QStringLiteral("updateอัตโนมัติ"), &Tmain::update2Click);
    addItem(update1, "update3", QStringLiteral("updateฐานข้อมูล"), &Tmain::update3Click);
    addItem(update1, "RepairFont1", QStringLiteral("RepairFont"), &Tmain::RepairFont1Click);
}

void Tmain::buildPopupMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Qt menus don't show the tooltips of their items by default; without this the ones set below
    // would never appear.
    PopupMenu1->setToolTipsVisible(true);
    // Adds an item with a separator before it, unless the menu is still empty. The twelve items
    // thus get eleven separators, with none at the top or the bottom.
    auto item = [this](const char* name, const QString& caption, void (Tmain::*command)()) {
        if (!PopupMenu1->isEmpty())
            PopupMenu1->addSeparator();
        return addItem(PopupMenu1, name, caption, command);
    };
    item("exit1", QStringLiteral("(1) ออกจากโปรแกรม"), &Tmain::exit1Click);
    item("Setupfont2", QStringLiteral("(2) Setup-font"), &Tmain::Setupfont2Click);
    item("SetupPrinter1", QStringLiteral("(3) Setup-Printer"), &Tmain::SetupPrinter1Click);
    // The action comes back from the helper, so the tooltip can be set in the same statement.
    item("ResettoServer1", QStringLiteral("(4) Reset-to-Server"), &Tmain::ResettoServer1Click)
        ->setToolTip(QStringLiteral("ตั้งค่าเป็นตัวServer"));
    ResettoLan1 = item("ResettoLan1", QStringLiteral("(5) Reset-to-Lan"), &Tmain::ResettoLan1Click);
    ResettoLan1->setToolTip(QStringLiteral("ตั้งค่าเป็นตัวLan"));
    item("ResetIp1", QStringLiteral("(6) Reset-Ip-Address"), &Tmain::ResetIp1Click);
    item("setipn1", QStringLiteral("(7) ตั้งค่า-Ip-Adress"), &Tmain::setipn1Click);
    item("Setcomputername1", QStringLiteral("(8) Set-computer-name"), &Tmain::Setcomputername1Click);
    item("cmess1", QStringLiteral("(9) ปิดคำเตือนการถ่ายโอน"), &Tmain::cmess1Click);
    item("Lanedit2", QStringLiteral("(10) Lanedit"), &Tmain::Lanedit2Click)->setToolTip(QStringLiteral("แก้ไขการShare Db"));
    item("tot11", QStringLiteral("(11) แยกกลุ่มตัวโต๊ด"), &Tmain::tot11Click);
    item("tot21", QStringLiteral("(12)รวมกลุ่มตัวโต๊ด"), &Tmain::tot21Click);
}

void Tmain::closeQuietly()
{
    // The flag must be set before close(), which delivers the close event before it returns; the
    // code that handles the closing can then already see it.
    app().QuietExit = 1;
    close();
}

// ---- (1) ----------------------------------------------------------------------------------------------------------

void Tmain::N221Click() { RecreateEntryForm(); }

// ---- (2) ----------------------------------------------------------------------------------------------------------

void Tmain::ServerSetup11Click()
{
    // The library and its entry point form a single argument, joined by a comma, which is how
    // rundll32 expects them.
    shellStart(QStringLiteral("rundll32.exe"), {QStringLiteral("hnetwiz.dll,HomeNetWizardRunDll")});
}

void Tmain::N9Click() { showPayoutRates(this); }

void Tmain::ccc1Click() { showCustomerRates(this); }

void Tmain::N13Click() { showCustomers(this); }

void Tmain::N29Click()
{
    // A window that is already open is used again, so a second click creates no second one. The
    // connection string is read only when a new window is made.
    Tchangepass* w = changepass();
    if (!w)
        w = new Tchangepass(context().localConnectionString());
    w->show();
    // show() does nothing for a window that is already visible, perhaps behind others; raise()
    // brings it to the front.
    w->raise();
}

void Tmain::ip1Click()
{
    // The password comes before the address is asked for, so a refusal leaves the network as it
    // is.
    if (!askSettingsPassword())
        return;
    const std::optional<QString> address = boxes().inputOrCancel(
        QStringLiteral("ป้อนIp-Address"), QStringLiteral("ป้อนค่าIp-Addressที่ต้องการ"), QStringLiteral("192.168.0.1"));
    // Cancel does nothing. An empty text confirmed with OK does go on and is refused as an invalid
    // address; it doesn't switch to automatic addressing.
    if (address)
        setStaticAddress(address->trimmed());
}

void Tmain::limit1Click()
{
    // Stays empty when no cap is stored, which is different from a failed read: that one is shown
    // and ends the command before anything is asked.
    std::optional<int> current;
    try {
        current = db::Settings(localFile).maxAmountPerEntry();
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return;
    }
    // With no cap stored, the box offers "0". Confirming it unchanged is refused below, so a cap
    // is never set by just pressing OK on that default.
    const QString n = QString::number(current.value_or(0));
    const std::optional<QString> typed =
        boxes().inputOrCancel(QStringLiteral("ป้อนLimitการป้อนที่ต้องการ"),
                              QStringLiteral("ป้อนLimitการป้อนที่ต้องการค่าปัจจุบัน=") + n, n);
    if (!typed)
        return;
    // Gives no value for a text that is not a whole number. The test below therefore looks at the
    // optional first and reads *limit only when there is one.
    const std::optional<int> limit = db::settingtext::wholeNumber(*typed);
    // A cap of 0 would refuse every amount: only a positive whole number is a cap.
    if (!limit || *limit < 1) {
        boxes().refuse(QStringLiteral("Limitต้องเป็นตัวเลขจำนวนเต็มตั้งแต่ 1 ขึ้นไป: ") + *typed);
        return;
    }
    // The lambda runs inside the helper's transaction. On failure the helper has already shown the
    // reason, so the program stays open with the old cap.
    if (!writeLocalSettings(localFile, [&](db::Settings& local) { local.setMaxAmountPerEntry(*limit); }))
        return;
    // The message comes before closeQuietly(), while the window it belongs to is still there.
    boxes().message(QStringLiteral("ตั้งค่าLimit=") + QString::number(*limit) +
                        QStringLiteral("เรียบร้อยกรุณาปิดโปรแกรมเพื่อเริ่มใช้งานค่าตัวแปรใหม่"),
                    platform::BoxKind::Information);
    // The entry form reads the limit when it starts.
    closeQuietly();
}

// ---- (9) ----------------------------------------------------------------------------------------------------------

void Tmain::Repairserver1Click()
{
    // The repair program has to be started first: the next call ends this program by its own
    // executable name, so nothing placed after it can be relied on.
    shellStart(QStringLiteral("db\\repair_server.exe"));
    KillProcessesByName(app().ExeFileName);
}

void Tmain::repair1Click()
{
    // The file name is joined to AppFolder without a separator, so AppFolder must end with one.
    // The same holds for the "db" folder in Lanedit2Click().
    shellStart(app().AppFolder + QStringLiteral("backup.exe"));
    // This goes through the window's normal close with the quiet flag set, unlike the commands
    // that end the process by name.
    closeQuietly();
}

void Tmain::replac1Click()
{
    // Started before the program ends itself, as in Repairserver1Click().
    shellStart(QStringLiteral("replace.exe"));
    KillProcessesByName(app().ExeFileName);
}

void Tmain::net1Click()
{
    // ncpa.cpl is the Windows panel of network connections, opened here through the control panel
    // entry point of shell32.dll.
    shellStart(QStringLiteral("rundll32.exe"), {QStringLiteral("shell32.dll,Control_RunDLL ncpa.cpl")});
}

// ---- (11) ---------------------------------------------------------------------------------------------------------

void Tmain::all1Click() { shellOpen(QStringLiteral("all.htm")); }
void Tmain::Download1Click() { openSite(QStringLiteral("/QuibrelV3manual.zip")); }
void Tmain::lanxp1Click() { openSite(QStringLiteral("/lansetup.zip")); }
void Tmain::lanwin71Click() { openSite(QStringLiteral("/lanwin7.zip")); }
// Starts a program by its file name, whereas remote21Click() opens an address on the site.
void Tmain::remote1Click() { shellStart(QStringLiteral("AA_v3.exe")); }
void Tmain::remote21Click() { openSite(QStringLiteral("/update/TeamViewerQS.exe")); }

void Tmain::opendata1Click()
{
    // The folder is opened before the process ends itself by name; in the other order it would not
    // open. Win7setupserver1Click() takes the same two steps.
    shellOpen(app().AppFolder);
    KillProcessesByName(app().ExeFileName);
}

void Tmain::net21Click()
{
    // No value means either Cancel or a refused name. A refusal has already been shown, so the
    // command just ends.
    const std::optional<QString> name = askServerName(QStringLiteral("ป้อนชื่อเครื่องแม่ข่าย"));
    if (!name)
        return;
    // Only a folder is opened: what the desktop would do with a file of that name is not asked for.
    const QString folder = QStringLiteral("\\\\") + *name;
    // For "SERVER" the folder is "\\SERVER". The test uses the path as nativePath() gives it,
    // while the desktop gets the folder as built above. A machine that can't be reached and a name
    // that is no folder lead to the same warning.
    if (!QFileInfo(platform::Paths::nativePath(folder)).isDir()) {
        boxes().message(QStringLiteral("ไม่พบเครื่องแม่ข่าย ") + folder, platform::BoxKind::Warning);
        return;
    }
    shellOpen(folder);
}

void Tmain::se1Click()
{
    // testNetwork() gets the bare name, without the "\\" that net21Click() puts before it.
    if (const std::optional<QString> name = askServerName(QStringLiteral("ป้อนชื่อเครื่องแม่ข่าย")))
        testNetwork(*name);
}

void Tmain::Win7setupserver1Click()
{
    shellOpen(app().AppFolder);
    KillProcessesByName(app().ExeFileName);
}

// This and the next two only start a helper program; the main window stays open.
void Tmain::startServer1Click() { shellStart(QStringLiteral("setdb1.exe")); }
void Tmain::WindowsxpStartServer21Click() { shellStart(QStringLiteral("setdb2.exe")); }
void Tmain::WindowsxpRestartServer1Click() { shellStart(QStringLiteral("resetdb.exe")); }

// ---- (12) ---------------------------------------------------------------------------------------------------------

void Tmain::update2Click()
{
    // The updater is started before the window closes, so it may already be running while this
    // program is still ending.
    shellStart(QStringLiteral("quibrelupdate.exe"));
    closeQuietly();
}

void Tmain::update3Click() { openSite(QStringLiteral("/update/")); }

// ---- the popup menu -----------------------------------------------------------------------------------------------

void Tmain::exit1Click() { KillProcessesByName(app().ExeFileName); }

void Tmain::Setupfont2Click() { shellOpen(QStringLiteral("quibrel.theme")); }

void Tmain::SetupPrinter1Click() { Tprinterset::open(); }

void Tmain::ResettoServer1Click()
{
    // The confirmation code stands before any change; without it the command ends and the settings
    // stay as they are.
    if (!askConfirmationCode())
        return;
    // The folder and the role go into one transaction, so the file can't end up with the server
    // role and another machine's folder. The sending mode and row limit that ResettoLan1Click()
    // writes are left as they are.
    const bool written = writeLocalSettings(localFile, [](db::Settings& local) {
        local.setDataFolder(app().AppFolder);
        local.setRole(db::Role::Server);
    });
    if (!written)
        return;
    boxes().message(QStringLiteral("ResetTo_Server_Ok"), platform::BoxKind::Information);
    closeQuietly();
}

void Tmain::ResettoLan1Click()
{
    if (!askConfirmationCode())
        return;
    // A computer whose own name counts as a server name can't become a client. This is checked
    // before the server is asked for, so nothing has been written when it refuses.
    if (isServerName(app().LocalComputerName)) {
        boxes().message(QStringLiteral("Computer Name ไม่ถูกต้อง"), platform::BoxKind::Information);
        return;
    }
    // The name is checked inside askServerName(), so what follows "\\" below is a plain host name
    // or an IPv4 address.
    const std::optional<QString> server = askServerName(QStringLiteral("ป้อนชื่อเครื่องหรือ Ip"));
    if (!server)
        return;
    // All four settings are kept or none: if the row limit fails, the new folder and role are
    // dropped as well. Typing "SERVER" stores the folder "\\SERVER".
    const bool written = writeLocalSettings(localFile, [&](db::Settings& local) {
        local.setDataFolder(QStringLiteral("\\\\") + *server);
        local.setRole(db::Role::LanClient);
        local.setAutoSendMode(QStringLiteral("0"));
        local.setTransferRowLimit(200);
    });
    if (!written)
        return;
    // The entry form's sending mode needs no reset: the program ends here and reads "0" at its next start.
    boxes().message(QStringLiteral("ResetTo_Lan_Ok"), platform::BoxKind::Information);
    closeQuietly();
}

void Tmain::ResetIp1Click()
{
    // An empty address asks SetIPAddress() for automatic addressing; setipn1Click() uses the same
    // call when its prefix is left unchanged.
    reportAddressChange(SetIPAddress(QString()), QStringLiteral("ResetIpเรียบร้อย"), QStringLiteral("ResetIpไม่สำเร็จ"));
}

void Tmain::setipn1Click()
{
    // One text with two uses: the box starts with it, and an answer equal to it is the request for
    // automatic addressing. Keep both uses on this one constant.
    const QString prefix = QStringLiteral("192.168.0.");
    const std::optional<QString> typed =
        boxes().inputOrCancel(QStringLiteral("ป้อนIp-Address"), QStringLiteral("ป้อนค่าIp-Addressที่ต้องการ"), prefix);
    if (!typed)
        return;
    const QString address = typed->trimmed();
    if (address != prefix) {
        setStaticAddress(address);
        return;
    }
    // The prefix left as it stands asks for automatic addressing.
    reportAddressChange(SetIPAddress(QString()), QStringLiteral("ตั้งค่าIp-Address=") + address + QStringLiteral("เรียบร้อย"),
                        QStringLiteral("ตั้งค่าIp-Address=") + address + QStringLiteral("ไม่สำเร็จ"));
}

void Tmain::Setcomputername1Click()
{
    if (!askConfirmationCode())
        return;
    const QString caption = QStringLiteral("ป้อนชื่อ");
    const std::optional<QString> typed = boxes().inputOrCancel(caption, caption, QStringLiteral("SERVER"));
    if (!typed)
        return;
    const QString name = typed->trimmed();
    // The name is changed at this point, before the restart is offered. If that fails, the message
    // gives the system's reason and no restart is proposed.
    if (!SetLocalComputerName(name)) {
        boxes().message(QStringLiteral("ตั้งชื่อเครื่องไม่สำเร็จ: ") + name + QLatin1Char('\n') + platform::system().lastError(),
                        platform::BoxKind::Error);
        return;
    }
    // Answering no doesn't undo the change: the new name is already set and waits for the next
    // restart, which the message then says.
    if (!boxes().ask(QStringLiteral("ตั้งชื่อเครื่อง=") + name +
                     QStringLiteral("เรียบร้อย ต้องเริ่มระบบใหม่เพื่อใช้ชื่อใหม่ จะเริ่มระบบใหม่เดี๋ยวนี้หรือไม่ ?"))) {
        boxes().message(QStringLiteral("ชื่อเครื่องใหม่จะใช้ได้เมื่อเริ่มระบบใหม่"), platform::BoxKind::Information);
        return;
    }
    // The restart ends the program from outside: what an orderly end keeps is kept first.
    exitSteps();
    // The restart is requested before the program ends itself, since the request could not be made
    // afterwards. If it is refused, the reason is shown and the process is not ended.
    if (!RestartWindows()) {
        boxes().message(QStringLiteral("เริ่มระบบใหม่ไม่สำเร็จ\n") + platform::system().lastError(),
                        platform::BoxKind::Error);
        return;
    }
    KillProcessesByName(app().ExeFileName);
}

void Tmain::cmess1Click()
{
    const EntryFormCommands& commands = entryFormCommands();
    // Both parts can be absent: there may be no entry form open, and the function may not have
    // been provided. The form is tested first, and the call is made only when both are there.
    if (QWidget* form = entryForm(); form && commands.stopTransferTimers)
        commands.stopTransferTimers(form);
    boxes().message(QStringLiteral("ปิดคำเตือนเรียบร้อย"), platform::BoxKind::Information);
}

// Opens the properties of the "db" folder inside the program's folder, with this window passed
// along.
void Tmain::Lanedit2Click() { ShowFolderProperties(this, app().AppFolder + QStringLiteral("db")); }

} // namespace shell
