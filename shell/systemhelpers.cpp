/*
 * Thin forwards to the platform services, whose answers are returned as they come. shellOpen and
 * shellStart add a warning box with the service's last error, and the two helpers that touch the
 * disk themselves convert the path with nativePath first.
 */
#include "shell/systemhelpers.h"

#include "platform/paths.h"
#include "platform/platform.h"

#include <QDir>
#include <QFileInfo>

namespace shell {

bool KillProcessesByName(const QString& name) { return platform::processes().killByName(name); }

double FileSizeOf(const QString& path)
{
    const QFileInfo info(platform::Paths::nativePath(path));
    // The -1 tells a missing file from an empty one, which gives 0.
    if (!info.exists())
        return -1;
    return double(info.size());
}

QString GetLocalComputerName() { return platform::system().computerName(); }

bool SetLocalComputerName(const QString& name) { return platform::system().setComputerName(name); }

bool RestartWindows() { return platform::system().reboot(); }

bool ShowFolderProperties(QWidget*, const QString& folder) { return platform::shell().open(folder); }

bool DeleteFolderTree(const QString& folder)
{
    QDir dir(platform::Paths::nativePath(folder));
    // removeRecursively counts a folder that is not there as success, so this test is what makes
    // the result false.
    if (!dir.exists())
        return false;
    // The deletion goes on past an entry it cannot remove, so after false the folder may be partly
    // emptied.
    return dir.removeRecursively();
}

QString GetLocalIPAddress() { return platform::system().ipAddress(); }

int SetIPAddress(const QString& address, const QString& gateway, const QString& mask)
{
    return platform::system().setIPAddress(address, gateway, mask);
}

void PauseTwoSeconds() { platform::clock().pause(2000); }

bool shellOpen(const QString& target)
{
    if (platform::shell().open(target))
        return true;
    platform::dialogs().message(platform::shell().lastError(), platform::BoxKind::Warning);
    return false;
}

bool shellStart(const QString& program, const QStringList& arguments)
{
    if (platform::shell().start(program, arguments))
        return true;
    platform::dialogs().message(platform::shell().lastError(), platform::BoxKind::Warning);
    return false;
}

QString databaseSizeText(double bytes)
{
    // A megabyte is 1,000,000 bytes here, not 1,048,576: 2,500,000 bytes give DBsize=2.50MB.
    return QStringLiteral("DBsize=") + QString::number(bytes / 1000000.0, 'f', 2) + QStringLiteral("MB");
}

} // namespace shell
