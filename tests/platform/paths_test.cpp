/*
 * Checks how Windows path forms become native paths, mostly through tables of inputs and expected
 * texts. Shares land under a share root, drive letters under a drive root, and relative names
 * under a base given to resolve. The roots are static settings of Paths, shared by the whole
 * process, so the fixture sets them before a test and clears them afterwards. Server paths that
 * could climb out of their root must come back as refused, and must stay refused when a name is
 * appended or a base is given.
 */
#include "platform/paths.h"

#include <QDir>
#include <QFile>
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
        // Empty roots and a removed variable keep these settings from reaching later tests in the
        // same process. The variable is removed here, although one test sets it, so that it goes
        // even if that test ends early.
        Paths::setShareRoot(QString());
        Paths::setDriveRoot(QString());
        qunsetenv("QUIBREL_DRIVE_E");
    }
};

// An input and the text expected for it. The input may also be a native path such as
// /home/u/quibrel/, which has to pass through unchanged.
struct Case {
    const char* windows;
    const char* native;
};

TEST_F(PathsTest, NativePathOfEveryWindowsForm)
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
        EXPECT_EQ(Paths::nativePath(QString::fromUtf8(c.windows)), QString::fromUtf8(c.native)) << c.windows;
}

TEST_F(PathsTest, AServerPathStaysUnderTheShareRootOrIsRefused)
{
    // Both a bad host and a bad remainder lead to refusal. A parent step is refused even where it
    // would stay inside the root, as in \\server\db\..\x, while single dots and doubled separators
    // just disappear.
    const struct {
        const char* server;
        const char* rest;   // "\\" + server + rest is the path
        bool validName;     // validServerName(server), as the code that stores a server name checks it
        const char* mapped; // nullptr: refused
    } cases[] = {
        {"server", "\\db\\quibrel.mde", true, "/srv/shares/server/db/quibrel.mde"},
        {"192.168.1.5", "\\db\\", true, "/srv/shares/192.168.1.5/db/"},
        {"PC-2.local", "", true, "/srv/shares/PC-2.local"},
        {"server", "\\db/lastdb\\a.mde", true, "/srv/shares/server/db/lastdb/a.mde"},
        {"server", "\\db\\.\\x\\\\y", true, "/srv/shares/server/db/x/y"},
        {"server", "\\db\\..\\x", true, nullptr},
        {"server", "\\..\\..\\etc\\passwd", true, nullptr},
        {"server", "\\db/../../etc", true, nullptr},
        {"..", "\\etc\\passwd", false, nullptr},
        {".", "\\x", false, nullptr},
        {"a..b", "\\x", false, nullptr},
        {"", "\\db\\x", false, nullptr},
        {"", "", false, nullptr},
        {"host/..", "\\x", false, nullptr},
        {"a/b", "\\db", false, nullptr},
        {"ไทย", "\\db", false, nullptr},
        {"pc 2", "\\db", false, nullptr},
        // A backslash ends the host, so the path stays under the root; the name itself is still no server name.
        {"a\\b", "\\db", false, "/srv/shares/a/b/db"},
    };
    for (const auto& c : cases) {
        const QString server = QString::fromUtf8(c.server);
        const QString path = QStringLiteral("\\\\") + server + QString::fromUtf8(c.rest);
        EXPECT_EQ(Paths::validServerName(server), c.validName) << c.server;
        const QString native = Paths::nativePath(path);
        // Comparing the two truth values catches a path wrongly refused as well as one wrongly let
        // through.
        EXPECT_EQ(Paths::isRefused(native), c.mapped == nullptr) << qPrintable(path) << " -> " << qPrintable(native);
        if (c.mapped) {
            EXPECT_EQ(native, QString::fromUtf8(c.mapped)) << qPrintable(path);
        }
        // Resolving never turns a refused path into one under the base.
        EXPECT_EQ(Paths::resolve(QStringLiteral("/home/u/quibrel/"), path), native) << qPrintable(path);
    }

    // Nothing can be made or written under a refused folder, nor under a name appended to it.
    const QString refused = Paths::nativePath(QStringLiteral("\\\\..\\db\\"));
    EXPECT_TRUE(Paths::isRefused(refused + QStringLiteral("quibrel.mde")));
    EXPECT_FALSE(QDir().mkpath(refused + QStringLiteral("dbbackup")));
    QFile file(refused + QStringLiteral("quibrel.mde"));
    EXPECT_FALSE(file.open(QIODevice::WriteOnly));
}

TEST_F(PathsTest, OneDriveLetterCanHaveItsOwnFolder)
{
    // The variable replaces the whole folder of drive E, so the letter does not appear in the
    // result, and the lower-case e: finds it too. Drive D stays under the common root.
    qputenv("QUIBREL_DRIVE_E", "/media/usb0");
    EXPECT_EQ(Paths::nativePath(QStringLiteral("e:\\quibrel\\autorun.inf")), QStringLiteral("/media/usb0/quibrel/autorun.inf"));
    EXPECT_EQ(Paths::nativePath(QStringLiteral("D:\\x")), QStringLiteral("/srv/drives/D/x"));
}

TEST_F(PathsTest, ResolveJoinsRelativeNamesToTheBase)
{
    // The base is used for relative names alone: share, drive and absolute native paths ignore it.
    const Case cases[] = {
        {"db\\quibrel.mde", "/home/u/quibrel/db/quibrel.mde"},
        {"dbbackup\\", "/home/u/quibrel/dbbackup/"},
        {"\\\\server\\db\\quibrel.mde", "/srv/shares/server/db/quibrel.mde"},
        {"D:\\program", "/srv/drives/D/program"},
        {"/tmp/x.wav", "/tmp/x.wav"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Paths::resolve(QStringLiteral("/home/u/quibrel/"), QString::fromUtf8(c.windows)), QString::fromUtf8(c.native))
            << c.windows;
    // The base may itself be in the Windows form.
    EXPECT_EQ(Paths::resolve(QStringLiteral("D:\\program\\"), QStringLiteral("replace.exe")),
              QStringLiteral("/srv/drives/D/program/replace.exe"));
}

TEST_F(PathsTest, ProgramNamesLoseExe)
{
    // The suffix goes in either case while the rest of the name keeps its own, and other
    // extensions such as .htm stay. The path is also made native, so db\cpt.exe gives db/cpt.
    const Case cases[] = {
        {"quibrel.exe", "quibrel"},
        {"QUIBRELUPDATE.EXE", "QUIBRELUPDATE"},
        {"db\\cpt.exe", "db/cpt"},
        {"replace", "replace"},
        {"all.htm", "all.htm"},
        {"D:\\program\\setdb1.exe", "/srv/drives/D/program/setdb1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Paths::programName(QString::fromUtf8(c.windows)), QString::fromUtf8(c.native)) << c.windows;
}

} // namespace
