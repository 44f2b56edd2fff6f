/*
 * Lists the writable mounted volumes whose block device counts as removable. removableVolumes
 * first drops the volumes that hold "/" and the program folder, then passes each remaining device
 * name to isRemovableDevice, which decides from the device's place and flag files under /sys.
 */
#include "platform/system_services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace platform {

namespace {

QString firstLine(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(f.readLine()).trimmed();
}

} // namespace

bool LinuxDrives::isRemovableDevice(const QString& device)
{
    if (!device.startsWith(QLatin1String("/dev/")))
        return false;
    // /sys/class/block/<name> leads to the device's folder; a partition's folder sits in its disk's.
    const QString folder = QFileInfo(QStringLiteral("/sys/class/block/") + QFileInfo(device).fileName()).canonicalFilePath();
    if (folder.isEmpty())
        return false;
    // Many USB sticks call themselves fixed disks: the bus they hang on tells.
    if (folder.contains(QLatin1String("/usb")))
        return true;
    // A partition has no "removable" file of its own, so its disk's folder is tried next: for
    // /dev/sdb1 the first folder ends in sdb/sdb1 and the flag comes from sdb/removable. The first
    // non-empty flag decides.
    for (const QString& dir : {folder, QFileInfo(folder).absolutePath()}) {
        const QString flag = firstLine(dir + QStringLiteral("/removable"));
        if (!flag.isEmpty())
            return flag == QLatin1String("1");
    }
    return false;
}

QList<Volume> LinuxDrives::removableVolumes()
{
    const QString system = QStorageInfo::root().rootPath();
    const QString program = QStorageInfo(programFolder()).rootPath();
    QList<Volume> out;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady() || v.isReadOnly())
            continue;
        if (v.rootPath() == system || v.rootPath() == program)
            continue;
        if (!isRemovableDevice(QString::fromLocal8Bit(v.device())))
            continue;
        out.append({v.rootPath(), v.name()});
    }
    return out;
}

} // namespace platform
