#pragma once
// The program-wide values of the main program: every window reads and sets them directly. resetProgramState()
// (shell/programstate.h) puts them back as at the start.
#include <QString>

namespace shell {

struct AppState {
    QString AppFolder;              // folder of the program file, with a trailing "/"
    QString ExeFileName;            // file name of the running program; given to KillProcessesByName
    QString LocalComputerName;
    QString LocalIPAddress;
    QString ProgramVersionText;     // "QuibrelV3.127"
    QString SheetNameMarker;        // "แผ่น"
    QString LocalConnectionString;
    QString WorkConnectionString;
    int ServerDatabaseFound = 0;
    int QuietExit = 0;
    int TickCounter = 0;
    int RunningInstanceCount = 0;
    int TransferRowLimit = 0;
    QString CustomerSortByName;
    int LotteryVariant = 0;
    int ShowUpdateFlag = 0;
    QString TodGroupSplit;
    // Lay-off state shared with the menus.
    int HalfLimitedNumbers = 0;
    int HighlightOverLimit = 0;
    // Entry-form state kept with the program-wide values.
    int ClosedNumberCheck = 0;
    int ServerOffline = 0;
    int LineInputActive = 0;
    QString ScratchDdlText;
    // Address of the maker's web site (acode.siteurl), without a trailing "/": downloads and help pages live under it.
    QString SiteAddress;
};

// The one instance of the running program.
AppState& app();

} // namespace shell
