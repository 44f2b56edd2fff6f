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
    ColumnLayout l;
    l.title = QStringLiteral("สรุปยอดส่งรวมสะสม");
    l.columns = 3;
    l.zoom = 140;
    l.cells = numberAndThreeAmounts();
    l.sums = {{QStringLiteral("ยอดรวม="), {QStringLiteral("h"), QStringLiteral("l"), QStringLiteral("t")}}};
    return layOut(makeColumnReport(l), qall);
}

bool openAccumulatedSent(bool minimiseMain)
{
    return OpenReportWindow([] { return std::make_unique<Tresentall>(); }, OpenOptions{.minimiseMain = minimiseMain});
}

} // namespace reports
