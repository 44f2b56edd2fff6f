/*
 * Reads the printer names and the default through Qt, and changes the default by running the CUPS
 * tool lpoptions.
 */
#include "platform/desktop/desktop_services.h"
#include "platform/run_tool.h"

#include <QPrinterInfo>

namespace platform {

QStringList CupsPrinters::names() { return QPrinterInfo::availablePrinterNames(); }

QString CupsPrinters::defaultPrinter() { return QPrinterInfo::defaultPrinterName(); }

bool CupsPrinters::setDefaultPrinter(const QString& name)
{
    // A blank name is refused before any tool runs; other names are passed on untrimmed.
    if (name.trimmed().isEmpty())
        return false;
    return runTool(QStringLiteral("lpoptions"), {QStringLiteral("-d"), name}).ok;
}

} // namespace platform
