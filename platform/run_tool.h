#pragma once
// Runs a system tool (hostnamectl, nmcli, net, lpoptions, systemctl) and waits for it.
#include <QString>
#include <QStringList>

namespace platform {

struct ToolResult {
    bool ok = false;  // found, ran and exited with 0
    int exitCode = -1; // -1 when it did not run to its end
    QString output;   // what it wrote on standard output
    QString error;    // a readable reason when not ok, naming the tool
};

// Looks the tool up on PATH; never goes through a shell, so arguments are passed as they are.
ToolResult runTool(const QString& tool, const QStringList& arguments, int timeoutMs = 30000);

// True when the tool is installed on PATH.
bool hasTool(const QString& tool);

} // namespace platform
