#pragma once
// System helpers of the main program, over the platform services (processes, shell, system, clock).
#include <QString>
#include <QStringList>

class QWidget;

namespace shell {

// Terminates every running program whose file name is name (without case); when this program is one of them it
// ends inside the call. Under test the process double records the call and returns: callers simply return after it.
// True when the last termination succeeded, false when nothing matched.
bool KillProcessesByName(const QString& name);
// Size of a file in bytes; -1 when it does not exist.
double FileSizeOf(const QString& path);
// The computer's network name; empty when unknown.
QString GetLocalComputerName();
// Takes effect after a restart.
bool SetLocalComputerName(const QString& name);
// Asks the system to restart; true when the request was accepted.
bool RestartWindows();
// Shows the folder in the desktop's file manager; true when that could be started.
bool ShowFolderProperties(QWidget* owner, const QString& folder);
// Deletes the folder with everything below it, without asking; false when it did not exist or could not be deleted.
bool DeleteFolderTree(const QString& folder);
// First IPv4 address of the network interfaces, or "No. IP Address".
QString GetLocalIPAddress();
// 0 on success, -1 when it failed. An empty address or "DHCP" switches to automatic addressing.
int SetIPAddress(const QString& address, const QString& gateway = QString(), const QString& mask = QString());
// Blocks for 2,000 ms.
void PauseTwoSeconds();

// The desktop shell's open and start; a failure is shown to the user (the helper programs and documents started
// by name are not always installed). True when it worked.
bool shellOpen(const QString& target);
bool shellStart(const QString& program, const QStringList& arguments = QStringList());

// "DBsize=" + bytes / 1,000,000 with two decimals + "MB", as status panel 3 shows it.
QString databaseSizeText(double bytes);

} // namespace shell
