#pragma once
// The program-wide values of the main program. resetProgramState() (shell/programstate.h) puts them back as at the
// start. What one session works on (its files, role and shared settings, the customer lists, the cut-running
// selector) is the session context's (db::SessionContext, Tmain::context()): windows and engines read it there.
#include <QString>

namespace shell {

struct AppState {
    QString AppFolder;              // folder of the program file, with a trailing "/"
    QString ExeFileName;            // file name of the running program; given to KillProcessesByName
    QString LocalComputerName;
    QString LocalIPAddress;
    QString ProgramVersionText;     // "QuibrelV3.127"
    int QuietExit = 0;
    int TickCounter = 0;
    int RunningInstanceCount = 0;
    int ShowUpdateFlag = 0;
    // Address of the maker's web site (acode.siteurl), without a trailing "/": downloads and help pages live under it.
    QString SiteAddress;
};

// The one instance of the running program.
AppState& app();

} // namespace shell
