#include "platform/paths.h"

#include <gtest/gtest.h>

using platform::Paths;

namespace {

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Paths::setShareRoot(QStringLiteral("/srv/shares"));
        Paths::setDriveRoot(QStringLiteral("/srv/drives"));
    }
    void TearDown() override
    {
        Paths::setShareRoot(QString());
        Paths::setDriveRoot(QString());
        qunsetenv("QUIBREL_DRIVE_E");
    }
};

struct Case {
    const char* original;
    const char* native;
};

TEST_F(PathsTest, NativePathOfEveryOriginalForm)
{
    const Case cases[] = {
        {"\\\\server\\db\\quibrel.mde", "/srv/shares/server/db/quibrel.mde"},
        {"\\\\192.168.1.5\\db\\", "/srv/shares/192.168.1.5/db/"},
        {"\\\\server", "/srv/shares/server"},
        {"D:\\program\\x", "/srv/drives/D/program/x"},
        {"d:\\program\\", "/srv/drives/D/program/"},
        {"C:/Quibrel/db/quibrel.mde", "/srv/drives/C/Quibrel/db/quibrel.mde"},
        {"E:", "/srv/drives/E"},
        {"db\\cpt.exe", "db/cpt.exe"},
        {"sound\\0.wav", "sound/0.wav"},
        {"db\\", "db/"},
        {"dbbackup\\..\\lastdb\\a.mde", "lastdb/a.mde"},
        {"/home/u/quibrel/", "/home/u/quibrel/"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Paths::nativePath(QString::fromUtf8(c.original)), QString::fromUtf8(c.native)) << c.original;
}

TEST_F(PathsTest, OneDriveLetterCanHaveItsOwnFolder)
{
    qputenv("QUIBREL_DRIVE_E", "/media/usb0");
    EXPECT_EQ(Paths::nativePath(QStringLiteral("e:\\quibrel\\autorun.inf")), QStringLiteral("/media/usb0/quibrel/autorun.inf"));
    EXPECT_EQ(Paths::nativePath(QStringLiteral("D:\\x")), QStringLiteral("/srv/drives/D/x"));
}

TEST_F(PathsTest, ResolveJoinsRelativeNamesToTheBase)
{
    const Case cases[] = {
        {"db\\quibrel.mde", "/home/u/quibrel/db/quibrel.mde"},
        {"dbbackup\\", "/home/u/quibrel/dbbackup/"},
        {"\\\\server\\db\\quibrel.mde", "/srv/shares/server/db/quibrel.mde"},
        {"D:\\program", "/srv/drives/D/program"},
        {"/tmp/x.wav", "/tmp/x.wav"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Paths::resolve(QStringLiteral("/home/u/quibrel/"), QString::fromUtf8(c.original)), QString::fromUtf8(c.native))
            << c.original;
    // The base may itself be in the original form.
    EXPECT_EQ(Paths::resolve(QStringLiteral("D:\\program\\"), QStringLiteral("replace.exe")),
              QStringLiteral("/srv/drives/D/program/replace.exe"));
}

TEST_F(PathsTest, ProgramNamesLoseExe)
{
    const Case cases[] = {
        {"quibrel.exe", "quibrel"},
        {"QUIBRELUPDATE.EXE", "QUIBRELUPDATE"},
        {"db\\cpt.exe", "db/cpt"},
        {"replace", "replace"},
        {"all.htm", "all.htm"},
        {"D:\\program\\setdb1.exe", "/srv/drives/D/program/setdb1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Paths::programName(QString::fromUtf8(c.original)), QString::fromUtf8(c.native)) << c.original;
}

} // namespace
