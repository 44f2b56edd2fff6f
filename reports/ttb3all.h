#pragma once
// "สรุปยอดลำดับการป้อน": the entry log of the current book, every tball row of this PC's file in entry order.
#include "db/dataset.h"
#include "reports/reportwindow.h"

namespace reports {

class Ttb3all : public ReportWindow {
public:
    // On the PC's own file (its own connection); reads the rows (throws db::DbError).
    explicit Ttb3all(const QString& localConnectionString);
    report::Document build() override;

private:
    db::Dataset a1;
};

} // namespace reports
