// The cumulative sent amounts of the end-of-period cut.
#include "reports/tresentall.h"

#include "db/sessioncontext.h"
#include "reports/columnlayout.h"
#include "reports/reportstore.h"

namespace reports {

Tresentall::Tresentall(const QString& workingConnectionString) : ReportWindow(workingConnectionString) {}

report::Document Tresentall::build() { return pages()->document(); }

// Every call builds a new layout and query, so a repeated preview reads the accumulated amounts
// again.
std::unique_ptr<report::Pages> Tresentall::pages()
{
    return stream(makeColumnReport(threeAmountsLayout(QStringLiteral("สรุปยอดส่งรวมสะสม"), 140)), store::accumulatedSent());
}

bool openAccumulatedSent(const db::SessionContext& session, bool minimiseMain)
{
    // Copies the connection string into the factory, which then needs no reference to the session.
    // afterPreview() is not overridden here, so the base class decides what follows the preview.
    return OpenReportWindow([cs = session.workingConnectionString()] { return std::make_unique<Tresentall>(cs); },
                            OpenOptions{.minimiseMain = minimiseMain});
}

} // namespace reports
