// The kept and sent amounts of two kinds side by side.
#include "reports/tcut3ht.h"

#include "db/connection.h"
#include "db/kinds.h"
#include "reports/columnlayout.h"
#include "db/sessioncontext.h"

namespace reports {

using db::BetKind;

namespace {

// The work table emptied and filled again from the kept (or sent) tables of the two kinds. Throws db::DbError.
void refillSideBySide(db::Connection& c, bool sent, bool twoDigit)
{
    const char* suffix = sent ? "sent" : "cut";
    const BetKind firstKind = twoDigit ? BetKind::H2 : BetKind::H3;
    const BetKind secondKind = twoDigit ? BetKind::L2 : BetKind::T3;
    const QString work = QStringLiteral("ht3") + QLatin1String(suffix);
    db::Transaction t(c, db::Transaction::Immediate);
    db::execute(c, QStringLiteral("delete from %1").arg(work));
    db::execute(c, QStringLiteral("insert into %1 (num, h) select num, h from %2")
                       .arg(work, db::familyTable(firstKind, suffix)));
    db::execute(c, QStringLiteral("insert into %1 (num, t) select num, %3 from %2")
                       .arg(work, db::familyTable(secondKind, suffix), db::amountColumn(secondKind)));
    t.commit();
}

} // namespace

SideBySideCutReport::SideBySideCutReport(const db::SessionContext& session, SideBySideCutRequest request)
    : ReportWindow(session.workingConnectionString()), m_sent(request.sent), m_twoDigit(request.twoDigit)
{
    m_data.setFile(file());
    if (m_twoDigit)
        m_title = m_sent ? QStringLiteral("สรุปยอดส่ง2ตัวบน+ล่าง") : QStringLiteral("สรุปยอดเก็บ 2ตัวบน+ล่าง");
    else
        m_title = m_sent ? QStringLiteral("สรุปยอดส่ง3ตัวบน+โต๊ด") : QStringLiteral("สรุปยอดเก็บ3ตัวบน+โต๊ด");
}

report::Document SideBySideCutReport::build()
{
    m_data.open(m_sent ? QStringLiteral("select * from ht3sentre") : QStringLiteral("select * from ht3cutre"));
    ColumnLayout l = sideBySideLayout(
        m_title, QStringLiteral("t2"),
        m_twoDigit ? QStringList{QStringLiteral(" บน "), QStringLiteral(" ล่าง")}
                   : QStringList{QStringLiteral("ตรง"), QStringLiteral("โต๊ด")},
        m_twoDigit ? QStringList{QStringLiteral(" ยอดรวมบน="), QStringLiteral(" ยอดรวมล่าง =")}
                   : QStringList{QStringLiteral("ยอดรวมตรง="), QStringLiteral("ยอดรวมโต๊ด=")});
    l.detailPoints = m_sent ? 14 : 13;
    return layOut(makeColumnReport(l), m_data);
}

bool openSideBySideCut(const db::SessionContext& session, SideBySideCutRequest request)
{
    return OpenReportWindow([&session, request] {
        auto w = std::make_unique<SideBySideCutReport>(session, request);
        refillSideBySide(w->file()->connection(), request.sent, request.twoDigit);
        return w;
    });
}

} // namespace reports
