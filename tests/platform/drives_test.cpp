// The removable volumes of this machine, read as the drive copy reads them.
#include "platform/fakes/fakes.h"
#include "platform/system_services.h"

#include <QStorageInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Reads the real volumes of the machine, so where none is removable the loop checks nothing and
// the test passes.
TEST(LinuxDrives, NeverTheSystemOrTheProgramFoldersVolume)
{
    QTemporaryDir program;
    TestServices ts(program.path() + QLatin1Char('/'));
    const QString system = QStorageInfo::root().rootPath();
    const QString own = QStorageInfo(program.path()).rootPath();
    for (const Volume& v : LinuxDrives().removableVolumes()) {
        EXPECT_NE(v.root, system);
        EXPECT_NE(v.root, own);
    }
}

TEST(LinuxDrives, OnlyABlockDeviceCanBeRemovable)
{
    // None of these names an existing block device: pseudo file systems, a missing device node, a
    // network export and an empty name.
    for (const char* device : {"tmpfs", "overlay", "/dev/no-such-device", "server:/export", ""})
        EXPECT_FALSE(LinuxDrives::isRemovableDevice(QLatin1String(device))) << device;
}

} // namespace
