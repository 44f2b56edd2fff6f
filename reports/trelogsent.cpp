// The amounts removed by the deduction cut, per kind and round.
#include "reports/trelogsent.h"

#include "reports/columnlayout.h"

namespace reports {

// The title is fixed here from the chosen item, while the statement is only stored for pages().
// With allItem 0, item 3 gives "ครั้งที่--3" after the kind text and item 0 gives "แบบรวม".
Trelogsent::Trelogsent(const QString& workingConnectionString, const DeductionRoundRequest& request)
    : ReportWindow(workingConnectionString), m_rows{.sql = request.statement, .params = request.params},
      m_title(QStringLiteral("สรุปยอดส่ง") + request.kindText +
              (request.roundItem == request.allItem ? QStringLiteral("แบบรวม")
                                                    : QStringLiteral("ครั้งที่--") + QString::number(request.roundItem)))
{
}

report::Document Trelogsent::build() { return pages()->document(); }

std::unique_ptr<report::Pages> Trelogsent::pages()
{
    // The amount is read from column "h", so the prepared statement has to return one of that
    // name.
    ColumnLayout l = numberAndAmountLayout(m_title, QStringLiteral("h"), true);
    l.pageNumberInHeader = true;
    l.columns = 5;
    l.zoom = 70;
    return stream(makeColumnReport(l), m_rows);
}

bool openDeductionRound(const QString& workingConnectionString, const DeductionRoundRequest& request)
{
    // The factory captures both arguments by reference, so it must run before this function
    // returns.
    return OpenReportWindow([&] { return std::make_unique<Trelogsent>(workingConnectionString, request); },
        OpenOptions{.minimiseMain = false});
}

} // namespace reports
