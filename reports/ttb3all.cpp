// The entry log of the current book.
#include "reports/ttb3all.h"

#include "reports/columnlayout.h"
#include "reports/reportstore.h"

namespace reports {

Ttb3all::Ttb3all(const QString& localConnectionString) : ReportWindow(localConnectionString) {}

report::Document Ttb3all::build() { return pages()->document(); }

std::unique_ptr<report::Pages> Ttb3all::pages()
{
    // Prints the stored id, not a running count, so a number stays with its entry whatever rows
    // surround it. This log's time column is called "tim".
    const Cell id = Cell::of(QStringLiteral("ลำดับ"), QStringLiteral("id"), 0.0, 0.09);
    return stream(makeColumnReport(betLogLayout(QStringLiteral("สรุปยอดลำดับการป้อน"), id, QStringLiteral("tim"))),
                  store::entryLog());
}

} // namespace reports
