#pragma once
// The kept (Tcut3ht) and sent (Tsent3ht) amounts of the latest cut of two kinds side by side: three-digit top and
// tod or two-digit top and bottom, as the request says. The opener fills the work table (ht3cut or
// ht3sent) of the working file from the kind tables in one transaction, so that two PCs opening it at once never
// add up each other's rows; the report reads its summed view (ht3cutre, ht3sentre).
#include "db/dataset.h"
#include "reports/reportwindow.h"

namespace db {
class SessionContext;
}

namespace reports {

// What the menu's four side-by-side items ask for.
struct SideBySideCutRequest {
    bool sent = false;     // Tsent3ht (the sent amounts), else Tcut3ht (the kept ones)
    bool twoDigit = false; // two-digit top and bottom, else three-digit top and tod
};

class SideBySideCutReport : public ReportWindow {
public:
    // On the session's working file (its own connection); nothing read yet.
    SideBySideCutReport(const db::SessionContext& session, SideBySideCutRequest request);
    report::Document build() override;

private:
    bool m_sent;
    bool m_twoDigit;
    QString m_title;
    db::Dataset m_data;
};

// The menu's items: the main window minimised, the work table refilled, the report.
bool openSideBySideCut(const db::SessionContext& session, SideBySideCutRequest request);

} // namespace reports
