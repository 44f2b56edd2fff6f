/*
 * Finds a program on PATH, blocks the calling thread until it ends and turns each failure into an
 * error text. The checks run in order and the first failure returns, so exitCode and output are
 * filled in only after a normal exit.
 */
#include "platform/run_tool.h"

#include <QProcess>
#include <QStandardPaths>

namespace platform {

bool hasTool(const QString& tool) { return !QStandardPaths::findExecutable(tool).isEmpty(); }

ToolResult runTool(const QString& tool, const QStringList& arguments, int timeoutMs)
{
    ToolResult r;
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty()) {
        r.error = QStringLiteral("%1 is not installed").arg(tool);
        return r;
    }
    QProcess p;
    p.start(path, arguments);
    if (!p.waitForStarted()) {
        r.error = QStringLiteral("%1 could not be started: %2").arg(tool, p.errorString());
        return r;
    }
    if (!p.waitForFinished(timeoutMs)) {
        // The second wait gives the killed process time to end before p is destroyed by the
        // return.
        p.kill();
        p.waitForFinished();
        r.error = QStringLiteral("%1 did not finish").arg(tool);
        return r;
    }
    if (p.exitStatus() != QProcess::NormalExit) {
        r.error = QStringLiteral("%1 crashed").arg(tool);
        return r;
    }
    r.exitCode = p.exitCode();
    r.ok = r.exitCode == 0;
    // Standard output is kept for a non-zero exit code too; standard error only goes into the
    // error text.
    r.output = QString::fromLocal8Bit(p.readAllStandardOutput());
    if (!r.ok) {
        const QString output = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        r.error = QStringLiteral("%1 failed (exit code %2)%3")
                      .arg(tool)
                      .arg(r.exitCode)
                      .arg(output.isEmpty() ? QString() : QStringLiteral(": ") + output);
    }
    return r;
}

} // namespace platform
