#pragma once
// What platform::TestServices and installSystemServices() need of the registry.
#include "platform/platform.h"

namespace platform::detail {

struct Installed {
    Dialogs* dialogs = nullptr;
    Processes* processes = nullptr;
    Shell* shell = nullptr;
    System* system = nullptr;
    Sounds* sounds = nullptr;
    Clock* clock = nullptr;
    Printers* printers = nullptr;
    Drives* drives = nullptr;
    QString programFolder;
};

// The installed services, taken and put back by TestServices.
Installed installed();
void restore(const Installed& state);

// From now on a service that is not installed is a hard error, as with QUIBREL_TEST_SERVICES=1.
void forbidSystemServices();
// True under test: then installSystemServices() leaves the doubles in place.
bool systemServicesForbidden();

// Installs the implementations of platform/system_services.h (processes, system, clock, drives).
void installCoreServices();

} // namespace platform::detail
