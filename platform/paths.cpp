/*
 * Translates Windows-form paths into local ones by working on the text. nativePath chooses by
 * prefix between a share, a drive letter and a plain path; resolve and programName build on its
 * result. The roots kept here by the setters are read on each translation, so a change affects
 * later calls but not paths already returned.
 */
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace platform {

namespace {
QString g_shareRoot;
QString g_driveRoot;

// /dev/null is no folder: nothing below it can be found, opened or made.
constexpr QLatin1String refusedPath("/dev/null/refused-lan-path");

// "\\host\rest" -> <share root>/host/rest. Only a backslash ends the host, so a '/' in it is refused with it.
QString sharePath(const QString& unc)
{
    // With the default root, "\\srv\db\a.mde" splits into host "srv" and tail "db/a.mde" and
    // becomes /mnt/srv/db/a.mde.
    const QString rest = unc.mid(2);
    const qsizetype end = rest.indexOf(QLatin1Char('\\'));
    const QString host = end < 0 ? rest : rest.left(end);
    if (!Paths::validServerName(host))
        return QString(refusedPath);
    QString tail = end < 0 ? QString() : rest.mid(end + 1);
    tail.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // This must run after the backslashes are replaced and before cleanPath, which would fold ".."
    // away unseen. Whole segments are compared, so a name like "a..b" passes.
    if (tail.split(QLatin1Char('/')).contains(QLatin1String("..")))
        return QString(refusedPath);
    return QDir::cleanPath(Paths::shareRoot() + QLatin1Char('/') + host + QLatin1Char('/') + tail);
}
} // namespace

bool Paths::validServerName(const QString& host)
{
    if (host.isEmpty() || host == QLatin1String(".") || host.contains(QLatin1String("..")))
        return false;
    // Plain ASCII ranges, because Qt's letter tests also accept other scripts.
    for (const QChar c : host) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-'
                        || u == u'.';
        if (!ok)
            return false;
    }
    return true;
}

bool Paths::validHostName(const QString& name)
{
    static const QRegularExpression numeric(QStringLiteral("^[\\d.]+$"));
    if (numeric.match(name).hasMatch()) {
        static const QRegularExpression dotted(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
        const QRegularExpressionMatch m = dotted.match(name);
        if (!m.hasMatch())
            return false;
        for (int i = 1; i <= 4; ++i)
            if (m.captured(i).toInt() > 255)
                return false;
        return true;
    }
    // Two end characters plus up to 61 between them limit a label to 63.
    static const QRegularExpression host(
        QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
    return name.size() <= 253 && host.match(name).hasMatch() && validServerName(name);
}

bool Paths::isRefused(const QString& path) { return path.startsWith(refusedPath); }

QString Paths::shareRoot()
{
    if (!g_shareRoot.isEmpty())
        return g_shareRoot;
    const QString env = qEnvironmentVariable("QUIBREL_SHARE_ROOT");
    return env.isEmpty() ? QStringLiteral("/mnt") : env;
}

void Paths::setShareRoot(const QString& folder) { g_shareRoot = folder; }

QString Paths::driveFolder(QChar letter)
{
    const QChar up = letter.toUpper();
    // The letter's own variable wins even over a root given to setDriveRoot; "d" and "D" both read
    // QUIBREL_DRIVE_D.
    const QString own = qEnvironmentVariable(qPrintable(QStringLiteral("QUIBREL_DRIVE_%1").arg(up)));
    if (!own.isEmpty())
        return own;
    QString root = g_driveRoot;
    if (root.isEmpty())
        root = qEnvironmentVariable("QUIBREL_DRIVE_ROOT");
    if (root.isEmpty())
        root = QStringLiteral("/media");
    return root + QLatin1Char('/') + up;
}

void Paths::setDriveRoot(const QString& folder) { g_driveRoot = folder; }

QString Paths::nativePath(const QString& windowsPath)
{
    QString p = windowsPath;
    if (p.isEmpty())
        return p;
    // A folder keeps its trailing separator: the program joins "folder\" + "file" by plain concatenation.
    const bool trailing = p.endsWith(QLatin1Char('\\')) || p.endsWith(QLatin1Char('/'));
    QString out;
    // The separator is optional, so "D:x" gives the same result as "D:\x".
    static const QRegularExpression drive(QStringLiteral("^([A-Za-z]):[\\\\/]?"));
    if (p.startsWith(QLatin1String("\\\\"))) {
        out = sharePath(p);
    } else if (const auto m = drive.match(p); m.hasMatch()) {
        QString rest = p.mid(m.capturedLength());
        rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
        out = QDir::cleanPath(driveFolder(m.captured(1).at(0)) + QLatin1Char('/') + rest);
    } else {
        p.replace(QLatin1Char('\\'), QLatin1Char('/'));
        out = QDir::cleanPath(p);
    }
    // cleanPath strips the trailing slash, so it is put back. A refused path may gain one too, and
    // isRefused still recognises it by its prefix.
    if (trailing && !out.endsWith(QLatin1Char('/')))
        out += QLatin1Char('/');
    return out;
}

QString Paths::resolve(const QString& base, const QString& windowsPath)
{
    const QString p = nativePath(windowsPath);
    if (QFileInfo(p).isAbsolute())
        return p;
    // Base "D:\program" with "db\cpt.exe" gives /media/D/program/db/cpt.exe under the default
    // drive root.
    QString out = QDir::cleanPath(QDir(nativePath(base)).filePath(p));
    if (p.endsWith(QLatin1Char('/')) && !out.endsWith(QLatin1Char('/')))
        out += QLatin1Char('/');
    return out;
}

QString Paths::withSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString Paths::programName(const QString& windowsPath)
{
    QString p = nativePath(windowsPath);
    if (p.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        p.chop(4);
    return p;
}

} // namespace platform
