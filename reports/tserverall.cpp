// The rows a LAN client sent to the server.
#include "reports/tserverall.h"

#include "reports/columnlayout.h"
#include "reports/reportstore.h"

namespace reports {

Tserverall::Tserverall(const QString& localConnectionString) : ReportWindow(localConnectionString) {}

report::Document Tserverall::build() { return pages()->document(); }

std::unique_ptr<report::Pages> Tserverall::pages()
{
    // The first column counts the printed rows instead of reading a stored field. The time comes
    // from column "time", which the rows of sentToServer() therefore have to supply.
    const Cell count = Cell::rowNumber(QStringLiteral("ลำดับ"), 0.0, 0.09);
    return stream(
        makeColumnReport(betLogLayout(QStringLiteral("สรุปยอดข้อมูลทั้งหมดที่ส่งไปServer"), count, QStringLiteral("time"))),
        store::sentToServer());
}

} // namespace reports
