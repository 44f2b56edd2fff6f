#include "platform/desktop/desktop_services.h"

#include "platform/services_internal.h"

namespace platform {

void installSystemServices()
{
    // Under test the doubles stay: a test that runs a program's start-up must not reach the machine.
    if (detail::systemServicesForbidden())
        return;
    detail::installCoreServices();
    // Made once and never destroyed: sound effects must not outlive the application object, and the program ends
    // through _exit anyway.
    static QtDialogs* const dialogs = new QtDialogs;
    static LinuxShell* const shell = new LinuxShell;
    static QtSounds* const sounds = new QtSounds;
    static CupsPrinters* const printers = new CupsPrinters;
    setDialogs(dialogs);
    setShell(shell);
    setSounds(sounds);
    setPrinters(printers);
}

} // namespace platform
