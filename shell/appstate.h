#pragma once
// The program-wide values of the main program. resetProgramState() (shell/programstate.h) puts them back as at the
// start. What one session works on (its files, role and shared settings, the cut-running selector) is the session
// context's (db::SessionContext, Tmain::context()); the copies of it below marked "entry" are kept only for the entry
// library, which still reads them: Tmain::mirrorSessionForEntry() copies the context into them whenever it changes,
// and each goes when the entry form takes the context.
#include <QString>

namespace shell {

struct AppState {
    QString AppFolder;              // folder of the program file, with a trailing "/"
    QString ExeFileName;            // file name of the running program; given to KillProcessesByName
    QString LocalComputerName;
    QString LocalIPAddress;
    QString ProgramVersionText;     // "QuibrelV3.127"
    QString SheetNameMarker;        // "แผ่น"
    QString LocalConnectionString; // entry
    QString WorkConnectionString;  // entry
    int ServerDatabaseFound = 0;   // entry
    int QuietExit = 0;
    int TickCounter = 0;
    int RunningInstanceCount = 0;
    int TransferRowLimit = 0;      // entry
    QString CustomerSortByName;    // entry (also shell::customerOrder(), which entry/timportex2 calls)
    int LotteryVariant = 0;        // entry
    int ShowUpdateFlag = 0;
    QString TodGroupSplit;         // entry
    // Lay-off state shared with the menus.
    int HalfLimitedNumbers = 0;    // entry (tests/entry/limitwindows_follow_test)
    int HighlightOverLimit = 0;    // entry
    // Entry-form state kept with the program-wide values.
    int ClosedNumberCheck = 0;     // entry
    int ServerOffline = 0;         // entry (the entry form sets it; the context's serverOffline is not yet fed)
    int LineInputActive = 0;
    QString ScratchDdlText;
    // Address of the maker's web site (acode.siteurl), without a trailing "/": downloads and help pages live under it.
    QString SiteAddress;
};

// The one instance of the running program.
AppState& app();

} // namespace shell
