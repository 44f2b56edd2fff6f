#pragma once
// What platform::TestServices needs of the registry: take the installed services and put them back.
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
    QString programFolder;
};

Installed installed();
void restore(const Installed& state);

// From now on a service that is not installed is a hard error, as with QUIBREL_TEST_SERVICES=1.
void forbidSystemServices();

} // namespace platform::detail
