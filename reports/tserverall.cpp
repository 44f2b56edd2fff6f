// The rows a LAN client sent to the server.
#include "reports/tserverall.h"

#include "reports/columnlayout.h"

namespace reports {

Tserverall::Tserverall(const QString& localConnectionString) : ReportWindow(localConnectionString)
{
    a1.setFile(file());
    a1.open(QStringLiteral("select * from tballsent"));
}

report::Document Tserverall::build()
{
    const Cell count = Cell::rowNumber(QStringLiteral("ลำดับ"), 0.0, 0.09);
    return layOut(
        makeColumnReport(betLogLayout(QStringLiteral("สรุปยอดข้อมูลทั้งหมดที่ส่งไปServer"), count, QStringLiteral("time"))),
        a1);
}

} // namespace reports
