#pragma once
// The kept (Tcut3ht) and sent (Tsent3ht) amounts of the latest cut of two kinds side by side: three-digit top and
// tod (CombinedReportTwoDigit 0) or two-digit top and bottom (1). The opener fills the work table (ht3cut or
// ht3sent) of the working file from the kind tables in one transaction, so that two PCs opening it at once never
// add up each other's rows; the report reads its summed view (ht3cutre, ht3sentre).
#include "db/dataset.h"
#include "reports/reportwindow.h"

namespace reports {

class SideBySideCutReport : public ReportWindow {
public:
    // sent: Tsent3ht, else Tcut3ht; the captions by app().CombinedReportTwoDigit.
    explicit SideBySideCutReport(bool sent);
    report::Document build() override;

private:
    bool m_sent;
    bool m_twoDigit;
    QString m_title;
    db::Dataset m_data;
};

// The menu's items: CombinedReportTwoDigit set, the main window minimised, the work table refilled, the report.
bool openSideBySideCut(bool sent, bool twoDigit);

} // namespace reports
