// The amounts removed by the deduction cut, per kind and round.
#include "reports/trelogsent.h"

#include "reports/columnlayout.h"
#include "shell/appstate.h"

namespace reports {

Trelogsent::Trelogsent(const QString& statement, const QVariantList& params, const QString& kindText, int roundItem,
                       int allItem)
    : ReportWindow(shell::app().WorkConnectionString),
      m_title(QStringLiteral("สรุปยอดส่ง") + kindText +
              (roundItem == allItem ? QStringLiteral("แบบรวม")
                                    : QStringLiteral("ครั้งที่--") + QString::number(roundItem)))
{
    qall2.setFile(file());
    qall2.open(statement, params);
}

report::Document Trelogsent::build()
{
    ColumnLayout l;
    l.title = m_title;
    l.pageNumberInHeader = true;
    l.columns = 5;
    l.zoom = 70;
    l.cells = {Cell::of(QStringLiteral("เลข"), QStringLiteral("num"), 0.04, 0.34, Qt::AlignHCenter),
               Cell::equals(0.36, 0.44), Cell::of(QStringLiteral("จำนวน"), QStringLiteral("h"), 0.46, 0.94)};
    l.sums = {{QStringLiteral("ยอดรวม="), {QStringLiteral("h")}}};
    return layOut(makeColumnReport(l), qall2);
}

bool openDeductionRound(const QString& statement, const QVariantList& params, const QString& kindText, int roundItem,
                        int allItem)
{
    return OpenReportWindow(
        [&] { return std::make_unique<Trelogsent>(statement, params, kindText, roundItem, allItem); },
        OpenOptions{.minimiseMain = false});
}

} // namespace reports
