#pragma once
// The seventeen totals reports: the current per-number totals of each kind by number and by amount, the three-digit
// top and tod side by side, and the numbers that have their own limit. One window class, TotalsReport, made from a
// table of what the reports differ in (totalsDesign()).
#include "reports/reportwindow.h"

#include <QString>

namespace db {
class SessionContext;
}

namespace reports {

enum class Totals {
    Tshowh3, Tt3t, Tl3, Th2re, Tl2re, Tre2t, // the mode-aware ones (TotalsRequest::mode)
    Th1re, Trel1, Th4re, Th5re, Tshowht3,
    Tshowh3h, Tt3th, Tl3h, Th2h, Tl2h, Tre2th, // by amount, largest first
};

// How an amount over its kind's keep limit is marked.
enum class LimitMark {
    None,   // every row plain
    Gated,  // only for the current totals (ReportMode::Current) with highlightOverLimit on
    Always, // every row over the limit, whatever the request and the settings say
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
    const char* modeTitles[2];    // ReportMode OwnLimits and LatestSent (the mode-aware ones); nullptr: none
    const char* variantTitles[2]; // LotteryVariant 1 and 2; nullptr: none
    bool equalsSign;              // "=" between number and amount
};

const TotalsDesign& totalsDesign(Totals which);

// What the mode-aware reports show: every number's current totals, the numbers that have their own limit with their
// current totals ("17.แสดงยอดเลขอั้นปัจจุบัน"), or those numbers' latest sent amounts ("18.แสดงยอดเลขอั้นที่ส่ง ล่าสุด").
enum class ReportMode { Current, OwnLimits, LatestSent };

// What a menu command (or the entry form's totals) asks of a totals report.
struct TotalsRequest {
    Totals which = Totals::Tshowh3;
    ReportMode mode = ReportMode::Current; // read by the mode-aware ones only
    bool groupAsHead = false;              // Th5re: largest number first ("N314"), else the view's order
};

// The report window of one of them, on the session's working file (its own connection), with the titles of its
// lottery variant and the over-limit marks of its highlightOverLimit as they are at the creation. The creation opens
// Th5re's query; pages() reads the others' totals as they are now. The totals stream as the pages are shown.
class TotalsReport : public ReportWindow {
public:
    TotalsReport(const db::SessionContext& session, TotalsRequest request);
    report::Document build() override;
    std::unique_ptr<report::Pages> pages() override;

    const TotalsRequest& request() const { return m_request; }

private:
    report::Report makeReport() const;

    const TotalsDesign& m_design;
    TotalsRequest m_request;
    bool m_highlight = false;
    QString m_title;    // after the mode and variant titles
    db::RowQuery m_rows; // what pages() reads
    std::unique_ptr<report::Pages> m_opened; // Th5re's, opened at the creation
};

// A kind's report of its current totals by number; by amount, largest first (nullopt: the kind has none).
Totals totalsByNumber(db::BetKind kind);
std::optional<TotalsRequest> totalsByAmount(db::BetKind kind);

// OpenReportWindow of one of them.
bool openTotals(const db::SessionContext& session, TotalsRequest request, OpenOptions options = {});
// The kind's report by number, as the entry form's totals open it: the current totals of every number (the
// five-digit group in the view's order).
bool openKindTotals(const db::SessionContext& session, db::BetKind kind);

} // namespace reports
