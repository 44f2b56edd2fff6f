#pragma once
// The seventeen totals reports: the current per-number totals of each kind by number and by amount, the three-digit
// top and tod side by side, and the numbers that have their own limit. One window class, TotalsReport, made from a
// table of what the reports differ in (totalsDesign()).
#include "db/dataset.h"
#include "reports/reportwindow.h"

#include <QString>

namespace reports {

enum class Totals {
    Tshowh3, Tt3t, Tl3, Th2re, Tl2re, Tre2t, // the mode-aware ones (ReportMode)
    Th1re, Trel1, Th4re, Th5re, Tshowht3,
    Tshowh3h, Tt3th, Tl3h, Th2h, Tl2h, Tre2th, // by amount, largest first
};

// How an amount over its kind's keep limit is marked.
enum class LimitMark {
    None,   // every row plain
    Gated,  // only with ReportMode 0 and HighlightOverLimit 1
    Always, // every row over the limit, whatever the selectors hold
};

struct TotalsDesign {
    Totals id;
    const char* window;       // "Tshowh3"
    const char* title;
    bool titleOnEveryPage;    // page header (true) or title band (first page)
    const char* source;       // the stored query read ("h3", "qt3" ...)
    db::BetKind kind;         // whose amount column and keep limit
    int columns;
    int zoom;
    LimitMark mark;
    const char* modeTitles[2];    // ReportMode 1 and 2 (the mode-aware ones); nullptr: none
    const char* variantTitles[2]; // LotteryVariant 1 and 2; nullptr: none
    bool equalsSign;              // "=" between number and amount
};

const TotalsDesign& totalsDesign(Totals which);

// The report window of one of them: its creation reads the selectors (and Th5re opens its query), build() reads the
// totals as they are now.
class TotalsReport : public ReportWindow {
public:
    explicit TotalsReport(Totals which);
    report::Document build() override;

private:
    report::Report makeReport() const;

    const TotalsDesign& m_design;
    int m_mode = 0;
    int m_highlight = 0;
    QString m_title; // after the mode and variant titles
    QString m_sql;   // the statement build() reads
    db::Dataset m_data;
};

// OpenReportWindow of one of them, the selectors it reads set by the caller.
bool openTotals(Totals which, OpenOptions options = {});
// The kind's report by number, as the entry form's totals open it: ReportMode 0 (and Group5ReportAsHead3 0 for the
// five-digit group) set first.
bool openKindTotals(db::BetKind kind);

} // namespace reports
