// The sent amounts of the latest end-of-period cut.
#include "reports/tresentall2.h"

#include "layoff/tcutend.h"
#include "platform/platform.h"
#include "reports/columnlayout.h"
#include "shell/appstate.h"

#include <QTimer>

namespace reports {

using shell::app;

Tresentall2::Tresentall2() : ReportWindow(app().WorkConnectionString)
{
    Timer1 = new QTimer(this);
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &Tresentall2::Timer1Timer);
    qall.setFile(file());
    try {
        qall.open(QStringLiteral("select  * from qsentall2"));
    } catch (const db::DbError&) {
        // Not made is released too: the next cut's report must preview itself again.
        app().HalfSentMode = 0;
        throw;
    }
    m_title = qall.recordCount() == 0 ? QStringLiteral("ไม่มีข้อมูลเกินอั้น(ถ้าไม่แน่ใจให้เรียกข้อมูลสำรองมาตรวจสอบ)")
                                      : QStringLiteral("สรุปยอดส่งรวมปัจจุบัน");
    if (app().HalfSentMode == 0)
        Timer1->start();
}

Tresentall2::~Tresentall2() { app().HalfSentMode = 0; }

Tresentall2* Tresentall2::instance() { return shell::SingleInstance<Tresentall2>::instance(); }

void Tresentall2::Timer1Timer()
{
    Timer1->stop();
    previewReport(*this);
    m_instance.release();
    deleteLater();
}

report::Document Tresentall2::build()
{
    // What the upper dealer gets: whole baht, a zero as an empty cell.
    return layOut(makeColumnReport(threeAmountsLayout(m_title, 135, QStringLiteral("#####"))), qall);
}

namespace {

void endCutHandOver()
{
    app().CutRunning = 0;
    if (app().HalfSentMode == 0)
        if (layoff::Tcutend* cut = layoff::Tcutend::instance())
            cut->close();
    maximiseMainWindow();
}

} // namespace

void Tresentall2::afterPreview() { endCutHandOver(); }

void startLatestRoundReport()
{
    try {
        new Tresentall2(); // released after its preview
    } catch (const db::DbError& e) {
        platform::dialogs().message(e.text(), platform::BoxKind::Error);
        endCutHandOver();
    }
}

bool openLatestRoundReport()
{
    return OpenReportWindow([] { return std::make_unique<Tresentall2>(); }, OpenOptions{.minimiseMain = false});
}

} // namespace reports
