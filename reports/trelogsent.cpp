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
    ColumnLayout l = numberAndAmountLayout(m_title, QStringLiteral("h"), true);
    l.pageNumberInHeader = true;
    l.columns = 5;
    l.zoom = 70;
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
