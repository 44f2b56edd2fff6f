// The cumulative sent amounts of the end-of-period cut.
#include "reports/tresentall.h"

#include "db/sessioncontext.h"
#include "reports/columnlayout.h"

namespace reports {

Tresentall::Tresentall(const QString& workingConnectionString) : ReportWindow(workingConnectionString)
{
    qall.setFile(file());
    qall.open(QStringLiteral("select  * from qsentall ORDER BY rep"));
}

report::Document Tresentall::build()
{
    return layOut(makeColumnReport(threeAmountsLayout(QStringLiteral("สรุปยอดส่งรวมสะสม"), 140)), qall);
}

bool openAccumulatedSent(const db::SessionContext& session, bool minimiseMain)
{
    return OpenReportWindow([cs = session.workingConnectionString()] { return std::make_unique<Tresentall>(cs); },
                            OpenOptions{.minimiseMain = minimiseMain});
}

} // namespace reports
