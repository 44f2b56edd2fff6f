#pragma once
// The main window's commands that change data or the system themselves instead of opening a window: delete-all,
// the reloads of the current book, the sample rows, the lay-off clean-ups, the automatic refresh, the tod grouping
// and the network test. Each one that replaces data makes its safety copy first and stops when the copy fails,
// and makes its change in one transaction.
#include <QString>
#include <functional>

namespace db {
class SessionContext;
}

namespace shell {

class Tmain;

// The letters of the safety copies these commands make (dbbackup/<letter><counter>.mde).
namespace copyletter {
inline const QString CopyBack = QStringLiteral("B");      // tball rebuilt from tballcus
inline const QString LoadSent = QStringLiteral("S");      // the book reloaded from tballsent
inline const QString ClearLayoffs = QStringLiteral("O");  // sentall emptied
inline const QString SettingsImport = QStringLiteral("I"); // the settings of another file taken over
} // namespace copyletter

// "ลบข้อมูลทั้งหมดเพื่อเริ่มใหม่": after the confirmation code and the copy lastdb/lastdata.mde, empties the bet,
// lay-off and log tables of the local file, removes the sheet customers, restarts the counters, deletes the
// numbered and automatic safety copies and opens a fresh entry form.
void deleteAllData(Tmain& main);
// "ถ่ายโอนข้อมูลสำรองไปที่ข้อมูลประมวลผล": tball of the local file made again from tballcus.
void copyEnteredBetsBack(Tmain& main);
// "Loadข้อมูลทั้งหมดที่ส่งไปServerเข้าตารางประมวลผล": tball and tballcus of the local file replaced by tballsent.
void loadSentBets(Tmain& main);
// "Loadตัวอย่างตารางข้อมูล": the sample rows of tballsave2 added to tball and tballcus.
void loadSampleBets(Tmain& main);
// The two rows "Restart_Server" adds to the sample rows; false when the statement failed (and said so).
bool addServerRestartRows(Tmain& main);
// "ลบข้อมูลยอดเกินอั้นสะสม": sentall emptied on the file the cuts write.
void clearAccumulatedLayoffs(Tmain& main);
// "ปรับยอดส่งให้เหลือ 50%": the amounts of the latest cut (sentall2) halved, once per cut; then the report of
// the latest round, when the reports have registered it.
void halveLatestLayoffs(Tmain& main);
// Opens the report of the latest cut round after halving (the 50 % command's request); registered by the reports.
void setLatestRoundReport(std::function<void(db::SessionContext&)> open);
// "11.เปิดการRefressข้อมูล": the arrival flag and the entry form's sending mode on or off (only with a form open).
void switchAutomaticRefresh(Tmain& main);
// "(11) แยกกลุ่มตัวโต๊ด" (split) and "(12)รวมกลุ่มตัวโต๊ด": TodGroupSplit after the confirmation code.
void switchTodGroup(Tmain& main, bool split);
// "ทดสอบระบบเครือข่าย" for a checked server name: a folder of a random name made in the server's share, the share
// shown, the folder removed; or the failure message.
void testNetwork(const QString& server);
// 8 characters drawn from the digits and the capital letters without I and O.
QString networkTestFolderName();

} // namespace shell
