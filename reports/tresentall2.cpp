// The sent amounts of the latest end-of-period cut.
#include "reports/tresentall2.h"

#include "layoff/tcutend.h"
#include "platform/platform.h"
#include "reports/columnlayout.h"
#include "reports/reportstore.h"
#include "db/sessioncontext.h"

#include <QTimer>

namespace reports {

Tresentall2::Tresentall2(db::SessionContext& session, LatestRoundRequest request)
    : ReportWindow(session.workingConnectionString()), m_session(&session), m_request(request)
{
    Timer1 = new QTimer(this);
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &Tresentall2::Timer1Timer);
    // Only the title is settled now; pages() queries the rows later. If this read throws, the
    // timer has not been started and no preview follows.
    m_title = store::latestRoundIsEmpty(file()->connection()) ? QStringLiteral("ไม่มีข้อมูลเกินอั้น(ถ้าไม่แน่ใจให้เรียกข้อมูลสำรองมาตรวจสอบ)")
                                      : QStringLiteral("สรุปยอดส่งรวมปัจจุบัน");
    // In half mode the opener shows the preview and owns the window through a unique_ptr. A
    // running timer would preview it again and schedule a second deletion.
    if (!m_request.halfMode)
        Timer1->start();
}

Tresentall2::~Tresentall2() = default;

Tresentall2* Tresentall2::instance() { return ui::SingleInstance<Tresentall2>::instance(); }

void Tresentall2::Timer1Timer()
{
    // The timer repeats, so it is stopped first: a preview left open beyond five seconds could
    // otherwise start another.
    Timer1->stop();
    previewReport(*this);
    // Released before the deferred deletion, so instance() does not return a window about to go.
    // deleteLater() is used because this runs inside a signal of the window's own child timer.
    m_instance.release();
    deleteLater();
}

report::Document Tresentall2::build() { return pages()->document(); }

std::unique_ptr<report::Pages> Tresentall2::pages()
{
    // What the upper dealer gets: whole baht, a zero as an empty cell.
    return stream(makeColumnReport(threeAmountsLayout(m_title, 135, QStringLiteral("#####"))), store::latestRoundSent());
}

namespace {

// Shared by the normal end and the failed start, so cutRunning is cleared either way. The session
// may be null because the window holds it in a QPointer.
void endCutHandOver(db::SessionContext* session, const LatestRoundRequest& request)
{
    if (session)
        session->setCutRunning(false);
    if (!request.halfMode)
        if (layoff::Tcutend* cut = layoff::Tcutend::instance())
            cut->close();
    maximiseMainWindow();
}

} // namespace

void Tresentall2::afterPreview() { endCutHandOver(m_session.data(), m_request); }

void startLatestRoundReport(db::SessionContext& session)
{
    // Catches only errors of the creation; the preview runs later from the timer, outside this
    // block. The empty request means halfMode false, so a failure closes the cut window too.
    try {
        new Tresentall2(session, {}); // released after its preview
    } catch (const db::DbError& e) {
        platform::dialogs().message(e.text(), platform::BoxKind::Error);
        endCutHandOver(&session, {});
    }
}

bool openLatestRoundReport(db::SessionContext& session, LatestRoundRequest request)
{
    return OpenReportWindow([&session, request] { return std::make_unique<Tresentall2>(session, request); },
                            OpenOptions{.minimiseMain = false});
}

} // namespace reports
