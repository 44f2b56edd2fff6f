#pragma once
// What the cut windows ask of the report library, which sits above this one: the reports library sets the hooks
// when the program starts (reports::registerReports()). A window whose hook is not set says that its report is not
// available.
#include "db/kinds.h"
#include "layoff/deductcutengine.h"

#include <QString>
#include <functional>

namespace layoff {

// A kept or sent report of the holder of the cut reports, on a table the window names (its scratch table, the sent
// table without the limited numbers) on the window's file and connection.
struct CutTableReport {
    QString connectionString;
    int lotteryVariant = 0;
    db::BetKind kind = db::BetKind::H3;
    bool sent = false;
    QString table;
    bool byAmountDescending = false;
};

// Tsentout: what one end-of-period round, the latest round or all rounds laid off.
struct CutRoundReport {
    QString connectionString;
    RecordedRows rows;
    QString cutRoundText; // the chosen position, "0" for the latest round
    int cutRoundCount = 0;
};

// Trelogsent: what one deduction round, or all rounds of a kind, recorded.
struct DeductRoundReport {
    QString connectionString;
    RecordedRows rows;
    QString kindText;
    int roundItem = 0;
    int allItem = 0;
};

struct CutReportHooks {
    // A new holder for a window that was shown (one holder at a time).
    std::function<void(const QString& connectionString, int lotteryVariant)> newHolder;
    // The window that made the holder closed: the holder, when still on that window's file, is given up with its
    // connection.
    std::function<void(const QString& connectionString)> releaseHolder;
    std::function<void(const CutTableReport&)> tableReport;
    std::function<void(const CutRoundReport&)> roundReport;
    std::function<void(const DeductRoundReport&)> deductRoundReport;
    // The safety copy of the file a restore or an undo changes; false: the copy failed (it said so), stop.
    std::function<bool(const QString& connectionString)> safetyCopy;
};

CutReportHooks& cutReportHooks();

} // namespace layoff
