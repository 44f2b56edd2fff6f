#include "restorer/access.h"

#include "restorer/backups.h"
#include "shell/accesscodes.h"
#include "shell/systemhelpers.h"

namespace restorer {

bool askProgramPassword()
{
    // A damaged book still lets the clerk in through the first-run copy's confirmation code.
    return shell::askProgramPassword(liveDatabaseFile(),
                                     {liveDatabaseFile(), programFolderPath() + QStringLiteral("db/quibrelbackup.mde")});
}

bool startMainProgram() { return shell::shellStart(programFolderPath() + QStringLiteral("quibrel.exe")); }

} // namespace restorer
