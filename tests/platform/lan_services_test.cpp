// The machine's share and echo services with stand-in tools on PATH: what they ask of Samba's net and of ping,
// and what they make of the answers. Nothing here shares a folder or sends a packet beyond this machine.
#include "platform/system_services.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace platform;

namespace {

// PATH holds only a folder of stand-in tools for the lifetime of this object.
class Tools {
public:
    Tools() : m_path(qgetenv("PATH")) { qputenv("PATH", dir.path().toLocal8Bit()); }
    ~Tools() { qputenv("PATH", m_path); }

    // A shell script named tool; it logs its arguments, one call per line.
    void add(const QString& tool, const QString& body)
    {
        QFile f(dir.filePath(tool));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nPATH=/usr/bin:/bin\nprintf '%s\\n' \"$*\" >> '%1'\n%2\n").arg(log(), body).toLocal8Bit());
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    }
    QString log() const { return dir.filePath(QStringLiteral("calls.log")); }
    QStringList calls() const
    {
        QFile f(log());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir dir;

private:
    QByteArray m_path;
};

// Samba's net, keeping its user shares in a file.
void addNet(Tools& t)
{
    const QString state = t.dir.filePath(QStringLiteral("shares"));
    t.add(QStringLiteral("net"), QStringLiteral("case \"$2\" in\n"
                                                "  list) [ -f '%1' ] && cat '%1' ;;\n"
                                                "  add) echo \"$3\" >> '%1' ;;\n"
                                                "  delete) grep -vx \"$3\" '%1' > '%1.n'; mv '%1.n' '%1' ;;\n"
                                                "esac\nexit 0")
                                     .arg(state));
}

bool pingSocketsAllowed()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

TEST(LinuxShares, TheFolderIsSharedForKnownUsersOnlyAndOnce)
{
    QTemporaryDir folder;
    Tools tools;
    addNet(tools);
    LinuxSystem system;
    const QString path = QDir(folder.path()).absolutePath();

    EXPECT_FALSE(system.shareExists(QStringLiteral("db")));
    EXPECT_TRUE(system.addShare(QStringLiteral("db"), path, 9)) << qPrintable(system.lastError());
    EXPECT_TRUE(tools.calls().contains(QStringLiteral("usershare add db %1 db S-1-1-0:F guest_ok=n").arg(path)))
        << qPrintable(tools.calls().join(QLatin1Char('\n')));
    EXPECT_TRUE(system.shareExists(QStringLiteral("DB")));

    // A running share is not replaced.
    EXPECT_FALSE(system.addShare(QStringLiteral("db"), path, 9));
    EXPECT_TRUE(system.lastError().contains(QStringLiteral("exists already"))) << qPrintable(system.lastError());

    EXPECT_TRUE(system.deleteShare(QStringLiteral("db"))) << qPrintable(system.lastError());
    EXPECT_EQ(tools.calls().last(), "usershare delete db");
    EXPECT_FALSE(system.shareExists(QStringLiteral("db")));
}

TEST(LinuxShares, WithoutSambaEachCallSaysSo)
{
    QTemporaryDir folder;
    Tools tools; // no net on PATH
    LinuxSystem system;
    EXPECT_FALSE(system.addShare(QStringLiteral("db"), folder.path(), 9));
    EXPECT_TRUE(system.lastError().contains(QStringLiteral("Samba is not installed"))) << qPrintable(system.lastError());
    EXPECT_FALSE(system.shareExists(QStringLiteral("db")));
    EXPECT_TRUE(system.lastError().contains(QStringLiteral("Samba is not installed")));
    EXPECT_FALSE(system.deleteShare(QStringLiteral("db")));
    EXPECT_TRUE(system.lastError().contains(QStringLiteral("Samba is not installed")));
}

TEST(LinuxShares, AFailureOfNetIsPassedOnWithItsText)
{
    QTemporaryDir folder;
    Tools tools;
    tools.add(QStringLiteral("net"), QStringLiteral("[ \"$2\" = list ] && exit 0\n"
                                                    "echo 'usershare add: cannot open usershare directory' >&2\nexit 255"));
    LinuxSystem system;
    EXPECT_FALSE(system.addShare(QStringLiteral("db"), folder.path(), 9));
    EXPECT_TRUE(system.lastError().contains(QStringLiteral("cannot open usershare directory"))) << qPrintable(system.lastError());
}

TEST(LinuxPing, TheLoopbackAnswers)
{
    Tools tools;
    tools.add(QStringLiteral("ping"), QStringLiteral("echo '40 bytes from 127.0.0.1: icmp_seq=1 ttl=64 time=0.05 ms'"));
    LinuxSystem system;
    EXPECT_GT(system.ping(QStringLiteral("127.0.0.1"), 1000), 0) << qPrintable(system.lastError());
    // The system's ping is asked only where this user may not open ping sockets.
    if (!pingSocketsAllowed())
        EXPECT_EQ(tools.calls(), QStringList{"-n -c 1 -s 32 -W 1 127.0.0.1"});
    else
        EXPECT_TRUE(tools.calls().isEmpty());
}

TEST(LinuxPing, NoReplyIsNone)
{
    Tools tools;
    tools.add(QStringLiteral("ping"), QStringLiteral("exit 1"));
    LinuxSystem system;
    // An address of the documentation range: nothing answers it.
    EXPECT_LE(system.ping(QStringLiteral("192.0.2.1"), 300), 0);
    if (!pingSocketsAllowed())
        EXPECT_EQ(system.ping(QStringLiteral("192.0.2.1"), 300), 0) << qPrintable(system.lastError());
}

TEST(LinuxPing, WithoutSocketsOrAPingProgramNoRequestGoes)
{
    if (pingSocketsAllowed())
        GTEST_SKIP() << "this user may open ping sockets";
    Tools tools; // no ping on PATH
    LinuxSystem system;
    EXPECT_EQ(system.ping(QStringLiteral("127.0.0.1"), 300), -1);
    EXPECT_TRUE(system.lastError().contains(QStringLiteral("ping is not installed"))) << qPrintable(system.lastError());
}

TEST(LinuxPing, ATargetThatIsNoNameIsNotAsked)
{
    Tools tools;
    tools.add(QStringLiteral("ping"), QStringLiteral("exit 0"));
    LinuxSystem system;
    for (const char* target : {"", "a b", "-c", "x;reboot", "../etc"}) {
        EXPECT_EQ(system.ping(QString::fromLatin1(target), 300), -1) << target;
        EXPECT_FALSE(system.lastError().isEmpty()) << target;
    }
    EXPECT_TRUE(tools.calls().isEmpty());
}

} // namespace
