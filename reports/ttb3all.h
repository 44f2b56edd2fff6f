#pragma once
// "สรุปยอดลำดับการป้อน": the entry log of the current book, every tball row of this PC's file in entry order.
#include "db/dataset.h"
#include "reports/reportwindow.h"

namespace reports {

class Ttb3all : public ReportWindow {
public:
    // Reads the rows (throws db::DbError).
    Ttb3all();
    report::Document build() override;

private:
    db::Dataset a1;
};

} // namespace reports
