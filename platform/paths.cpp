#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace platform {

namespace {
QString g_shareRoot;
QString g_driveRoot;
}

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

QString Paths::nativePath(const QString& original)
{
    QString p = original;
    if (p.isEmpty())
        return p;
    // A folder keeps its trailing separator: the program joins "folder\" + "file" by plain concatenation.
    const bool trailing = p.endsWith(QLatin1Char('\\')) || p.endsWith(QLatin1Char('/'));
    QString out;
    static const QRegularExpression drive(QStringLiteral("^([A-Za-z]):[\\\\/]?"));
    if (p.startsWith(QLatin1String("\\\\"))) {
        // UNC: \\host\rest -> <share root>/host/rest
        QString rest = p.mid(2);
        rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
        out = QDir::cleanPath(shareRoot() + QLatin1Char('/') + rest);
    } else if (const auto m = drive.match(p); m.hasMatch()) {
        QString rest = p.mid(m.capturedLength());
        rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
        out = QDir::cleanPath(driveFolder(m.captured(1).at(0)) + QLatin1Char('/') + rest);
    } else {
        p.replace(QLatin1Char('\\'), QLatin1Char('/'));
        out = QDir::cleanPath(p);
    }
    if (trailing && !out.endsWith(QLatin1Char('/')))
        out += QLatin1Char('/');
    return out;
}

QString Paths::resolve(const QString& base, const QString& original)
{
    const QString p = nativePath(original);
    if (QFileInfo(p).isAbsolute())
        return p;
    QString out = QDir::cleanPath(QDir(nativePath(base)).filePath(p));
    if (p.endsWith(QLatin1Char('/')) && !out.endsWith(QLatin1Char('/')))
        out += QLatin1Char('/');
    return out;
}

QString Paths::programName(const QString& original)
{
    QString p = nativePath(original);
    if (p.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        p.chop(4);
    return p;
}

} // namespace platform
