#pragma once
// "สรุปยอดลำดับการป้อน": the entry log of the current book, every tball row of this PC's file in entry order. Its
// rows stream: a book of any size opens at its first page.
#include "reports/reportwindow.h"

namespace reports {

class Ttb3all : public ReportWindow {
public:
    // On the PC's own file (its own connection); nothing is read until the pages are asked for.
    explicit Ttb3all(const QString& localConnectionString);
    report::Document build() override;
    std::unique_ptr<report::Pages> pages() override;
};

} // namespace reports
