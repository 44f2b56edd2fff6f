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

bool systemServicesForbidden()
{
    static const bool fromEnvironment = qEnvironmentVariableIntValue("QUIBREL_TEST_SERVICES") == 1;
    return g_forbidden || fromEnvironment;
}

[[noreturn]] void missing(const char* service)
{
    std::fprintf(stderr,
                 "platform: no %s service is installed and the real one is forbidden here (QUIBREL_TEST_SERVICES=1);"
                 " create a platform::TestServices in the test\n",
                 service);
    std::fflush(stderr);
    std::abort();
}

// The machine's implementation of a service: one per process, made on first use and never destroyed (sound
// effects must not outlive the application object, and the program ends through _exit anyway).
template <class Implementation>
Implementation* machine()
{
    static Implementation* const instance = new Implementation;
    return instance;
}

template <class Interface, class Implementation>
Interface& current(Interface*& slot, const char* service)
{
    if (!slot) {
        if (systemServicesForbidden())
            missing(service);
        slot = machine<Implementation>();
    }
    return *slot;
}

} // namespace

Dialogs& dialogs() { return current<Dialogs, QtDialogs>(g.dialogs, "Dialogs"); }
Processes& processes() { return current<Processes, LinuxProcesses>(g.processes, "Processes"); }
Shell& shell() { return current<Shell, LinuxShell>(g.shell, "Shell"); }
System& system() { return current<System, LinuxSystem>(g.system, "System"); }
Sounds& sounds() { return current<Sounds, QtSounds>(g.sounds, "Sounds"); }
Clock& clock() { return current<Clock, SystemClock>(g.clock, "Clock"); }
Printers& printers() { return current<Printers, CupsPrinters>(g.printers, "Printers"); }

void setDialogs(Dialogs* d) { g.dialogs = d; }
void setProcesses(Processes* p) { g.processes = p; }
void setShell(Shell* s) { g.shell = s; }
void setSystem(System* s) { g.system = s; }
void setSounds(Sounds* s) { g.sounds = s; }
void setClock(Clock* c) { g.clock = c; }
void setPrinters(Printers* p) { g.printers = p; }

void installSystemServices()
{
    // Under test the doubles stay: a test that runs a program's start-up must not reach the machine.
    if (systemServicesForbidden())
        return;
    g.dialogs = machine<QtDialogs>();
    g.processes = machine<LinuxProcesses>();
    g.shell = machine<LinuxShell>();
    g.system = machine<LinuxSystem>();
    g.sounds = machine<QtSounds>();
    g.clock = machine<SystemClock>();
    g.printers = machine<CupsPrinters>();
}

QString programFolder()
{
    if (!g.programFolder.isEmpty())
        return g.programFolder;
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

} // namespace detail

} // namespace platform
