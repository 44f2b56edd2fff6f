// The kept and sent amounts of two kinds side by side.
#include "reports/tcut3ht.h"

#include "db/sessioncontext.h"
#include "reports/columnlayout.h"
#include "reports/reportstore.h"

namespace reports {

// Only the request and the title are settled here; the query runs when pages() is called.
SideBySideCutReport::SideBySideCutReport(const db::SessionContext& session, SideBySideCutRequest request)
    : ReportWindow(session.workingConnectionString()), m_sent(request.sent), m_twoDigit(request.twoDigit)
{
    if (m_twoDigit)
        m_title = m_sent ? QStringLiteral("สรุปยอดส่ง2ตัวบน+ล่าง") : QStringLiteral("สรุปยอดเก็บ 2ตัวบน+ล่าง");
    else
        m_title = m_sent ? QStringLiteral("สรุปยอดส่ง3ตัวบน+โต๊ด") : QStringLiteral("สรุปยอดเก็บ3ตัวบน+โต๊ด");
}

// The whole document comes from the streamed pages, so both ways of reading the report share one
// layout and query.
report::Document SideBySideCutReport::build() { return pages()->document(); }

std::unique_ptr<report::Pages> SideBySideCutReport::pages()
{
    // The captions and total labels must keep the order of the pair in store::sideBySideCut(): the
    // top kind first, then bottom or tod.
    ColumnLayout l = sideBySideLayout(
        m_title, QStringLiteral("t2"),
        m_twoDigit ? QStringList{QStringLiteral(" บน "), QStringLiteral(" ล่าง")}
                   : QStringList{QStringLiteral("ตรง"), QStringLiteral("โต๊ด")},
        m_twoDigit ? QStringList{QStringLiteral(" ยอดรวมบน="), QStringLiteral(" ยอดรวมล่าง =")}
                   : QStringList{QStringLiteral("ยอดรวมตรง="), QStringLiteral("ยอดรวมโต๊ด=")});
    l.detailPoints = m_sent ? 14 : 13;
    return stream(makeColumnReport(l), store::sideBySideCut(m_sent, m_twoDigit));
}

bool openSideBySideCut(const db::SessionContext& session, SideBySideCutRequest request)
{
    // The session is captured by reference, which holds because OpenReportWindow() calls the
    // function before it returns.
    return OpenReportWindow([&session, request] { return std::make_unique<SideBySideCutReport>(session, request); });
}

} // namespace reports
