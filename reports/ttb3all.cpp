// The entry log of the current book.
#include "reports/ttb3all.h"

#include "reports/columnlayout.h"

namespace reports {

Ttb3all::Ttb3all(const QString& localConnectionString) : ReportWindow(localConnectionString)
{
    a1.setFile(file());
    a1.open(QStringLiteral("select * from tball ORDER BY id"));
}

report::Document Ttb3all::build()
{
    const Cell id = Cell::of(QStringLiteral("ลำดับ"), QStringLiteral("id"), 0.0, 0.09);
    return layOut(makeColumnReport(betLogLayout(QStringLiteral("สรุปยอดลำดับการป้อน"), id, QStringLiteral("tim"))), a1);
}

} // namespace reports
