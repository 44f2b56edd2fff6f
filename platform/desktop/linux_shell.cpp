/*
 * Hands files and web addresses to the desktop's default handler and starts programs as detached
 * processes, resolving names against the program folder. Both calls clear m_lastError first and
 * fill it before they return false, so lastError() speaks of the latest call only and is empty
 * after a success.
 */
#include "platform/desktop/desktop_services.h"
#include "platform/paths.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

namespace platform {

bool LinuxShell::open(const QString& target)
{
    m_lastError.clear();
    static const QRegularExpression url(QStringLiteral("^(https?|file)://"), QRegularExpression::CaseInsensitiveOption);
    // An address without a scheme ("www.host/update/") is a web address too.
    const bool web = target.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
    if (web || url.match(target).hasMatch()) {
        if (QDesktopServices::openUrl(QUrl(web ? QStringLiteral("http://") + target : target)))
            return true;
        m_lastError = QStringLiteral("Cannot open \"%1\": no browser is set up").arg(target);
        return false;
    }
    const QString path = Paths::resolve(programFolder(), target);
    if (target.trimmed().isEmpty() || !QFileInfo::exists(path)) {
        m_lastError = QStringLiteral("Cannot find \"%1\"").arg(path);
        return false;
    }
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())))
        return true;
    m_lastError = QStringLiteral("No program is set up to open \"%1\"").arg(path);
    return false;
}

bool LinuxShell::start(const QString& program, const QStringList& arguments)
{
    m_lastError.clear();
    const QString folder = Paths::nativePath(programFolder());
    const QString path = Paths::resolve(folder, Paths::programName(program));
    const QFileInfo info(path);
    // isFile() also turns down a folder of that name; a missing execute permission gets its own
    // message below.
    if (program.trimmed().isEmpty() || !info.isFile()) {
        m_lastError = QStringLiteral("Cannot find the program \"%1\"").arg(path);
        return false;
    }
    if (!info.isExecutable()) {
        m_lastError = QStringLiteral("The program \"%1\" is not executable").arg(path);
        return false;
    }
    QProcess process;
    process.setProgram(info.absoluteFilePath());
    process.setArguments(arguments);
    // The started program finds its relative file names in the program folder, whatever the
    // current folder of this process is.
    process.setWorkingDirectory(folder);
    // The child outlives both this QProcess and this program. True means only that it was started;
    // its exit code is not seen.
    if (process.startDetached())
        return true;
    m_lastError = QStringLiteral("Cannot start the program \"%1\": %2").arg(path, process.errorString());
    return false;
}

} // namespace platform
