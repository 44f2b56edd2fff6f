// The cumulative sent amounts of the end-of-period cut.
#include "reports/tresentall.h"

#include "reports/columnlayout.h"
#include "shell/appstate.h"

namespace reports {

Tresentall::Tresentall() : ReportWindow(shell::app().WorkConnectionString)
{
    qall.setFile(file());
    qall.open(QStringLiteral("select  * from qsentall ORDER BY rep"));
}

report::Document Tresentall::build()
{
    return layOut(makeColumnReport(threeAmountsLayout(QStringLiteral("สรุปยอดส่งรวมสะสม"), 140)), qall);
}

bool openAccumulatedSent(bool minimiseMain)
{
    return OpenReportWindow([] { return std::make_unique<Tresentall>(); }, OpenOptions{.minimiseMain = minimiseMain});
}

} // namespace reports
