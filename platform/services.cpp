/*
 * Holds one process-wide set of service pointers and hands the services out by reference. A setter
 * or installCoreServices() has to fill a slot before its accessor is called; an empty slot ends
 * the process with a message naming the service. detail::installed() and restore() copy the whole
 * set out and back, the program folder included, but not the title or the forbidden flag.
 */
#include "platform/services_internal.h"
#include "platform/system_services.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

detail::Installed g;
bool g_forbidden = false;

[[noreturn]] void missing(const char* service)
{
    if (detail::systemServicesForbidden())
        std::fprintf(stderr,
                     "platform: no %s service is installed and the real one is forbidden here (QUIBREL_TEST_SERVICES=1);"
                     " create a platform::TestServices in the test\n",
                     service);
    else
        std::fprintf(stderr,
                     "platform: no %s service is installed; a program calls platform::installSystemServices()"
                     " (platform/desktop/desktop_services.h) at its start\n",
                     service);
    std::fflush(stderr);
    std::abort();
}

template <class Interface>
Interface& current(Interface* slot, const char* service)
{
    // Checked on every call, so setting a slot back to null makes the next access abort rather
    // than use a stale service.
    if (!slot)
        missing(service);
    return *slot;
}

} // namespace

Dialogs& dialogs() { return current(g.dialogs, "Dialogs"); }
Processes& processes() { return current(g.processes, "Processes"); }
Shell& shell() { return current(g.shell, "Shell"); }
System& system() { return current(g.system, "System"); }
Sounds& sounds() { return current(g.sounds, "Sounds"); }
Clock& clock() { return current(g.clock, "Clock"); }
Printers& printers() { return current(g.printers, "Printers"); }
Drives& drives() { return current(g.drives, "Drives"); }

// The setters store the bare pointer and delete nothing, so the object must outlive its time in
// the slot.
void setDialogs(Dialogs* d) { g.dialogs = d; }
void setProcesses(Processes* p) { g.processes = p; }
void setShell(Shell* s) { g.shell = s; }
void setSystem(System* s) { g.system = s; }
void setSounds(Sounds* s) { g.sounds = s; }
void setClock(Clock* c) { g.clock = c; }
void setPrinters(Printers* p) { g.printers = p; }
void setDrives(Drives* d) { g.drives = d; }

QString programFolder()
{
    if (!g.programFolder.isEmpty())
        return g.programFolder;
    // Without an application object the current directory stands in. The slash is added only here;
    // a folder set by setProgramFolder() is returned as given.
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return dir + QLatin1Char('/');
}

void setProgramFolder(const QString& folder) { g.programFolder = folder; }

namespace {
QString g_title;
}

QString applicationTitle() { return g_title.isEmpty() ? QCoreApplication::applicationName() : g_title; }

void setApplicationTitle(const QString& title) { g_title = title; }

namespace detail {

Installed installed() { return g; }
void restore(const Installed& state) { g = state; }
void forbidSystemServices() { g_forbidden = true; }

bool systemServicesForbidden()
{
    // The variable is read once, at the first call, and later changes to it go unnoticed;
    // g_forbidden is read every time.
    static const bool fromEnvironment = qEnvironmentVariableIntValue("QUIBREL_TEST_SERVICES") == 1;
    return g_forbidden || fromEnvironment;
}

void installCoreServices()
{
    // Function statics, so the installed pointers stay valid after the return and a repeated call
    // installs the same objects.
    static LinuxProcesses processes;
    static LinuxSystem system;
    static SystemClock clock;
    static LinuxDrives drives;
    g.processes = &processes;
    g.system = &system;
    g.clock = &clock;
    g.drives = &drives;
}

} // namespace detail

} // namespace platform
