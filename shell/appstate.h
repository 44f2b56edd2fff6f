#pragma once
// The program-wide values of the main program. resetProgramState() (shell/programstate.h) puts them back as at the
// start. What one session works on (its files, role and shared settings, the customer lists, the cut-running
// selector) is the session context's (db::SessionContext, Tmain::context()), and the shell reads it there only. The
// copies of it below marked "entry" (and "lan") are kept only for those libraries, which still read or set them:
// Tmain::mirrorSessionForEntry() copies the context into them whenever it changes, and each goes when its readers
// take the context.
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
    int LineInputActive = 0;
    // Copies of the session context, kept for their readers outside the shell.
    QString SheetNameMarker;       // entry: db::SessionContext::sheetNameMarker()
    QString LocalConnectionString; // entry, lan
    QString WorkConnectionString;  // entry
    int ServerDatabaseFound = 0;   // entry
    QString CustomerSortByName;    // entry (the entry form also sets it)
    int LotteryVariant = 0;        // entry
    QString TodGroupSplit;         // entry (the entry form also sets it)
    int HalfLimitedNumbers = 0;    // entry (tests/entry/limitwindows_follow_test)
    int HighlightOverLimit = 0;    // entry
    int ClosedNumberCheck = 0;     // entry, lan (the transfer controller sets it)
    int ServerOffline = 0;         // entry (the entry form sets it; the context's serverOffline is not yet fed)
    QString ScratchDdlText;
    // Address of the maker's web site (acode.siteurl), without a trailing "/": downloads and help pages live under it.
    QString SiteAddress;
};

// The one instance of the running program.
AppState& app();

} // namespace shell
