#pragma once
// The kept (Tcut3ht) and sent (Tsent3ht) amounts of the latest cut of two kinds side by side: three-digit top and
// tod or two-digit top and bottom, as the request says. One grouped query sums the two kind tables per number:
// the report writes nothing into the book.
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
    std::unique_ptr<report::Pages> pages() override;

private:
    bool m_sent;
    bool m_twoDigit;
    QString m_title;
};

// The menu's items: the main window minimised, the report.
bool openSideBySideCut(const db::SessionContext& session, SideBySideCutRequest request);

} // namespace reports
