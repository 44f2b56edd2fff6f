#include "platform/paths.h"
#include "platform/system_services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString withoutExe(QString name)
{
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

// The executable of a process: the target of /proc/PID/exe, else (not readable) its command name.
struct Executable {
    QString path; // empty when exe is not readable
    QString name;
};

Executable executableOf(const QString& procDir)
{
    Executable e;
    QString target = QFile::symLinkTarget(procDir + QStringLiteral("/exe"));
    if (!target.isEmpty()) {
        // A program replaced while it runs ("quibrel" updated by quibrelupdate) still counts.
        if (target.endsWith(QLatin1String(" (deleted)")))
            target.chop(10);
        e.path = target;
        e.name = QFileInfo(target).fileName();
        return e;
    }
    QFile comm(procDir + QStringLiteral("/comm"));
    if (comm.open(QIODevice::ReadOnly))
        e.name = QString::fromLocal8Bit(comm.readAll()).trimmed();
    return e;
}

} // namespace

QList<pid_t> LinuxProcesses::findByName(const QString& name)
{
    QList<pid_t> found;
    const QString wanted = withoutExe(name.trimmed());
    if (wanted.isEmpty())
        return found;
    // A full path may come in the book's Windows form.
    const QString wantedPath = Paths::nativePath(wanted);
    const uid_t me = getuid();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool numeric = false;
        const pid_t pid = entry.toInt(&numeric);
        if (!numeric || pid <= 0)
            continue;
        const QString dir = QStringLiteral("/proc/") + entry;
        struct stat st {};
        if (::stat(QFile::encodeName(dir).constData(), &st) != 0 || st.st_uid != me)
            continue; // gone meanwhile, or another user's
        const Executable e = executableOf(dir);
        if (e.name.isEmpty())
            continue; // a kernel thread, or gone meanwhile
        const bool match = withoutExe(e.name).compare(wanted, Qt::CaseInsensitive) == 0
                           || (!e.path.isEmpty() && withoutExe(e.path).compare(wantedPath, Qt::CaseInsensitive) == 0);
        if (match)
            found.append(pid);
    }
    return found;
}

int LinuxProcesses::countByName(const QString& name)
{
    // Without a readable /proc no process, not even this one, can be seen.
    if (!QFileInfo(QStringLiteral("/proc/self")).exists())
        return -1;
    return int(findByName(name).size());
}

bool LinuxProcesses::killByName(const QString& name)
{
    const pid_t self = getpid();
    bool includesSelf = false;
    bool last = false;
    for (const pid_t pid : findByName(name)) {
        if (pid == self) {
            includesSelf = true;
            continue;
        }
        last = ::kill(pid, SIGTERM) == 0;
    }
    if (includesSelf) {
        // Ending itself is immediate, with exit code 0 and no clean-up; only what was written is flushed.
        std::fflush(nullptr);
        ::_exit(0);
    }
    return last;
}

} // namespace platform
